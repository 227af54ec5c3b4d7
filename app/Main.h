#pragma once

#include <string>
#include <string_view>

struct SceneState;

// The argument text: the arguments after the program's name joined by
// single blanks, as a screen-saver host's command line reads.
std::string fnArgumentText(int argc, const char *const argv[]);

// Whether the argument text asks the program to end before it shows
// anything: exactly "/c" (a host's settings switch; there are no settings).
bool fnEndsAtOnce(std::string_view argumentText);

// The start of the program's own logic, before any window: returns false
// when the program is to end at once; otherwise sets Pi, writes the
// defaults and builds the curve once for Twist, and returns true. The
// caller then opens the output window.
bool Main(SceneState &s, std::string_view argumentText);

// The one line on standard error when the program finds no display to show
// on. `display` and `waylandDisplay` are the variables DISPLAY and
// WAYLAND_DISPLAY (null or empty: not set), `platform` QT_QPA_PLATFORM:
// with neither display set, the advice to set one; otherwise the display
// that did not answer is named: the Wayland one when the platform asked
// for is Wayland or no X11 display is set, else the X11 one.
std::string fnNoDisplayLine(const char *display, const char *waylandDisplay, const char *platform);

// "tirel: cannot open display '<name>'", the name's bytes that are not
// printable ASCII escaped.
std::string fnCannotOpenDisplayLine(std::string_view name);
