#pragma once

// The program's event loop: window messages and the movie's timers, on the
// one user-interface thread. A timer is a waitable timer (of high
// resolution where Windows has them, since Windows 10 1803); the loop
// sleeps in MsgWaitForMultipleObjectsEx until a message arrives or a timer
// is due, so a wait costs nothing, however long.

#include "program/MovieTimer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace win {

class WaitableTimer;

// Its timers must not outlive it.
class EventLoop final : public program::MovieTimers {
public:
    EventLoop() = default;
    ~EventLoop() override;
    EventLoop(const EventLoop &) = delete;
    EventLoop &operator=(const EventLoop &) = delete;

    // A one-shot timer of this loop. Null when Windows has no timer left
    // to give.
    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override;

    // Dispatches messages and runs the timeouts of the timers that are due,
    // until WM_QUIT; returns its exit code.
    int run();
    // Runs the timeouts of the timers that are due now. For the window
    // system's own modal loops (moving or sizing a window), in which run()
    // does not wait: the window calls it on a timer message meanwhile.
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

    EventLoop &loop_;
    void *handle_;
    bool highResolution_;
    bool active_ = false;
    std::function<void()> timeout_;
};

} // namespace win
