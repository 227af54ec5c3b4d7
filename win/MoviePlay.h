#pragma once

// Plays the movie in a MovieWindow: tmrOne, whose first tick starts the
// movie with its beep, and the movie's waits between frames and in its
// pauses, on the event loop's timers. Every redraw is the core's one redraw
// (subRefresh) into the window's drawing area.

#include "animation/Movie.h"
#include "program/MovieTimer.h"
#include "render/ControlsLabels.h"

#include <memory>
#include <optional>

struct SceneState;

namespace program {
class MovieObserver;
}

namespace win {

class MovieWindow;

class MoviePlay final : private MovieHost {
public:
    // `observer` may be null; `beeps` says whether a movie start beeps (not
    // in a host's preview).
    MoviePlay(SceneState &s, MovieWindow &window, program::MovieTimers &timers, program::MovieObserver *observer,
              bool beeps);
    ~MoviePlay() override;
    MoviePlay(const MoviePlay &) = delete;
    MoviePlay &operator=(const MoviePlay &) = delete;

    // Whether the event loop gave the timers the movie needs.
    bool ready() const { return tmrOne_ && wake_; }

    // Enables tmrOne: its first tick starts the movie.
    void start();
    // The one redraw, now.
    void redraw();
    // The window has gone: the movie ends and nothing is drawn any more.
    void stop();

private:
    void tmrOne_Timer();
    void wake();
    void schedule(std::optional<MoviePlayer::Duration> wait);

    // MovieHost
    void beep() override;
    void refresh() override;
    bool outputClosed() const override;

    class SteadyClock final : public MovieClock {
    public:
        time_point now() const override { return std::chrono::steady_clock::now(); }
    };

    SceneState &s_;
    MovieWindow &window_;
    program::MovieObserver *observer_;
    bool beeps_;
    bool stopped_ = false;
    NoLabels labels_;
    SteadyClock clock_;
    MoviePlayer player_;
    std::unique_ptr<program::MovieTimer> tmrOne_;
    std::unique_ptr<program::MovieTimer> wake_;
};

} // namespace win
