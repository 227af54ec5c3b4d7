#pragma once

#include <memory>

namespace program {

class MovieObserver;

// With the environment variable TIREL_TRACE set, an observer that writes
// each movie frame, each wait and each paint of the drawing area to
// standard error as one line "tirel-trace <wall-clock microseconds>
// <process CPU microseconds> <event> [value]" (frame, wait <milliseconds>,
// paint), for measuring the running program. Null without the variable.
std::unique_ptr<MovieObserver> traceFromEnvironment();

} // namespace program
