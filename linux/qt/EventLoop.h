#pragma once

// qt::EventLoop: implements program::MovieTimers with Qt's precise
// single-shot timers, on the thread of the application's event loop.

#include "program/MovieTimer.h"

namespace qt {

class EventLoop final : public program::MovieTimers {
public:
    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override;
};

} // namespace qt
