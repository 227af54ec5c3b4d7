/*
 * Plays the atom movie as a resumable state machine: MovieProgramme::next walks its phases,
 * writing the layer set, each segment's starting view and the current run's counter angle into the
 * scene state, and returns at each frame or pause so that the caller can draw or wait. Each
 * segment's four runs count first Zinclin and then Zrotat from one bound toward another.
 * MoviePlayer turns those steps into wake times: tick starts the programme with a beep, resume
 * advances it, and stop puts it back in its stopped phase. The layer set index wraps, so only
 * manual ControlMode or stop ends the movie.
 */
#include "animation/Movie.h"

#include "scene/LayerTable.h"
#include "scene/SceneState.h"

#include <array>

namespace {

// Petals and enhanced curves are off in all three.
constexpr std::array<LayerSet, 3> kLayerSets{{
    {Layer::Curve},
    {Layer::Curve, Layer::Tetrahedron},
    {Layer::Curve, Layer::Tetrahedron, Layer::Axes, Layer::Orbitals},
}};

// How a run takes its step: a fixed step, or a coarse step read from the
// scene state when the run begins, possibly negated.
enum class StepKind { Plus1, Minus1, PlusCoarse, MinusCoarse };

// One counted run: the chosen angle starts at from and moves by its step after each frame until it
// passes to.
struct Run {
    bool inclination; // true: Zinclin is the counter, else Zrotat
    float from;
    float to;
    StepKind step;
};

struct Segment {
    float zinclin;
    float zrotat;
    std::array<Run, 4> runs;
};

// With a coarse step of 5, for example, segment 1 draws Zinclin 90 to 115, then 120 to 124, and
// leaves it at 125. It then draws Zrotat 40 down to -5, then -10 to -14, and leaves it at -15,
// which are the next segment's starting angles.
constexpr std::array<Segment, 3> kSweep{{
    {90,
     40,
     {{{true, 90, 115, StepKind::PlusCoarse},
       {true, 120, 124, StepKind::Plus1},
       {false, 40, -5, StepKind::MinusCoarse},
       {false, -10, -14, StepKind::Minus1}}}},
    {125,
     -15,
     {{{true, 125, 170, StepKind::PlusCoarse},
       {true, 175, 179, StepKind::Plus1},
       {false, -15, -35, StepKind::MinusCoarse},
       {false, -40, -44, StepKind::Minus1}}}},
    {180,
     -45,
     {{{true, 180, 95, StepKind::MinusCoarse},
       {true, 95, 91, StepKind::Minus1},
       {false, -45, 5, StepKind::PlusCoarse},
       {false, 5, 9, StepKind::Plus1}}}},
}};

// Called only at RunStart, so a change to ZinclStep or ZrotatStep takes effect from the next run;
// MinusCoarse leaves the switch and reaches the negation below.
float stepOf(const SceneState &s, const Run &run)
{
    const float coarse = run.inclination ? s.ZinclStep : s.ZrotatStep;
    switch (run.step) {
    case StepKind::Plus1:
        return 1.0f;
    case StepKind::Minus1:
        return -1.0f;
    case StepKind::PlusCoarse:
        return coarse;
    case StepKind::MinusCoarse:
        break;
    }
    return -coarse;
}

} // namespace

void MovieProgramme::start()
{
    // end_ and step_ are not reset here: RunStart sets both before Test reads them.
    phase_ = Phase::LayerSetStart;
    layerSet_ = 0;
    segment_ = 0;
    run_ = 0;
}

float &MovieProgramme::runAngle(SceneState &s) const
{
    // A reference into the scene state, so that next() can read and advance the counter angle in
    // place; it needs run_ below 4, which holds in every phase that calls it.
    return kSweep[segment_].runs[run_].inclination ? s.Zinclin : s.Zrotat;
}

bool MovieProgramme::endsCycle() const
{
    // The pause that ends a segment is returned before segment_ is incremented, so AfterPause with
    // the last segment and last layer set means the whole cycle has just played.
    return phase_ == Phase::AfterPause && layerSet_ + 1 == int(kLayerSets.size()) && segment_ + 1 == int(kSweep.size());
}

