#include "ui/ImageSurface.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Far beyond any area the program shows, yet small enough that every sum
// and square below stays exact to well under a pixel: a line towards a
// point further out keeps its direction within the area for every
// coordinate the drawers pass.
constexpr double kDeviceLimit = 4194304.0; // 2^22 pixels

// Widths above this are no line any more; keeps pen widths sane.
constexpr int kMaxLineWidth = 1000;

// Patterns in line widths (so in pixels for the one-pixel lines that use
// them), as dash, gap, dash, gap. Short enough that a dotted outline of a
// few dozen pixels still reads as dotted.
struct Pattern {
    double dash1, gap1, dash2, gap2;
};
constexpr Pattern kDashPattern{4, 3, 0, 0};
constexpr Pattern kDotPattern{1, 2, 0, 0};
constexpr Pattern kDashDotPattern{4, 2, 1, 2};

constexpr double kTiny = 1e-9;

// 2^23 / k rounded up: turns a coverage step into a blend factor without a
// division, reaching 256 (the colour itself) for the step to full coverage.
constexpr std::array<std::uint32_t, 256> kReciprocal = [] {
    std::array<std::uint32_t, 256> r{};
    for (std::uint32_t k = 1; k < 256; ++k)
        r[k] = ((1u << 23) + k - 1) / k;
    return r;
}();

// Qt's fill of an image leaves the upper halves of the AVX registers in
// use. Until they are cleared, every SSE instruction after it runs with a
// penalty on current x86 processors: the whole frame that follows the clear,
// curve builds, projections and rasterising, took several times as long.
void releaseUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper");
#endif
}

// An RGB32 image whose pixels lie in memory that the system may map with
// large (2 MiB) pages. A frame reads and writes a few pixels in every row
// of the image, so with ordinary 4 KiB pages nearly every row is a page of
// its own, and each frame walks the page tables for hundreds of pages; with
// large pages the whole image of the automatic mode is one.
QImage imageInLargePages(QSize size)
{
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    const std::size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    void *memory = std::aligned_alloc(kLargePage, rounded);
    if (!memory)
        return QImage(size, QImage::Format_RGB32); // then as every other image
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(memory, rounded, MADV_HUGEPAGE); // only advice: without it, ordinary pages
#endif
    return QImage(static_cast<uchar *>(memory), size.width(), size.height(), qsizetype(size.width()) * 4,
                  QImage::Format_RGB32, [](void *pixels) { std::free(pixels); }, memory);
}

std::uint32_t toPixel(Colour c)
{
    return 0xFF000000u | (c & 0xFFFFFFu);
}

Colour fromQColor(const QColor &c)
{
    return static_cast<Colour>(c.rgb() & 0xFFFFFFu);
}

// To whole device pixels, halves away from zero; far-off values and NaN
// land on the limit instead of overflowing.
double roundToDevice(double v)
{
    if (!(v >= -kDeviceLimit))
        return -kDeviceLimit;
    if (v > kDeviceLimit)
        return kDeviceLimit;
    const double whole = static_cast<double>(static_cast<long long>(v));
    const double rest = v - whole;
    return rest >= 0.5 ? whole + 1.0 : rest <= -0.5 ? whole - 1.0 : whole;
}

const Pattern *patternOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return &kDashPattern;
    case LineStyle::Dot:
        return &kDotPattern;
    case LineStyle::DashDot:
        return &kDashDotPattern;
    case LineStyle::Solid:
        break;
    }
    return nullptr;
}

