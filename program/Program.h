#pragma once

#include "program/MovieCore.h"
#include "program/OutputWindow.h"
#include "program/Views.h"

#include <memory>
#include <string>

struct SceneState;

namespace program {

class ControlsPanel;
class InfoWindow;

// The windows of the windowed program as a toolkit makes them, and what
// else of the toolkit they need.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    // Each returns null when the window system could not make the window.
    virtual ViewPtr<OutputView> makeOutput(OutputWindow &window) = 0;
    virtual ViewPtr<PanelView> makePanel(ControlsPanel &panel) = 0;
    virtual ViewPtr<InfoView> makeInfo(InfoWindow &info) = 0;
    // The user's locale's decimal separator, for the torsion box.
    virtual std::string decimalPoint() const = 0;
    // The system's default beep, at the start of every movie.
    virtual void beep() = 0;
};

// The windowed program: the scene state (owned by the caller), the movie
// and the windows a toolkit makes for it: the output window, where the
// movie is shown, the Controls panel and the Info window. Once the output
// window has gone nothing brings a window back: redraws do nothing, the
// panel is not recreated and the movie does not start.
class Program : private MovieOwner, private OutputOwner {
public:
    Program(SceneState &s, MovieParts parts);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    SceneState &state() { return s_; }
    // False when the event loop had no timer to give: the program cannot
    // run, and its start says so.
    bool hasTimers() const { return movie_.hasTimers(); }

    // Creates the output window through `toolkit` (which must outlive the
    // program); its load procedure selects automatic mode, and the window
    // is shown. False when there is no window: the toolkit could not make
    // it (the program has ended, as if the window had been closed), or the
    // program has shown it already or has ended.
    bool showOutput(Toolkit &toolkit);
    OutputWindow *output() const { return output_.get(); }

    // The one redraw: the panel's value labels, then the frame on the
    // output window's drawing area.
    void redraw() override;
    // The Controls panel, created without a window in its stored state when
    // it does not exist; null before the output window and once it has gone.
    ControlsPanel *controls() override;
    ControlsPanel *existingControls() const { return controls_.get(); }
    // Opens the Info window.
    void subShowInfo();
    InfoWindow *info() const { return info_.get(); }

    // The output window is closing: the movie ends, the other windows close
    // and the event loop is asked to return.
    void outputClosing() override;
    bool closed() const { return movie_.closed(); }

    // tmrOne, the timer whose tick starts the movie.
    void setTmrOneEnabled(bool enabled) override { movie_.setTmrOneEnabled(enabled); }
    bool tmrOneEnabled() const { return movie_.tmrOneEnabled(); }
    const MoviePlayer &movie() const { return movie_.player(); }

private:
    void showControlsAt(int x, int y) override;
    void beep() override;

    SceneState &s_;
    Toolkit *toolkit_ = nullptr;
    std::unique_ptr<OutputWindow> output_;
    std::unique_ptr<ControlsPanel> controls_;
    // The user closed the panel's window: the next redraw makes it afresh.
    bool controlsDiscarded_ = false;
    std::unique_ptr<InfoWindow> info_;
    // Declared last: its timers go first.
    MovieCore movie_;
};

} // namespace program
