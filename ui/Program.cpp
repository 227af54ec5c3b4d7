/*
 * Ties the scene state, the windows and the movie player together, answering the MovieHost calls
 * the player makes. Outside parts left empty get defaults when the program is built. Two timers
 * drive the movie: tmrOne's ticks start it, and movieWake resumes it after each wait the player
 * asks for. Every redraw goes through subRefresh onto the current screen, and once that place has
 * closed, closed_ and outputClosed stop redraws, timers and panels for good.
 */
#include "ui/Program.h"

#include "render/ControlsLabels.h"
#include "render/Scene.h"
#include "scene/SceneState.h"
#include "ui/MovieObserver.h"
#include "ui/MovieScreen.h"
#include "ui/MovieTimer.h"
#include "ui/frmControls.h"
#include "ui/frmInfo.h"
#include "ui/frmTirelOutput.h"

#include <QApplication>
#include <QCoreApplication>

#include <chrono>

namespace {

class SteadyClock : public MovieClock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
};

const SteadyClock kSteadyClock;

// The tick of tmrOne.
constexpr std::chrono::milliseconds kTmrOneInterval{1};

ProgramParts completed(ProgramParts parts)
{
    if (!parts.clock)
        parts.clock = &kSteadyClock;
    if (!parts.timers)
        parts.timers = &eventLoopTimers();
    if (!parts.beep)
        parts.beep = [] { QApplication::beep(); };
    return parts;
}

} // namespace

// Members are built in declaration order, so parts_ is completed before the timers and the player
// are made from its timers and clock.
Program::Program(SceneState &s, ProgramParts parts)
    : s_(s)
    , parts_(completed(std::move(parts)))
    , tmrOne_(parts_.timers->create([this] { tmrOne_Timer(); }))
    , movieWake_(parts_.timers->create([this] { movieWake(); }))
    , player_(s, *this, *parts_.clock)
{}

Program::~Program()
{
    delete info_;
    delete controls_;
    delete output_;
}

frmTirelOutput *Program::output() const
{
    return output_;
}

frmControls *Program::existingControls() const
{
    return controls_;
}

frmInfo *Program::info() const
{
    return info_;
}

void Program::showOutput()
{
    if (closed_ || saver_)
        return;
    if (!output_) {
        OutputCalls calls;
        calls.refresh = [this] { subRefresh(); };
        calls.controls = [this] { return controls(); };
        calls.setTmrOneEnabled = [this](bool enabled) { setTmrOneEnabled(enabled); };
        calls.closing = [this] { outputClosing(); };
        if (MovieObserver *observer = parts_.observer)
            calls.areaPainted = [observer] { observer->areaPainted(); };
        output_ = new frmTirelOutput(s_, std::move(calls));
    }
    output_->show();
}

void Program::playOn(MovieScreen &screen)
{
    // A second playOn, one after closing, or one while an output window exists does nothing, since
    // screen() is then non-null.
    if (closed_ || this->screen())
        return;
    saver_ = true;
    saverScreen_ = &screen;
    s_.ControlMode = kModeAutomatic;
    subRefresh();
    setTmrOneEnabled(true);
}

void Program::subRefresh()
{
    MovieScreen *place = screen();
    if (closed_ || !place || place->screenGone())
        return;
    NoLabels noPanel;
    // In saver mode the labels go nowhere; otherwise the Controls panel takes them, and without a
    // panel no frame is drawn.
    ControlsLabels *labels = saver_ ? static_cast<ControlsLabels *>(&noPanel) : controls();
    if (!labels)
        return;
    DrawingSurface &area = place->prepareFrame();
    ::subRefresh(s_, *labels, parts_.drawThrough ? parts_.drawThrough(area) : area);
    place->finishFrame();
}

frmControls *Program::controls()
{
    if (closed_ || saver_)
        return nullptr;
    if (!controls_) {
        controls_ = new frmControls(
            s_, [this] { subRefresh(); }, [this] { subShowInfo(); });
    }
    return controls_;
}

void Program::subShowInfo()
{
    if (closed_ || saver_)
        return;
    ::subShowInfo(info_);
}

void Program::outputClosing()
{
    if (closed_)
        return;
    // Set before anything closes, so a second call and every later redraw or panel request return
    // at once.
    closed_ = true;
    movieWake_->stop();
    tmrOne_->stop();
    player_.stop();
    if (controls_)
        controls_->close();
    if (info_)
        info_->close();
    QCoreApplication::quit();
}

void Program::setTmrOneEnabled(bool enabled)
{
    tmrOneEnabled_ = enabled;
    syncTimers();
}

// tmrOne only runs while it is enabled and no movie is running: its ticks
// during a movie would start nothing, so they are not taken at all.
void Program::syncTimers()
{
    const bool tick = tmrOneEnabled_ && !player_.running() && !outputClosed();
    if (tick && !tmrOne_->isActive())
        tmrOne_->start(kTmrOneInterval);
    else if (!tick)
        tmrOne_->stop();
}

void Program::tmrOne_Timer()
{
    schedule(player_.tick());
}

void Program::movieWake()
{
    schedule(player_.resume());
}

void Program::schedule(std::optional<MoviePlayer::Duration> wait)
{
    // A wait counts only while the movie runs and its place is open; otherwise any pending wake is
    // cancelled, and syncTimers lets tmrOne tick again once the movie has ended.
    if (wait && player_.running() && !outputClosed()) {
        // Rounded up, so the wake never comes before the wait is over: 2.3 ms becomes 3 ms.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait);
        if (parts_.observer)
            parts_.observer->waitScheduled(ms);
        movieWake_->start(ms);
    } else {
        movieWake_->stop();
    }
    syncTimers();
}

void Program::beep()
{
    // A saver beeps at no activation: it would wake the room.
    if (!saver_)
        parts_.beep();
}

void Program::refresh()
{
    subRefresh();
    if (parts_.observer)
        parts_.observer->frameDrawn();
}

bool Program::outputClosed() const
{
    const MovieScreen *place = screen();
    return closed_ || (place && place->screenGone());
}

MovieScreen *Program::screen() const
{
    if (saver_)
        return saverScreen_;
    // A QPointer, so an output window that has been deleted reads as no screen.
    return output_.data();
}
