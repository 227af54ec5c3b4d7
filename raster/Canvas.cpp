/*
 * Rasterises the drawing-surface calls into the target. Points and solid circles are filled at
 * once, while lines go to the stroker as runs that lineTo extends while the pen stays the same.
 * Every other drawing call ends the open run first, so pixels land in call order. The block map
 * records where drawing happened, so clear restores only those blocks and setRetained(false)
 * reports them as changed.
 */
#include "raster/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace raster {

void Canvas::setArea(const Target &target, double areaWidth, double areaHeight, double pixelRatio)
{
    endRun();
    mapping_.setArea(std::max(areaWidth, 0.0), std::max(areaHeight, 0.0), pixelRatio);
    target_ = target.isNull() ? Target{} : target;
    stroker_.resize(target_.width, target_.height);
    // Blocks of 16 logical pixels.
    blocks_.reset(target_.width, target_.height, 16.0 * mapping_.ratio());
    // The new target is filled whole, so this records its fill pixel and fillAll marks every block
    // changed.
    filledWith_ = opaque(background_);
    blocks_.fillAll(target_, filledWith_);
}

void Canvas::setScale(float x0, float y0, float x1, float y1)
{
    endRun();
    mapping_.setScale(x0, y0, x1, y1);
}

void Canvas::setLineWidth(int pixels)
{
    mapping_.setLineWidth(pixels);
}

void Canvas::setLineStyle(LineStyle style)
{
    style_ = style;
}

void Canvas::setPoint(float x, float y, Colour c)
{
    endRun();
    if (!target_.isNull()) {
        const Point centre = mapping_.toDevice(x, y);
        const double half = mapping_.deviceWidth() / 2;
        fillRect(target_, blocks_, centre.x - half, centre.y - half, centre.x + half, centre.y + half, opaque(c));
    }
    currentX_ = x;
    currentY_ = y;
}

void Canvas::lineTo(float x, float y, Colour c)
{
    // A run continues only when the colour, logical width and style all match; otherwise the old
    // run is painted and a new one starts its dash pattern afresh.
    if (!runOpen_ || !(runPen_ == RunPen{c, mapping_.lineWidth(), style_}))
        startRun(c);
    stroker_.add(mapping_.toDevice(currentX_, currentY_), mapping_.toDevice(x, y));
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void Canvas::line(float x1, float y1, float x2, float y2, Colour c)
{
    // A line opens a run of its own, which following lineTo calls with the
    // same pen continue (the axis letter z is drawn that way).
    startRun(c);
    stroker_.add(mapping_.toDevice(x1, y1), mapping_.toDevice(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    afterOperation();
}

void Canvas::circle(float x, float y, float r)
{
    endRun();
    const double radius = mapping_.radius(r);
    if (!target_.isNull() && radius <= kDeviceLimit) { // also false for NaN
        const Point centre = mapping_.toDevice(x, y);
        if (style_ == LineStyle::Solid || radius == 0.0) {
            strokeRing(target_, blocks_, centre, radius, mapping_.deviceWidth(), opaque(foreground_));
        } else {
            // The pattern walks round a polygon whose sides stay within a
            // hundredth of a pixel of the circle.
            startRun(foreground_);
            // A chord of length s strays about s²/(8r) from the circle, so s² = 0.08r keeps that
            // to 0.01. For r = 100, s ≈ 2.83 and n = ceil(628.3 / 2.83) = 223.
            const double side = std::sqrt(0.08 * radius);
            const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * radius / side)), 8, 4096);
            Point from{centre.x + radius, centre.y};
            for (int i = 1; i <= n; ++i) {
                const double angle = 2 * std::numbers::pi * i / n;
                const Point to{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
                stroker_.add(from, to);
                from = to;
            }
            // Ending the ring's run here means a later lineTo starts a new run instead of
            // continuing the circle's pattern.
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
        // With a new background none of the old fill is valid, so everything is refilled; with the
        // same one, only the blocks drawn on need restoring.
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
    // The frame's last run is painted before its drawn blocks are merged into the changed ones the
    // owner reads.
    blocks_.collectChanged();
}

void Canvas::afterOperation()
{
    // Inside a retained frame runs stay open across calls; outside one, each segment is painted
    // before returning.
    if (!retained_)
        endRun();
}

void Canvas::startRun(Colour c)
{
    endRun();
    runOpen_ = true;
    runPen_ = RunPen{c, mapping_.lineWidth(), style_};
    stroker_.begin(target_, blocks_, Pen{opaque(c), mapping_.deviceWidth(), patternOf(style_)});
}

void Canvas::endRun()
{
    stroker_.end();
    runOpen_ = false;
}

} // namespace raster
