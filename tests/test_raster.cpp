// The rasteriser on plain pixel buffers: ink of lines and dots, what a
// clear leaves behind, which blocks it reports, and the rows of a buffer it
// may touch.

#include "SceneFixture.h"

#include "raster/BlockMap.h"
#include "raster/Canvas.h"
#include "raster/Picture.h"
#include "raster/Stroker.h"
#include "raster/Target.h"
#include "render/AreaLook.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using raster::Pixel;
using scene_test::caseName;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Pixel kPadding = 0x12345678u;

// A buffer of `width` x `height` pixels whose rows are `padding` pixels
// longer than the target, on a canvas showing one user unit per logical
// pixel, black on white.
struct Buffer {
    Buffer(int logicalSide, double ratio, int padding = 0)
    {
        side = static_cast<int>(std::lround(logicalSide * ratio));
        stride = side + padding;
        pixels.assign(std::size_t(stride) * std::size_t(side), kPadding);
        canvas.setForeground(0x000000);
        canvas.setBackground(kWhite);
        canvas.setArea(target(), side, side, ratio);
        canvas.setScale(0.0f, 0.0f, float(logicalSide), float(logicalSide));
    }
    raster::Target target() { return raster::Target{pixels.data(), stride, side, side}; }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)]; }
    // How much of the way from white to the ink's colour the pixel is, on
    // its most inked channel (every colour used has a channel at 0).
    double coverage(int x, int y) const
    {
        const Pixel p = at(x, y);
        const int lowest = std::min({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
        return (255 - lowest) / 255.0;
    }
    double ink() const
    {
        double sum = 0.0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                sum += coverage(x, y);
        return sum;
    }
    template <class Draw> void frame(Draw draw)
    {
        canvas.setRetained(true);
        canvas.clear();
        draw(canvas);
        canvas.setRetained(false);
    }

    int side = 0;
    std::ptrdiff_t stride = 0;
    std::vector<Pixel> pixels;
    raster::Canvas canvas;
};

// The ink of each group of touching inked pixels (eight neighbours): the
// dots of a dotted line.
std::vector<double> inkPerDot(const Buffer &b)
{
    std::vector<char> seen(std::size_t(b.side) * std::size_t(b.side), 0);
    std::vector<double> dots;
    std::vector<std::pair<int, int>> stack;
    for (int y0 = 0; y0 < b.side; ++y0) {
        for (int x0 = 0; x0 < b.side; ++x0) {
            if (seen[std::size_t(y0) * b.side + x0] || b.coverage(x0, y0) == 0.0)
                continue;
            double ink = 0.0;
            stack.assign(1, {x0, y0});
            seen[std::size_t(y0) * b.side + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ink += b.coverage(x, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= b.side || ny >= b.side)
                            continue;
                        char &s = seen[std::size_t(ny) * b.side + nx];
                        if (!s && b.coverage(nx, ny) > 0.0) {
                            s = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
                }
            }
            dots.push_back(ink);
        }
    }
    return dots;
}

struct Spread {
    double mean = 0.0;
    double variation = 0.0; // standard deviation over mean
};

Spread spreadOf(const std::vector<double> &values)
{
    Spread s;
    if (values.empty())
        return s;
    for (double v : values)
        s.mean += v;
    s.mean /= double(values.size());
    double squares = 0.0;
    for (double v : values)
        squares += (v - s.mean) * (v - s.mean);
    s.variation = std::sqrt(squares / double(values.size())) / s.mean;
    return s;
}

struct DirectionCase {
    std::string name;
    double degrees;
    double ratio;
    int width; // logical pixels
};

std::vector<DirectionCase> directions()
{
    std::vector<DirectionCase> cases;
    for (double ratio : {1.0, 2.0})
        for (int width : {1, 2})
            for (double degrees : {0.0, 7.0, 22.5, 30.0, 45.0, 60.0, 83.0, 90.0, 135.0, 160.0})
                cases.push_back(DirectionCase{"Deg" + std::to_string(int(degrees * 10)) + "Width" +
                                                  std::to_string(width) + "Ratio" + std::to_string(int(ratio)),
                                              degrees, ratio, width});
    return cases;
}

// From (x, y), `length` units towards `degrees` (y downward).
void lineAt(raster::Canvas &c, double x, double y, double degrees, double length, Colour colour)
{
    const double a = degrees * std::numbers::pi / 180;
    c.line(float(x), float(y), float(std::round(x + length * std::cos(a))), float(std::round(y + length * std::sin(a))),
           colour);
}

void PrintTo(const DirectionCase &c, std::ostream *os)
{
    *os << c.name;
}

class RasterDirection : public testing::TestWithParam<DirectionCase> {};

// Every line carries the ink of its width per unit of length, whichever way
// it runs: a diagonal neither darker nor lighter than a horizontal line.
TEST_P(RasterDirection, SolidLineCarriesItsWidthOfInk)
{
    const DirectionCase &c = GetParam();
    Buffer b(240, c.ratio);
    const double a = c.degrees * std::numbers::pi / 180;
    const double x0 = 120 - 100 * std::cos(a), y0 = 120 - 100 * std::sin(a);
    const double x1 = std::round(x0 + 200 * std::cos(a)), y1 = std::round(y0 + 200 * std::sin(a));
    b.frame([&](raster::Canvas &canvas) {
        canvas.setLineWidth(c.width);
        canvas.line(float(std::round(x0)), float(std::round(y0)), float(x1), float(y1), 0x000000);
    });
    const double length = std::hypot(x1 - std::round(x0), y1 - std::round(y0)) * c.ratio;
    const double width = c.width * c.ratio;
    // Square caps: half the width beyond each end.
    EXPECT_NEAR(b.ink() / (width * (length + width)), 1.0, 0.03);
}

// Every dot of a dotted line is a square as wide as the line, the same ink
// whichever way the line runs, apart from its neighbours.
TEST_P(RasterDirection, DotsOfADottedLineCarryTheSameInk)
{
    const DirectionCase &c = GetParam();
    Buffer b(240, c.ratio);
    b.frame([&](raster::Canvas &canvas) {
        canvas.setLineWidth(c.width);
        canvas.setLineStyle(LineStyle::Dot);
        lineAt(canvas, 20, 20 + (c.degrees > 90 ? 150 : 0), c.degrees > 90 ? c.degrees - 180 : c.degrees, 200,
               0x0000FF);
    });
    const std::vector<double> dots = inkPerDot(b);
    ASSERT_GE(dots.size(), 20u);
    const double square = (c.width * c.ratio) * (c.width * c.ratio);
    for (double ink : dots)
        EXPECT_NEAR(ink, square, 0.02 * square);
}

INSTANTIATE_TEST_SUITE_P(Directions, RasterDirection, testing::ValuesIn(directions()), caseName<DirectionCase>);

struct OutlineCase {
    const char *name;
    double ratio;
    float inclination, rotation;
};

void PrintTo(const OutlineCase &c, std::ostream *os)
{
    *os << c.name;
}

class RasterOrbitalOutlines : public testing::TestWithParam<OutlineCase> {};

// The orbital outlines as the program draws them, curves of many short
// segments drawn dotted: every dot carries the same ink. Dots that touch
// (where outlines cross, at the sharp corners of their ten-segment arms, and
// at the centre, where all twenty arms begin) make one larger group, left
// out of the measure.
TEST_P(RasterOrbitalOutlines, DotsCarryTheSameInk)
{
    const OutlineCase &c = GetParam();
    SceneState s = scene_test::startedScene();
    LayerSet{Layer::Orbitals}.writeTo(s);
    s.Zinclin = c.inclination;
    s.Zrotat = c.rotation;
    Buffer b(693, c.ratio);
    b.canvas.setScale(0.0f, 0.0f, 350.0f, 350.0f);
    subRefresh(s, b.canvas);

    std::vector<double> dots = inkPerDot(b);
    ASSERT_GT(dots.size(), 300u);
    const double square = c.ratio * c.ratio;
    const auto merged = std::partition(dots.begin(), dots.end(), [&](double ink) { return ink < 1.5 * square; });
    EXPECT_LT(double(dots.end() - merged), 0.12 * double(dots.size()));
    dots.erase(merged, dots.end());
    const Spread spread = spreadOf(dots);
    EXPECT_NEAR(spread.mean, square, 0.05 * square);
    EXPECT_LE(spread.variation, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Views, RasterOrbitalOutlines,
                         testing::Values(OutlineCase{"StartRatio1", 1.0, 120.0f, -30.0f},
                                         OutlineCase{"StartRatio2", 2.0, 120.0f, -30.0f},
                                         OutlineCase{"MovieRatio1", 1.0, 140.0f, -45.0f},
                                         OutlineCase{"MovieRatio2", 2.0, 140.0f, -45.0f},
                                         OutlineCase{"FromAboveRatio1", 1.0, 180.0f, -45.0f}),
                         caseName<OutlineCase>);

struct PatternCase {
    const char *name;
    LineStyle style;
    double share; // of the solid outline's ink: dash length over cycle
    double ratio;
    int width; // logical pixels
};

void PrintTo(const PatternCase &c, std::ostream *os)
{
    *os << c.name;
}

class RasterPatternedCircle : public testing::TestWithParam<PatternCase> {};

// A dotted or dashed circle carries its pattern's share of the solid
// circle's ink: the pattern walks round the whole outline, neither leaving
// out parts of it nor drawing any twice.
TEST_P(RasterPatternedCircle, CarriesItsPatternsShareOfTheSolidInk)
{
    const PatternCase &c = GetParam();
    const auto inkOf = [&](LineStyle style) {
        Buffer b(120, c.ratio);
        b.frame([&](raster::Canvas &canvas) {
            canvas.setLineWidth(c.width);
            canvas.setLineStyle(style);
            canvas.circle(60, 60, 45);
        });
        return b.ink();
    };
    const double solid = inkOf(LineStyle::Solid);
    ASSERT_GT(solid, 0.0);
    // Measured within 1 % in every case: about what the part of a cycle
    // where the pattern meets its start again adds or leaves out.
    EXPECT_NEAR(inkOf(c.style) / solid, c.share, 0.02 * c.share);
}

INSTANTIATE_TEST_SUITE_P(Patterns, RasterPatternedCircle,
                         testing::Values(PatternCase{"DotRatio1", LineStyle::Dot, 1.0 / 3, 1.0, 1},
                                         PatternCase{"DotRatio2", LineStyle::Dot, 1.0 / 3, 2.0, 1},
                                         PatternCase{"DotWidth2", LineStyle::Dot, 1.0 / 3, 1.0, 2},
                                         PatternCase{"DashRatio1", LineStyle::Dash, 4.0 / 7, 1.0, 1},
                                         PatternCase{"DashRatio2", LineStyle::Dash, 4.0 / 7, 2.0, 1},
                                         PatternCase{"DashWidth2", LineStyle::Dash, 4.0 / 7, 1.0, 2},
                                         PatternCase{"DashDotRatio1", LineStyle::DashDot, 5.0 / 9, 1.0, 1}),
                         caseName<PatternCase>);

// A target whose rows are longer than its width: nothing is written past
// the width, even by lines, dots and rings running off the right edge.
TEST(RasterTarget, RowsAreWrittenOnlyWithinTheWidth)
{
    Buffer b(60, 1.0, 7);
    b.frame([](raster::Canvas &c) {
        c.setLineWidth(3);
        c.line(-10, 5, 80, 55, 0xFF0000);
        c.setLineStyle(LineStyle::Dot);
        c.line(50, 30, 75, 30, 0x00FF00);
        c.setLineStyle(LineStyle::Solid);
        c.setPoint(59, 20, 0x0000FF);
        c.circle(58, 40, 5);
    });
    int inked = 0;
    for (int y = 0; y < b.side; ++y) {
        for (int x = b.side; x < b.stride; ++x)
            ASSERT_EQ(b.at(x, y), kPadding) << x << "," << y;
        inked += b.at(b.side - 1, y) != raster::opaque(kWhite);
    }
    EXPECT_GT(inked, 5); // the shapes did reach the last column
}

// A clear refills only the blocks drawn on, yet leaves the whole target at
// the background; the blocks changed are what it erased and what was drawn
// since, as rectangles banded by rows and sorted.
TEST(RasterBlocks, ClearRestoresTheBackgroundAndReportsTheBlocksChanged)
{
    Buffer b(200, 1.0);
    b.canvas.forgetChanged();
    b.frame([](raster::Canvas &c) { c.line(20, 10, 40, 10, 0x000000); });
    std::vector<raster::Rect> rects;
    b.canvas.blocks().changedRects(8, rects);
    // Square caps reach to 19.5 and 41.5: blocks 16-31 and 32-47 of rows
    // 8-15, joined.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (raster::Rect{16, 8, 48, 16}));
    b.canvas.forgetChanged();

    b.frame([](raster::Canvas &c) { c.line(150, 100, 150, 140, 0x000000); });
    for (int x = 0; x < b.side; ++x)
        ASSERT_EQ(b.at(x, 10), raster::opaque(kWhite)) << x;
    b.canvas.blocks().changedRects(8, rects);
    ASSERT_EQ(rects.size(), 7u); // the erased line, then the new one in six bands
    EXPECT_EQ(rects[0], (raster::Rect{16, 8, 48, 16}));
    for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].x0, 144);
        EXPECT_EQ(rects[i].x1, 160);
        EXPECT_EQ(rects[i].y0, rects[i - 1].y1 == 16 ? 96 : rects[i - 1].y1);
    }

    b.canvas.forgetChanged();
    b.frame([](raster::Canvas &) {});
    b.canvas.forgetChanged();
    b.frame([](raster::Canvas &) {});
    b.canvas.blocks().changedRects(8, rects);
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(b.ink(), 0.0);
}

