#include "animation/Movie.h"
#include "startup/Main.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Frame {
    float zinclin, zrotat, twist;
    std::array<std::int16_t, 6> flags; // tetrah, curve, enhance, assen, orbitals, petals
    bool operator==(const Frame &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Frame &f)
{
    os << "(" << f.zinclin << ", " << f.zrotat << ", twist " << f.twist << ", flags";
    for (auto v : f.flags)
        os << ' ' << v;
    return os << ")";
}

Frame frameOf(const SceneState &s)
{
    return {
        s.Zinclin, s.Zrotat, s.Twist, {s.flgTetrah, s.flgCurve, s.flgEnhance, s.flgAssen, s.flgOrbitals, s.flgPetals}};
}

// The views of one sweep, written out from the programme's table: each run
// from its first value by its step while it has not passed its end.
std::vector<std::pair<float, float>> sweepViews()
{
    std::vector<std::pair<float, float>> views;
    auto incl = [&](float from, float to, float step, float rot) {
        for (float v = from; step > 0 ? v <= to : v >= to; v += step)
            views.emplace_back(v, rot);
    };
    auto rot = [&](float from, float to, float step, float inc) {
        for (float v = from; step > 0 ? v <= to : v >= to; v += step)
            views.emplace_back(inc, v);
    };
    incl(90, 115, 5, 40);
    incl(120, 124, 1, 40);
    rot(40, -5, -5, 125);
    rot(-10, -14, -1, 125);
    incl(125, 170, 5, -15);
    incl(175, 179, 1, -15);
    rot(-15, -35, -5, 180);
    rot(-40, -44, -1, 180);
    incl(180, 95, -5, -45);
    incl(95, 91, -1, -45);
    rot(-45, 5, 5, 90);
    rot(5, 9, 1, 90);
    return views;
}

constexpr std::array<std::array<std::int16_t, 6>, 3> kSets{{
    {-1, 1, -1, -1, -1, -1},
    {1, 1, -1, -1, -1, -1},
    {1, 1, -1, 1, 1, -1},
}};

class MovieProgrammeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startup::Main(s, ""));
        s.ControlMode = kModeAutomatic;
        movie.start();
    }

    SceneState s;
    MovieProgramme movie;
};

} // namespace

TEST_F(MovieProgrammeTest, OneCycleDrawsEveryViewOfTheThreeLayerSets)
{
    std::vector<Frame> frames;
    std::vector<std::size_t> pausesAfter; // frame count at each pause
    std::vector<std::size_t> cycleEnds;   // pauses that end a cycle
    while (pausesAfter.size() < 9) {
        const auto step = movie.next(s);
        ASSERT_NE(step, MovieProgramme::Step::Stop);
        if (step == MovieProgramme::Step::Frame) {
            frames.push_back(frameOf(s));
            EXPECT_FALSE(movie.endsCycle());
        } else {
            pausesAfter.push_back(frames.size());
            if (movie.endsCycle())
                cycleEnds.push_back(pausesAfter.size());
        }
    }
    // Only the ninth pause ends the cycle.
    EXPECT_EQ(cycleEnds, (std::vector<std::size_t>{9}));

    const auto views = sweepViews();
    ASSERT_EQ(views.size(), 90u);
    std::vector<Frame> expected;
    for (const auto &flags : kSets)
        for (const auto &[incl, rot] : views)
            expected.push_back({incl, rot, -15.0f, flags});
    ASSERT_EQ(frames.size(), 270u);
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], expected[i]) << "frame " << i;

    EXPECT_EQ(pausesAfter, (std::vector<std::size_t>{26, 51, 90, 116, 141, 180, 206, 231, 270}));

    // Then it starts over with the first layer set.
    ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
    EXPECT_EQ(frameOf(s), (Frame{90, 40, -15, kSets[0]}));
}

TEST_F(MovieProgrammeTest, ManualModeDuringARunEndsItWithoutAdvancing)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
    EXPECT_EQ(s.Zinclin, 100.0f);
    s.ControlMode = kModeManual;
    EXPECT_EQ(movie.next(s), MovieProgramme::Step::Stop);
    EXPECT_EQ(s.Zinclin, 100.0f);
    EXPECT_FALSE(movie.running());
    EXPECT_EQ(movie.next(s), MovieProgramme::Step::Stop);
}

TEST_F(MovieProgrammeTest, ManualModeDuringAPauseLetsOneMoreFrameBeDrawn)
{
    struct Case {
        int pause; // which pause of the cycle, 1-based
        Frame firstFrameAfter;
    };
    const Case cases[] = {
        {1, {125, -15, -15, kSets[0]}},
        {3, {90, 40, -15, kSets[1]}}, // after segment 3 the next layer set is already written
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pause);
        SetUp();
        int pauses = 0;
        while (pauses < c.pause)
            if (movie.next(s) == MovieProgramme::Step::Pause)
                ++pauses;
        s.ControlMode = kModeManual;
        ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
        EXPECT_EQ(frameOf(s), c.firstFrameAfter);
        EXPECT_EQ(movie.next(s), MovieProgramme::Step::Stop);
    }
}

