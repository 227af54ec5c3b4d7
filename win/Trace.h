#pragma once

#include <memory>
#include <string_view>

namespace program {
class MovieObserver;
}

namespace win {

// With the environment variable TIREL_TRACE set, an observer that writes
// each movie frame, each wait and each paint of the drawing area to
// standard error as one line "tirel-trace <wall-clock microseconds>
// <process CPU microseconds> <event> [value]" (frame, wait <milliseconds>,
// paint), as the Linux program does. Null without the variable.
std::unique_ptr<program::MovieObserver> traceFromEnvironment();

// Writes `line` and a line end to standard error, when the process has one
// (a host's or a shell's handle; a program started from Explorer has none).
void fnWriteError(std::string_view line);

} // namespace win
