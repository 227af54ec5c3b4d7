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

// What the player needs of the program around it.
class MovieHost {
public:
    virtual ~MovieHost() = default;
    virtual void beep() = 0;
    virtual void refresh() = 0; // the one redraw
    // The output window was closed: the movie must end and draw nothing more.
    virtual bool outputClosed() const = 0;
};

class MovieClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~MovieClock() = default;
    virtual time_point now() const = 0;
};

// Plays the programme in time. Each call returns how long the caller waits,
// answering window events, before it calls resume(); nothing here sleeps or
// polls. The clock is monotonic, so a pause that spans midnight (or a change
// of the wall clock) still lasts its three seconds.
class MoviePlayer {
public:
    using Duration = std::chrono::nanoseconds;

    // Frames follow each other no faster than this; a frame that takes
    // longer is followed at once.
    static constexpr std::chrono::milliseconds kFrameInterval{40};
    static constexpr std::chrono::milliseconds kPauseLength{3000};

    MoviePlayer(SceneState &s, MovieHost &host, const MovieClock &clock);

    // A tick of tmrOne: starts a movie with one beep and its first frame,
    // unless one is running already (then nothing happens at all).
    std::optional<Duration> tick();
    // The wait is over: draw the next frame or begin a pause. Returns the
    // next wait, or nothing once the movie has ended.
    std::optional<Duration> resume();
    // End the movie now (the output window is closing).
    void stop();

    bool running() const { return programme_.running(); }
    const MovieProgramme &programme() const { return programme_; }

private:
    std::optional<Duration> advance();

    SceneState &s_;
    MovieHost &host_;
    const MovieClock &clock_;
    MovieProgramme programme_;
    MovieClock::time_point lastFrame_{};
    std::optional<MovieClock::time_point> pauseEnd_;
};