TEST_F(MovieProgrammeTest, ChangesMadeBetweenFramesShiftTheRunInProgress)
{
    ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame); // Zinclin 90
    s.Zinclin = 92.0f;                                     // a press of the panel between two frames
    s.ZinclStep = 1.0f;                                    // read only when a run begins
    s.Twist = 10.0f;                                       // holds until the next segment start
    ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
    EXPECT_EQ(s.Zinclin, 97.0f);
    EXPECT_EQ(s.Twist, 10.0f);

    // The changed angle is the counter: 97, 102, ... 112, then 117 ends run a.
    int frames = 1;
    while (movie.next(s) == MovieProgramme::Step::Frame && s.Zinclin < 120.0f)
        ++frames;
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(s.Zinclin, 120.0f); // run b begins at its own start value
    // Run c takes the coarse rotation step; run a of segment 2 the new inclination step.
    while (movie.next(s) == MovieProgramme::Step::Frame) {
    }
    ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
    ASSERT_EQ(movie.next(s), MovieProgramme::Step::Frame);
    EXPECT_EQ(s.Zinclin, 126.0f);
    EXPECT_EQ(s.Twist, -15.0f); // the segment start wrote TwistStart again
}

namespace {

// Plays the player as its owner would: beeps and draws what each step asks
// (a frame costs `frameCost` of the test's clock), then waits as the event
// loop would and resumes.
class MoviePlayerTest : public ::testing::Test {
protected:
    using Action = MoviePlayer::Action;

    void SetUp() override
    {
        ASSERT_TRUE(startup::Main(s, ""));
        s.ControlMode = kModeAutomatic;
    }

    // Does the step; returns the wait it asks for.
    std::optional<MoviePlayer::Duration> play(const MoviePlayer::Step &step)
    {
        if (step.beep)
            ++beeps;
        if (step.action == Action::Frame) {
            ++frames;
            now += frameCost;
        }
        return step.waitFrom(now);
    }

    std::optional<MoviePlayer::Duration> tick()
    {
        const auto step = player.tick(now);
        return step ? play(*step) : std::nullopt;
    }

    // Waits as the event loop would and resumes; returns the next wait.
    std::optional<MoviePlayer::Duration> waitAndResume(MoviePlayer::Duration wait)
    {
        now += wait;
        return play(player.resume(now));
    }

    SceneState s;
    MoviePlayer player{s};
    MoviePlayer::time_point now{std::chrono::hours(1)};
    int beeps = 0;
    int frames = 0;
    std::chrono::nanoseconds frameCost{10ms};
};

} // namespace

TEST_F(MoviePlayerTest, FramesAreDrawnNoFasterThanTheFrameInterval)
{
    auto wait = tick();
    ASSERT_TRUE(wait);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(*wait, 30ms); // 40 ms from the frame's start, which took 10 ms

    frameCost = 55ms; // a slow frame is followed at once
    wait = waitAndResume(*wait);
    ASSERT_TRUE(wait);
    EXPECT_EQ(*wait, MoviePlayer::Duration::zero());
}

TEST_F(MoviePlayerTest, APauseLastsThreeSecondsAndNeedsNoPolling)
{
    auto wait = tick();
    int resumes = 0;
    while (frames < 26) {
        wait = waitAndResume(*wait);
        ++resumes;
    }
    ASSERT_TRUE(wait);
    wait = waitAndResume(*wait); // the test after frame 26 ends segment 1
    ASSERT_TRUE(wait);
    EXPECT_EQ(*wait, 3000ms);
    EXPECT_EQ(frames, 26);

    // A wake-up before the end only learns how long is left.
    wait = waitAndResume(1000ms);
    ASSERT_TRUE(wait);
    EXPECT_EQ(*wait, 2000ms);
    EXPECT_EQ(frames, 26);

    wait = waitAndResume(*wait);
    EXPECT_EQ(frames, 27);
    EXPECT_EQ(s.Zinclin, 125.0f);
    EXPECT_EQ(s.Zrotat, -15.0f);
    EXPECT_EQ(resumes, 25);
}

TEST_F(MoviePlayerTest, OneBeepPerMovieStartAndTicksDuringAMovieStartNothing)
{
    auto wait = tick();
    ASSERT_TRUE(wait);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(player.tick(now));
        wait = waitAndResume(*wait);
    }
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(frames, 6);

    // Manual mode: the movie ends at its next test, without another frame.
    s.ControlMode = kModeManual;
    s.Zinclin = 33.0f;
    EXPECT_FALSE(waitAndResume(*wait));
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(player.running());

    // Automatic again: one beep, and layer set 1 from the start whatever the view.
    s.ControlMode = kModeAutomatic;
    s.flgAssen = 1;
    ASSERT_TRUE(tick());
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(frameOf(s), (Frame{90, 40, -15, kSets[0]}));
}

// The place the movie is shown has gone: its owner stops the player, which
// then asks for nothing more, also when woken; only a new tick starts a
// movie again (the owner takes none once the place has gone).
TEST_F(MoviePlayerTest, StopEndsTheMovieDuringARunOrAPause)
{
    for (bool duringPause : {false, true}) {
        SCOPED_TRACE(duringPause);
        beeps = frames = 0;
        player.stop();
        auto wait = tick();
        if (duringPause) {
            while (*wait != MoviePlayer::kPauseLength)
                wait = waitAndResume(*wait);
        }
        const int drawn = frames;
        const SceneState before = s;
        player.stop();
        EXPECT_FALSE(player.running());
        EXPECT_FALSE(waitAndResume(*wait));
        EXPECT_FALSE(player.running());
        EXPECT_EQ(frames, drawn);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(s.Zinclin, before.Zinclin);
        EXPECT_EQ(s.Zrotat, before.Zrotat);
    }
}
