#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace program {

// A one-shot timer of the event loop, as the movie uses it: started with a
// wait, it runs its timeout once when the wait is over, unless stopped
// first.
class MovieTimer {
public:
    virtual ~MovieTimer() = default;
    // Starts afresh, also when running already.
    virtual void start(std::chrono::milliseconds wait) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The movie's clock: monotonic, so that a pause spanning midnight (or a
// change of the wall clock) lasts as long as any other.
class MovieClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~MovieClock() = default;
    virtual time_point now() const = 0;
};

// Makes the movie's timers. The front end gives its event loop's; a test
// gives its own, whose time passes only when the test says so.
class MovieTimers {
public:
    virtual ~MovieTimers() = default;
    virtual std::unique_ptr<MovieTimer> create(std::function<void()> timeout) = 0;
};

} // namespace program
