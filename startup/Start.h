#pragma once

// How the program starts, from its argument text and, on X11, the
// environment: one grammar for every platform. "/c" ends the program
// before it shows anything; a screen-saver host names the window its saver
// draws in (on X11 in the environment variable XSCREENSAVER_WINDOW, as
// XScreenSaver and xsecurelock do, or with the classic hacks' option
// --window-id, as XScreenSaver's settings dialog does; on Windows after
// "/p", the preview pane); on X11 --root and --window ask for the saver on
// the root window or in a window of its own; everything else opens the
// program's own windows.

#include "startup/SaverStart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace startup {

enum class StartMode {
    EndAtOnce,      // "/c", whatever else
    OwnWindows,     // no host's window: the program's own windows
    Saver,          // the movie in the host's window (on X11, or its place)
    BadSaverWindow, // a host's window is named, but not as a window
};

// Where the platform's screen-saver hosts name the saver's window.
enum class HostNaming {
    Variable,      // XSCREENSAVER_WINDOW (X11)
    PreviewSwitch, // "/p <window>" as the first word (Windows)
};

struct Start {
    StartMode mode = StartMode::OwnWindows;
    SaverPlace place = SaverPlace::HostWindow; // Saver on X11
    std::uint32_t window = 0;                  // Saver: the host's window
    // Saver, BadSaverWindow: how the window was named ("XSCREENSAVER_WINDOW=",
    // "--window-id " as written, or "/p ") and the text that names it; for
    // the root window or a new one, how the place is called. For the error
    // line.
    std::string naming;
    std::string value;
    // HostNaming::Variable: the saver's options on the command line.
    SaverOptions options;
};

// `hostWindow`: the variable's value, or null when it is not set (read for
// HostNaming::Variable only); an empty value counts as not set. A window
// named by --window-id wins over the variable, and a named window over
// --root and --window.
Start start(std::string_view argumentText, HostNaming naming, const char *hostWindow = nullptr);

// A window id as hosts write it: "0x" (or "0X") and hexadecimal digits, or
// decimal digits, with blanks allowed around it. Nothing when the text is
// anything else, or zero, or more than 32 bits.
std::optional<std::uint32_t> windowId(std::string_view text);

// The one line on standard error when saver mode cannot start: names how
// the window was named, the value (bytes that are not printable ASCII
// escaped, so that the message stays one line) and the reason.
std::string startError(const Start &start, std::string_view reason);

// Why the window named on X11 is none, for startError: not a window id, or
// (--window-id at the end of the line) none given.
std::string_view notAWindowReason(const Start &start);

// The one line on standard error when the program finds no display to show
// on. `display` and `waylandDisplay` are the variables DISPLAY and
// WAYLAND_DISPLAY (null or empty: not set), `platform` QT_QPA_PLATFORM:
// with neither display set, the advice to set one; otherwise the display
// that did not answer is named: the Wayland one when the platform asked
// for is Wayland or no X11 display is set, else the X11 one.
std::string noDisplayLine(const char *display, const char *waylandDisplay, const char *platform);

// "tirel: cannot open display '<name>'", the name's bytes that are not
// printable ASCII escaped.
std::string cannotOpenDisplayLine(std::string_view name);

} // namespace startup
