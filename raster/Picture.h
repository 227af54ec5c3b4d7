#pragma once

#include "raster/Canvas.h"
#include "raster/Target.h"

#include <vector>

namespace raster {

// The drawing area with pixels of its own: a canvas drawing into a buffer
// that this keeps, for a front end that hands the pixels to the screen
// itself (a saver's host window, a Win32 window). The area is `width` by
// `height` device pixels and the user scale spans it; a frame is drawn between
// setRetained(true) and setRetained(false), after which changedRects says
// what the frame erased or drew.
class Picture final : public DrawingSurface {
public:
    // A new size refills the whole picture with the background; the same
    // size keeps it. Lines are `ratio` device pixels to the logical pixel.
    void setAreaSize(int width, int height, double ratio = 1.0);
    int width() const { return target_.width; }
    int height() const { return target_.height; }
    const Target &pixels() const { return target_; }

    void setForeground(Colour c) { canvas_.setForeground(c); }
    Colour foreground() const { return canvas_.foreground(); }
    void setBackground(Colour c) { canvas_.setBackground(c); }
    Colour background() const { return canvas_.background(); }

    // What changed since the owner last forgot it, in bands of `bandRows`
    // rows (see BlockMap::changedRects).
    void changedRects(int bandRows, std::vector<Rect> &out) const { canvas_.blocks().changedRects(bandRows, out); }
    void forgetChanged() { canvas_.forgetChanged(); }

    void setScale(float x0, float y0, float x1, float y1) override { canvas_.setScale(x0, y0, x1, y1); }
    void setLineWidth(int pixels) override { canvas_.setLineWidth(pixels); }
    void setLineStyle(LineStyle style) override { canvas_.setLineStyle(style); }
    void setPoint(float x, float y, Colour c) override { canvas_.setPoint(x, y, c); }
    void lineTo(float x, float y, Colour c) override { canvas_.lineTo(x, y, c); }
    void line(float x1, float y1, float x2, float y2, Colour c) override { canvas_.line(x1, y1, x2, y2, c); }
    void circle(float x, float y, float r) override { canvas_.circle(x, y, r); }
    void clear() override { canvas_.clear(); }
    void setRetained(bool on) override { canvas_.setRetained(on); }

private:
    std::vector<Pixel> buffer_;
    Target target_;
    double ratio_ = 1.0;
    Canvas canvas_;
};

} // namespace raster
