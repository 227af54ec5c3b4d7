// A stand-in for a screen-saver host that is careless with its preview
// pane, as a settings dialog may be: it starts "tirel.scr /p <pane>",
// destroys the pane at a random moment (right after the start, during a
// frame, during a pause) and then waits for the saver without answering any
// message of its own thread. The saver is to end with 0 within a second,
// each time, whatever the pane's thread does. Needs a display (under Wine:
// an X display, such as xvfb-run's).

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#ifndef TIREL_SCR
#error "TIREL_SCR names the program under test"
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Answers this thread's messages for a while: the host before it turns
// careless, so that the saver has its pane to draw in.
void pumpFor(std::chrono::milliseconds time)
{
    const Clock::time_point end = Clock::now() + time;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HWND makePane()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"TirelCarelessPane";
    RegisterClassW(&wc);
    // Not activated: the tests of other windows keep the keyboard.
    const HWND pane =
        CreateWindowExW(WS_EX_NOACTIVATE, L"TirelCarelessPane", L"preview", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40,
                        40, 200, 150, nullptr, nullptr, wc.hInstance, nullptr);
    if (pane)
        ShowWindow(pane, SW_SHOWNOACTIVATE);
    return pane;
}

struct SaverRun {
    bool started = false;
    bool childSeen = false;
    DWORD exitCode = 0;
    // From the pane's end to the saver's, or -1 if it had not ended after
    // five seconds.
    long long endMs = -1;
};

// One saver in one pane, destroyed `delay` after the start; `pumpFirst`
// answers messages until then (a host that only stops answering while it
// waits), otherwise the host answers nothing from the start.
SaverRun runOnce(std::chrono::milliseconds delay, bool pumpFirst)
{
    SaverRun run;
    HWND pane = makePane();
    if (!pane)
        return run;
    std::wstring commandLine = L"\"" + win_test::windowsPath(TIREL_SCR) + L"\" /p " +
                               std::to_wstring(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pane)));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    run.started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process) != 0;
    if (!run.started) {
        DestroyWindow(pane);
        return run;
    }
    CloseHandle(process.hThread);
    // The delay counts from the saver's window in the pane: a pane that
    // goes before the saver has looked at it is no pane (status 1).
    const Clock::time_point limit = Clock::now() + 10s;
    while (!GetWindow(pane, GW_CHILD) && Clock::now() < limit &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        if (pumpFirst)
            pumpFor(1ms);
        else
            Sleep(1);
    }
    run.childSeen = GetWindow(pane, GW_CHILD) != nullptr;
    if (pumpFirst)
        pumpFor(delay);
    else
        Sleep(static_cast<DWORD>(delay.count()));
    DestroyWindow(pane);
    const Clock::time_point gone = Clock::now();
    // From here on this thread answers nothing.
    if (WaitForSingleObject(process.hProcess, 5000) == WAIT_OBJECT_0) {
        run.endMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - gone).count();
        GetExitCodeProcess(process.hProcess, &run.exitCode);
    } else {
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hProcess);
    // What the saver's end sent this thread, before the next pane.
    pumpFor(10ms);
    return run;
}

TEST(CarelessHost, PreviewEndsWithItsPaneEveryTime)
{
    if (win_test::underWine() && GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0)
        GTEST_SKIP() << "Wine needs an X display; run the tests under xvfb-run";

    // The movie's first segment takes about a second, its pause three
    // more: delays up to 4.5 s meet the start, frames and the pause. The
    // runs go on for a minute and a half; the seed is printed, so that a
    // failure can be run again.
    const unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 4500);
    const Clock::time_point end = Clock::now() + 90s;
    int runs = 0;
    long long slowest = 0;
    long long total = 0;
    while (Clock::now() < end) {
        // Every fourth run the host answers nothing at all, from the start.
        const bool pumpFirst = runs % 4 != 3;
        const int delay = runs < 2 ? runs * 5 : delayMs(random);
        const SaverRun run = runOnce(std::chrono::milliseconds(delay), pumpFirst);
        ASSERT_TRUE(run.started) << "run " << runs;
        EXPECT_TRUE(run.childSeen) << "run " << runs << ": no window of the saver in the pane";
        EXPECT_GE(run.endMs, 0) << "run " << runs << ": the saver outlived its pane destroyed after " << delay
                                << " ms (" << (pumpFirst ? "answering" : "answering nothing") << " until then)";
        if (run.endMs < 0)
            break;
        EXPECT_EQ(run.exitCode, 0u) << "run " << runs << ", pane destroyed after " << delay << " ms";
        EXPECT_LT(run.endMs, 1000) << "run " << runs << ", pane destroyed after " << delay << " ms";
        slowest = std::max(slowest, run.endMs);
        total += run.endMs;
        ++runs;
    }
    std::printf("%d runs, the saver ended %lld ms after its pane at most, %lld ms on average\n", runs, slowest,
                runs ? total / runs : 0);
    EXPECT_GE(runs, 10);
}

} // namespace
