#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saver's colours: light grey as the windowed program shows the model,
// or dark (black, the model's colours made to read on it, its black lines
// drawn light), as screen savers are at night.
enum class SaverScheme { Light, Dark };

// Where the saver draws: the window a host names, the screen's root window,
// or a window of the saver's own (for trying it outside a host).
enum class SaverPlace { HostWindow, RootWindow, OwnWindow };

// What a screen-saver host's command line (the programs: line of
// ~/.xscreensaver, the settings dialog's preview, a hand-made command) asks
// of the saver. Every option is taken with one dash or two, as the classic
// hacks take them:
//   -dark, -light          the scheme (dark unless told otherwise)
//   -window-id ID          the host's window, in place of XSCREENSAVER_WINDOW
//   -root, -window         the root window, or a window of its own (the
//                          later of the two counts)
//   -fps                   the frame rate and each frame's CPU time in a corner
//   -display NAME          the X11 display to draw on
//   -install, -visual NAME the host's, which do not apply here: taken, ignored
// Every other word is kept, in order, as unknown; so is an option whose
// value is missing at the end of the line, except -window-id, whose value
// is read (and found missing) by fnStart.
struct SaverOptions {
    SaverScheme scheme = SaverScheme::Dark;
    std::optional<SaverPlace> place; // -root or -window
    bool showFrameRate = false;
    std::string display; // empty: the environment's DISPLAY
    // -window-id as written (its dashes) and the word after it; the option
    // empty when not given, the value empty when nothing followed.
    std::string windowIdOption;
    std::string windowIdValue;
    std::vector<std::string> unknown;
};
SaverOptions fnSaverOptions(std::string_view argumentText);

// How the program starts, from its argument text and the environment
// variable XSCREENSAVER_WINDOW, through which a screen-saver host on X11
// (XScreenSaver, xsecurelock) names the window its saver draws in.
enum class StartMode {
    EndAtOnce,     // "/c", whatever the environment
    Windows,       // no place for a saver named: the program's own windows
    Saver,         // the movie in the saver's place
    BadHostWindow, // a host window named that is no window id: `error` says so
};

struct Start {
    StartMode mode = StartMode::Windows;
    SaverPlace place = SaverPlace::HostWindow;
    std::uint32_t window = 0; // the host's window
    // How the place was named, for the messages about it: the variable or
    // the option with its value (bytes that are not printable ASCII
    // escaped), or the option that asked for it.
    std::string named;
    std::string error; // BadHostWindow: the one line for standard error
    SaverOptions options;
};

// `hostWindow` is the variable's value, or null when it is not set; an
// empty value counts as not set. Saver mode is entered when a host window
// is named (-window-id over the variable), or with -root or -window; a
// named host window comes before -root and -window.
Start fnStart(std::string_view argumentText, const char *hostWindow);

// A window id as hosts write it: "0x" (or "0X") and hexadecimal digits, or
// decimal digits, with blanks allowed around it. Nothing when the text is
// anything else, or zero, or more than 32 bits.
std::optional<std::uint32_t> fnWindowId(std::string_view text);

// The one line on standard error when saver mode cannot start in its
// place: names the place as `start` names it and gives the reason (bytes
// that are not printable ASCII escaped, so that the message stays one line).
std::string fnSaverError(const Start &start, std::string_view reason);

// The one line on standard error for options the saver does not know: a
// saver must not leave the screen blank for a typo, so it ignores them and
// goes on with the options it knows and the defaults.
std::string fnUnknownOptionsLine(const std::vector<std::string> &unknown);
