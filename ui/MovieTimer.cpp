/*
 * Supplies movie timers run by the Qt event loop: each created timer wraps its timeout callback in
 * a single-shot precise QTimer, so one start yields one callback, and starting it again while
 * pending moves it.
 */
#include "ui/MovieTimer.h"

#include <QTimer>

namespace {

class EventLoopTimer : public MovieTimer {
public:
    explicit EventLoopTimer(std::function<void()> timeout)
    {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
    }

    void start(std::chrono::milliseconds wait) override { timer_.start(wait); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class EventLoopTimers : public MovieTimers {
public:
    std::unique_ptr<MovieTimer> create(std::function<void()> timeout) override
    {
        return std::make_unique<EventLoopTimer>(std::move(timeout));
    }
};

} // namespace

MovieTimers &eventLoopTimers()
{
    // A function-local static, built on first call and shared by every caller.
    static EventLoopTimers timers;
    return timers;
}
