#pragma once

// x11::openSaverWindow: implements program::HostWindow on a host's X11
// window, the root window or a window of its own.

#include "program/HostWindow.h"
#include "startup/SaverStart.h"

#include <cstdint>
#include <memory>
#include <string>

namespace x11 {

// Where the saver draws on X11, and what it needs to open it.
struct Place {
    startup::SaverPlace place = startup::SaverPlace::HostWindow;
    std::uint32_t window = 0; // HostWindow: its id
    std::string display;      // the display's name; empty: DISPLAY's
};

// Why a place could not be opened.
struct Problem {
    std::string reason;
    std::string unansweredDisplay; // set when the display did not answer
};

// Opens the place on its X11 display, watching its size, exposure and end,
// which it reports to its listener from the event loop
// (program::HostEvents): the host's window, the screen's root window, or a
// window of the program's own, made and shown here, which ends when the
// window manager closes it. Null when it cannot, with the reason in
// `problem`: no display, one that does not answer, no such window, a
// window that cannot be drawn in (or a platform other than X11).
std::unique_ptr<program::HostWindow> openSaverWindow(const Place &place, Problem &problem);

} // namespace x11
