#pragma once

// The start of the program: the argument text, whether it ends the program
// at once, and Main, the program's own logic before any window.

#include <string>
#include <string_view>

struct SceneState;

namespace startup {

// The argument text: the arguments after the program's name joined by
// single blanks, as a screen-saver host's command line reads.
std::string argumentText(int argc, const char *const argv[]);

// The argument text of a whole command line (Windows hands a program its
// command line as one text): the line less the program's name and the
// blanks that follow it. The name is quoted ("...", and the arguments may
// follow the closing quote at once) or runs to the first blank, as the C
// runtime reads it.
std::wstring_view argumentText(std::wstring_view commandLine);

// Whether the argument text asks the program to end before it shows
// anything: exactly "/c" (a host's settings switch; there are no settings).
bool endsAtOnce(std::string_view argumentText);

// The start of the program's own logic, before any window: returns false
// when the program is to end at once; otherwise sets Pi, writes the
// defaults and builds the curve once for Twist, and returns true. The
// caller then opens the output window.
[[nodiscard]] bool Main(SceneState &s, std::string_view argumentText);

} // namespace startup
