#pragma once

#include "raster/Canvas.h"
#include "raster/Target.h"

#include <vector>

namespace raster {

// The drawing area with pixels of its own: a canvas drawing into a buffer
// that this keeps, the one owner of the pixels of every screen the program
// draws on (the windows of each front end, a saver's host window, the
// tools' pictures), which each hands on to its screen itself. A frame is
// drawn between setRetained(true) and setRetained(false), after which
// changedRects says what the frame erased or drew.
class Picture final : public DrawingSurface {
public:
    // The area is `width` by `height` device pixels and the user scale
    // spans it. A new size refills the whole picture with the background;
    // the same size keeps it. Lines are `ratio` device pixels to the
    // logical pixel.
    void setAreaSize(int width, int height, double ratio = 1.0) { setAreaSize(width, height, ratio, width, height); }
    // The picture holds only the top-left `width` by `height` device pixels
    // of an area of `areaWidth` by `areaHeight`, which the user scale spans:
    // an area far larger than what can be seen of it costs no more memory
    // than what can.
    void setAreaSize(int width, int height, double ratio, double areaWidth, double areaHeight);
    int width() const { return target_.width; }
    int height() const { return target_.height; }
    double ratio() const { return ratio_; }
    double areaWidth() const { return areaWidth_; }
    double areaHeight() const { return areaHeight_; }
    const Target &pixels() const { return target_; }

    void setForeground(Colour c) { canvas_.setForeground(c); }
    Colour foreground() const { return canvas_.foreground(); }
    void setBackground(Colour c) { canvas_.setBackground(c); }
    Colour background() const { return canvas_.background(); }
    // A frame's look in one call: the area's colours, and its square user
    // scale from (0, 0) to (side, side).
    void setLook(Colour foreground, Colour background, float side)
    {
        canvas_.setForeground(foreground);
        canvas_.setBackground(background);
        canvas_.setScale(0.0f, 0.0f, side, side);
    }

    // What changed since the owner last forgot it, in bands of `bandRows`
    // rows (see BlockMap::changedRects).
    void changedRects(int bandRows, std::vector<Rect> &out) const { canvas_.blocks().changedRects(bandRows, out); }
    void forgetChanged() { canvas_.forgetChanged(); }

    bool isRetained() const { return canvas_.isRetained(); }
    float currentX() const { return canvas_.currentX(); }
    float currentY() const { return canvas_.currentY(); }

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
    double areaWidth_ = 0.0;
    double areaHeight_ = 0.0;
    Canvas canvas_;
};

} // namespace raster
