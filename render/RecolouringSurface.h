#pragma once

#include "render/AreaLook.h"
#include "render/DrawingSurface.h"

#include <array>

// Passes every drawing call on to another surface, with the drawers'
// colours drawn in the saver's dark scheme's inks (kDarkInks): the model's
// black lines light, its light blue lighter. The foreground colour (the
// outlines' circles) is the target surface's own.
class RecolouringSurface final : public DrawingSurface {
public:
    RecolouringSurface() = default;
    // The dark scheme's inks, with `from` (a colour the scheme swaps)
    // drawn as `to` in place of the scheme's own ink for it.
    RecolouringSurface(Colour from, Colour to)
    {
        for (InkSwap &swap : swaps_)
            if (swap.from == from)
                swap.to = to;
    }

    // The surface the calls go to, until another is set.
    void setTarget(DrawingSurface &target) { target_ = &target; }

    // What a colour of the drawers is drawn as.
    Colour ink(Colour c) const
    {
        for (const InkSwap &swap : swaps_)
            if (c == swap.from)
                return swap.to;
        return c;
    }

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
    std::array<InkSwap, kDarkInks.size()> swaps_ = kDarkInks;
    DrawingSurface *target_ = nullptr;
};
