#pragma once

// How the program starts, from its argument text and, on X11, the
// environment: one grammar for every platform. "/c" ends the program
// before it shows anything; a screen-saver host names the window its saver
// draws in (on X11 in the environment variable XSCREENSAVER_WINDOW, as
// XScreenSaver and xsecurelock do; on Windows after "/p", the preview
// pane); everything else opens the program's own windows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace startup {

enum class StartMode {
    EndAtOnce,      // "/c", whatever else
    OwnWindows,     // no host's window: the program's own windows
    Saver,          // the movie in the host's window
    BadSaverWindow, // a host's window is named, but not as a window
};

// Where the platform's screen-saver hosts name the saver's window.
enum class HostNaming {
    Variable,      // XSCREENSAVER_WINDOW (X11)
    PreviewSwitch, // "/p <window>" as the first word (Windows)
};

struct Start {
    StartMode mode = StartMode::OwnWindows;
    std::uint32_t window = 0; // Saver: the host's window
    // Saver, BadSaverWindow: how the window was named ("XSCREENSAVER_WINDOW="
    // or "/p ") and the text that names it, for the error line.
    std::string_view naming;
    std::string value;
};

// `hostWindow`: the variable's value, or null when it is not set (read for
// HostNaming::Variable only).
Start start(std::string_view argumentText, HostNaming naming, const char *hostWindow = nullptr);

// A window id as hosts write it: "0x" (or "0X") and hexadecimal digits, or
// decimal digits, with blanks allowed around it. Nothing when the text is
// anything else, or zero, or more than 32 bits.
std::optional<std::uint32_t> windowId(std::string_view text);

// The one line on standard error when saver mode cannot start: names how
// the window was named, the value (bytes that are not printable ASCII
// escaped, so that the message stays one line) and the reason.
std::string startError(const Start &start, std::string_view reason);

// Appends `text` with every byte that is not printable ASCII written as
// \xNN; in a quoted text also the quote and the backslash.
void appendPrintable(std::string &line, std::string_view text, bool quoted);

} // namespace startup
