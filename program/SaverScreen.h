#pragma once

#include "program/MovieScreen.h"
#include "program/Screen.h"
#include "raster/Picture.h"

#include <functional>
#include <vector>

namespace program {

class HostWindow;

// Where the square drawing area lies in a host's window of `window` pixels:
// as large as the window's smaller side, centred.
PixelRect saverArea(PixelSize window);

// The movie in a screen-saver host's window: the square drawing area
// centred, with the user scale of automatic mode, and the rest of the
// window in the area's background colour. Each frame puts only what it
// changed; a new window size is followed at the next frame (the owner
// redraws at once on a resize).
class SaverScreen : public MovieScreen {
public:
    SaverScreen(HostWindow &window, Colour foreground, Colour background);

    DrawingSurface &prepareFrame() override;
    void finishFrame() override;
    bool screenGone() const override;

    // The host's window lost its content: puts the whole picture again.
    void putAll();
    // Called each time a frame, or the whole picture, has been put.
    void setPainted(std::function<void()> painted) { painted_ = std::move(painted); }

    // Where the area lies in the window, in its pixels.
    PixelRect areaRect() const { return area_; }
    const raster::Picture &picture() const { return picture_; }

private:
    HostWindow &window_;
    raster::Picture picture_;
    PixelSize windowSize_{-1, -1};
    PixelRect area_;
    // The next finished frame puts the whole window: its size changed, or
    // nothing was put yet.
    bool putWhole_ = true;
    std::vector<raster::Rect> changed_;
    std::function<void()> painted_;
};

} // namespace program
