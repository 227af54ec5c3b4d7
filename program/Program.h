#pragma once

#include "animation/Movie.h"
#include "program/OutputWindow.h"
#include "program/Views.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SceneState;
class DrawingSurface;

namespace program {

class ControlsPanel;
class InfoWindow;
class MovieObserver;
class MovieTimer;
class MovieTimers;

// The windows of the windowed program as a toolkit makes them, and what
// else of the toolkit they need.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual ViewPtr<OutputView> makeOutput(OutputWindow &window) = 0;
    virtual ViewPtr<PanelView> makePanel(ControlsPanel &panel) = 0;
    virtual ViewPtr<InfoView> makeInfo(InfoWindow &info) = 0;
    // The user's locale's decimal separator, for the torsion box.
    virtual std::string decimalPoint() const = 0;
    // The system's default beep, at the start of every movie.
    virtual void beep() = 0;
};

// What the program takes from the front end.
struct ProgramParts {
    // The movie's timers: the event loop's. Required.
    MovieTimers *timers = nullptr;
    // The movie's clock; the monotonic system clock when null.
    const MovieClock *clock = nullptr;
    // Ends the event loop once the place the movie is shown has gone.
    std::function<void()> quit;
    // Told of every movie frame, wait and paint; none when null.
    MovieObserver *observer = nullptr;
    // When set, every redraw draws through the surface this returns for the
    // drawing area's own (one that passes each call on, say, to check the
    // drawers); otherwise straight into the area.
    std::function<DrawingSurface &(DrawingSurface &area)> drawThrough;
};

// The running program: the scene state (owned by the caller), the movie
// with the timers that drive it, and the place it is shown. In the
// windowed program that place is the output window, and a toolkit makes it,
// the Controls panel and the Info window; a screen-saver host's window has
// neither panel nor Info window nor beep. Once the place has gone nothing
// brings a window back: redraws do nothing, the panel is not recreated and
// the movie does not start.
class Program : private MovieHost, private OutputOwner {
public:
    Program(SceneState &s, ProgramParts parts);
    ~Program() override;
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    SceneState &state() { return s_; }

    // The windowed program: creates the output window through `toolkit`
    // (which must outlive the program); its load procedure selects
    // automatic mode, and the window is shown.
    void showOutput(Toolkit &toolkit);
    OutputWindow *output() const { return output_.get(); }

    // A screen-saver host's window: plays the movie as automatic mode does
    // on `screen`, which must outlive the program. The first redraw comes
    // at once, the movie with the first tick.
    void playOn(MovieScreen &screen);

    // The one redraw, onto the drawing area of the place the movie is
    // shown.
    void redraw() override;
    // The Controls panel, created without a window in its stored state when
    // it does not exist; null without a toolkit and once the place has gone.
    ControlsPanel *controls() override;
    ControlsPanel *existingControls() const { return controls_.get(); }
    // Opens the Info window.
    void subShowInfo();
    InfoWindow *info() const { return info_.get(); }

    // The place the movie is shown is closing: the movie ends, the other
    // windows close and the event loop is asked to return.
    void outputClosing() override;
    bool closed() const { return closed_; }

    // tmrOne, the timer whose tick starts the movie. It ticks only while it
    // is enabled and no movie is running.
    void setTmrOneEnabled(bool enabled) override;
    bool tmrOneEnabled() const { return tmrOneEnabled_; }
    const MoviePlayer &movie() const { return player_; }

private:
    void showControlsAt(int x, int y) override;
    void tmrOne_Timer();
    void movieWake();
    void schedule(std::optional<MoviePlayer::Duration> wait);
    void syncTimers();

    // MovieHost
    void beep() override;
    void refresh() override;
    bool outputClosed() const override;

    SceneState &s_;
    ProgramParts parts_;
    Toolkit *toolkit_ = nullptr;
    MovieScreen *screen_ = nullptr;
    std::unique_ptr<OutputWindow> output_;
    std::unique_ptr<ControlsPanel> controls_;
    // The user closed the panel's window: the next redraw makes it afresh.
    bool controlsDiscarded_ = false;
    std::unique_ptr<InfoWindow> info_;
    bool closed_ = false;
    bool tmrOneEnabled_ = false;
    std::unique_ptr<MovieTimer> tmrOne_;
    std::unique_ptr<MovieTimer> movieWake_;
    MoviePlayer player_;
};

} // namespace program
