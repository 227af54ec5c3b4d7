#pragma once

#include "raster/BlockMap.h"
#include "raster/Target.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace raster {

// A dash pattern in line widths: dashes of dash1 and dash2 widths, each
// followed by its gap. A dash exactly one width long is a dot.
struct DashPattern {
    double dash1 = 0.0, gap1 = 0.0, dash2 = 0.0, gap2 = 0.0;
};

// How a run is drawn: its pixel, its width in device pixels, and its dash
// pattern if it has one.
struct Pen {
    Pixel pixel = 0xFF000000u;
    double width = 1.0;
    std::optional<DashPattern> pattern;
};

// Strokes runs of connected line segments into a target, with antialiased
// edges, and records the rows it drew on in the target's block map.
//
// Coverage of a pixel is the product of two box-filtered distances: across
// the line from its centre line, along it from its middle. Across, the
// pixel counts as the unit segment through its centre along the axis that
// lies closer to the line's normal (its column for a line that is more
// horizontal than vertical), and its coverage is the share of that segment
// inside the line. The segments of a column tile it, so every line carries
// exactly its width of ink per unit of length whatever its slope; on
// horizontal and vertical lines this is the pixel's share of the line,
// crisp whole pixels on the grid.
//
// A dash pattern runs on from segment to segment along a run. Dashes have
// sharp ends: a pixel belongs to a dash when its centre lies within the
// dash's length. A dot is a square as wide as the line, with its corner put
// on the pixel grid next to the dot's middle: every dot carries the same
// ink, one whole pixel of a one-pixel line, whichever way the line runs,
// and each is drawn once, on the segment that holds its middle.
//
// In a run of several segments a pixel is painted only up to the largest
// coverage the run has given it, so the joints of a curve, where the square
// caps of consecutive segments overlap, are not darker than the curve.
class Stroker {
public:
    Stroker();

    // Coverage record for targets of this size, while no run is open.
    void resize(int width, int height);

    // Opens a run into `target`, recording in `blocks`; both stay in use
    // until end(). Any open run is ended first.
    void begin(const Target &target, BlockMap &blocks, const Pen &pen);
    // One segment of the run, in device pixels.
    void add(Point a, Point b);
    // Finishes the run: a run of a single segment is painted now.
    void end();

private:
    // The pattern in device pixels: dashes on [0, end1) and [start2, end2)
    // of every cycle. A dash as long as the line is wide is a dot.
    struct Dashes {
        double cycle = 0.0;
        double end1 = 0.0;
        double start2 = 0.0;
        double end2 = 0.0;
        // The four elements of a cycle: dash 1, gap 1, dash 2, gap 2.
        struct Element {
            double start = 0.0, end = 0.0;
            double next = 0.0;   // where the pattern stands after it
            double middle = 0.0; // of a dot
            bool on = false;
            bool dot = false; // a dash as long as the line is wide
        };
        std::array<Element, 4> elements{};
    };
    // The direction of a line of a run, with what its bands share.
    struct Direction {
        double ux, uy;       // unit vector along
        double invUx, invUy; // their inverses, 0 for a zero component
        double reachN;       // how far coverage reaches across, in pixels
        double scaleN;       // 1 / the pixel's extent across the line
    };
    // One line of a run, or one dash of it: its middle and how far coverage
    // reaches along it (half length and caps, plus half a pixel of filter
    // unless its ends are sharp).
    struct Band {
        double mx, my;
        double reachT;
    };
    // Pixels of row y from x0 to x1 that the run has covered.
    struct Span {
        int y, x0, x1;
    };

    template <bool Masked> void drawSegment(Point a, Point b);
    template <bool Masked> void coverDashes(Point a, Point b);
    Direction directionOf(double dx, double dy, double length) const;
    template <bool SharpEnds, bool Masked> void coverBand(const Direction &d, const Band &b);
    template <bool SharpEnds, bool Masked, bool Slanted>
    void coverRows(const Direction &d, const Band &b, int y0, int y1);
    template <bool SharpEnds, bool Masked> void coverColumn(const Direction &d, const Band &b, int y0, int y1);
    // Room for n more spans; returns where the next one goes.
    Span *spanRoom(std::size_t n);
    template <bool Masked> void coverSmall(const Direction &d, const Band &b, double ex, double ey);
    template <bool Masked> void stampDot(Point middle);
    template <bool Masked> void stampDotAt(double vx, double vy);

    Target target_;
    BlockMap *blocks_ = nullptr;
    bool open_ = false;
    Pixel pixel_ = 0;
    double width_ = 1.0; // device pixels, also the unit of the pattern
    bool wholeWidth_ = true; // a whole number of pixels
    bool dashed_ = false;
    Dashes dashes_;
    double position_ = 0.0; // in the pattern, at the current point
    double lead_ = 0.0;     // how far the first dash reaches back
    int lastDotX_ = 0, lastDotY_ = 0;
    bool dotDrawn_ = false;
    // The run's first segment waits for a second one: a run of one segment
    // (most lines of the tetrahedron and axes) needs no coverage record and
    // is painted directly when the run ends.
    int segments_ = 0;
    Point firstFrom_, firstTo_;
    // The coverage a run of several segments has given each pixel so far
    // (255 full); all zero outside such a run.
    static constexpr std::size_t kMaskSlack = 8;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    std::vector<std::uint8_t> mask_;
    // The run's spans are spans_[0, spanCount_); the vector is only room.
    std::vector<Span> spans_;
    std::size_t spanCount_ = 0;
};

// Fills the rectangle [x0, x1) x [y0, y1) of device pixels with `pixel`,
// pixels on its edge by the share of them inside.
void fillRect(const Target &t, BlockMap &blocks, double x0, double y0, double x1, double y1, Pixel pixel);

// A circle's outline `width` pixels wide, box filtered like the lines.
void strokeRing(const Target &t, BlockMap &blocks, Point centre, double radius, double width, Pixel pixel);

} // namespace raster
