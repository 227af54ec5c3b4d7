#include "program/Program.h"

#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "program/MovieObserver.h"
#include "program/MovieTimer.h"
#include "render/Scene.h"
#include "scene/SceneState.h"

#include <chrono>
#include <utility>

namespace program {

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
    return parts;
}

} // namespace

Program::Program(SceneState &s, ProgramParts parts)
    : s_(s)
    , parts_(completed(std::move(parts)))
    , tmrOne_(parts_.timers->create([this] { tmrOne_Timer(); }))
    , movieWake_(parts_.timers->create([this] { movieWake(); }))
    , player_(s, *this, *parts_.clock)
{}

Program::~Program()
{
    // The windows go before the models they report to.
    if (info_)
        info_->close();
    if (controls_)
        controls_->close();
}

void Program::showOutput(Toolkit &toolkit)
{
    if (closed_ || screen_)
        return;
    toolkit_ = &toolkit;
    output_ = std::make_unique<OutputWindow>(s_, static_cast<OutputOwner &>(*this));
    screen_ = output_.get();
    output_->load(toolkit.makeOutput(*output_));
}

void Program::playOn(MovieScreen &screen)
{
    if (closed_ || screen_)
        return;
    screen_ = &screen;
    s_.ControlMode = kModeAutomatic;
    redraw();
    setTmrOneEnabled(true);
}

void Program::redraw()
{
    if (outputClosed() || !screen_)
        return;
    // A place with a panel writes its value labels first; a host's window
    // has none.
    if (toolkit_) {
        ControlsPanel *panel = controls();
        if (!panel)
            return;
        panel->writeValueLabels();
    }
    DrawingSurface &area = screen_->prepareFrame();
    ::subRefresh(s_, parts_.drawThrough ? parts_.drawThrough(area) : area);
    screen_->finishFrame();
}

ControlsPanel *Program::controls()
{
    if (closed_ || !toolkit_)
        return nullptr;
    if (controlsDiscarded_ || !controls_) {
        controlsDiscarded_ = false;
        ControlsPanel::Calls calls;
        calls.refresh = [this] { redraw(); };
        calls.showInfo = [this] { subShowInfo(); };
        calls.closed = [this] { controlsDiscarded_ = true; };
        calls.decimalPoint = toolkit_->decimalPoint();
        controls_ = std::make_unique<ControlsPanel>(s_, std::move(calls));
    }
    return controls_.get();
}

void Program::showControlsAt(int x, int y)
{
    ControlsPanel *panel = controls();
    if (!panel)
        return;
    panel->showAt(x, y, [this](ControlsPanel &p) { return toolkit_->makePanel(p); });
}

void Program::subShowInfo()
{
    if (closed_ || !toolkit_)
        return;
    if (!info_)
        info_ = std::make_unique<InfoWindow>([this](InfoWindow &info) { return toolkit_->makeInfo(info); });
    info_->subShowInfo();
}

void Program::outputClosing()
{
    if (closed_)
        return;
    closed_ = true;
    movieWake_->stop();
    tmrOne_->stop();
    player_.stop();
    if (controls_)
        controls_->close();
    if (info_)
        info_->close();
    if (parts_.quit)
        parts_.quit();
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
    if (wait && player_.running() && !outputClosed()) {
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
    // Only the windowed program beeps: a saver beeps at no activation, it
    // would wake the room.
    if (toolkit_)
        toolkit_->beep();
}

void Program::refresh()
{
    redraw();
    if (parts_.observer)
        parts_.observer->frameDrawn();
}

bool Program::outputClosed() const
{
    return closed_ || (screen_ && screen_->screenGone());
}

} // namespace program
