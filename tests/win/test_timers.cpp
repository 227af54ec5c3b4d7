// The movie's timers on the Windows event loop: waitable timers waited for
// in MsgWaitForMultipleObjectsEx, with real time passing.

#include "win/EventLoop.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The process's CPU time (user and kernel), in ms.
double cpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME &t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

class Timers : public testing::Test {
protected:
    // Runs the loop; it ends with the exit code 0 once `quitAfter` has
    // passed, unless something ends it before.
    int run(std::chrono::milliseconds quitAfter = 2000ms)
    {
        auto quit = loop.create([] { PostQuitMessage(0); });
        quit->start(quitAfter);
        return loop.run();
    }

    win::EventLoop loop;
};

TEST_F(Timers, RunsTheTimeoutOnceWhenTheWaitIsOver)
{
    std::vector<double> fired;
    const Clock::time_point begin = Clock::now();
    auto timer = loop.create([&] { fired.push_back(msSince(begin)); });
    ASSERT_NE(timer, nullptr);
    timer->start(50ms);
    EXPECT_TRUE(timer->isActive());
    run(400ms);

    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], 49.0);
    EXPECT_LT(fired[0], 300.0);
    EXPECT_FALSE(timer->isActive());
    RecordProperty("high_resolution", static_cast<const win::WaitableTimer &>(*timer).highResolution() ? 1 : 0);
}

TEST_F(Timers, AStoppedTimerStaysQuiet)
{
    int fired = 0;
    auto timer = loop.create([&] { ++fired; });
    timer->start(30ms);
    timer->stop();
    EXPECT_FALSE(timer->isActive());
    run(200ms);
    EXPECT_EQ(fired, 0);
}

TEST_F(Timers, ATimerStoppedAfterItFellDueUnseenStaysQuiet)
{
    int fired = 0;
    auto timer = loop.create([&] { ++fired; });
    timer->start(1ms);
    Sleep(50); // due, but the loop has not waited yet
    timer->stop();
    run(200ms);
    EXPECT_EQ(fired, 0);
}

TEST_F(Timers, StartingAgainReplacesTheWait)
{
    // Once with a shorter wait, once after it fell due unseen: either way
    // the new wait counts from the new start, and the timeout runs once.
    for (const bool dueUnseen : {false, true}) {
        std::vector<double> fired;
        Clock::time_point begin;
        auto timer = loop.create([&] { fired.push_back(msSince(begin)); });
        timer->start(dueUnseen ? 1ms : 1000ms);
        if (dueUnseen)
            Sleep(50);
        begin = Clock::now();
        timer->start(100ms);
        run(400ms);
        ASSERT_EQ(fired.size(), 1u) << "due unseen: " << dueUnseen;
        EXPECT_GE(fired[0], 99.0) << "due unseen: " << dueUnseen;
    }
}

TEST_F(Timers, ATimeoutCanStartItsTimerAgain)
{
    // As the movie does: each frame schedules the next.
    std::vector<double> fired;
    const Clock::time_point begin = Clock::now();
    std::unique_ptr<program::MovieTimer> timer;
    timer = loop.create([&] {
        fired.push_back(msSince(begin));
        if (fired.size() < 5)
            timer->start(20ms);
        else
            PostQuitMessage(3);
    });
    timer->start(20ms);
    EXPECT_EQ(run(), 3);
    ASSERT_EQ(fired.size(), 5u);
    EXPECT_GE(fired[4], 5 * 20.0 - 1.0);
}

TEST_F(Timers, TheLoopDispatchesMessagesWhileTimersWait)
{
    // A message for a window of this thread arrives while a timer waits.
    struct Window {
        static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
        {
            if (m == WM_APP) {
                PostQuitMessage(static_cast<int>(wp));
                return 0;
            }
            return DefWindowProcW(w, m, wp, lp);
        }
    };
    WNDCLASSW wc{};
    wc.lpfnWndProc = Window::proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TimersTestWindow";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowW(L"TimersTestWindow", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    int fired = 0;
    auto slow = loop.create([&] { ++fired; });
    slow->start(1000ms);
    auto post = loop.create([&] { PostMessageW(window, WM_APP, 7, 0); });
    post->start(30ms);
    const Clock::time_point begin = Clock::now();
    EXPECT_EQ(run(), 7);
    EXPECT_LT(msSince(begin), 900.0);
    EXPECT_EQ(fired, 0);
    DestroyWindow(window);
}

TEST_F(Timers, AWaitCostsNoProcessorTime)
{
    auto timer = loop.create([] {});
    timer->start(1000ms);
    const double cpuBefore = cpuMs();
    const Clock::time_point begin = Clock::now();
    run(600ms);
    EXPECT_GE(msSince(begin), 599.0);
    // A busy wait would cost the whole 600 ms; the clock of processor time
    // ticks in steps of 10 to 16 ms.
    EXPECT_LT(cpuMs() - cpuBefore, 60.0);
}

// A loop of the window system's (a menu's, a window's being moved) takes
// messages only, and waits for nothing else; it starts inside the handling
// of a message. Here: a window whose handling of `message` runs such a loop
// until the timer has fired or `limit` has passed.
struct SystemLoop {
    static inline std::vector<double> *fired = nullptr;
    static inline Clock::time_point begin;
    static inline double limit = 0;
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_KEYDOWN || m == WM_APP) {
            while (fired->empty() && msSince(begin) < limit) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageW(&msg);
            }
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(w, m, wp, lp);
    }
};

TEST_F(Timers, RunInALoopOfTheWindowSystemsOwnALittleLate)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = SystemLoop::proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TimersSystemLoop";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowW(L"TimersSystemLoop", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    // A key's message may start such a loop: the timer runs in it, a little
    // late. Another message cannot: the timer keeps no stand-in of the
    // window system's then, and runs once the loop returns.
    for (const UINT message : {UINT{WM_KEYDOWN}, UINT{WM_APP}}) {
        std::vector<double> fired;
        SystemLoop::fired = &fired;
        SystemLoop::begin = Clock::now();
        SystemLoop::limit = message == WM_KEYDOWN ? 1000.0 : 300.0;
        auto timer = loop.create([&] { fired.push_back(msSince(SystemLoop::begin)); });
        timer->start(50ms);
        PostMessageW(window, message, 'A', 0);
        loop.run();
        if (message == WM_KEYDOWN) {
            ASSERT_EQ(fired.size(), 1u);
            EXPECT_GE(fired[0], 49.0);
            EXPECT_LT(fired[0], 200.0);
            EXPECT_FALSE(timer->isActive());
        } else {
            EXPECT_TRUE(fired.empty());
            EXPECT_TRUE(timer->isActive());
        }
    }
    DestroyWindow(window);
}

TEST_F(Timers, RunDueTimersRunsOnlyWhatIsDue)
{
    int due = 0, later = 0;
    auto dueTimer = loop.create([&] { ++due; });
    auto laterTimer = loop.create([&] { ++later; });
    dueTimer->start(1ms);
    laterTimer->start(1000ms);
    Sleep(50);
    loop.runDueTimers();
    loop.runDueTimers();
    EXPECT_EQ(due, 1);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(laterTimer->isActive());
}

TEST_F(Timers, ADestroyedTimerIsNoLongerWaitedFor)
{
    int fired = 0;
    auto timer = loop.create([&] { ++fired; });
    timer->start(20ms);
    timer.reset();
    run(150ms);
    EXPECT_EQ(fired, 0);
}

} // namespace