struct BlockCase {
    const char *name;
    int width;
    double minimumBlock;
    int shift;
};

void PrintTo(const BlockCase &c, std::ostream *os)
{
    *os << c.name;
}

class RasterBlockWidth : public testing::TestWithParam<BlockCase> {};

// Blocks of 16 logical pixels, wider where 64 of them would not span a row.
TEST_P(RasterBlockWidth, SixtyFourBlocksSpanARow)
{
    const BlockCase &c = GetParam();
    raster::BlockMap blocks;
    blocks.reset(c.width, 4, c.minimumBlock);
    ASSERT_EQ(blocks.shift(), c.shift);
    // The last pixel lies in one of the 64 blocks a row has.
    blocks.markDrawn(3, c.width - 1, c.width - 1);
    EXPECT_EQ(blocks.drawn(3), raster::BlockMap::Blocks{1} << ((c.width - 1) >> c.shift));
}

INSTANTIATE_TEST_SUITE_P(Widths, RasterBlockWidth,
                         testing::Values(BlockCase{"Small", 100, 16.0, 4}, BlockCase{"Exactly1024", 1024, 16.0, 4},
                                         BlockCase{"Wider", 1025, 16.0, 5}, BlockCase{"Ratio2", 300, 32.0, 5},
                                         BlockCase{"Ratio1_5", 300, 24.0, 5}, BlockCase{"Huge", 100000, 16.0, 11}),
                         caseName<BlockCase>);

