/*
 * Each movie timer is a QTimer of its own. create() returns one that calls `timeout` once after
 * each start(). stop() drops a timeout still to come, and isActive() tells whether one is still to
 * come.
 */
#include "linux/qt/EventLoop.h"

#include <QTimer>

namespace qt {

namespace {

class EventLoopTimer : public program::MovieTimer {
public:
    explicit EventLoopTimer(std::function<void()> timeout)
    {
        // Single-shot: a start() gives at most one timeout, and a start() while the timer runs
        // begins the wait again.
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

} // namespace

std::unique_ptr<program::MovieTimer> EventLoop::create(std::function<void()> timeout)
{
    return std::make_unique<EventLoopTimer>(std::move(timeout));
}

} // namespace qt
