#pragma once

// Waiting on a program that runs beside the test (a process of its own, a
// display server, a compositor): never for a fixed time, only until what
// the test waits for holds, within a patience generous enough for a small
// machine shared with other builds.

#include <chrono>
#include <thread>

namespace test_wait {

using namespace std::chrono_literals;

// How long to wait for the program to show something. The sanitizer build
// starts several times slower.
inline std::chrono::milliseconds patience()
{
#ifdef TIREL_TESTS_SANITIZED
    return 90s;
#else
    return 30s;
#endif
}

// Runs `done` every 20 ms until it holds or `limit` has passed.
template <typename Pred> bool pollFor(Pred done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

} // namespace test_wait