// `pixel` over `d` with `a` of 256: 0 leaves d, 256 gives pixel exactly.
inline std::uint32_t blended(std::uint32_t d, std::uint32_t pixel, std::uint32_t a)
{
    const std::uint32_t ia = 256u - a;
    const std::uint32_t rb = (((pixel & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((pixel & 0x00FF00u) * a + (d & 0x00FF00u) * ia) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Paints `pixel` over `dst` with coverage `cover` (0 to 1).
inline void plot(std::uint32_t &dst, std::uint32_t pixel, double cover)
{
    const int a = static_cast<int>(cover * 256.0 + 0.5);
    if (a >= 256)
        dst = pixel;
    else if (a > 0)
        dst = blended(dst, pixel, static_cast<std::uint32_t>(a));
}

// One row of a band, pixels xa to xb. Every pixel is blended, one without
// coverage by 0: a test of the coverage would be a branch that no predictor
// follows, as the coverage changes from pixel to pixel.
// Lays coverage c (0 to 1) of `pixel` on row[x]. Masked, a pixel that an
// earlier segment of the same run already covered only gains the difference,
// so joints are not blended twice.
template <bool Masked>
inline void coverPixel(std::uint32_t *row, std::uint8_t *cover, int x, double c, std::uint32_t pixel)
{
    if constexpr (Masked) {
        const int level = static_cast<int>(c * 255.0 + 0.5);
        const int m = cover[x];
        const auto gain = static_cast<std::uint32_t>(std::max(level - m, 0));
        cover[x] = static_cast<std::uint8_t>(std::max(level, m));
        row[x] = blended(row[x], pixel, std::min(256u, (gain * kReciprocal[255 - m]) >> 15));
    } else {
        row[x] = blended(row[x], pixel, static_cast<std::uint32_t>(std::max(c * 256.0 + 0.5, 0.0)));
    }
}

template <bool Along, bool Masked>
inline void coverRow(std::uint32_t *row, std::uint8_t *cover, int xa, int xb, double along, double across,
                     double ux, double nx, double reachT, double reachN, std::uint32_t pixel)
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

// The ceiling of a coordinate of at least 0 (within int), without a library
// call on the rasteriser's hot paths.
inline int ceilOfNonNegative(double v)
{
    const int i = static_cast<int>(v);
    return i + (i < v ? 1 : 0);
}

// Calls f(x0, x1) for each run of set bits of `chunks`, with the pixels
// [x0, x1) it stands for in a row `width` pixels long.
template <class F>
inline void forEachRunOf(std::uint64_t chunks, int shift, int width, F &&f)
{
    while (chunks != 0) {
        const int first = std::countr_zero(chunks);
        const std::uint64_t fromFirst = chunks >> first;
        const int length = fromFirst == ~std::uint64_t{0} ? 64 - first : std::countr_one(fromFirst);
        f(first << shift, std::min(width, (first + length) << shift));
        if (first + length >= 64)
            break;
        chunks &= ~std::uint64_t{0} << (first + length);
    }
}

} // namespace

ImageSurface::ImageSurface()
{
    // The area takes the system's window-text and menu colours; without a
    // GUI application there is no system palette to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        foreground_ = fromQColor(palette.color(QPalette::WindowText));
        background_ = fromQColor(palette.color(QPalette::Window));
    }
    // Enough for a run across the largest area; more only grows once.
    spans_.reserve(8192);
}

ImageSurface::~ImageSurface() = default;

void ImageSurface::setAreaSize(QSize logicalPixels, qreal devicePixelRatio, QSize visible)
{
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0;
    logicalSize_ = logicalPixels.expandedTo(QSize(0, 0));
    const QSize imaged = visible.isValid() ? logicalSize_.boundedTo(visible.expandedTo(QSize(0, 0))) : logicalSize_;
    const QSize physical(qRound(imaged.width() * devicePixelRatio), qRound(imaged.height() * devicePixelRatio));
    const QSizeF areaPhysical(logicalSize_.width() * devicePixelRatio, logicalSize_.height() * devicePixelRatio);
    if (!image_.isNull() && physical == image_.size() && devicePixelRatio == dpr_ && areaPhysical == areaPhysical_)
        return;
    areaPhysical_ = areaPhysical;

    endRun();
    dpr_ = devicePixelRatio;
    if (physical.isEmpty()) {
        image_ = QImage();
        mask_ = {};
        drawn_ = {};
        changed_ = {};
    } else {
        image_ = imageInLargePages(physical);
        image_.setDevicePixelRatio(dpr_);
        mask_.assign(std::size_t(physical.width()) * std::size_t(physical.height()), 0);
        // Blocks of 16 logical pixels, wider where 64 of them would not span
        // the image.
        chunkShift_ = 4;
        while ((16.0 * dpr_ > double(1 << chunkShift_) || (physical.width() - 1) >> chunkShift_ >= 64) &&
               chunkShift_ < 30)
            ++chunkShift_;
        drawn_.resize(std::size_t(physical.height()));
        changed_.resize(std::size_t(physical.height()));
        fillAll();
    }
    updateMapping();
}

void ImageSurface::setScale(float x0, float y0, float x1, float y1)
{
    endRun();
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    updateMapping();
}

void ImageSurface::updateMapping()
{
    const double spanX = double(x1_) - double(x0_);
    const double spanY = double(y1_) - double(y0_);
    kx_ = areaPhysical_.width() / spanX;
    ky_ = areaPhysical_.height() / spanY;
    if (!std::isfinite(kx_))
        kx_ = 0.0;
    if (!std::isfinite(ky_))
        ky_ = 0.0;
    const long long device = std::llround(deviceWidth(width_));
    snapOffset_ = (device % 2 == 1) ? 0.5 : 0.0;
}

double ImageSurface::deviceWidth(int width) const
{
    return std::max(1.0, width * dpr_);
}

QPointF ImageSurface::toDevice(float x, float y) const
{
    // Whole pixels, then to the pixel centre for odd widths: a one-pixel
    // horizontal line fills one row instead of half-covering two.
    return QPointF(roundToDevice((double(x) - x0_) * kx_) + snapOffset_,
                   roundToDevice((double(y) - y0_) * ky_) + snapOffset_);
}

ImageSurface::Target ImageSurface::target()
{
    if (image_.isNull())
        return {};
    // bits() copies the image first if someone holds a copy of it, so a
    // picture handed out earlier never changes under its holder.
    return Target{reinterpret_cast<std::uint32_t *>(image_.bits()), image_.bytesPerLine() / 4,
                  image_.width(), image_.height()};
}

void ImageSurface::setLineWidth(int pixels)
{
    width_ = std::clamp(pixels, 1, kMaxLineWidth);
    updateMapping();
}

void ImageSurface::setLineStyle(LineStyle style)
{
    style_ = style;
}

void ImageSurface::setPoint(float x, float y, Colour c)
{
    endRun();
    const Target t = target();
    if (t.bits) {
        const QPointF centre = toDevice(x, y);
        const double half = deviceWidth(width_) / 2;
        fillRect(t, centre.x() - half, centre.y() - half, centre.x() + half, centre.y() + half,
                 toPixel(c));
    }
    currentX_ = x;
    currentY_ = y;
}

void ImageSurface::lineTo(float x, float y, Colour c)
{
    if (!runOpen_ || !(runPen_ == Pen{c, width_, style_}))
        startRun(c);
    drawRunSegment(toDevice(currentX_, currentY_), toDevice(x, y));
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void ImageSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
    // A line opens a run of its own, which following lineTo calls with the
    // same pen continue (the axis letter z is drawn that way).
    startRun(c);
    drawRunSegment(toDevice(x1, y1), toDevice(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    afterOperation();
}

void ImageSurface::circle(float x, float y, float r)
{
    endRun();
    const double radius = std::abs(double(r) * kx_);
    if (!image_.isNull() && radius <= kDeviceLimit) { // also false for NaN
        const QPointF centre = toDevice(x, y);
        if (!patternOf(style_) || radius == 0.0) {
            strokeRing(target(), centre, radius, deviceWidth(width_), toPixel(foreground_));
        } else {
            // The pattern walks round a polygon whose sides stay within a
            // hundredth of a pixel of the circle.
            startRun(foreground_);
            const double side = std::sqrt(0.08 * radius);
            const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * radius / side)), 8, 4096);
            QPointF from(centre.x() + radius, centre.y());
            for (int i = 1; i <= n; ++i) {
                const double angle = 2 * std::numbers::pi * i / n;
                const QPointF to(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
                drawRunSegment(from, to);
                from = to;
            }
            endRun();
        }
    }
    currentX_ = x;
    currentY_ = y;
}

void ImageSurface::clear()
{
    endRun();
    const std::uint32_t pixel = toPixel(background_);
    if (!image_.isNull() && pixel != filledWith_) {
        fillAll();
    } else if (const Target t = target(); t.bits) {
        for (int y = 0; y < t.height; ++y) {
            Chunks &drawn = drawn_[std::size_t(y)];
            forEachRunOf(drawn, chunkShift_, t.width, [&](int x0, int x1) {
                std::fill(t.bits + y * t.stride + x0, t.bits + y * t.stride + x1, pixel);
            });
            changed_[std::size_t(y)] |= drawn;
            drawn = 0;
        }
    }
    // Other painting since the last frame (the window's) may have left the
    // vector registers as the fill does; the frame starts here.
    releaseUpperVectorState();
    currentX_ = 0.0f;
    currentY_ = 0.0f;
}

void ImageSurface::fillAll()
{
    filledWith_ = toPixel(background_);
    image_.fill(filledWith_);
    releaseUpperVectorState();
    std::fill(drawn_.begin(), drawn_.end(), Chunks{0});
    const int lastChunk = (image_.width() - 1) >> chunkShift_;
    std::fill(changed_.begin(), changed_.end(), ~Chunks{0} >> (63 - lastChunk));
}

QRegion ImageSurface::changedRegion() const
{
    // Bands of eight logical rows; in each, the runs of blocks that any of
    // its rows changed. Fewer, larger rectangles would copy more pixels to
    // the screen; more, smaller ones cost more to pass on than they save.
    const int height = static_cast<int>(changed_.size());
    const int width = image_.width();
    const int band = std::max(1, static_cast<int>(std::lround(8 * dpr_)));
    const bool wholePixels = dpr_ == std::floor(dpr_);
    std::vector<QRect> &rects = regionRects_;
    rects.clear();
    for (int top = 0; top < height; top += band) {
        const int bottom = std::min(height, top + band);
        Chunks changed = 0;
        for (int y = top; y < bottom; ++y)
            changed |= changed_[std::size_t(y)];
        // Device pixels to logical ones, rounded outwards.
        const int upper = static_cast<int>(std::floor(top / dpr_));
        const int lower = static_cast<int>(std::ceil(bottom / dpr_));
        forEachRunOf(changed, chunkShift_, width, [&](int x0, int x1) {
            const int left = static_cast<int>(std::floor(x0 / dpr_));
            const int right = static_cast<int>(std::ceil(x1 / dpr_));
            rects.emplace_back(left, upper, right - left, lower - upper);
        });
    }
    QRegion region;
    if (wholePixels) {
        // Banded, sorted and apart: the region takes them as they are.
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    } else {
        // Rounded outwards, neighbouring bands may overlap by a row.
        for (const QRect &r : rects)
            region += r;
    }
    return region;
}

void ImageSurface::setRetained(bool on)
{
    if (on) {
        retained_ = true;
        return;
    }
    endRun();
    retained_ = false;
    for (std::size_t y = 0; y < drawn_.size(); ++y)
        changed_[y] |= drawn_[y];
    if (frameFinished_)
        frameFinished_();
    std::fill(changed_.begin(), changed_.end(), Chunks{0});
}

void ImageSurface::afterOperation()
{
    if (!retained_)
        endRun();
}

void ImageSurface::startRun(Colour c)
{
    endRun();
    runOpen_ = true;
    runPen_ = Pen{c, width_, style_};
    runTarget_ = target();
    runPixel_ = toPixel(c);
    runWidth_ = deviceWidth(width_);
    const Pattern *pattern = patternOf(style_);
    runDashed_ = pattern != nullptr;
    runPosition_ = 0.0;
    runLead_ = 0.0;
    runSegments_ = 0;
    if (pattern) {
        const double unit = runWidth_;
        runDashes_.end1 = pattern->dash1 * unit;
        runDashes_.start2 = (pattern->dash1 + pattern->gap1) * unit;
        runDashes_.end2 = runDashes_.start2 + pattern->dash2 * unit;
        runDashes_.cycle = runDashes_.end2 + pattern->gap2 * unit;
        // Points of odd widths sit on pixel centres: laying the pattern on
        // from half a pixel before the run's start puts the ends of dashes
        // along a straight line on pixel edges, so a dot of a one-pixel
        // line is one whole pixel and not two halves.
        runLead_ = std::llround(runWidth_) % 2 == 1 ? 0.5 : 0.0;
        runPosition_ = runLead_;
    }
}

void ImageSurface::endRun()
{
    if (runSegments_ == 1)
        drawSegment<false>(firstFrom_, firstTo_);
    runSegments_ = 0;
    runOpen_ = false;
    const int width = runTarget_.width;
    for (const Span &s : spans_)
        std::memset(mask_.data() + qsizetype(s.y) * width + s.x0, 0, std::size_t(s.x1 - s.x0 + 1));
    spans_.clear();
}

void ImageSurface::drawRunSegment(QPointF a, QPointF b)
{
    if (!runTarget_.bits)
        return;
    if (runSegments_ == 0) {
        firstFrom_ = a;
        firstTo_ = b;
        runSegments_ = 1;
        return;
    }
    if (runSegments_ == 1)
        drawSegment<true>(firstFrom_, firstTo_);
    runSegments_ = 2;
    drawSegment<true>(a, b);
}

template <bool Masked>
void ImageSurface::drawSegment(QPointF a, QPointF b)
{
    if (runDashed_) {
        coverDashes<Masked>(a, b);
        return;
    }
    // Square caps: consecutive segments overlap at their joints, so a curve
    // of short segments has no notches, and a line from a dot covers the
    // dot.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    coverBand<false, Masked>(directionOf(dx, dy, length),
                             Band{(a.x() + b.x()) / 2, (a.y() + b.y()) / 2, length / 2 + runWidth_ / 2 + 0.5});
}

ImageSurface::Direction ImageSurface::directionOf(double dx, double dy, double length) const
{
    Direction d{1.0, 0.0, 1.0, 0.0, runWidth_ / 2 + 0.5};
    if (length > 0.0) {
        d.ux = dx / length;
        d.uy = dy / length;
        d.invUx = d.ux != 0.0 ? 1.0 / d.ux : 0.0;
        d.invUy = d.uy != 0.0 ? 1.0 / d.uy : 0.0;
    }
    return d;
}

// Walks the run's dash pattern along a segment, carrying the position in
// the pattern on to the next one, and covers each dash. The first segment
// of a run also reaches back by the run's lead.
template <bool Masked>
void ImageSurface::coverDashes(QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0))
        return;
    const Direction d = directionOf(dx, dy, length);
    // The visible part, as distances from a; the rest is only counted, so
    // a line towards a point far away costs no more than what is seen.
    const double margin = runWidth_ + 2.0;
    double from = -runLead_, to = length;
    runLead_ = 0.0;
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
    const Dashes &dashes = runDashes_;
    if (keep(a.x(), d.ux, -margin, runTarget_.width + margin) &&
        keep(a.y(), d.uy, -margin, runTarget_.height + margin)) {
        double at = from;
        double p = std::fmod(runPosition_ + from, dashes.cycle);
        if (p < 0.0)
            p += dashes.cycle;
        while (to - at > kTiny) {
            bool on = true;
            double elementStart = 0.0, elementEnd = dashes.end1;
            if (p >= dashes.end1) {
                on = p >= dashes.start2 && p < dashes.end2;
                elementStart = p < dashes.start2 ? dashes.end1 : on ? dashes.start2 : dashes.end2;
                elementEnd = p < dashes.start2 ? dashes.start2 : on ? dashes.end2 : dashes.cycle;
            }
            // Only the parts of a dash that meet another part at a joint
            // need the run's coverage record.
            const bool fromJoint = at == 0.0 && p > elementStart;
            bool toJoint = false;
            double step = to - at;
            if (elementEnd - p <= step) {
                step = elementEnd - p;
                p = elementEnd < dashes.cycle ? elementEnd : 0.0;
            } else {
                p += step;
                toJoint = to == length;
            }
            if (on) {
                const double middle = at + step / 2;
                const Band band{a.x() + d.ux * middle, a.y() + d.uy * middle, step / 2};
                if (Masked && (fromJoint || toJoint))
                    coverBand<true, true>(d, band);
                else
                    coverBand<true, false>(d, band);
            }
            at += step;
        }
    }
    runPosition_ = std::fmod(runPosition_ + length, dashes.cycle);
}

