#pragma once

#include "animation/Movie.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

struct SceneState;
class DrawingSurface;
class MovieObserver;
class MovieScreen;
class MovieTimer;
class MovieTimers;
class frmTirelOutput;
class frmControls;
class frmInfo;

// What the program takes from outside; every part has a default.
struct ProgramParts {
    // The movie's clock; the monotonic system clock when null.
    const MovieClock *clock = nullptr;
    // The movie's timers; the event loop's when null.
    MovieTimers *timers = nullptr;
    // The beep at the start of every movie; the system's beep when empty.
    std::function<void()> beep;
    // Told of every movie frame, wait and paint; none when null.
    MovieObserver *observer = nullptr;
    // When set, every redraw draws through the surface this returns for the
    // drawing area's own (one that passes each call on, say, to check the
    // drawers); otherwise straight into the area.
    std::function<DrawingSurface &(DrawingSurface &area)> drawThrough;
};

// The running program: the scene state (owned by the caller), the windows,
// created when first needed, and the movie with the timers that drive it.
// The movie is shown on one MovieScreen: the output window, or in saver
// mode a screen-saver host's window. Once that place has closed nothing
// brings a window back: redraws do nothing, the panel is not recreated and
// the movie does not start.
class Program : private MovieHost {
public:
    explicit Program(SceneState &s, ProgramParts parts = {});
    ~Program() override;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    SceneState &state() { return s_; }

    // Creates the output window (its load procedure selects automatic mode)
    // and shows it.
    void showOutput();
    frmTirelOutput *output() const;

    // Saver mode: plays the movie as automatic mode does on `screen`, which
    // must outlive the program: no window of the program's own, no panel,
    // no beep. The first redraw comes at once, the movie with the first
    // tick.
    void playOn(MovieScreen &screen);
    bool saverMode() const { return saver_; }

    // The one redraw, onto the screen's drawing area.
    void subRefresh();
    // The Controls panel, created hidden in its stored state when it does
    // not exist; null once the output window has been closed, and in saver
    // mode.
    frmControls *controls();
    frmControls *existingControls() const;
    void subShowInfo();
    frmInfo *info() const;

    // The place the movie is shown is closing: the movie ends, the other
    // windows close and the event loop is asked to return.
    void outputClosing();
    bool closed() const { return closed_; }

    // tmrOne, the timer whose tick starts the movie. It ticks only while it
    // is enabled and no movie is running.
    void setTmrOneEnabled(bool enabled);
    bool tmrOneEnabled() const { return tmrOneEnabled_; }
    const MoviePlayer &movie() const { return player_; }

private:
    void tmrOne_Timer();
    void movieWake();
    void schedule(std::optional<MoviePlayer::Duration> wait);
    void syncTimers();

    // MovieHost
    void beep() override;
    void refresh() override;
    bool outputClosed() const override;

    // Where the movie is shown: the output window, or the saver's screen.
    MovieScreen *screen() const;

    SceneState &s_;
    ProgramParts parts_;
    MovieScreen *saverScreen_ = nullptr;
    QPointer<frmTirelOutput> output_;
    QPointer<frmControls> controls_;
    QPointer<frmInfo> info_;
    bool saver_ = false;
    bool closed_ = false;
    bool tmrOneEnabled_ = false;
    std::unique_ptr<MovieTimer> tmrOne_;
    std::unique_ptr<MovieTimer> movieWake_;
    MoviePlayer player_;
};
