#pragma once

// x11::openSaverWindow: implements program::HostWindow on a host's X11 window.

#include "program/HostWindow.h"

#include <cstdint>
#include <memory>
#include <string>

namespace x11 {

// Opens the window with this id on the X11 display, watching its size,
// exposure and end, which it reports to its listener from the event loop
// (program::HostEvents). Null when it
// cannot, with the reason in `error`: no such window, no X11 display (or a
// platform other than X11), a window that cannot be drawn in.
std::unique_ptr<program::HostWindow> openSaverWindow(std::uint32_t id, std::string &error);

} // namespace x11