// Coverage of a pixel is the product of two box-filtered distances: across
// the line from its centre line, along it from its middle. That is exact for
// horizontal and vertical lines on the pixel grid (crisp, whole pixels) and
// gives every line its width in ink per unit of length whatever its slope.
// Dashes have sharp ends: a pixel belongs to a dash when its centre lies
// within the dash's length, so a dot of a thin diagonal line stays one
// strong pixel (or two across it) instead of four faint ones.
//
// In a run of several segments a pixel is painted only up to the largest
// coverage the run has given it:
// from coverage m to c it is blended by (c - m) / (255 - m) of the way to
// the run's colour, which ends where one blend at c would have.
template <bool SharpEnds, bool Masked>
void ImageSurface::coverBand(const Direction &d, const Band &b)
{
    const Target &t = runTarget_;
    const double ux = d.ux, uy = d.uy, nx = -uy;
    const double reachT = b.reachT, reachN = d.reachN;
    const double ey = std::abs(uy) * reachT + std::abs(ux) * reachN;
    if constexpr (SharpEnds) {
        // The dots of a thin line: a few pixels, faster taken one by one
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
    // On a row, |along| < reachT and |across| < reachN each hold on an
    // interval of x: its half width, and its centre's move per unit of y.
    const double halfT = reachT * std::abs(d.invUx), halfN = reachN * std::abs(d.invUy);
    const double centreT = -uy * d.invUx, centreN = ux * d.invUy;
    // Locals: the stores into the coverage bytes could alias any member.
    const std::uint32_t pixel = runPixel_;
    std::uint8_t *const mask = mask_.data();
    const int y0 = static_cast<int>(std::ceil(top));
    const int y1 = static_cast<int>(bottom);
    for (int y = y0; y <= y1; ++y) {
        const double qy = y + 0.5 - b.my;
        double lo = -4 * kDeviceLimit, hi = 4 * kDeviceLimit;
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
        const double left = std::max(lo + b.mx - 0.5, 0.0);
        const double right = std::min(hi + b.mx - 0.5, t.width - 1.0);
        if (!(left <= right))
            continue;
        const int xa = ceilOfNonNegative(left), xb = static_cast<int>(right); // floor, as right >= 0
        if (xa > xb)
            continue;
        [[maybe_unused]] std::uint8_t *const cover = mask + qsizetype(y) * t.width;
        std::uint32_t *const row = t.bits + y * t.stride;
        const double qx = xa + 0.5 - b.mx;
        const double along = ux * qx + uy * qy;
        const double across = nx * qx + ux * qy;
        // Rows away from the ends leave out the coverage along the line.
        const double alongLast = along + ux * (xb - xa);
        markDrawn(y, xa, xb);
        if (SharpEnds || std::max(std::abs(along), std::abs(alongLast)) <= reachT - 1.0)
            coverRow<false, Masked>(row, cover, xa, xb, along, across, ux, nx, reachT, reachN, pixel);
        else
            coverRow<true, Masked>(row, cover, xa, xb, along, across, ux, nx, reachT, reachN, pixel);
        if constexpr (Masked)
            spans_.push_back(Span{y, xa, xb});
    }
}

template <bool Masked>
void ImageSurface::coverSmall(const Direction &d, const Band &b, double ex, double ey)
{
    const Target &t = runTarget_;
    const double left = std::max(b.mx - ex - 0.5, 0.0), right = std::min(b.mx + ex - 0.5, t.width - 1.0);
    const double top = std::max(b.my - ey - 0.5, 0.0), bottom = std::min(b.my + ey - 0.5, t.height - 1.0);
    if (!(left <= right && top <= bottom))
        return;
    // Truncation is floor here, as all four are at least 0.
    const int xa = ceilOfNonNegative(left), xb = static_cast<int>(right);
    const int ya = ceilOfNonNegative(top), yb = static_cast<int>(bottom);
    if (xa > xb) // no pixel centre inside
        return;
    const double ux = d.ux, uy = d.uy, reachT = b.reachT, reachN = d.reachN;
    const std::uint32_t pixel = runPixel_;
    for (int y = ya; y <= yb; ++y) {
        const double qy = y + 0.5 - b.my;
        std::uint32_t *const row = t.bits + y * t.stride;
        [[maybe_unused]] std::uint8_t *const cover = mask_.data() + qsizetype(y) * t.width;
        markDrawn(y, xa, xb);
        for (int x = xa; x <= xb; ++x) {
            const double qx = x + 0.5 - b.mx;
            const double along = ux * qx + uy * qy;
            const double across = ux * qy - uy * qx;
            const double inside = std::abs(along) <= reachT ? 1.0 : 0.0;
            const double c = inside * std::min(1.0, reachN - std::abs(across));
            coverPixel<Masked>(row, cover, x, c, pixel);
        }
        if constexpr (Masked)
            spans_.push_back(Span{y, xa, xb});
    }
}

void ImageSurface::fillRect(const Target &t, double x0, double y0, double x1, double y1,
                            std::uint32_t pixel)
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
        markDrawn(y, xa, xb);
        const double cy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        std::uint32_t *row = t.bits + y * t.stride;
        for (int x = xa; x <= xb; ++x)
            plot(row[x], pixel, cy * (std::min(x1, x + 1.0) - std::max(x0, double(x))));
    }
}

