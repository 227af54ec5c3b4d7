#pragma once

// win::EventLoop: implements program::MovieTimers with the event loop.

// The program's event loop: window messages and the movie's timers, on the
// one user-interface thread. A timer is a waitable timer (of high
// resolution where Windows has them, since Windows 10 1803); the loop
// sleeps in MsgWaitForMultipleObjectsEx until a message arrives or a timer
// is due, so a wait costs nothing, however long. While the window system
// runs a loop of its own (a window moved or sized, a menu open, a scroll
// bar's thumb dragged), in which run() does not wait, the timers run late
// by a few tens of milliseconds, but run. Such a loop only starts while a
// message of the user's (a key, a mouse button) is handled: only then does
// each running timer keep a thread timer of the window system's a little
// behind it, which that loop dispatches; a frame of the movie otherwise
// asks one wait and one timer set of the system.

#include "program/MovieTimer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <windows.h>

namespace win {

class WaitableTimer;

// Its timers must not outlive it.
class EventLoop final : public program::MovieTimers {
public:
    // One loop per thread.
    EventLoop();
    ~EventLoop() override;
    EventLoop(const EventLoop &) = delete;
    EventLoop &operator=(const EventLoop &) = delete;

    // A one-shot timer of this loop. Null when Windows has no timer left
    // to give.
    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override;

    // Dispatches messages and runs the timeouts of the timers that are due,
    // until WM_QUIT; returns its exit code.
    int run();
    // Runs the timeouts of the timers that are due now. While a message
    // that may start a loop of the window system's is handled, each
    // running timer keeps a timer of the window system's, due a little
    // after it, which such a loop dispatches; it calls this.
    void runDueTimers();

    // Whether handling `message` may start a loop of the window system's:
    // the keyboard's and the mouse buttons' messages, and system commands.
    static bool mayStartSystemLoop(UINT message);

    // Hands `msg` to the keyboard navigation or its window, with the
    // stand-in timers kept while it may start a loop of the system's.
    void dispatch(MSG &msg);

private:
    friend class WaitableTimer;
    void fire(WaitableTimer *timer);
    bool owns(const WaitableTimer *timer) const;
    void keepLateTicks(bool keep);

    std::vector<WaitableTimer *> timers_;
    // Messages being handled that may start a loop of the system's.
    int guarding_ = 0;
};

// One timer of the loop: its wait starts at start() and, unless stopped,
// runs the timeout once, from run() or runDueTimers().
class WaitableTimer final : public program::MovieTimer {
public:
    WaitableTimer(EventLoop &loop, void *handle, bool highResolution, std::function<void()> timeout);
    ~WaitableTimer() override;
    WaitableTimer(const WaitableTimer &) = delete;
    WaitableTimer &operator=(const WaitableTimer &) = delete;

    void start(std::chrono::milliseconds wait) override;
    void stop() override;
    bool isActive() const override { return active_; }

    // Whether Windows gave a high-resolution timer (otherwise the system
    // timer's resolution, often 15.6 ms, applies).
    bool highResolution() const { return highResolution_; }

private:
    friend class EventLoop;
    void *handle() const { return handle_; }
    void startLateTick();
    void stopLateTick();

    EventLoop &loop_;
    void *handle_;
    bool highResolution_;
    bool active_ = false;
    // When it falls due, for its stand-in.
    std::chrono::steady_clock::time_point due_;
    // The window system's timer, due a little after this one.
    std::uintptr_t lateTick_ = 0;
    std::function<void()> timeout_;
};

} // namespace win
