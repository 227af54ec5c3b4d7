#pragma once

#include "render/DrawingSurface.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;

// The window a screen-saver host gives the program to draw in. It belongs to
// the host: the host sizes it, may cover and uncover it, and destroys it
// when the saver is to end. Only the platform's own file knows how to reach
// it; everything else goes through this.
class HostWindow {
public:
    // What the host does to its window, reported from the event loop.
    struct Events {
        std::function<void()> resized; // size() has changed
        std::function<void()> exposed; // its content was lost and must be put again
        std::function<void()> gone;    // destroyed, or the display went away
    };

    virtual ~HostWindow() = default;

    virtual QSize size() const = 0;
    // Puts the part `from` of `image` (32-bit RGB) on the window with its
    // top-left corner at `to`.
    virtual void put(const QImage &image, const QRect &from, QPoint to) = 0;
    virtual void fill(const QRect &rect, Colour colour) = 0;
    // Sends what was put and filled on its way.
    virtual void flush() = 0;
    virtual bool gone() const = 0;
};

// Opens the window with this id on the platform's display, watching its
// size, exposure and end, with `events` called from the event loop. Null
// when it cannot, with the reason in `error`: no such window, no X11 display
// (or a platform other than X11), a window that cannot be drawn in.
std::unique_ptr<HostWindow> openHostWindow(std::uint32_t id, HostWindow::Events events, std::string &error);
