#pragma once

// What the Windows process writes and measures of itself: its standard
// error, and the trace's clock and output.

#include "program/Trace.h"

#include <string_view>

namespace win {

// For the program's trace: Windows' process times (the C library's clock()
// measures wall time on Windows) and standard error as this program has it.
program::TraceOutput traceOutput();

// Writes `line` and a line end to standard error, when the process has one
// (a host's or a shell's handle; a program started from Explorer has none).
void writeError(std::string_view line);

} // namespace win
