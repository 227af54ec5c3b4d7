#pragma once

// x11::openSaverWindow: implements program::HostWindow on a host's X11
// window, the root window or a window of its own.

#include "program/HostWindow.h"
#include "startup/SaverStart.h"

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

// Where the saver draws on X11, and what it needs to open it.
struct Place {
    startup::SaverPlace place = startup::SaverPlace::HostWindow;
    std::uint32_t window = 0; // HostWindow: its id
    std::string display;      // the display's name; empty: DISPLAY's
    Colour background = 0;    // NewWindow: its colour before the first frame
};

// Why a place could not be opened.
struct Problem {
    std::string reason;
    std::string unansweredDisplay; // set when the display did not answer
};

// Opens the place on its X11 display, watching its size, exposure and end,
// with `events` called from the event loop: the host's window, the
// screen's root window, or a window of the program's own, made and shown
// here, which ends when the window manager closes it. Null when it cannot,
// with the reason in `problem`: no display, one that does not answer, no
// such window, a window that cannot be drawn in (or a platform other than
// X11).
std::unique_ptr<program::HostWindow> openSaverWindow(const Place &place, HostEvents events, Problem &problem);

} // namespace x11
