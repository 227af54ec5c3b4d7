#pragma once

// x11::openSaverWindow: implements program::HostWindow on a host's X11 window.

#include "program/HostWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace x11 {

// What the host does to its window, reported from the event loop.
struct HostEvents {
    std::function<void()> resized; // size() has changed
    std::function<void()> exposed; // its content was lost and must be put again
    std::function<void()> gone;    // destroyed, or the display went away
};

// Opens the window with this id on the X11 display, watching its size,
// exposure and end, with `events` called from the event loop. Null when it
// cannot, with the reason in `error`: no such window, no X11 display (or a
// platform other than X11), a window that cannot be drawn in.
std::unique_ptr<program::HostWindow> openSaverWindow(std::uint32_t id, HostEvents events, std::string &error);

} // namespace x11
