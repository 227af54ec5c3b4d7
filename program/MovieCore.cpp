/*
 * Runs the movie between its two one-shot timers, made from the front end's timer factory: tmrOne,
 * ticking every millisecond while enabled and no movie runs, asks the player whether a movie
 * starts, and the wake timer resumes the player once each scheduled wait is over. Each step is
 * played the same way: an optional beep through the owner, a redraw for a frame, then the next
 * wait is scheduled and tmrOne is switched back on or off. Once closed, or once the screen reports
 * it has gone, nothing more is drawn and both timers stay stopped.
 */
#include "program/MovieCore.h"

#include "program/MovieObserver.h"
#include "program/MovieScreen.h"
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

} // namespace

const MovieClock &steadyClock()
{
    return kSteadyClock;
}

namespace {

// The tick of tmrOne.
constexpr std::chrono::milliseconds kTmrOneInterval{1};

// Fills in the steady clock when none is given, so parts_.clock is never null after construction;
// tick, resume and waitFrom below use it unchecked.
MovieParts completed(MovieParts parts)
{
    if (!parts.clock)
        parts.clock = &steadyClock();
    return parts;
}

} // namespace

MovieCore::MovieCore(SceneState &s, MovieParts parts, MovieOwner &owner)
    : s_(s)
    , parts_(completed(std::move(parts)))
    , owner_(owner)
    , tmrOne_(parts_.timers ? parts_.timers->create([this] { tmrOne_Timer(); }) : nullptr)
    , wake_(parts_.timers ? parts_.timers->create([this] { wake(); }) : nullptr)
    , player_(s)
{}

MovieCore::~MovieCore() = default;

void MovieCore::showOn(MovieScreen &screen)
{
    // A screen offered after close is ignored, so a closed movie never draws again.
    if (!closed_)
        screen_ = &screen;
}

void MovieCore::drawFrame()
{
    if (screenGone() || !screen_)
        return;
    DrawingSurface &area = screen_->prepareFrame();
    ::subRefresh(s_, parts_.drawThrough ? parts_.drawThrough(area) : area);
    screen_->finishFrame();
}

void MovieCore::close()
{
    if (closed_)
        return;
    // Set before anything is stopped, so a call coming back in through quit returns at once.
    closed_ = true;
    if (wake_)
        wake_->stop();
    if (tmrOne_)
        tmrOne_->stop();
    player_.stop();
    if (parts_.quit)
        parts_.quit();
}

bool MovieCore::screenGone() const
{
    return closed_ || (screen_ && screen_->screenGone());
}

void MovieCore::setTmrOneEnabled(bool enabled)
{
    tmrOneEnabled_ = enabled;
    syncTimers();
}

// tmrOne only runs while it is enabled and no movie is running: its ticks
// during a movie would start nothing, so they are not taken at all.
void MovieCore::syncTimers()
{
    if (!tmrOne_)
        return;
    const bool tick = tmrOneEnabled_ && !player_.running() && !screenGone();
    // Started only when not already running: start restarts the wait, so calling it at every sync
    // would keep pushing the tick back.
    if (tick && !tmrOne_->isActive())
        tmrOne_->start(kTmrOneInterval);
    else if (!tick)
        tmrOne_->stop();
}

void MovieCore::tmrOne_Timer()
{
    if (screenGone()) {
        // With no wait, schedule stops the wake timer, and its syncTimers stops tmrOne because the
        // screen has gone.
        schedule(std::nullopt);
        return;
    }
    // The player gives a step only when this tick starts a movie; otherwise nothing happens and
    // tmrOne keeps ticking.
    if (const auto step = player_.tick(parts_.clock->now()))
        play(*step);
}

void MovieCore::wake()
{
    if (screenGone()) {
        player_.stop();
        schedule(std::nullopt);
        return;
    }
    play(player_.resume(parts_.clock->now()));
}

void MovieCore::play(const MoviePlayer::Step &step)
{
    if (step.beep)
        owner_.beep();
    if (step.action == MoviePlayer::Action::Frame) {
        owner_.redraw();
        if (parts_.observer)
            parts_.observer->frameDrawn();
    }
    // The screen may have gone while the frame was drawn: the movie ends
    // there.
    if (screenGone())
        player_.stop();
    // The wait is taken from the clock after the beep and redraw, so time spent drawing is
    // counted.
    schedule(step.waitFrom(parts_.clock->now()));
}

void MovieCore::schedule(std::optional<MoviePlayer::Duration> wait)
{
    if (!wake_)
        return;
    // No wait, or a movie that has ended, stops the wake timer; syncTimers then restarts tmrOne if
    // it is still enabled.
    if (wait && player_.running()) {
        // Rounded up so the wake never comes early: a wait of 2.3 ms becomes 3 ms, and one of 0.4
        // ms becomes 1 ms.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait);
        if (parts_.observer)
            parts_.observer->waitScheduled(ms);
        wake_->start(ms);
    } else {
        wake_->stop();
    }
    syncTimers();
}

} // namespace program
