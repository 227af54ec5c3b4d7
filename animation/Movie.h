#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

struct SceneState;

// The movie's fixed programme: three layer sets, each flown through the same
// sweep of three segments of four runs, a pause after every segment, forever.
// It only says what comes next and changes the scene state for it; drawing,
// waiting and event processing belong to whoever plays it.
class MovieProgramme {
public:
    enum class Step { Frame, Pause, Stop };

    // Begin afresh at layer set 1, segment 1.
    void start();
    // Advances to the next frame or pause. After a frame the first thing it
    // does is the ControlMode test: manual mode ends the movie there, before
    // the angle is advanced.
    Step next(SceneState &s);

    bool running() const { return phase_ != Phase::Stopped; }
    int layerSet() const { return layerSet_; } // 0 to 2
    int segment() const { return segment_; }   // 0 to 2
    int run() const { return run_; }           // 0 to 3
    // In the pause after the last segment of the last layer set: one whole
    // cycle of the programme ends with it.
    bool endsCycle() const;

private:
    enum class Phase { Stopped, LayerSetStart, SegmentStart, RunStart, Test, AfterFrame, AfterPause };

    float &runAngle(SceneState &s) const;

    Phase phase_ = Phase::Stopped;
    int layerSet_ = 0;
    int segment_ = 0;
    int run_ = 0;
    float end_ = 0.0f;
    float step_ = 0.0f;
};

// Plays the programme in time. Each call says what to do now (beep, draw a
// frame, wait out a pause, or nothing more) and when to call again; the
// caller does it and waits in its event loop, and is called by nothing
// here. Nothing here sleeps, polls or reads a clock: the caller gives the
// time of each call from a monotonic clock, so a pause that spans midnight
// (or a change of the wall clock) still lasts its three seconds.
class MoviePlayer {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::nanoseconds;

    // Frames follow each other no faster than this; a frame that takes
    // longer is followed at once.
    static constexpr std::chrono::milliseconds kFrameInterval{40};
    static constexpr std::chrono::milliseconds kPauseLength{3000};

    enum class Action {
        Frame, // draw one frame of the scene state as it now is
        Pause, // draw nothing: a pause, or the rest of one
        Stop,  // the movie has ended: nothing to wait for
    };

    struct Step {
        bool beep = false; // a movie starts: one beep before anything else
        Action action = Action::Stop;
        time_point wakeAt{}; // Frame, Pause: when to call resume()

        // The wait from `now` (after the frame is drawn) until resume():
        // none once the movie has ended, zero once the time to wake has
        // passed (a slow frame is followed at once).
        std::optional<Duration> waitFrom(time_point now) const
        {
            if (action == Action::Stop)
                return std::nullopt;
            return wakeAt > now ? Duration(wakeAt - now) : Duration::zero();
        }
    };

    explicit MoviePlayer(SceneState &s);

    // A tick of tmrOne at `now`: starts a movie, whose first step comes
    // with its one beep, unless one is running already (then nothing
    // happens at all).
    std::optional<Step> tick(time_point now);
    // The wait is over: the next frame or a pause; woken before a pause's
    // end, its rest.
    Step resume(time_point now);
    // End the movie now (the place it is shown has gone).
    void stop();

    bool running() const { return programme_.running(); }
    const MovieProgramme &programme() const { return programme_; }

private:
    Step advance(time_point now);

    SceneState &s_;
    MovieProgramme programme_;
    std::optional<time_point> pauseEnd_;
};
