/*
 * Runs the program's timers and clock on the browser. Each BrowserTimer passes its own address to
 * web_timer_start. When the page calls web_timer_fired, that address is turned back into the
 * timer, which then runs its timeout. A timer holds at most one pending handle, and zero means
 * none is pending.
 */
#include "web/EventLoop.h"

#include "web/Dom.h"

#include <chrono>
#include <utility>

namespace web {

namespace {

class BrowserTimer final : public program::MovieTimer {
public:
    explicit BrowserTimer(std::function<void()> timeout)
        : timeout_(std::move(timeout))
    {}
    ~BrowserTimer() override { stop(); }

    void start(std::chrono::milliseconds wait) override
    {
        // Restarting replaces a pending timeout rather than adding a second one; a negative wait
        // is clamped to 0.
        stop();
        handle_ = web_timer_start(this, static_cast<int>(wait.count() < 0 ? 0 : wait.count()));
    }
    void stop() override
    {
        if (handle_ != 0)
            web_timer_stop(std::exchange(handle_, 0));
    }
    bool isActive() const override { return handle_ != 0; }

    void fire()
    {
        // The handle is cleared before the callback so that a timeout which restarts its own timer
        // keeps the new handle.
        handle_ = 0;
        timeout_();
    }

private:
    std::function<void()> timeout_;
    int handle_ = 0;
};

} // namespace

std::unique_ptr<program::MovieTimer> EventLoop::create(std::function<void()> timeout)
{
    return std::make_unique<BrowserTimer>(std::move(timeout));
}

EventLoop::time_point EventLoop::now() const
{
    const std::chrono::duration<double, std::milli> elapsed(web_clock_ms());
    return time_point(std::chrono::duration_cast<time_point::duration>(elapsed));
}

} // namespace web

extern "C" void web_timer_fired(void *timer)
{
    static_cast<web::BrowserTimer *>(timer)->fire();
}
