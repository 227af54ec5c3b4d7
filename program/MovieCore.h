#pragma once

#include "animation/Movie.h"
#include "program/MovieTimer.h"
#include "program/Screen.h"

#include <functional>
#include <memory>
#include <optional>

struct SceneState;
class DrawingSurface;

namespace program {

class MovieObserver;
class MovieScreen;

// The monotonic system clock: the movie's, and its frame-rate meter's,
// when they are given no other.
const MovieClock &steadyClock();

// What the movie takes from the front end.
struct MovieParts {
    // The movie's timers: the event loop's. Required.
    MovieTimers *timers = nullptr;
    // The movie's clock; the monotonic system clock when null.
    const MovieClock *clock = nullptr;
    // Ends the event loop once the place the movie is shown has gone.
    std::function<void()> quit;
    // Told of every movie frame, wait and paint; none when null.
    MovieObserver *observer = nullptr;
    // When set, every frame draws through the surface this returns for the
    // drawing area's own (one that passes each call on, say, to check the
    // drawers); otherwise straight into the area.
    std::function<DrawingSurface &(DrawingSurface &area)> drawThrough;
};

// What the movie needs of the one who owns it: the windowed program or a
// saver's session.
class MovieOwner {
public:
    // The one redraw of the place the movie is shown on (the owner may do
    // more than draw the frame: the windowed program writes the panel's
    // labels first).
    virtual void redraw() = 0;
    // Every movie starts with it; a saver stays silent.
    virtual void beep() = 0;

protected:
    ~MovieOwner() = default;
};

// The movie as both owners play it: the timers (tmrOne, whose tick starts
// the movie, and the wake-up between steps), the player, the screen the
// movie is shown on, the frame drawn onto it, and the end once that screen
// has gone. At each timer it asks the player for the step, does it (the
// beep, the redraw) and schedules the wait. It never asks who owns it.
class MovieCore {
public:
    MovieCore(SceneState &s, MovieParts parts, MovieOwner &owner);
    ~MovieCore();
    MovieCore(const MovieCore &) = delete;
    MovieCore &operator=(const MovieCore &) = delete;

    // False when the event loop had no timer to give: nothing can move, and
    // the owner says so and ends.
    bool hasTimers() const { return tmrOne_ && wake_; }

    // The place the movie is shown from now on; it must outlive the movie.
    void showOn(MovieScreen &screen);
    // Draws one frame onto the screen (prepared, drawn, handed on); nothing
    // without a screen, or once it has gone.
    void drawFrame();

    // The place the movie is shown is closing: the movie and its timers
    // stop, and the event loop is asked to return. Once only.
    void close();
    bool closed() const { return closed_; }
    // Closed, or the screen has gone (destroyed by its host): nothing more
    // is drawn.
    bool screenGone() const;

    // tmrOne: it ticks only while it is enabled and no movie is running.
    void setTmrOneEnabled(bool enabled);
    bool tmrOneEnabled() const { return tmrOneEnabled_; }
    const MoviePlayer &player() const { return player_; }
    const MovieParts &parts() const { return parts_; }

private:
    void tmrOne_Timer();
    void wake();
    void play(const MoviePlayer::Step &step);
    void schedule(std::optional<MoviePlayer::Duration> wait);
    void syncTimers();

    SceneState &s_;
    MovieParts parts_;
    MovieOwner &owner_;
    MovieScreen *screen_ = nullptr;
    bool closed_ = false;
    bool tmrOneEnabled_ = false;
    std::unique_ptr<MovieTimer> tmrOne_;
    std::unique_ptr<MovieTimer> wake_;
    MoviePlayer player_;
};

} // namespace program
