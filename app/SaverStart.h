#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the program starts, from its argument text and the environment
// variable XSCREENSAVER_WINDOW, through which a screen-saver host on X11
// (XScreenSaver, xsecurelock) names the window its saver draws in.
enum class StartMode {
    EndAtOnce,     // "/c", whatever the environment
    Windows,       // no host window: the program's own windows
    Saver,         // the movie in the host's window
    BadHostWindow, // the variable is set, but names no window
};

struct Start {
    StartMode mode = StartMode::Windows;
    std::uint32_t window = 0; // Saver: the host's window
};

// `hostWindow` is the variable's value, or null when it is not set.
Start fnStart(std::string_view argumentText, const char *hostWindow);

// A window id as hosts write it: "0x" (or "0X") and hexadecimal digits, or
// decimal digits, with blanks allowed around it. Nothing when the text is
// anything else, or zero, or more than 32 bits.
std::optional<std::uint32_t> fnWindowId(std::string_view text);

// The one line on standard error when saver mode cannot start: names the
// variable, its value (bytes that are not printable ASCII escaped, so the
// message stays one line) and the reason.
std::string fnSaverError(std::string_view value, std::string_view reason);

// The saver's colours: light grey as the windowed program shows the model,
// or dark (the model's colours kept, the background black, black lines
// drawn light), as screen savers are at night.
enum class SaverScheme { Light, Dark };

// What a screen-saver host's command line (the programs: line of
// ~/.xscreensaver, or the settings dialog's choice) asks of the saver:
// "--dark" or "--light" ("-dark", "-light" as the classic hacks write
// options), and "--root" or "-root", the whole screen, which the host's
// window already is. Every other word is kept, in order, as unknown.
struct SaverOptions {
    SaverScheme scheme = SaverScheme::Light;
    std::vector<std::string> unknown;
};
SaverOptions fnSaverOptions(std::string_view argumentText);

// The one line on standard error for options the saver does not know: a
// saver must not leave the screen blank for a typo, so it ignores them and
// goes on with the options it knows and the defaults.
std::string fnUnknownOptionsLine(const std::vector<std::string> &unknown);
