// Pixel checks of the drawing area's picture, as Qt shows it.

#include "startup/Main.h"
#include "linux/qt/AppIcon.h"
#include "render/AreaLook.h"
#include "render/Icon.h"
#include "render/RecordingSurface.h"
#include "render/Scene.h"
#include "scene/SceneState.h"
#include "raster/Picture.h"
#include "linux/qt/PictureImage.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kInk = 0x000000;
constexpr Colour kRed = Palette::kLightRed;
constexpr Colour kBlue = Palette::kLightBlue;
constexpr Colour kYellow = Palette::kYellow;

Colour at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// A white area of `side` logical pixels showing `side` user units, so one
// unit is one logical pixel.
struct Area {
    explicit Area(int side = 100, qreal dpr = 1.0)
    {
        surface.setBackground(kWhite);
        surface.setForeground(kInk);
        setLogicalSize(surface, QSize(side, side), dpr);
        surface.setScale(0.0f, 0.0f, float(side), float(side));
    }
    void frame(const std::function<void(raster::Picture &)> &draw)
    {
        surface.setRetained(true);
        surface.clear();
        draw(surface);
        surface.setRetained(false);
    }
    QImage image() const { return imageOf(surface); }

    raster::Picture surface;
};

// Black ink on white summed over the image, in pixels: a solid line one
// pixel wide and L long holds about L.
double inkOf(const QImage &image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += (255 - qRed(image.pixel(x, y))) / 255.0;
    }
    return sum;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) != kWhite)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int countColour(const QImage &image, Colour c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += at(image, x, y) == c ? 1 : 0;
    }
    return n;
}

// Rows of column x holding exactly colour c.
std::vector<int> rowsOf(const QImage &image, int x, Colour c)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (at(image, x, y) == c)
            rows.push_back(y);
    }
    return rows;
}

bool near(Colour a, Colour b, int tolerance)
{
    const QColor p = QColor::fromRgb(a), q = QColor::fromRgb(b);
    return std::abs(p.red() - q.red()) <= tolerance && std::abs(p.green() - q.green()) <= tolerance &&
           std::abs(p.blue() - q.blue()) <= tolerance;
}

TEST(PictureSize, IsLogicalSizeTimesRatioAndReusedAcrossFrames)
{
    raster::Picture s;
    // Before the area has a size, drawing goes nowhere and fails nowhere.
    s.setRetained(true);
    s.clear();
    s.lineTo(10, 10, kRed);
    s.circle(5, 5, 2);
    s.setRetained(false);
    EXPECT_TRUE(s.pixels().isNull());
    EXPECT_TRUE(imageOf(s).isNull());
    EXPECT_EQ(s.currentX(), 5.0f);

    setLogicalSize(s, QSize(150, 100), 2.0);
    EXPECT_EQ(imageOf(s).size(), QSize(300, 200));
    EXPECT_EQ(imageOf(s).devicePixelRatio(), 2.0);
    const raster::Pixel *bits = s.pixels().pixels;
    for (int i = 0; i < 3; ++i) {
        setLogicalSize(s, QSize(150, 100), 2.0);
        s.setRetained(true);
        s.clear();
        s.lineTo(100, 100, kRed);
        s.setRetained(false);
    }
    EXPECT_EQ(s.pixels().pixels, bits);
    // The image shares the picture's pixels.
    EXPECT_EQ(imageOf(s).constBits(), reinterpret_cast<const uchar *>(bits));

    setLogicalSize(s, QSize(151, 100), 2.0);
    EXPECT_EQ(imageOf(s).size(), QSize(302, 200));
    setLogicalSize(s, QSize(151, 100), 1.0);
    EXPECT_EQ(imageOf(s).size(), QSize(151, 100));
    EXPECT_EQ(imageOf(s).devicePixelRatio(), 1.0);
    // A ratio that is no positive number counts as 1.
    setLogicalSize(s, QSize(40, 30), 0.0);
    EXPECT_EQ(imageOf(s).size(), QSize(40, 30));
}

