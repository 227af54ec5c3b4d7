// Platforms without X11 have no saver mode, and no host that stops a saver
// with a signal.
#include "linux/x11/StopSignals.h"

#include <QSocketNotifier>

namespace x11 {

StopSignals::StopSignals(std::function<void()> stop)
    : stop_(std::move(stop))
{}

StopSignals::~StopSignals() = default;

} // namespace x11
