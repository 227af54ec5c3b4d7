#include "raster/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace raster {
namespace {

// Far beyond any area the program shows, yet small enough that every sum
// and square of the rasteriser stays exact to well under a pixel: a line
// towards a point further out keeps its direction within the area for
// every coordinate the drawers pass.
constexpr double kDeviceLimit = 4194304.0; // 2^22 pixels

// Widths above this are no line any more; keeps pen widths sane.
constexpr int kMaxLineWidth = 1000;

// Patterns in line widths (so in pixels for the one-pixel lines that use
// them), as dash, gap, dash, gap. Short enough that a dotted outline of a
// few dozen pixels still reads as dotted.
constexpr DashPattern kDashPattern{4, 3, 0, 0};
constexpr DashPattern kDotPattern{1, 2, 0, 0};
constexpr DashPattern kDashDotPattern{4, 2, 1, 2};

std::optional<DashPattern> patternOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return kDashPattern;
    case LineStyle::Dot:
        return kDotPattern;
    case LineStyle::DashDot:
        return kDashDotPattern;
    case LineStyle::Solid:
        break;
    }
    return std::nullopt;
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

} // namespace

void Canvas::setArea(const Target &target, double areaWidth, double areaHeight, double pixelRatio)
{
    endRun();
    ratio_ = pixelRatio > 0.0 && std::isfinite(pixelRatio) ? pixelRatio : 1.0;
    areaWidth_ = std::max(areaWidth, 0.0);
    areaHeight_ = std::max(areaHeight, 0.0);
    target_ = target.isNull() ? Target{} : target;
    stroker_.resize(target_.width, target_.height);
    // Blocks of 16 logical pixels.
    blocks_.reset(target_.width, target_.height, 16.0 * ratio_);
    filledWith_ = opaque(background_);
    blocks_.fillAll(target_, filledWith_);
    updateMapping();
}

void Canvas::moveTarget(const Target &target)
{
    if (target.sameShape(target_) && !target.isNull()) {
        target_ = target;
        stroker_.retarget(target);
    }
}

void Canvas::setScale(float x0, float y0, float x1, float y1)
{
    endRun();
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    updateMapping();
}

void Canvas::updateMapping()
{
    const double spanX = double(x1_) - double(x0_);
    const double spanY = double(y1_) - double(y0_);
    kx_ = areaWidth_ / spanX;
    ky_ = areaHeight_ / spanY;
    if (!std::isfinite(kx_))
        kx_ = 0.0;
    if (!std::isfinite(ky_))
        ky_ = 0.0;
    const long long device = std::llround(deviceWidth(width_));
    snapOffset_ = (device % 2 == 1) ? 0.5 : 0.0;
}

double Canvas::deviceWidth(int width) const
{
    return std::max(1.0, width * ratio_);
}

Point Canvas::toDevice(float x, float y) const
{
    // Whole pixels, then to the pixel centre for odd widths: a one-pixel
    // horizontal line fills one row instead of half-covering two.
    return Point{roundToDevice((double(x) - x0_) * kx_) + snapOffset_,
                 roundToDevice((double(y) - y0_) * ky_) + snapOffset_};
}

void Canvas::setLineWidth(int pixels)
{
    width_ = std::clamp(pixels, 1, kMaxLineWidth);
    updateMapping();
}

void Canvas::setLineStyle(LineStyle style)
{
    style_ = style;
}

void Canvas::setPoint(float x, float y, Colour c)
{
    endRun();
    if (!target_.isNull()) {
        const Point centre = toDevice(x, y);
        const double half = deviceWidth(width_) / 2;
        fillRect(target_, blocks_, centre.x - half, centre.y - half, centre.x + half, centre.y + half, opaque(c));
    }
    currentX_ = x;
    currentY_ = y;
}

void Canvas::lineTo(float x, float y, Colour c)
{
    if (!runOpen_ || !(runPen_ == RunPen{c, width_, style_}))
        startRun(c);
    stroker_.add(toDevice(currentX_, currentY_), toDevice(x, y));
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void Canvas::line(float x1, float y1, float x2, float y2, Colour c)
{
    // A line opens a run of its own, which following lineTo calls with the
    // same pen continue (the axis letter z is drawn that way).
    startRun(c);
    stroker_.add(toDevice(x1, y1), toDevice(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    afterOperation();
}

void Canvas::circle(float x, float y, float r)
{
    endRun();
    const double radius = std::abs(double(r) * kx_);
    if (!target_.isNull() && radius <= kDeviceLimit) { // also false for NaN
        const Point centre = toDevice(x, y);
        if (style_ == LineStyle::Solid || radius == 0.0) {
            strokeRing(target_, blocks_, centre, radius, deviceWidth(width_), opaque(foreground_));
        } else {
            // The pattern walks round a polygon whose sides stay within a
            // hundredth of a pixel of the circle.
            startRun(foreground_);
            const double side = std::sqrt(0.08 * radius);
            const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * radius / side)), 8, 4096);
            Point from{centre.x + radius, centre.y};
            for (int i = 1; i <= n; ++i) {
                const double angle = 2 * std::numbers::pi * i / n;
                const Point to{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
                stroker_.add(from, to);
                from = to;
            }
            endRun();
        }
    }
    currentX_ = x;
    currentY_ = y;
}

void Canvas::clear()
{
    endRun();
    const Pixel pixel = opaque(background_);
    if (!target_.isNull()) {
        if (pixel != filledWith_) {
            filledWith_ = pixel;
            blocks_.fillAll(target_, pixel);
        } else {
            blocks_.refill(target_, pixel);
        }
    }
    currentX_ = 0.0f;
    currentY_ = 0.0f;
}

void Canvas::setRetained(bool on)
{
    if (on) {
        retained_ = true;
        return;
    }
    endRun();
    retained_ = false;
    blocks_.collectChanged();
}

void Canvas::afterOperation()
{
    if (!retained_)
        endRun();
}

void Canvas::startRun(Colour c)
{
    endRun();
    runOpen_ = true;
    runPen_ = RunPen{c, width_, style_};
    stroker_.begin(target_, blocks_, Pen{opaque(c), deviceWidth(width_), patternOf(style_)});
}

void Canvas::endRun()
{
    stroker_.end();
    runOpen_ = false;
}

} // namespace raster
