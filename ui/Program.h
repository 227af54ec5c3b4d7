#pragma once

#include "animation/Movie.h"

#include <QPointer>

#include <functional>

struct SceneState;
class DrawingSurface;
class frmTirelOutput;
class frmControls;
class frmInfo;

// The running program: the scene state (owned by the caller) and the three
// windows, created when first needed. Once the output window has been closed
// nothing brings a window back: redraws do nothing, the panel is not
// recreated and the movie does not start.
class Program {
public:
    explicit Program(SceneState &s, const MovieClock *clock = nullptr);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    SceneState &state() { return s_; }
    const MovieClock &clock() const { return *clock_; }

    // Creates the output window (its load procedure selects automatic mode)
    // and shows it.
    void showOutput();
    frmTirelOutput *output() const;

    // The one redraw, onto the output window's drawing area.
    void subRefresh();
    // The Controls panel, created hidden in its stored state when it does
    // not exist; null once the output window has been closed.
    frmControls *controls();
    frmControls *existingControls() const;
    void subShowInfo();
    frmInfo *info() const;

    // The output window is closing: the movie ends, the other windows close
    // and the event loop is asked to return.
    void outputClosing();
    bool closed() const { return closed_; }

    // The system's beep; replaceable so tests can count it.
    std::function<void()> beep;

    // Test hook: when set, every redraw draws through this surface, which
    // passes each call on to the drawing area's own. Null in the program.
    DrawingSurface *drawThroughForTest = nullptr;

private:
    SceneState &s_;
    const MovieClock *clock_;
    QPointer<frmTirelOutput> output_;
    QPointer<frmControls> controls_;
    QPointer<frmInfo> info_;
    bool closed_ = false;
};
