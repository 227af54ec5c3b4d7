#pragma once

#include "raster/BlockMap.h"
#include "raster/Mapping.h"
#include "raster/Stroker.h"
#include "raster/Target.h"
#include "render/DrawingSurface.h"

namespace raster {

// The drawing area as a rasteriser: the drawing-surface operations, in the
// user units of the square set by setScale, drawn straight into a target
// that the owner passes in and keeps.
//
// Line widths are logical pixels whatever the user scale: a two-pixel curve
// stays two pixels wide when the area grows. Points are snapped to the
// pixel grid as the mapping says.
//
// Consecutive lineTo calls with the same colour, width and style form one
// run, along which a dash pattern runs on instead of starting afresh at
// every one of the many short segments of a curve.
//
// A clear refills only what was drawn since the last one: the block map
// says which blocks of each row were drawn on, and which changed since the
// owner last took the changed blocks. Drawing allocates nothing once the
// area has its size.
class Canvas final : public DrawingSurface {
public:
    Canvas() = default;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // The pixels to draw into, and the size of the whole area in device
    // pixels, which the user scale spans (the target may hold only its
    // top-left part). Ends the open run into the target set before, which
    // must still be there; then fills the new target with the background.
    // A null target draws nothing.
    void setArea(const Target &target, double areaWidth, double areaHeight, double pixelRatio);
    // The same pixels moved to other memory of the same shape (a copy made
    // on write), while no run is open: drawing goes on there.
    void moveTarget(const Target &target) { target_ = target; }

    void setForeground(Colour c) { foreground_ = c; }
    Colour foreground() const { return foreground_; }
    void setBackground(Colour c) { background_ = c; }
    Colour background() const { return background_; }

    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    bool isRetained() const { return retained_; }

    // Which blocks were drawn on and which changed; after setRetained(false)
    // the changed blocks are everything the frame erased or drew, until the
    // owner forgets them.
    const BlockMap &blocks() const { return blocks_; }
    void forgetChanged() { blocks_.forgetChanged(); }
    // Paints the open run now.
    void endRun();

    void setScale(float x0, float y0, float x1, float y1) override;
    void setLineWidth(int pixels) override;
    void setLineStyle(LineStyle style) override;
    void setPoint(float x, float y, Colour c) override;
    void lineTo(float x, float y, Colour c) override;
    void line(float x1, float y1, float x2, float y2, Colour c) override;
    void circle(float x, float y, float r) override;
    void clear() override;
    void setRetained(bool on) override;

private:
    void startRun(Colour c);
    // Outside a retained frame every operation goes straight into the image.
    void afterOperation();

    Target target_;
    Mapping mapping_;
    LineStyle style_ = LineStyle::Solid;
    // Neutral until the owner gives the area's colours.
    Colour foreground_ = 0x000000;
    Colour background_ = 0xFFFFFF;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    bool retained_ = false;

    // The run that a following lineTo with the same pen continues.
    bool runOpen_ = false;
    RunPen runPen_{};
    Stroker stroker_;

    // What the last clear left behind: the target was filled with this
    // pixel, and since then drawn on only in the blocks marked.
    Pixel filledWith_ = 0;
    BlockMap blocks_;
};

} // namespace raster
