#pragma once

#include "render/DrawingSurface.h"

// Passes every drawing call on to another surface, with one colour of the
// drawers drawn as another: the saver's dark scheme draws the model's black
// lines light. The foreground colour (the outlines' circles) is the target
// surface's own.
class RecolouringSurface final : public DrawingSurface {
public:
    RecolouringSurface(Colour from, Colour to)
        : from_(from)
        , to_(to)
    {}

    // The surface the calls go to, until another is set.
    void setTarget(DrawingSurface &target) { target_ = &target; }

    void setScale(float x0, float y0, float x1, float y1) override { target_->setScale(x0, y0, x1, y1); }
    void setLineWidth(int pixels) override { target_->setLineWidth(pixels); }
    void setLineStyle(LineStyle style) override { target_->setLineStyle(style); }
    void setPoint(float x, float y, Colour c) override { target_->setPoint(x, y, ink(c)); }
    void lineTo(float x, float y, Colour c) override { target_->lineTo(x, y, ink(c)); }
    void line(float x1, float y1, float x2, float y2, Colour c) override { target_->line(x1, y1, x2, y2, ink(c)); }
    void circle(float x, float y, float r) override { target_->circle(x, y, r); }
    void clear() override { target_->clear(); }
    void setRetained(bool on) override { target_->setRetained(on); }

private:
    Colour ink(Colour c) const { return c == from_ ? to_ : c; }

    Colour from_;
    Colour to_;
    DrawingSurface *target_ = nullptr;
};
