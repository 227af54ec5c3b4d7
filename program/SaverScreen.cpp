/*
 * Keeps a square picture centred in a host window and puts its frames into that window.
 * prepareFrame() follows size changes, and finishFrame() sends either only the changed bands or,
 * at first and after a resize, the whole window through putAll(). The putWhole_ flag links the
 * two, and painted_ is called after every put.
 */
#include "program/SaverScreen.h"

#include "program/HostWindow.h"
#include "render/AreaLook.h"

#include <algorithm>

namespace program {

PixelRect saverArea(PixelSize window)
{
    // The smaller side, never negative: a 1920×1080 window gives side 1080 at x 420, y 0.
    const int side = std::max(0, std::min(window.width, window.height));
    return PixelRect{(window.width - side) / 2, (window.height - side) / 2, side, side};
}

SaverScreen::SaverScreen(HostWindow &window, Colour foreground, Colour background)
    : window_(window)
{
    picture_.setForeground(foreground);
    picture_.setBackground(background);
}

DrawingSurface &SaverScreen::prepareFrame()
{
    const PixelSize size = window_.size();
    // windowSize_ starts at -1×-1, so the first frame always takes this branch.
    if (!(size == windowSize_)) {
        windowSize_ = size;
        area_ = saverArea(size);
        picture_.setAreaSize(area_.width, area_.height);
        picture_.setScale(0.0f, 0.0f, kAutomaticScale, kAutomaticScale);
        putWhole_ = true;
    }
    return picture_;
}

void SaverScreen::finishFrame()
{
    if (putWhole_) {
        putAll();
        return;
    }
    picture_.changedRects(raster::kBandRows, changed_);
    picture_.forgetChanged();
    // Changed rectangles are in picture coordinates, so each is shifted by the area's corner.
    for (const raster::Rect &part : changed_)
        window_.put(picture_.pixels(), part, area_.x + part.x0, area_.y + part.y0);
    window_.flush();
    if (painted_)
        painted_();
}

void SaverScreen::putAll()
{
    putWhole_ = false;
    // Forgetting the changes keeps the next finishFrame() from sending again what this full put
    // covers.
    picture_.forgetChanged();
    // Margins take the picture's background, so they match the area's own.
    const Colour margin = picture_.background();
    if (picture_.pixels().isNull()) {
        // No frame yet, or a window with no room for one.
        const PixelSize whole = window_.size();
        window_.fill(PixelRect{0, 0, whole.width, whole.height}, margin);
        window_.flush();
        if (painted_)
            painted_();
        return;
    }
    const PixelSize w = windowSize_;
    const PixelRect a = area_;
    // The margins: left and right of the square, or above and below it.
    if (a.x > 0) {
        window_.fill(PixelRect{0, 0, a.x, w.height}, margin);
        window_.fill(PixelRect{a.x + a.width, 0, w.width - a.x - a.width, w.height}, margin);
    }
    if (a.y > 0) {
        window_.fill(PixelRect{0, 0, w.width, a.y}, margin);
        window_.fill(PixelRect{0, a.y + a.height, w.width, w.height - a.y - a.height}, margin);
    }
    window_.put(picture_.pixels(), raster::Rect{0, 0, a.width, a.height}, a.x, a.y);
    window_.flush();
    if (painted_)
        painted_();
}

bool SaverScreen::screenGone() const
{
    return window_.gone();
}

} // namespace program