// Pixels exact to the bit: what the rasteriser draws must not change when
// it is made faster. Each case draws many frames in a row into one area
// (so every clear refills what the frame before drew) and sums up every
// pixel and every changed block of each frame in one hash, compared with
// the hash the rasteriser gave when the case was written.

// One 64-bit hash, a word at a time.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325u;
    void add(std::uint64_t word) { value = (value ^ word) * 0x100000001b3u; }
    void add(const raster::Target &t)
    {
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                add(t.row(y)[x]);
    }
    void add(const std::vector<raster::Rect> &rects)
    {
        add(rects.size());
        for (const raster::Rect &r : rects)
            add(std::uint64_t(r.x0) | std::uint64_t(r.y0) << 16 | std::uint64_t(r.x1) << 32 | std::uint64_t(r.y1) << 48);
    }
    // A frame just drawn into `b`: its pixels and its changed blocks, which
    // are then forgotten for the next frame.
    void addFrame(Buffer &b)
    {
        b.canvas.blocks().changedRects(8, rects_);
        b.canvas.forgetChanged();
        add(b.target());
        add(rects_);
    }

private:
    std::vector<raster::Rect> rects_;
};

// Numbers from a seed, the same on every platform.
struct Numbers {
    std::uint64_t state;
    std::uint32_t next()
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 33);
    }
    int below(int n) { return static_cast<int>(next() % std::uint32_t(n)); }
    // User units from -span/4 to 5 span/4 in steps of 1/8, and now and then
    // a point far outside the area.
    float coordinate(int span)
    {
        if (below(40) == 0)
            return below(2) == 0 ? -1.0e6f : 3.0e5f;
        return float(below(span * 12) - span * 2) / 8.0f;
    }
};