// An outline: coverage falls off with the distance from the circle, box
// filtered like the lines. Each row holds at most two spans of the ring.
void ImageSurface::strokeRing(const Target &t, QPointF centre, double radius, double width,
                              std::uint32_t pixel)
{
    const double reach = width / 2 + 0.5;
    const double outer = radius + reach;
    const double inner = radius - reach;
    const double top = std::max(centre.y() - outer - 0.5, 0.0);
    const double bottom = std::min(centre.y() + outer - 0.5, t.height - 1.0);
    if (!(top <= bottom))
        return;
    const auto span = [&](int y, std::uint32_t *row, double qy, double from, double to) {
        const double left = std::max(centre.x() + from - 0.5, 0.0);
        const double right = std::min(centre.x() + to - 0.5, t.width - 1.0);
        if (!(left <= right))
            return;
        const int xa = static_cast<int>(std::ceil(left)), xb = static_cast<int>(std::floor(right));
        if (xa <= xb)
            markDrawn(y, xa, xb);
        for (int x = xa; x <= xb; ++x) {
            const double qx = x + 0.5 - centre.x();
            const double d = std::sqrt(qx * qx + qy * qy);
            plot(row[x], pixel, std::clamp(reach - std::abs(d - radius), 0.0, 1.0));
        }
    };
    for (int y = static_cast<int>(std::ceil(top)), ye = static_cast<int>(std::floor(bottom)); y <= ye; ++y) {
        const double qy = y + 0.5 - centre.y();
        const double outside = outer * outer - qy * qy;
        if (!(outside > 0.0))
            continue;
        const double xo = std::sqrt(outside);
        std::uint32_t *row = t.bits + y * t.stride;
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
