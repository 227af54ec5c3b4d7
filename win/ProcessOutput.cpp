#include "win/ProcessOutput.h"

#include <windows.h>

#include <string>

namespace win {

namespace {

// The process's CPU time, user and kernel, all threads. (The C library's
// clock() measures wall time on Windows.)
long long cpuMicroseconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    const auto ticks = [](const FILETIME &t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | static_cast<long long>(t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 10; // 100-ns units
}

} // namespace

program::TraceOutput traceOutput()
{
    return program::TraceOutput{cpuMicroseconds, writeError};
}

void writeError(std::string_view line)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    std::string whole(line);
    whole += '\n';
    DWORD written = 0;
    WriteFile(error, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}

} // namespace win
