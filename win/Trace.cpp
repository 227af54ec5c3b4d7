/*
 * Writes one line to standard error for each movie event while TIREL_TRACE is set: a tag, the
 * wall-clock microseconds since the epoch, the process's CPU microseconds, the event's name and,
 * for a wait, its milliseconds. traceFromEnvironment makes the observer only when the variable
 * exists, and fnWriteError is where every line goes.
 */
#include "win/Trace.h"

#include "program/MovieObserver.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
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
    // Each FILETIME tick is 100 ns, so dividing by 10 gives microseconds: 25,000,000 ticks of
    // kernel plus user time print as 2500000.
    return (ticks(kernel) + ticks(user)) / 10; // 100-ns units
}

class Trace final : public program::MovieObserver {
public:
    void frameDrawn() override { write("frame"); }
    void waitScheduled(std::chrono::milliseconds wait) override { write("wait", wait.count()); }
    void areaPainted() override { write("paint"); }

private:
    static void write(const char *event, long long value = -1)
    {
        const auto now =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
        char line[96];
        // A negative value means the event carries none, so frame and paint lines have three
        // fields after the tag and wait lines four; a failed GetProcessTimes prints -1 as the CPU
        // field.
        if (value < 0)
            std::snprintf(line, sizeof line, "tirel-trace %lld %lld %s", static_cast<long long>(now.count()),
                          cpuMicroseconds(), event);
        else
            std::snprintf(line, sizeof line, "tirel-trace %lld %lld %s %lld", static_cast<long long>(now.count()),
                          cpuMicroseconds(), event, value);
        fnWriteError(line);
    }
};

} // namespace

std::unique_ptr<program::MovieObserver> traceFromEnvironment()
{
    // With no buffer the call returns the size needed, and zero only when the variable does not
    // exist, so any value turns the trace on.
    if (GetEnvironmentVariableW(L"TIREL_TRACE", nullptr, 0) == 0)
        return nullptr;
    return std::make_unique<Trace>();
}

void fnWriteError(std::string_view line)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE)
        return;
    // The line end goes on a copy so that the whole line leaves in one WriteFile call; its result
    // is not checked.
    std::string whole(line);
    whole += '\n';
    DWORD written = 0;
    WriteFile(error, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}

} // namespace win
