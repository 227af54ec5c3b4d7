#pragma once

#include <memory>
#include <string_view>

namespace program {
class MovieObserver;
}

namespace win {

// The program's trace (program/Trace.h) with Windows' process times (the C
// library's clock() measures wall time on Windows) and standard error as
// this program has it. Null without TIREL_TRACE.
std::unique_ptr<program::MovieObserver> traceFromEnvironment();

// Writes `line` and a line end to standard error, when the process has one
// (a host's or a shell's handle; a program started from Explorer has none).
void fnWriteError(std::string_view line);

} // namespace win
