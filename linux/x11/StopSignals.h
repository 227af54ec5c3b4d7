#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace x11 {

// How hosts stop a saver: SIGTERM, SIGINT or SIGHUP. While an object of
// this class lives, each of them calls `stop` from the event loop at once,
// also in the middle of a pause, through a pipe the signal handler writes a
// byte to (nothing else is safe in a handler). Only one may live at a time.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

private:
    std::function<void()> stop_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace x11