struct ExactCase {
    const char *name;
    double ratio;
    std::uint64_t frames;     // the model's frames over views, twists, torsions and layers
    std::uint64_t primitives; // random lines, runs, dots and circles of every pen
    std::uint64_t straight;   // vertical and horizontal lines and runs, up to wide pens
};

void PrintTo(const ExactCase &c, std::ostream *os)
{
    *os << c.name;
}

class RasterExact : public testing::TestWithParam<ExactCase> {};

// The model's frames at the program's size and scale: every layer set the
// movie shows and all six layers, with enhanced curves, from many views.
TEST_P(RasterExact, FramesOfTheModel)
{
    const ExactCase &c = GetParam();
    raster::Picture area;
    const int side = static_cast<int>(std::lround(kPictureSide * c.ratio));
    area.setAreaSize(side, side, c.ratio);
    area.setForeground(kAreaForeground);
    area.setBackground(kAreaBackground);
    area.setScale(0.0f, 0.0f, kAutomaticScale, kAutomaticScale);
    const std::array<LayerSet, 5> sets{
        LayerSet::all(),
        LayerSet{Layer::Curve, Layer::Tetrahedron, Layer::Axes, Layer::Orbitals},
        LayerSet{Layer::Curve, Layer::Orbitals},
        LayerSet{Layer::Petals, Layer::Axes},
        LayerSet{Layer::Tetrahedron, Layer::Enhanced, Layer::Curve},
    };
    Hash hash;
    std::vector<raster::Rect> rects;
    for (int i = 0; i < 40; ++i) {
        SceneState s = scene_test::startedScene();
        sets[std::size_t(i) % sets.size()].writeTo(s);
        s.nEnhance = static_cast<std::int16_t>(i % 4);
        s.Zinclin = float(-180 + (i * 47) % 360);
        s.Zrotat = float(-90 + (i * 29) % 180) + 0.5f * float(i % 3);
        s.Twist = float(-60 + (i * 13) % 120);
        s.Torsie = 0.5f * float(i % 5 - 2);
        subRefresh(s, area);
        area.changedRects(32, rects);
        area.forgetChanged();
        hash.add(area.pixels());
        hash.add(rects);
    }
    EXPECT_EQ(hash.value, c.frames) << std::hex << hash.value;
}