// Only the part of the area that can be seen gets pixels, while the user
// scale still spans the whole area: what it holds is the top-left corner of
// the whole area's picture, pixel for pixel.
TEST(PictureSize, AVisiblePartHoldsThatCornerOfTheWholeArea)
{
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        const auto draw = [](raster::Picture &s) {
            s.setScale(0, 0, 100, 100);
            s.setRetained(true);
            s.clear();
            s.setLineWidth(2);
            s.line(-50, 10, 150, 90, kRed);
            s.setLineStyle(LineStyle::Dash);
            s.lineTo(10, 95, kBlue);
            s.circle(40, 40, 30);
            s.setRetained(false);
        };
        raster::Picture whole;
        whole.setBackground(kWhite);
        setLogicalSize(whole, QSize(200, 200), dpr);
        draw(whole);
        raster::Picture part;
        part.setBackground(kWhite);
        setLogicalSize(part, QSize(200, 200), dpr, QSize(120, 70));
        draw(part);
        const QImage seen = imageOf(part);
        ASSERT_EQ(seen.size(), QSize(qRound(120 * dpr), qRound(70 * dpr)));
        EXPECT_TRUE(seen == imageOf(whole).copy(QRect(QPoint(0, 0), seen.size())));
        // (The part is never larger than the area: the program layer
        // bounds it, tests/program's VisiblePart.)
    }
}

TEST(PictureClear, FillsBackgroundAndMovesCurrentPointToOrigin)
{
    raster::Picture s;
    s.setForeground(0x000000);
    s.setBackground(0xF0F0F0);
    s.setAreaSize(50, 50);
    s.setScale(0, 0, 50, 50);

    s.setRetained(true);
    s.clear();
    s.setLineWidth(2);
    s.line(5, 5, 45, 45, kRed);
    s.circle(25, 25, 10);
    s.clear();
    EXPECT_EQ(s.currentX(), 0.0f);
    EXPECT_EQ(s.currentY(), 0.0f);
    s.setRetained(false);
    EXPECT_EQ(countColour(imageOf(s), 0xF0F0F0), 50 * 50);

    // The next line starts at (0, 0). Outside a frame it goes straight
    // into the picture, and so does a line on from there.
    s.lineTo(0, 40, kRed);
    EXPECT_EQ(at(imageOf(s), 0, 1), kRed);
    EXPECT_EQ(at(imageOf(s), 0, 20), kRed);
    s.lineTo(40, 40, kYellow);
    EXPECT_EQ(at(imageOf(s), 20, 40), kYellow);

    s.setBackground(0x123456);
    s.setRetained(true);
    s.clear();
    s.setRetained(false);
    EXPECT_EQ(countColour(imageOf(s), 0x123456), 50 * 50);
}

// The windows' icon is drawn at the icon's pixel ratio for each size, as
// the Windows icon is: thinner lines at the sizes of title bars and lists.
TEST(ModelIcon, EachSizeIsTheIconDrawnAtItsSizesRatio)
{
    const QIcon icon = qt::modelIcon();
    for (const int side : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(side);
        raster::Picture expected;
        expected.setForeground(kAreaForeground);
        expected.setBackground(kAreaBackground);
        expected.setAreaSize(side, side, iconPixelRatio(side));
        drawIcon(expected);
        QImage drawn = imageOf(expected).copy();
        drawn.setDevicePixelRatio(1.0);
        const QImage shown = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == drawn);
    }
}

struct WidthCase {
    const char *name;
    int width;
    qreal dpr;
    int devicePixels; // across a line or a dot
};

