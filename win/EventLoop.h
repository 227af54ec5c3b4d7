#pragma once

// win::EventLoop: implements program::MovieTimers with the event loop.

// The program's event loop: window messages and the movie's timers, on the
// one user-interface thread. A timer is a waitable timer (of high
// resolution where Windows has them, since Windows 10 1803); the loop
// sleeps in MsgWaitForMultipleObjectsEx until a message arrives or a timer
// is due, so a wait costs nothing, however long. While the window system
// runs a loop of its own (a window moved or sized, a menu open, a scroll
// bar's thumb dragged), in which run() does not wait, the timers run late
// by a few tens of milliseconds, but run.

#include "program/MovieTimer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    // Runs the timeouts of the timers that are due now. Each running timer
    // keeps a timer of the window system's, due a little after it, which
    // run() stops before it falls due; a loop of the window system's
    // dispatches it, and it calls this.
    void runDueTimers();

private:
    friend class WaitableTimer;
    void fire(WaitableTimer *timer);
    bool owns(const WaitableTimer *timer) const;

    std::vector<WaitableTimer *> timers_;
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
    void stopLateTick();

    EventLoop &loop_;
    void *handle_;
    bool highResolution_;
    bool active_ = false;
    // The window system's timer, due a little after this one.
    std::uintptr_t lateTick_ = 0;
    std::function<void()> timeout_;
};

} // namespace win