// Random lines, runs of short segments (curves), dots and circles, of
// widths 1 to 3 in every line style and colour, partly or wholly outside
// the area.
TEST_P(RasterExact, RandomPrimitives)
{
#ifdef __EMSCRIPTEN__
    // The circles' points come from the C library's sine and cosine, and
    // the browser build's differ from glibc's (with which the hashes were
    // taken) in the last bit for some of these random radii and centres;
    // the model's frames above, and the page's frames against the frame
    // tool's, hold the browser build to the same pixels.
    GTEST_SKIP() << "hashes taken with glibc's sine and cosine";
#endif
    const ExactCase &c = GetParam();
    constexpr int kSpan = 120;
    Buffer b(kSpan, c.ratio);
    Numbers n{std::uint64_t(c.ratio * 1000)};
    constexpr std::array<LineStyle, 4> kStyles{LineStyle::Solid, LineStyle::Dash, LineStyle::Dot,
                                               LineStyle::DashDot};
    Hash hash;
    for (int frame = 0; frame < 60; ++frame) {
        b.frame([&](raster::Canvas &canvas) {
            for (int op = 0; op < 24; ++op) {
                canvas.setLineWidth(1 + n.below(3) / 2 + n.below(2) * n.below(2));
                canvas.setLineStyle(kStyles[std::size_t(n.below(4))]);
                canvas.setForeground(n.next() & 0xFFFFFF);
                const Colour colour = n.next() & 0xFFFFFF;
                switch (n.below(5)) {
                case 0:
                case 1:
                    canvas.line(n.coordinate(kSpan), n.coordinate(kSpan), n.coordinate(kSpan), n.coordinate(kSpan),
                                colour);
                    break;
                case 2: { // a curve: a run of short steps
                    float x = float(n.below(kSpan * 8)) / 8.0f, y = float(n.below(kSpan * 8)) / 8.0f;
                    canvas.setPoint(x, y, colour);
                    for (int k = n.below(30); k >= 0; --k) {
                        x += float(n.below(49) - 24) / 8.0f;
                        y += float(n.below(49) - 24) / 8.0f;
                        canvas.lineTo(x, y, colour);
                    }
                    break;
                }
                case 3:
                    canvas.setPoint(n.coordinate(kSpan), n.coordinate(kSpan), colour);
                    break;
                default:
                    canvas.circle(n.coordinate(kSpan), n.coordinate(kSpan), float(n.below(kSpan * 4)) / 8.0f);
                    break;
                }
            }
        });
        hash.addFrame(b);
    }
    EXPECT_EQ(hash.value, c.primitives) << std::hex << hash.value;
}