MovieProgramme::Step MovieProgramme::next(SceneState &s)
{
    // Phases that produce nothing visible fall through to the next one, so each call ends at a
    // Frame, Pause or Stop.
    for (;;) {
        switch (phase_) {
        case Phase::Stopped:
            return Step::Stop;

        case Phase::AfterFrame:
            if (s.ControlMode == kModeManual) {
                phase_ = Phase::Stopped;
                return Step::Stop;
            }
            // The step is added only after the frame was drawn, so each run's first frame shows
            // its from value.
            runAngle(s) = runAngle(s) + step_;
            phase_ = Phase::Test;
            break;

        case Phase::LayerSetStart: {
            kLayerSets[layerSet_].writeTo(s);
            segment_ = 0;
            phase_ = Phase::SegmentStart;
            break;
        }

        case Phase::SegmentStart:
            s.Zinclin = kSweep[segment_].zinclin;
            s.Zrotat = kSweep[segment_].zrotat;
            // Twist goes back to TwistStart at every segment, not only at each layer set.
            s.Twist = static_cast<float>(s.TwistStart);
            run_ = 0;
            phase_ = Phase::RunStart;
            break;

        case Phase::RunStart: {
            const Run &run = kSweep[segment_].runs[run_];
            end_ = run.to;
            step_ = stepOf(s, run);
            runAngle(s) = run.from;
            phase_ = Phase::Test;
            break;
        }

        case Phase::Test: {
            const float angle = runAngle(s);
            // With a step of -5 from 40 to -5, the angles 40, 35 and so on down to -5 are drawn,
            // and -10 fails this test.
            const bool inside = step_ >= 0.0f ? angle <= end_ : angle >= end_;
            if (inside) {
                phase_ = Phase::AfterFrame;
                return Step::Frame;
            }
            // After the fourth run the pause is returned with the angle one step past end_;
            // SegmentStart overwrites it.
            if (++run_ < 4) {
                phase_ = Phase::RunStart;
            } else {
                phase_ = Phase::AfterPause;
                return Step::Pause;
            }
            break;
        }

        case Phase::AfterPause:
            if (++segment_ < int(kSweep.size())) {
                phase_ = Phase::SegmentStart;
            } else {
                // Wraps to the first layer set after the third, so the programme never stops by
                // itself.
                layerSet_ = (layerSet_ + 1) % int(kLayerSets.size());
                phase_ = Phase::LayerSetStart;
            }
            break;
        }
    }
}

MoviePlayer::MoviePlayer(SceneState &s)
    : s_(s)
{}

std::optional<MoviePlayer::Step> MoviePlayer::tick(time_point now)
{
    // A tick during a movie changes nothing, not even its schedule.
    if (programme_.running())
        return std::nullopt;
    programme_.start();
    pauseEnd_.reset();
    Step step = advance(now);
    step.beep = true;
    return step;
}

MoviePlayer::Step MoviePlayer::resume(time_point now)
{
    if (!programme_.running())
        return {};
    if (pauseEnd_) {
        // An early wake repeats the same wake time without advancing the programme.
        if (now < *pauseEnd_)
            return {false, Action::Pause, *pauseEnd_}; // woken early: wait out the rest
        pauseEnd_.reset();
    }
    return advance(now);
}

void MoviePlayer::stop()
{
    // A default programme is in Stopped, so later resume() calls return a Stop step.
    programme_ = MovieProgramme{};
    pauseEnd_.reset();
}

MoviePlayer::Step MoviePlayer::advance(time_point now)
{
    switch (programme_.next(s_)) {
    case MovieProgramme::Step::Frame:
        // The wake time counts from the request, and waitFrom subtracts the time after drawing, so
        // a slow frame shortens the wait to zero.
        return {false, Action::Frame, now + kFrameInterval};
    case MovieProgramme::Step::Pause:
        // Remembered so that an early resume can be told to wait out the rest.
        pauseEnd_ = now + kPauseLength;
        return {false, Action::Pause, *pauseEnd_};
    case MovieProgramme::Step::Stop:
        break;
    }
    // A default Step is a Stop without a beep.
    return {};
}
