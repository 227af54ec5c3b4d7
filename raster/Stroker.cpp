#include "raster/Stroker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

namespace raster {
namespace {

constexpr double kTiny = 1e-9;

// 2^23 / k rounded up: turns a coverage step into a blend factor without a
// division, reaching 256 (the colour itself) for the step to full coverage.
constexpr std::array<std::uint32_t, 256> kReciprocal = [] {
    std::array<std::uint32_t, 256> r{};
    for (std::uint32_t k = 1; k < 256; ++k)
        r[k] = ((1u << 23) + k - 1) / k;
    return r;
}();

// `pixel` over `d` with `a` of 256: 0 leaves d, 256 gives pixel exactly.
inline Pixel blended(Pixel d, Pixel pixel, std::uint32_t a)
{
    const std::uint32_t ia = 256u - a;
    const std::uint32_t rb = (((pixel & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((pixel & 0x00FF00u) * a + (d & 0x00FF00u) * ia) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Paints `pixel` over `dst` with coverage `cover` (0 to 1).
inline void plot(Pixel &dst, Pixel pixel, double cover)
{
    const int a = static_cast<int>(cover * 256.0 + 0.5);
    if (a >= 256)
        dst = pixel;
    else if (a > 0)
        dst = blended(dst, pixel, static_cast<std::uint32_t>(a));
}

// Lays coverage c (at most 1) of `pixel` on row[x]. Masked, a pixel that an
// earlier segment of the same run already covered only gains the
// difference: from coverage m to c it is blended by (c - m) / (255 - m) of
// the way to the run's colour, which ends where one blend at c would have.
// Every pixel is blended, one without coverage by 0: a test of the coverage
// would be a branch that no predictor follows.
// The level a coverage c (at most 1) gives: masked, of 255 for the
// coverage record; otherwise the blend factor of 256.
template <bool Masked> inline int levelOf(double c)
{
    if constexpr (Masked)
        return static_cast<int>(c * 255.0 + 0.5);
    else
        return static_cast<int>(static_cast<std::uint32_t>(std::max(c * 256.0 + 0.5, 0.0)));
}

// Lays a pixel's level of `pixel` on row[x]. Masked, a pixel that an
// earlier segment of the same run already covered only gains the
// difference: from coverage m to level it is blended by (level - m) /
// (255 - m) of the way to the run's colour, which ends where one blend at
// the level would have. A pixel without coverage is blended by 0 rather
// than passed over: a test for it would be a branch no predictor follows.
template <bool Masked> inline void coverLevel(Pixel *row, std::uint8_t *cover, int x, int level, Pixel pixel)
{
    if constexpr (Masked) {
        const int m = cover[x];
        const auto gain = static_cast<std::uint32_t>(std::max(level - m, 0));
        cover[x] = static_cast<std::uint8_t>(std::max(level, m));
        row[x] = blended(row[x], pixel, std::min(256u, (gain * kReciprocal[255 - m]) >> 15));
    } else {
        row[x] = blended(row[x], pixel, static_cast<std::uint32_t>(level));
    }
}

// Lays coverage c (at most 1) of `pixel` on row[x]. Full coverage gives
// the colour made opaque, as the blend by 256 does; masked, too: from any
// coverage m below full, the step to 255 blends by (255 - m) times its
// reciprocal, at least 256, and a pixel already at 255 holds that colour.
template <bool Masked> inline void coverPixel(Pixel *row, std::uint8_t *cover, int x, double c, Pixel pixel)
{
    if (c >= 1.0) {
        row[x] = pixel | 0xFF000000u;
        if constexpr (Masked)
            cover[x] = 255;
    } else {
        coverLevel<Masked>(row, cover, x, levelOf<Masked>(c), pixel);
    }
}

// One row of a band, pixels xa to xb. `across` and `nx` are in units of the
// pixel's extent across the line, as is reachN.
template <bool Along, bool Masked>
inline void coverRow(Pixel *row, std::uint8_t *cover, int xa, int xb, double along, double across, double ux, double nx,
                     double reachT, double reachN, Pixel pixel)
{
    for (int x = xa; x <= xb; ++x) {
        double c = std::min(1.0, reachN - std::abs(across));
        if constexpr (Along)
            c *= std::min(1.0, reachT - std::abs(along));
        along += ux;
        across += nx;
        coverPixel<Masked>(row, cover, x, c, pixel);
    }
}

// Whether every pixel of a row, from `along` on by `ux` for `span` more
// pixels, lies far enough from the band's ends (within `inner` along the
// line) that the coverage along the line is full there; with sharp ends
// (no caps) every row is such a row.
template <bool SharpEnds> inline bool awayFromEnds(double along, double ux, int span, double inner)
{
    return SharpEnds || std::max(std::abs(along), std::abs(along + ux * span)) <= inner;
}

// The ceiling of a coordinate of at least 0 (within int), without a library
// call on the hot paths.
inline int ceilOfNonNegative(double v)
{
    const int i = static_cast<int>(v);
    return i + (i < v ? 1 : 0);
}

// std::round (halves away from zero), without the library call: the
// fraction a truncation leaves is exact, and so is the step to the next
// whole number below 2^52.
inline double roundHalfAway(double v)
{
    if (!(std::abs(v) < 4503599627370496.0))
        return std::round(v);
    const double whole = std::copysign(static_cast<double>(static_cast<long long>(v)), v);
    const double rest = v - whole;
    return rest >= 0.5 ? whole + 1.0 : rest <= -0.5 ? whole - 1.0 : whole;
}

// roundHalfAway(v) as an int, for |v| < 2^22: the truncation's fraction
// is exact, so is the choice of the step.
inline int roundedHalfAway(double v)
{
    const int whole = static_cast<int>(v);
    const double rest = v - whole;
    return whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

// std::fmod(x, y) for y > 0, without the library call where x lies within
// two cycles of 0: there the remainder is x itself, x - y or x + y, each
// exact (x and y are within a factor of two of each other), as fmod's is.
inline double remainderOf(double x, double y)
{
    if (x >= 0.0 ? x < y : x > -y)
        return x;
    if (x >= y && x < 2 * y)
        return x - y;
    if (x < -y && x > -2 * y)
        return x + y;
    return std::fmod(x, y);
}

} // namespace

Stroker::Stroker()
{
    // Enough for a run across the largest area; more only grows once.
    spans_.resize(8192);
}

Stroker::Span *Stroker::spanRoom(std::size_t n)
{
    if (spans_.size() - spanCount_ < n)
        spans_.resize(std::max(spans_.size() * 2, spanCount_ + n));
    return spans_.data() + spanCount_;
}

void Stroker::resize(int width, int height)
{
    maskWidth_ = std::max(width, 0);
    maskHeight_ = std::max(height, 0);
    // Eight bytes more, which the clearing of the last span may reach into.
    mask_.assign(std::size_t(maskWidth_) * std::size_t(maskHeight_) + kMaskSlack, 0);
}

void Stroker::begin(const Target &target, BlockMap &blocks, const Pen &pen)
{
    end();
    open_ = true;
    // A target the coverage record does not fit is drawn nowhere.
    target_ = target.width == maskWidth_ && target.height == maskHeight_
                  ? target
                  : Target{};
    blocks_ = &blocks;
    pixel_ = pen.pixel;
    width_ = std::max(pen.width, 1.0);
    wholeWidth_ = width_ == std::floor(width_) && width_ <= kDeviceLimit;
    dashed_ = pen.pattern.has_value();
    position_ = 0.0;
    lead_ = 0.0;
    segments_ = 0;
    dotDrawn_ = false;
    if (dashed_) {
        const DashPattern &p = *pen.pattern;
        const double unit = width_;
        dashes_.end1 = p.dash1 * unit;
        dashes_.start2 = (p.dash1 + p.gap1) * unit;
        dashes_.end2 = dashes_.start2 + p.dash2 * unit;
        dashes_.cycle = dashes_.end2 + p.gap2 * unit;
        const Dashes &d = dashes_;
        const std::array<std::array<double, 2>, 4> bounds{
            {{0.0, d.end1}, {d.end1, d.start2}, {d.start2, d.end2}, {d.end2, d.cycle}}};
        for (std::size_t k = 0; k < 4; ++k) {
            Dashes::Element &e = dashes_.elements[k];
            e.start = bounds[k][0];
            e.end = bounds[k][1];
            e.next = e.end < d.cycle ? e.end : 0.0;
            e.middle = (e.start + e.end) / 2;
            e.on = k % 2 == 0;
            e.dot = e.on && std::abs(e.end - e.start - width_) < kTiny;
        }
        // Points of odd widths sit on pixel centres: laying the pattern on
        // from half a pixel before the run's start puts the ends of dashes
        // along a straight line on pixel edges, and a dot on the point.
        lead_ = std::llround(width_) % 2 == 1 ? 0.5 : 0.0;
        position_ = lead_;
    }
}

void Stroker::end()
{
    if (segments_ == 1)
        drawSegment<false>(firstFrom_, firstTo_);
    segments_ = 0;
    open_ = false;
    // Eight bytes at a time, past a span's end too: every byte the run set
    // lies in one of its spans, so the bytes beyond are cleared anyway or
    // were 0 already.
    constexpr std::uint64_t zero = 0;
    for (const Span &s : std::span(spans_.data(), spanCount_)) {
        std::uint8_t *const from = mask_.data() + std::ptrdiff_t(s.y) * maskWidth_;
        for (int x = s.x0; x <= s.x1; x += 8)
            std::memcpy(from + x, &zero, sizeof zero);
    }
    spanCount_ = 0;
}

void Stroker::add(Point a, Point b)
{
    if (!open_ || target_.isNull())
        return;
    if (segments_ == 0) {
        firstFrom_ = a;
        firstTo_ = b;
        segments_ = 1;
        return;
    }
    if (segments_ == 1)
        drawSegment<true>(firstFrom_, firstTo_);
    segments_ = 2;
    drawSegment<true>(a, b);
}

template <bool Masked> void Stroker::drawSegment(Point a, Point b)
{
    if (dashed_) {
        coverDashes<Masked>(a, b);
        return;
    }
    // Square caps: consecutive segments overlap at their joints, so a curve
    // of short segments has no notches, and a line from a dot covers the
    // dot.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    coverBand<false, Masked>(directionOf(dx, dy, length),
                             Band{(a.x + b.x) / 2, (a.y + b.y) / 2, length / 2 + width_ / 2 + 0.5});
}

Stroker::Direction Stroker::directionOf(double dx, double dy, double length) const
{
    Direction d{1.0, 0.0, 1.0, 0.0, width_ / 2 + 0.5, 1.0};
    if (length > 0.0) {
        d.ux = dx / length;
        d.uy = dy / length;
        d.invUx = d.ux != 0.0 ? 1.0 / d.ux : 0.0;
        d.invUy = d.uy != 0.0 ? 1.0 / d.uy : 0.0;
        // The pixel's unit segment across the line reaches half its extent
        // across it beyond the line's edge.
        const double extent = std::max(std::abs(d.ux), std::abs(d.uy));
        d.reachN = width_ / 2 + extent / 2;
        d.scaleN = 1.0 / extent;
    }
    return d;
}

template <bool Masked> inline void Stroker::stampDot(Point middle)
{
    const double vx = middle.x - width_ / 2, vy = middle.y - width_ / 2;
    const Target &t = target_;
    if (wholeWidth_ && std::abs(vx) < kDeviceLimit - 1.0 && std::abs(vy) < kDeviceLimit - 1.0) {
        // A square of whole pixels with its corner on the grid next to the
        // dot's corner covers each of its pixels fully: each takes the run's
        // colour, as a blend at full coverage gives it. Masked, the coverage
        // record is left as it is: once a pixel holds the run's colour,
        // every further blend of the run, by whatever share, leaves that
        // colour made opaque, as it would with the record full.
        const int ix = roundedHalfAway(vx), iy = roundedHalfAway(vy);
        // A dot met again at a joint, on the end of one segment and the
        // start of the next, is drawn once.
        if (dotDrawn_ && ix == lastDotX_ && iy == lastDotY_)
            return;
        dotDrawn_ = true;
        lastDotX_ = ix;
        lastDotY_ = iy;
        const int w = static_cast<int>(width_);
        const int xa = std::max(ix, 0), xb = std::min(ix + w, t.width) - 1;
        const int ya = std::max(iy, 0), yb = std::min(iy + w, t.height) - 1;
        if (xa > xb || ya > yb)
            return;
        const Pixel pixel = pixel_;
        BlockMap &blocks = *blocks_;
        for (int y = ya; y <= yb; ++y) {
            blocks.markDrawn(y, xa, xb);
            Pixel *const row = t.row(y);
            for (int x = xa; x <= xb; ++x)
                row[x] = pixel;
        }
        return;
    }
    stampDotAt<Masked>(vx, vy);
}

// Walks the run's dash pattern along a segment, carrying the position in
// the pattern on to the next one, and covers each dash. The first segment
// of a run also reaches back by the run's lead.
template <bool Masked> void Stroker::coverDashes(Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0))
        return;
    const Direction d = directionOf(dx, dy, length);
    // The visible part, as distances from a; the rest is only counted, so
    // a line towards a point far away costs no more than what is seen.
    const double margin = width_ + 2.0;
    double from = -lead_, to = length;
    lead_ = 0.0;
    const auto keep = [&](double start, double step, double low, double high) {
        if (step == 0.0)
            return start >= low && start <= high;
        double s0 = (low - start) / step, s1 = (high - start) / step;
        if (s0 > s1)
            std::swap(s0, s1);
        from = std::max(from, s0);
        to = std::min(to, s1);
        return from < to;
    };
    const Dashes &dashes = dashes_;
    if (keep(a.x, d.ux, -margin, target_.width + margin) && keep(a.y, d.uy, -margin, target_.height + margin)) {
        double at = from;
        double p = remainderOf(position_ + from, dashes.cycle);
        if (p < 0.0)
            p += dashes.cycle;
        while (to - at > kTiny) {
            // The element p lies in.
            const Dashes::Element &e =
                dashes.elements[!(p >= dashes.end1) ? 0 : p < dashes.start2 ? 1 : p < dashes.end2 ? 2 : 3];
            const double p0 = p;
            // Only the parts of a dash that meet another part at a joint
            // need the run's coverage record.
            const bool fromJoint = at == 0.0 && p > e.start;
            bool toJoint = false;
            double step = to - at;
            if (e.end - p <= step) {
                step = e.end - p;
                p = e.next;
            } else {
                p += step;
                toJoint = to == length;
            }
            if (e.dot) {
                // A dot, drawn whole where its middle lies.
                if (e.middle >= p0 - kTiny && e.middle <= p0 + step + kTiny) {
                    const double along = at + (e.middle - p0);
                    stampDot<Masked>(Point{a.x + d.ux * along, a.y + d.uy * along});
                }
            } else if (e.on) {
                const double middle = at + step / 2;
                const Band band{a.x + d.ux * middle, a.y + d.uy * middle, step / 2};
                if (Masked && (fromJoint || toJoint))
                    coverBand<true, true>(d, band);
                else
                    coverBand<true, false>(d, band);
            }
            at += step;
        }
    }
    position_ = remainderOf(position_ + length, dashes.cycle);
}

// A dot of a line of fractional width, or at the edge of the device range;
// (vx, vy) is its square's corner before rounding.
template <bool Masked> void Stroker::stampDotAt(double vx, double vy)
{
    const Target &t = target_;
    // The square's corner on the grid, so a dot of a whole number of pixels
    // covers whole pixels.
    const double x0 = roundHalfAway(vx), y0 = roundHalfAway(vy);
    const int ix = static_cast<int>(std::clamp(x0, -kDeviceLimit, kDeviceLimit));
    const int iy = static_cast<int>(std::clamp(y0, -kDeviceLimit, kDeviceLimit));
    if (dotDrawn_ && ix == lastDotX_ && iy == lastDotY_)
        return;
    dotDrawn_ = true;
    lastDotX_ = ix;
    lastDotY_ = iy;
    if (wholeWidth_ && std::abs(x0) < kDeviceLimit && std::abs(y0) < kDeviceLimit) {
        // As above, at the edge of the device range.
        const int w = static_cast<int>(width_);
        const int xa = std::max(ix, 0), xb = std::min(ix + w, t.width) - 1;
        const int ya = std::max(iy, 0), yb = std::min(iy + w, t.height) - 1;
        if (xa > xb || ya > yb)
            return;
        for (int y = ya; y <= yb; ++y) {
            blocks_->markDrawn(y, xa, xb);
            fillPixels(t.row(y) + xa, xb - xa + 1, pixel_);
        }
        return;
    }
    const double x1 = std::min(x0 + width_, double(t.width)), y1 = std::min(y0 + width_, double(t.height));
    const double left = std::max(x0, 0.0), top = std::max(y0, 0.0);
    if (!(left < x1 && top < y1))
        return;
    const int xa = static_cast<int>(left), xb = ceilOfNonNegative(x1) - 1;
    const int ya = static_cast<int>(top), yb = ceilOfNonNegative(y1) - 1;
    for (int y = ya; y <= yb; ++y) {
        const double cy = std::min(y1, y + 1.0) - std::max(top, double(y));
        Pixel *const row = t.row(y);
        [[maybe_unused]] std::uint8_t *const cover = mask_.data() + std::ptrdiff_t(y) * maskWidth_;
        blocks_->markDrawn(y, xa, xb);
        for (int x = xa; x <= xb; ++x)
            coverPixel<Masked>(row, cover, x, cy * (std::min(x1, x + 1.0) - std::max(left, double(x))), pixel_);
        if constexpr (Masked)
            *spanRoom(1) = Span{y, xa, xb}, ++spanCount_;
    }
}

template <bool SharpEnds, bool Masked> void Stroker::coverBand(const Direction &d, const Band &b)
{
    const Target &t = target_;
    const double ux = d.ux, uy = d.uy;
    const double reachT = b.reachT, reachN = d.reachN;
    const double ey = std::abs(uy) * reachT + std::abs(ux) * reachN;
    if constexpr (SharpEnds) {
        // Short dashes of a thin line: a few pixels, faster taken one by one
        // from the bounding box than row by row.
        const double ex = std::abs(ux) * reachT + std::abs(uy) * reachN;
        if (ex <= 1.5 && ey <= 1.5) {
            coverSmall<Masked>(d, b, ex, ey);
            return;
        }
    }
    // Rows whose centre lies within the band's bounding box.
    const double top = std::max(b.my - ey - 0.5, 0.0);
    const double bottom = std::min(b.my + ey - 0.5, t.height - 1.0);
    if (!(top <= bottom))
        return;
    const int y0 = static_cast<int>(std::ceil(top));
    const int y1 = static_cast<int>(bottom);
    if (ux != 0.0 && uy != 0.0)
        coverRows<SharpEnds, Masked, true>(d, b, y0, y1);
    else
        coverRows<SharpEnds, Masked, false>(d, b, y0, y1);
}

// Rows y0 to y1 of a band. Slanted, the line is neither horizontal nor
// vertical, and both limits hold on a bounded interval of every row.
template <bool SharpEnds, bool Masked, bool Slanted>
void Stroker::coverRows(const Direction &d, const Band &b, int y0, int y1)
{
    const Target &t = target_;
    const double ux = d.ux, uy = d.uy, nx = -uy;
    const double reachT = b.reachT, reachN = d.reachN;
    const double mx = b.mx, my = b.my;
    const double lastX = t.width - 1.0;
    // On a row, |along| < reachT and |across| < reachN each hold on an
    // interval of x: its half width, and its centre's move per unit of y.
    const double halfT = reachT * std::abs(d.invUx), halfN = reachN * std::abs(d.invUy);
    const double centreT = -uy * d.invUx, centreN = ux * d.invUy;
    // Across in units of the pixel's extent across the line.
    const double scale = d.scaleN, reachS = reachN * scale, nxS = nx * scale;
    const double inner = reachT - 1.0;
    // Locals: the stores into the coverage bytes could alias any member.
    const Pixel pixel = pixel_;
    Pixel *const pixels = t.pixels;
    const std::ptrdiff_t stride = t.stride;
    std::uint8_t *const mask = mask_.data();
    const std::ptrdiff_t maskWidth = maskWidth_;
    const BlockMap::Marker blocks = blocks_->marker();
    [[maybe_unused]] Span *spans = nullptr;
    [[maybe_unused]] Span *spansFrom = nullptr;
    if constexpr (Masked)
        spans = spansFrom = spanRoom(std::size_t(y1 - y0 + 1));
    if constexpr (!Slanted) {
        if (ux == 0.0 && y1 - y0 >= 4) {
            coverColumn<SharpEnds, Masked>(d, b, y0, y1);
            return;
        }
    }
    // A row's centre, y + 0.5, one whole pixel on from the last: exact.
    double centreY = y0 + 0.5;
    for (int y = y0; y <= y1; ++y, centreY += 1.0) {
        const double qy = centreY - my;
        double lo, hi;
        if constexpr (Slanted) {
            lo = std::max(centreT * qy - halfT, centreN * qy - halfN);
            hi = std::min(centreT * qy + halfT, centreN * qy + halfN);
        } else {
            lo = -4 * kDeviceLimit;
            hi = 4 * kDeviceLimit;
            if (ux != 0.0) {
                lo = centreT * qy - halfT;
                hi = centreT * qy + halfT;
            } else if (!(std::abs(uy * qy) < reachT)) {
                continue;
            }
            if (uy != 0.0) {
                lo = std::max(lo, centreN * qy - halfN);
                hi = std::min(hi, centreN * qy + halfN);
            } else if (!(std::abs(ux * qy) < reachN)) {
                continue;
            }
        }
        const double left = std::max(lo + mx - 0.5, 0.0);
        const double right = std::min(hi + mx - 0.5, lastX);
        if (!(left <= right))
            continue;
        const int xa = ceilOfNonNegative(left), xb = static_cast<int>(right); // floor, as right >= 0
        if (xa > xb)
            continue;
        [[maybe_unused]] std::uint8_t *const cover = mask + std::ptrdiff_t(y) * maskWidth;
        Pixel *const row = pixels + y * stride;
        const double qx = xa + 0.5 - mx;
        const double along = ux * qx + uy * qy;
        const double across = (nx * qx + ux * qy) * scale;
        blocks.mark(y, xa, xb);
        // Rows away from the ends leave out the coverage along the line.
        if (awayFromEnds<SharpEnds>(along, ux, xb - xa, inner))
            coverRow<false, Masked>(row, cover, xa, xb, along, across, ux, nxS, reachT, reachS, pixel);
        else
            coverRow<true, Masked>(row, cover, xa, xb, along, across, ux, nxS, reachT, reachS, pixel);
        if constexpr (Masked)
            *spans++ = Span{y, xa, xb};
    }
    if constexpr (Masked)
        spanCount_ += std::size_t(spans - spansFrom);
}

// Rows y0 to y1 of a vertical band. Every row within its length covers the
// same pixels by the same distances across (along it the x offset weighs
// nothing), so the rows away from its ends share the levels of the first
// one, found once.
template <bool SharpEnds, bool Masked> void Stroker::coverColumn(const Direction &d, const Band &b, int y0, int y1)
{
    const Target &t = target_;
    const double ux = d.ux, uy = d.uy, nx = -uy;
    const double reachT = b.reachT, reachN = d.reachN;
    const double mx = b.mx, my = b.my;
    const double halfN = reachN * std::abs(d.invUy), centreN = ux * d.invUy;
    const double scale = d.scaleN, reachS = reachN * scale, nxS = nx * scale;
    const double inner = reachT - 1.0;
    // The row's interval, as every row gives it (centreN * qy is a zero).
    const double lo = std::max(-4 * kDeviceLimit, centreN * (y0 + 0.5 - my) - halfN);
    const double hi = std::min(4 * kDeviceLimit, centreN * (y0 + 0.5 - my) + halfN);
    const double left = std::max(lo + mx - 0.5, 0.0);
    const double right = std::min(hi + mx - 0.5, t.width - 1.0);
    if (!(left <= right))
        return;
    const int xa = ceilOfNonNegative(left), xb = static_cast<int>(right); // floor, as right >= 0
    if (xa > xb)
        return;
    const double qx = xa + 0.5 - mx;
    // The levels across, as coverRow finds them on a row away from the ends.
    constexpr int kMost = 16;
    std::array<int, kMost> levels{};
    const int n = std::min(xb - xa + 1, kMost);
    {
        double across = (nx * qx + ux * (y0 + 0.5 - my)) * scale;
        for (int i = 0; i < n; ++i) {
            levels[std::size_t(i)] = levelOf<Masked>(std::min(1.0, reachS - std::abs(across)));
            across += nxS;
        }
    }
    const Pixel pixel = pixel_;
    [[maybe_unused]] const Pixel opaqueColour = pixel | 0xFF000000u;
    Pixel *const pixels = t.pixels;
    const std::ptrdiff_t stride = t.stride;
    std::uint8_t *const mask = mask_.data();
    const std::ptrdiff_t maskWidth = maskWidth_;
    const BlockMap::Marker marker = blocks_->marker();
    const BlockMap::Blocks bits = marker.bits(xa, xb);
    [[maybe_unused]] Span *spans = nullptr;
    [[maybe_unused]] Span *spansFrom = nullptr;
    if constexpr (Masked)
        spans = spansFrom = spanRoom(std::size_t(y1 - y0 + 1));
    double centreY = y0 + 0.5;
    for (int y = y0; y <= y1; ++y, centreY += 1.0) {
        const double qy = centreY - my;
        if (!(std::abs(uy * qy) < reachT))
            continue;
        [[maybe_unused]] std::uint8_t *const cover = mask + std::ptrdiff_t(y) * maskWidth;
        Pixel *const row = pixels + y * stride;
        const double along = ux * qx + uy * qy;
        marker.rows[std::size_t(y)] |= bits;
        const bool away = awayFromEnds<SharpEnds>(along, ux, xb - xa, inner);
        if (away && xb - xa < kMost) {
            if constexpr (Masked) {
                for (int i = 0; i < n; ++i)
                    coverLevel<Masked>(row, cover, xa + i, levels[std::size_t(i)], pixel);
            } else {
                // The blends at no and at full coverage, which the same
                // pixels of every row take: the pixel made opaque, and the
                // run's colour made opaque.
                for (int i = 0; i < n; ++i) {
                    const int level = levels[std::size_t(i)];
                    Pixel &p = row[xa + i];
                    p = level == 256 ? opaqueColour : level == 0 ? p | 0xFF000000u : blended(p, pixel, std::uint32_t(level));
                }
            }
        } else {
            const double across = (nx * qx + ux * qy) * scale;
            if (away)
                coverRow<false, Masked>(row, cover, xa, xb, along, across, ux, nxS, reachT, reachS, pixel);
            else
                coverRow<true, Masked>(row, cover, xa, xb, along, across, ux, nxS, reachT, reachS, pixel);
        }
        if constexpr (Masked)
            *spans++ = Span{y, xa, xb};
    }
    if constexpr (Masked)
        spanCount_ += std::size_t(spans - spansFrom);
}

template <bool Masked> void Stroker::coverSmall(const Direction &d, const Band &b, double ex, double ey)
{
    const Target &t = target_;
    const double left = std::max(b.mx - ex - 0.5, 0.0), right = std::min(b.mx + ex - 0.5, t.width - 1.0);
    const double top = std::max(b.my - ey - 0.5, 0.0), bottom = std::min(b.my + ey - 0.5, t.height - 1.0);
    if (!(left <= right && top <= bottom))
        return;
    // Truncation is floor here, as all four are at least 0.
    const int xa = ceilOfNonNegative(left), xb = static_cast<int>(right);
    const int ya = ceilOfNonNegative(top), yb = static_cast<int>(bottom);
    if (xa > xb) // no pixel centre inside
        return;
    const double ux = d.ux, uy = d.uy, reachT = b.reachT;
    const double scale = d.scaleN, reachS = d.reachN * scale;
    const Pixel pixel = pixel_;
    for (int y = ya; y <= yb; ++y) {
        const double qy = y + 0.5 - b.my;
        Pixel *const row = t.row(y);
        [[maybe_unused]] std::uint8_t *const cover = mask_.data() + std::ptrdiff_t(y) * maskWidth_;
        blocks_->markDrawn(y, xa, xb);
        for (int x = xa; x <= xb; ++x) {
            const double qx = x + 0.5 - b.mx;
            const double along = ux * qx + uy * qy;
            const double across = (ux * qy - uy * qx) * scale;
            const double inside = std::abs(along) <= reachT ? 1.0 : 0.0;
            const double c = inside * std::min(1.0, reachS - std::abs(across));
            coverPixel<Masked>(row, cover, x, c, pixel);
        }
        if constexpr (Masked)
            *spanRoom(1) = Span{y, xa, xb}, ++spanCount_;
    }
}

void fillRect(const Target &t, BlockMap &blocks, double x0, double y0, double x1, double y1, Pixel pixel)
{
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, double(t.width));
    y1 = std::min(y1, double(t.height));
    if (!(x0 < x1 && y0 < y1))
        return;
    const int xa = static_cast<int>(std::floor(x0)), xb = static_cast<int>(std::ceil(x1)) - 1;
    const int ya = static_cast<int>(std::floor(y0)), yb = static_cast<int>(std::ceil(y1)) - 1;
    for (int y = ya; y <= yb; ++y) {
        blocks.markDrawn(y, xa, xb);
        const double cy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        Pixel *row = t.row(y);
        for (int x = xa; x <= xb; ++x)
            plot(row[x], pixel, cy * (std::min(x1, x + 1.0) - std::max(x0, double(x))));
    }
}

// Coverage falls off with the distance from the circle, filtered like the
// lines: across the ring, a pixel is the unit segment along the axis closer
// to the ring's normal at it. Each row holds at most two spans of the ring.
void strokeRing(const Target &t, BlockMap &blocks, Point centre, double radius, double width, Pixel pixel)
{
    const double half = width / 2;
    const double reach = half + 0.5;
    const double outer = radius + reach;
    const double inner = radius - reach;
    const double top = std::max(centre.y - outer - 0.5, 0.0);
    const double bottom = std::min(centre.y + outer - 0.5, t.height - 1.0);
    if (!(top <= bottom))
        return;
    const auto span = [&](int y, Pixel *row, double qy, double from, double to) {
        const double left = std::max(centre.x + from - 0.5, 0.0);
        const double right = std::min(centre.x + to - 0.5, t.width - 1.0);
        if (!(left <= right))
            return;
        const int xa = static_cast<int>(std::ceil(left)), xb = static_cast<int>(std::floor(right));
        if (xa <= xb)
            blocks.markDrawn(y, xa, xb);
        for (int x = xa; x <= xb; ++x) {
            const double qx = x + 0.5 - centre.x;
            const double d = std::sqrt(qx * qx + qy * qy);
            const double extent = d > 0.0 ? std::max(std::abs(qx), std::abs(qy)) / d : 1.0;
            plot(row[x], pixel, std::clamp((half + extent / 2 - std::abs(d - radius)) / extent, 0.0, 1.0));
        }
    };
    for (int y = static_cast<int>(std::ceil(top)), ye = static_cast<int>(std::floor(bottom)); y <= ye; ++y) {
        const double qy = y + 0.5 - centre.y;
        const double outside = outer * outer - qy * qy;
        if (!(outside > 0.0))
            continue;
        const double xo = std::sqrt(outside);
        Pixel *row = t.row(y);
        const double hole = inner > 0.0 ? inner * inner - qy * qy : 0.0;
        if (hole > 0.0) {
            const double xi = std::sqrt(hole);
            span(y, row, qy, -xo, -xi);
            span(y, row, qy, xi, xo);
        } else {
            span(y, row, qy, -xo, xo);
        }
    }
}

} // namespace raster
