/*
 * Drives a MoviePlayer from two event-loop timers: tmrOne's ticks and wake each pass the player's
 * next wait to schedule, which rearms wake unless play has stopped. Redraws go through the
 * window's prepareFrame and finishFrame, and do nothing once play has stopped or the window has
 * gone.
 */
#include "win/MoviePlay.h"

#include "program/MovieObserver.h"
#include "render/Scene.h"
#include "win/MovieWindow.h"

#include <windows.h>

namespace win {

namespace {

// tmrOne's interval.
constexpr std::chrono::milliseconds kTmrOneInterval{1};

} // namespace

MoviePlay::MoviePlay(SceneState &s, MovieWindow &window, program::MovieTimers &timers, program::MovieObserver *observer,
                     bool beeps)
    : s_(s)
    , window_(window)
    , observer_(observer)
    , beeps_(beeps)
    , player_(s, *this, clock_)
    , tmrOne_(timers.create([this] { tmrOne_Timer(); }))
    , wake_(timers.create([this] { wake(); }))
{}

// Members are destroyed in reverse order, so both timers go before the player that their callbacks
// call.
MoviePlay::~MoviePlay() = default;

void MoviePlay::start()
{
    if (!stopped_ && ready())
        tmrOne_->start(kTmrOneInterval);
}

void MoviePlay::redraw()
{
    if (stopped_ || window_.gone())
        return;
    subRefresh(s_, labels_, window_.prepareFrame());
    window_.finishFrame();
}

void MoviePlay::stop()
{
    // Set first, so that a timer callback or redraw after this point does nothing.
    stopped_ = true;
    player_.stop();
    if (ready()) {
        tmrOne_->stop();
        wake_->stop();
    }
}

void MoviePlay::tmrOne_Timer()
{
    schedule(player_.tick());
}

void MoviePlay::wake()
{
    schedule(player_.resume());
}

void MoviePlay::schedule(std::optional<MoviePlayer::Duration> wait)
{
    if (!wait || stopped_)
        return;
    // Rounded up so the timer never fires before the wait ends: 2.3 ms becomes 3 ms.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait);
    if (observer_)
        observer_->waitScheduled(ms);
    wake_->start(ms);
}

void MoviePlay::beep()
{
    if (beeps_)
        MessageBeep(MB_OK);
}

void MoviePlay::refresh()
{
    redraw();
    if (observer_)
        observer_->frameDrawn();
}

bool MoviePlay::outputClosed() const
{
    return stopped_ || window_.gone();
}

} // namespace win
