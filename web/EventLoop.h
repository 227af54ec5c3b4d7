#pragma once

// web::EventLoop: implements program::MovieTimers and the movie's clock
// (MovieClock) on the browser's timers: one setTimeout per running timer,
// nothing scheduled while no timer runs, and, while the page is hidden, the
// timers held and the clock stopped, so that the movie goes on where it was
// once the page is shown.

#include "program/MovieTimer.h"

namespace web {

class EventLoop final : public program::MovieTimers, public program::MovieClock {
public:
    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override;
    time_point now() const override;
};

} // namespace web