// Vertical and horizontal lines and runs, which the stroker takes on paths
// of their own: pens up to 40 pixels wide in every style, ends anywhere on
// an eighth of a unit, partly outside, and runs that turn between vertical
// steps and slanted or horizontal ones.
TEST_P(RasterExact, VerticalAndHorizontalLines)
{
    const ExactCase &c = GetParam();
    constexpr int kSpan = 120;
    Buffer b(kSpan, c.ratio);
    Numbers n{std::uint64_t(c.ratio * 1000) + 7};
    constexpr std::array<LineStyle, 4> kStyles{LineStyle::Solid, LineStyle::Dash, LineStyle::Dot,
                                               LineStyle::DashDot};
    constexpr std::array<int, 6> kWidths{1, 2, 3, 7, 17, 40};
    Hash hash;
    for (int frame = 0; frame < 40; ++frame) {
        b.frame([&](raster::Canvas &canvas) {
            for (int op = 0; op < 12; ++op) {
                canvas.setLineWidth(kWidths[std::size_t(n.below(6))]);
                canvas.setLineStyle(kStyles[std::size_t(n.below(4))]);
                const Colour colour = n.next() & 0xFFFFFF;
                const float at = n.coordinate(kSpan), from = n.coordinate(kSpan), to = n.coordinate(kSpan);
                switch (n.below(3)) {
                case 0:
                    canvas.line(at, from, at, to, colour);
                    break;
                case 1:
                    canvas.line(from, at, to, at, colour);
                    break;
                default: { // a run with vertical steps among others
                    float x = float(n.below(kSpan * 8)) / 8.0f, y = float(n.below(kSpan * 8)) / 8.0f;
                    canvas.setPoint(x, y, colour);
                    for (int k = n.below(8); k >= 0; --k) {
                        const int turn = n.below(3);
                        if (turn != 1)
                            y += float(n.below(161) - 80) / 8.0f;
                        if (turn != 0)
                            x += float(n.below(161) - 80) / 8.0f;
                        canvas.lineTo(x, y, colour);
                    }
                    break;
                }
                }
            }
        });
        hash.addFrame(b);
    }
    EXPECT_EQ(hash.value, c.straight) << std::hex << hash.value;
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterExact,
                         testing::Values(ExactCase{"Ratio1", 1.0, 0x2b2692355111d5e4u, 0xc6ea8a393e008a24u, 0x23e224f6e17a8c57u},
                                         ExactCase{"Ratio1_25", 1.25, 0xf56df3d9fb7395a4u, 0x891404bda2d18194u, 0x495f367de6f54c6au},
                                         ExactCase{"Ratio1_5", 1.5, 0xde8dc0f768d54fa2u, 0xc58d77ef405183eeu, 0x1dc18472942c6d16u},
                                         ExactCase{"Ratio2", 2.0, 0xbcf4bc36d481d73bu, 0x5d47cb218c3d8b74u, 0xb1604a1fabae2f14u}),
                         caseName<ExactCase>);

} // namespace
