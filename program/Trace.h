#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace program {

class MovieObserver;

// How a platform takes the trace: the process's CPU time, all threads, in
// microseconds, and where a line goes (standard error, its line end added).
struct TraceOutput {
    std::function<long long()> cpuMicroseconds;
    std::function<void(std::string_view line)> writeLine;
};

// The C library's processor time (the whole process on Linux) and
// standard error.
TraceOutput standardTraceOutput();

// With the environment variable TIREL_TRACE set, an observer that writes
// each movie frame, each wait and each paint of the drawing area as one
// line "tirel-trace <wall-clock microseconds> <process CPU microseconds>
// <event> [value]" (frame, wait <milliseconds>, paint), for measuring the
// running program. Null without the variable.
std::unique_ptr<MovieObserver> traceFromEnvironment(TraceOutput output = standardTraceOutput());

} // namespace program