void PrintTo(const WidthCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(PictureWidth, DotIsAsWideAsTheLine)
{
    const WidthCase &c = GetParam();
    Area area(100, c.dpr);
    area.frame([&](raster::Picture &s) {
        s.setLineWidth(c.width);
        s.setPoint(20, 20, kRed);
    });
    const QRect bounds = inkBounds(area.image());
    EXPECT_EQ(bounds.size(), QSize(c.devicePixels, c.devicePixels));
    EXPECT_EQ(countColour(area.image(), kRed), c.devicePixels * c.devicePixels);
    EXPECT_LE(std::abs(bounds.center().x() - 20 * c.dpr), 1.0);
    EXPECT_LE(std::abs(bounds.center().y() - 20 * c.dpr), 1.0);
}

TEST_P(PictureWidth, LineKeepsItsWidthInLogicalPixels)
{
    const WidthCase &c = GetParam();
    Area area(100, c.dpr);
    area.frame([&](raster::Picture &s) {
        s.setLineWidth(c.width);
        s.line(10, 60, 90, 60, kRed);
        s.line(30, 10, 30, 40, kBlue);
    });
    const int across = int(50 * c.dpr);
    const std::vector<int> rows = rowsOf(area.image(), across, kRed);
    ASSERT_EQ(int(rows.size()), c.devicePixels);
    EXPECT_EQ(rows.back() - rows.front() + 1, c.devicePixels); // solid, crisp
    EXPECT_EQ(inkBounds(area.image().copy(across, 0, 1, area.image().height())).height(),
              c.devicePixels); // nothing blurred beside it

    const QImage row = area.image().copy(0, int(25 * c.dpr), area.image().width(), 1);
    EXPECT_EQ(countColour(row, kBlue), c.devicePixels);
}

TEST_P(PictureWidth, LineFromADotStartsOnIt)
{
    const WidthCase &c = GetParam();
    Area area(100, c.dpr);
    QRect dot;
    area.frame([&](raster::Picture &s) {
        s.setLineWidth(c.width);
        s.setPoint(20, 50, kBlue);
    });
    dot = inkBounds(area.image());
    area.frame([&](raster::Picture &s) {
        s.setLineWidth(c.width);
        s.setPoint(20, 50, kBlue);
        s.lineTo(80, 50, kBlue);
    });
    const QRect all = inkBounds(area.image());
    // Same rows as the dot, starting at the dot's left edge: the line
    // neither runs beside the dot nor leaves a gap.
    EXPECT_EQ(all.top(), dot.top());
    EXPECT_EQ(all.bottom(), dot.bottom());
    EXPECT_EQ(all.left(), dot.left());
    for (int x = dot.left(); x <= int(60 * c.dpr); ++x)
        EXPECT_EQ(rowsOf(area.image(), x, kBlue).size(), std::size_t(c.devicePixels)) << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(WidthsAndRatios, PictureWidth,
                         testing::Values(WidthCase{"One", 1, 1.0, 1}, WidthCase{"Two", 2, 1.0, 2},
                                         WidthCase{"OneAtRatio2", 1, 2.0, 2}, WidthCase{"TwoAtRatio2", 2, 2.0, 4},
                                         WidthCase{"TwoAtRatio1_5", 2, 1.5, 3}, WidthCase{"OneAtRatio3", 1, 3.0, 3}),
                         [](const testing::TestParamInfo<WidthCase> &row) { return std::string(row.param.name); });

enum class Shape { OneLine, UnitSegments, UnitCurve };

// Draws the shape as the drawers would: one run of lineTo calls opened by a
// line, so the run is not started by a dot.
void drawShape(raster::Picture &s, Shape shape)
{
    switch (shape) {
    case Shape::OneLine:
        s.line(5, 50, 195, 50, kInk);
        break;
    case Shape::UnitSegments:
        s.line(5, 50, 6, 50, kInk);
        for (int x = 7; x <= 195; ++x)
            s.lineTo(float(x), 50, kInk);
        break;
    case Shape::UnitCurve: {
        // Whole-unit points around most of a circle, one unit or less apart.
        float lastX = 160, lastY = 100;
        s.line(160, 100, 160, 100, kInk);
        for (int i = 1; i <= 330; ++i) {
            const double t = i * 0.0167;
            const float x = float(std::round(100 + 60 * std::cos(t)));
            const float y = float(std::round(100 + 60 * std::sin(t)));
            if (x != lastX || y != lastY)
                s.lineTo(x, y, kInk);
            lastX = x;
            lastY = y;
        }
        break;
    }
    }
}

struct DashCase {
    const char *name;
    LineStyle style;
    Shape shape;
    qreal dpr;
    double onFraction; // of the pattern
};

void PrintTo(const DashCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureDashes : public testing::TestWithParam<DashCase> {};

// A pattern that started afresh at every short segment would draw as solid
// as the solid line: the ink of a patterned line must be about the pattern's
// share of the solid one.
TEST_P(PictureDashes, PatternRunsOnAlongTheRun)
{
    const DashCase &c = GetParam();
    Area solid(200, c.dpr);
    solid.frame([&](raster::Picture &s) { drawShape(s, c.shape); });
    Area patterned(200, c.dpr);
    patterned.frame([&](raster::Picture &s) {
        s.setLineStyle(c.style);
        drawShape(s, c.shape);
    });
    const double ratio = inkOf(patterned.image()) / inkOf(solid.image());
    EXPECT_GT(ratio, c.onFraction - 0.1);
    EXPECT_LT(ratio, c.onFraction + 0.1);

    if (c.shape != Shape::UnitCurve) {
        // Along the line there are gaps: pixels left at the background.
        const QImage row = patterned.image().copy(0, int(50 * c.dpr), patterned.image().width(), 1);
        const int gaps = countColour(row.copy(int(10 * c.dpr), 0, int(180 * c.dpr), 1), kWhite);
        EXPECT_GT(gaps, int(180 * c.dpr * (1 - c.onFraction) / 2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PictureDashes,
    testing::Values(DashCase{"DashLine", LineStyle::Dash, Shape::OneLine, 1.0, 4.0 / 7},
                    DashCase{"DashUnitSegments", LineStyle::Dash, Shape::UnitSegments, 1.0, 4.0 / 7},
                    DashCase{"DashUnitCurve", LineStyle::Dash, Shape::UnitCurve, 1.0, 4.0 / 7},
                    DashCase{"DotLine", LineStyle::Dot, Shape::OneLine, 1.0, 1.0 / 3},
                    DashCase{"DotUnitSegments", LineStyle::Dot, Shape::UnitSegments, 1.0, 1.0 / 3},
                    DashCase{"DotUnitCurve", LineStyle::Dot, Shape::UnitCurve, 1.0, 1.0 / 3},
                    DashCase{"DashDotUnitSegments", LineStyle::DashDot, Shape::UnitSegments, 1.0, 5.0 / 9},
                    DashCase{"DashDotUnitCurve", LineStyle::DashDot, Shape::UnitCurve, 1.0, 5.0 / 9},
                    DashCase{"DashUnitSegmentsRatio2", LineStyle::Dash, Shape::UnitSegments, 2.0, 4.0 / 7},
                    DashCase{"DotUnitCurveRatio2", LineStyle::Dot, Shape::UnitCurve, 2.0, 1.0 / 3},
                    DashCase{"DashDotUnitCurveRatio2", LineStyle::DashDot, Shape::UnitCurve, 2.0, 5.0 / 9}),
    [](const testing::TestParamInfo<DashCase> &row) { return std::string(row.param.name); });

TEST(PictureRuns, SplitWhereColourWidthOrStyleChanges)
{
    Area area(100);
    area.frame([](raster::Picture &s) {
        s.setLineWidth(2);
        s.setPoint(10, 30, kBlue);
        s.lineTo(50, 30, kBlue);
        s.lineTo(90, 30, kYellow);

        s.line(10, 60, 50, 60, kRed);
        s.setLineWidth(1);
        s.lineTo(90, 60, kRed);

        s.line(10, 90, 50, 90, kInk);
        s.setLineStyle(LineStyle::Dot);
        s.lineTo(90, 90, kInk);
    });
    const QImage image = area.image();
    EXPECT_EQ(at(image, 30, 29), kBlue);
    EXPECT_EQ(at(image, 70, 29), kYellow);
    EXPECT_EQ(rowsOf(image, 30, kRed).size(), 2u);
    EXPECT_EQ(rowsOf(image, 70, kRed).size(), 1u);
    const QImage solidPart = image.copy(15, 90, 30, 1);
    const QImage dottedPart = image.copy(55, 90, 30, 1);
    EXPECT_EQ(countColour(solidPart, kInk), 30);
    EXPECT_GT(countColour(dottedPart, kWhite), 10);
}

TEST(PictureCircle, OutlineOfRadiusInXUnitsInForeground)
{
    // x: 2 pixels a unit, y: 1 pixel a unit.
    raster::Picture s;
    s.setBackground(kWhite);
    s.setForeground(0x0000C0);
    s.setAreaSize(200, 200);
    s.setScale(0, 0, 100, 200);
    s.setRetained(true);
    s.clear();
    s.setLineWidth(2);
    s.circle(50, 100, 20); // 40 pixels across in both directions
    EXPECT_EQ(s.currentX(), 50.0f);
    EXPECT_EQ(s.currentY(), 100.0f);
    s.setRetained(false);
    const QImage before = imageOf(s).copy();
    EXPECT_TRUE(near(at(before, 139, 100), 0x0000C0, 8));
    EXPECT_TRUE(near(at(before, 60, 100), 0x0000C0, 8));
    EXPECT_TRUE(near(at(before, 100, 59), 0x0000C0, 8));
    EXPECT_EQ(at(before, 100, 100), kWhite); // not filled
    EXPECT_EQ(at(before, 119, 100), kWhite); // not measured on the y scale

    // The current point stayed at the centre.
    s.setRetained(true);
    s.lineTo(50, 150, kRed);
    s.setRetained(false);
    EXPECT_EQ(at(imageOf(s), 100, 101), kRed);
}

struct ClipCase {
    const char *name;
    std::function<void(raster::Picture &)> draw;
    std::vector<QPoint> inked;
    bool empty = false; // nothing at all reaches the area
};

void PrintTo(const ClipCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureClip : public testing::TestWithParam<ClipCase> {};

TEST_P(PictureClip, OutsideIsCutOffSilently)
{
    const ClipCase &c = GetParam();
    Area area(100);
    area.frame([&](raster::Picture &s) {
        s.setLineWidth(2);
        c.draw(s);
    });
    EXPECT_EQ(inkBounds(area.image()).isNull(), c.empty);
    for (const QPoint &p : c.inked)
        EXPECT_NE(at(area.image(), p.x(), p.y()), kWhite) << p.x() << "," << p.y();
}

INSTANTIATE_TEST_SUITE_P(
    FarOut, PictureClip,
    testing::Values(
        ClipCase{"DotAbove", [](raster::Picture &s) { s.setPoint(50, -10, kRed); }, {}, true},
        ClipCase{"LineAbove", [](raster::Picture &s) { s.line(0, -10, 100, -10, kRed); }, {}, true},
        ClipCase{"DotsFarAway",
                 [](raster::Picture &s) {
                     s.setPoint(30000, 30000, kRed);
                     s.setPoint(-30000, -30000, kRed);
                 },
                 {},
                 true},
        ClipCase{"CircleFarAway", [](raster::Picture &s) { s.circle(30000, 50, 5); }, {}, true},
        ClipCase{
            "LineOutToFarRight", [](raster::Picture &s) { s.line(10, 50, 30000, 50, kRed); }, {{50, 50}, {99, 50}}},
        ClipCase{"LineToFarLeft",
                 [](raster::Picture &s) {
                     s.setPoint(50, 50, kRed);
                     s.lineTo(-30000, 50, kRed);
                 },
                 {{0, 50}, {25, 50}}},
        ClipCase{"DiagonalBetweenFarCorners",
                 [](raster::Picture &s) { s.line(-30000, -30000, 30000, 30000, kRed); },
                 {{10, 10}, {50, 50}, {90, 90}}},
        ClipCase{"DashedDiagonalBetweenFarCorners",
                 [](raster::Picture &s) {
                     s.setLineStyle(LineStyle::Dash);
                     s.line(-30000, 30000, 30000, -30000, kRed);
                 },
                 {}},
        ClipCase{"HugeCoordinate", [](raster::Picture &s) { s.line(10, 50, 1e30f, 50, kRed); }, {{50, 50}, {99, 50}}},
        ClipCase{"ArcOfHugeCircle", [](raster::Picture &s) { s.circle(50, -30000, 30050); }, {{50, 49}}}),
    [](const testing::TestParamInfo<ClipCase> &row) { return std::string(row.param.name); });

// The most inked pixel around (x, y).
Colour inkAround(const QImage &image, int x, int y)
{
    Colour best = kWhite;
    int bestDistance = -1;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = QColor::fromRgb(image.pixel(x + dx, y + dy));
            const int distance = (255 - c.red()) + (255 - c.green()) + (255 - c.blue());
            if (distance > bestDistance) {
                bestDistance = distance;
                best = c.rgb() & 0xFFFFFFu;
            }
        }
    }
    return best;
}

TEST(PictureScene, DefaultViewDrawsArmsAndAxesInTheirColours)
{
    SceneState s;
    ASSERT_TRUE(startup::Main(s, ""));
    s.flgCurve = 1;
    s.flgAssen = 1;

    SceneState forLog = s;
    RecordingSurface log;
    log.setScale(0, 0, 350, 350);
    subRefresh(forLog, log);

    Area area(350);
    subRefresh(s, area.surface);
    EXPECT_FALSE(area.surface.isRetained()) << "the frame was not finished";
    const QImage image = area.image();

    // The outer end of each arm: the last lineto before the next arm's dot.
    std::vector<std::pair<QPoint, Colour>> armEnds;
    bool inCurve = false;
    for (const std::string &op : log.ops()) {
        int x = 0, y = 0;
        unsigned colour = 0;
        if (op.rfind("pset", 0) == 0 && op.find("#0000ff") == std::string::npos &&
            op.find("#ffff00") == std::string::npos)
            break; // the axes begin
        if (op.rfind("pset", 0) == 0) {
            inCurve = true;
            armEnds.emplace_back();
        } else if (inCurve && std::sscanf(op.c_str(), "lineto %d %d #%x", &x, &y, &colour) == 3) {
            armEnds.back() = {QPoint(x, y), Colour(colour)};
        }
    }
    ASSERT_EQ(armEnds.size(), 4u);
    const Colour armColours[4] = {kBlue, kBlue, kYellow, kYellow};
    for (int k = 0; k < 4; ++k) {
        const auto &[end, colour] = armEnds[k];
        EXPECT_EQ(colour, armColours[k]);
        const QColor seen = QColor::fromRgb(inkAround(image, end.x(), end.y()));
        if (armColours[k] == kBlue)
            EXPECT_GT(seen.blue() - std::max(seen.red(), seen.green()), 100) << "arm " << k;
        else
            EXPECT_GT(std::min(seen.red(), seen.green()) - seen.blue(), 100) << "arm " << k;
    }

    // The z axis runs straight down from (150, 70) to (150, 230), two pixels
    // wide, in light red.
    for (int y : {80, 120, 200, 225}) {
        EXPECT_EQ(at(image, 149, y), kRed) << y;
        EXPECT_EQ(at(image, 150, y), kRed) << y;
        EXPECT_EQ(at(image, 148, y), kWhite) << y;
        EXPECT_EQ(at(image, 151, y), kWhite) << y;
    }
    // The x axis from (0, 103) to (300, 197) in light green, the y axis from
    // (95, 280) to (205, 20) in light cyan.
    EXPECT_TRUE(near(inkAround(image, 200, 166), Palette::kLightGreen, 40));
    EXPECT_TRUE(near(inkAround(image, 150 + 22, 150 - 52), Palette::kLightCyan, 40));
}

} // namespace

// A frame drawn over an earlier one must come out as if drawn on a fresh
// surface: the clear erases everything the earlier frame drew, even though
// it only refills what was drawn. The changed region must hold every pixel
// that differs from the picture before, and be empty when nothing was
// erased or drawn.
TEST(PictureScene, AFrameOverAnotherEqualsAFreshOneAndReportsWhatChanged)
{
    for (qreal dpr : {1.0, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(dpr);
        SceneState first;
        ASSERT_TRUE(startup::Main(first, ""));
        first.flgTetrah = first.flgCurve = first.flgPetals = first.flgAssen = first.flgOrbitals = 1;
        SceneState second = first;
        second.Zinclin = 125.0f;
        second.Zrotat = -15.0f;

        Area reused(200, dpr);
        reused.surface.setScale(0, 0, 350, 350);
        // What the owner takes after each frame, as the drawing area does.
        ChangedRegion changes;
        QRegion changed;
        const auto draw = [&](SceneState &state) {
            subRefresh(state, reused.surface);
            changed = changes.of(reused.surface);
            reused.surface.forgetChanged();
        };
        draw(first);
        const QImage before = reused.image().copy();
        draw(second);
        const QImage after = reused.image().copy();

        Area fresh(200, dpr);
        fresh.surface.setScale(0, 0, 350, 350);
        subRefresh(second, fresh.surface);
        EXPECT_TRUE(after == fresh.image());

        int outside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) &&
                    !changed.contains(QPoint(qFloor(x / dpr), qFloor(y / dpr))))
                    ++outside;
        EXPECT_EQ(outside, 0);

        // A frame that draws nothing reports what it erased; a second one,
        // over the empty picture, reports nothing.
        second.flgTetrah = second.flgCurve = second.flgPetals = second.flgAssen = second.flgOrbitals = -1;
        draw(second);
        EXPECT_FALSE(changed.isEmpty());
        draw(second);
        EXPECT_TRUE(changed.isEmpty());
    }
}
