// Platforms without X11 have no saver mode, and no host that stops a saver
// with a signal.
#include "ui/StopSignals.h"

#include <QSocketNotifier>

StopSignals::StopSignals(std::function<void()> stop)
    : stop_(std::move(stop))
{}

StopSignals::~StopSignals() = default;
