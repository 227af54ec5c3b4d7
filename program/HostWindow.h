#pragma once

#include "program/Screen.h"
#include "raster/Target.h"
#include "render/DrawingSurface.h"

namespace program {

// What the host did to its window, as the platform's file reports it from
// the event loop.
class HostEvents {
public:
    // size() has changed.
    virtual void hostResized() = 0;
    // Its content was lost and must be put again.
    virtual void hostExposed() = 0;
    // Destroyed, or the display went away.
    virtual void hostGone() = 0;

protected:
    ~HostEvents() = default;
};

// The window a screen-saver host gives the program to draw in. It belongs
// to the host: the host sizes it, may cover and uncover it, and destroys it
// when the saver is to end. Only the platform's own file knows how to reach
// it; everything else goes through this. What the host does to it (a new
// size, lost content, its end) the platform's file reports to the one that
// listens, in one shape on every platform.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    // From now on `events` hears what the host does (none when null).
    void listen(HostEvents *events) { events_ = events; }

    virtual PixelSize size() const = 0;
    // Puts the pixels `from` of `image` on the window with their top-left
    // corner at (toX, toY).
    virtual void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) = 0;
    virtual void fill(const PixelRect &rect, Colour colour) = 0;
    // Sends what was put and filled on its way.
    virtual void flush() = 0;
    virtual bool gone() const = 0;

protected:
    // The listener's reports, for the platform's file.
    void reportResized() const
    {
        if (events_)
            events_->hostResized();
    }
    void reportExposed() const
    {
        if (events_)
            events_->hostExposed();
    }
    void reportGone() const
    {
        if (events_)
            events_->hostGone();
    }

private:
    HostEvents *events_ = nullptr;
};

} // namespace program
