#pragma once

#include "program/Screen.h"
#include "raster/Target.h"
#include "render/DrawingSurface.h"

namespace program {

// The window a screen-saver host gives the program to draw in. It belongs
// to the host: the host sizes it, may cover and uncover it, and destroys it
// when the saver is to end. Only the platform's own file knows how to reach
// it; everything else goes through this. What the host does to it (a new
// size, lost content, its end) the platform's file reports to the saver's
// screen and the program.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    virtual PixelSize size() const = 0;
    // Puts the pixels `from` of `image` on the window with their top-left
    // corner at (toX, toY).
    virtual void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) = 0;
    virtual void fill(const PixelRect &rect, Colour colour) = 0;
    // Sends what was put and filled on its way.
    virtual void flush() = 0;
    virtual bool gone() const = 0;
};

} // namespace program
