// Saver mode in-process: the saver's options, the saver's screen on a host window that keeps what is put on it in
// pixels of its own, and the program playing the movie there on the test's own timers.
#include "Contrast.h"
#include "FakeTime.h"
#include "FakeHostWindow.h"
#include "program/FrameRate.h"
#include "program/HostWindow.h"
#include "program/MovieObserver.h"
#include "program/SaverScreen.h"
#include "program/SaverSession.h"
#include "render/AreaLook.h"
#include "render/RecolouringSurface.h"
#include "render/StrokeText.h"
#include "scene/SceneState.h"
#include "startup/Main.h"
#include "startup/SaverStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace std::chrono_literals;
using startup::SaverOptions;
using startup::saverOptions;
using startup::SaverScheme;
using startup::unknownOptionsLine;
using scene_test::contrast;

namespace {

// --- The saver's options --------------------------------------------------

struct OptionsCase {
    const char *name;
    std::string text;
    SaverScheme scheme;
    std::vector<std::string> unknown;
    bool frameRate = false;
    std::string display = {};
};

void PrintTo(const OptionsCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaverOptionsText : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(SaverOptionsText, ReadsTheHostsCommandLine)
{
    const SaverOptions options = saverOptions(GetParam().text);
    EXPECT_EQ(options.scheme, GetParam().scheme);
    EXPECT_EQ(options.unknown, GetParam().unknown);
    EXPECT_EQ(options.showFrameRate, GetParam().frameRate);
    EXPECT_EQ(options.display, GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaverOptionsText,
    ::testing::Values(
        OptionsCase{"DarkByDefault", "", SaverScheme::Dark, {}},
        OptionsCase{"Light", "--light", SaverScheme::Light, {}},
        OptionsCase{"ClassicDashes", "-root -light -fps", SaverScheme::Light, {}, true},
        OptionsCase{"DarkStillTaken", "--dark", SaverScheme::Dark, {}},
        OptionsCase{"LastWins", "--light  --dark", SaverScheme::Dark, {}},
        OptionsCase{
            "TheHostsOwn", "-install --visual default -display :5 --window-id 42", SaverScheme::Dark, {}, false, ":5"},
        OptionsCase{"ValuesAreNotOptions", "--visual -light --display --fps", SaverScheme::Dark, {}, false, "--fps"},
        OptionsCase{"ValueMissingAtTheEnd", "-fps --display", SaverScheme::Dark, {"--display"}, true},
        OptionsCase{"ThreeDashesOrNone", "---dark fps", SaverScheme::Dark, {"---dark", "fps"}},
        OptionsCase{"ATypo", "--lihgt", SaverScheme::Dark, {"--lihgt"}},
        OptionsCase{"KnownAndUnknown", "--light -x /s", SaverScheme::Light, {"-x", "/s"}}),
    [](const ::testing::TestParamInfo<OptionsCase> &param) { return std::string(param.param.name); });

TEST(SaverOptionsText, UnknownOnesAreNamedInOneLine)
{
    const std::string known =
        " ignored (known: --dark, --light, --fps, --root, --window, --window-id ID, --display NAME)";
    EXPECT_EQ(unknownOptionsLine({"--drak"}), "tirel: unknown option \"--drak\"" + known);
    EXPECT_EQ(unknownOptionsLine({"-x", "a\nb"}), "tirel: unknown options \"-x\", \"a\\x0Ab\"" + known);
    // Each unknown word once, in the order given.
    EXPECT_EQ(saverOptions("-x --window-id 5 -y -x").unknown, (std::vector<std::string>{"-x", "-y", "-x"}));
}

// --- The saver's screen -----------------------------------------------------

using program::PixelRect;
using program::PixelSize;

constexpr Colour kForeground = kAreaForeground;
constexpr Colour kBackground = kToolkitMenuColour;

using fake::RecordingHostWindow;

// What the host's window shows of the area is the finished frame.
void expectTheFrameOnTheWindow(const RecordingHostWindow &window, const program::SaverScreen &screen)
{
    const PixelRect a = screen.areaRect();
    const raster::Target &frame = screen.picture().pixels();
    ASSERT_EQ(frame.width, a.width);
    ASSERT_EQ(frame.height, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            ASSERT_EQ(window.pixel(a.x + x, a.y + y), frame.row(y)[x] & 0xFFFFFF) << x << ", " << y;
}

struct Layout {
    const char *name;
    PixelSize window;
    PixelRect area;
};

void PrintTo(const Layout &l, std::ostream *os)
{
    *os << l.name;
}

TEST(SaverArea, IsTheLargestCentredSquare)
{
    EXPECT_EQ(program::saverArea(PixelSize{1024, 768}), (PixelRect{128, 0, 768, 768}));
    EXPECT_EQ(program::saverArea(PixelSize{0, 0}), (PixelRect{0, 0, 0, 0}));
}

class SaverScreenLayout : public ::testing::TestWithParam<Layout> {};

// The square as large as the smaller side, centred; the rest in the area's
// background colour; nothing left unpainted.
TEST_P(SaverScreenLayout, CentresTheSquareAndFillsTheRest)
{
    RecordingHostWindow window(GetParam().window);
    SceneState s;
    ASSERT_TRUE(startup::Main(s, ""));
    s.flgCurve = 1;
    FakeTime time;
    program::MovieParts parts;
    parts.timers = &time;
    parts.clock = &time;
    program::SaverSession session(s, window, SaverScheme::Light, kForeground, kBackground, std::move(parts));
    session.start();
    const program::SaverScreen &screen = session.screen();

    EXPECT_EQ(screen.areaRect(), GetParam().area);
    EXPECT_EQ(screen.picture().width(), GetParam().area.width);
    EXPECT_EQ(screen.picture().height(), GetParam().area.height);
    const PixelRect &a = GetParam().area;
    for (int y = 0; y < GetParam().window.height; ++y)
        for (int x = 0; x < GetParam().window.width; ++x) {
            const std::uint32_t p = window.pixel(x, y);
            ASSERT_NE(p, RecordingHostWindow::kUnpainted) << x << ", " << y;
            if (x < a.x || y < a.y || x >= a.x + a.width || y >= a.y + a.height) {
                ASSERT_EQ(p, kBackground) << x << ", " << y;
            }
        }
    expectTheFrameOnTheWindow(window, screen);
}

INSTANTIATE_TEST_SUITE_P(Windows, SaverScreenLayout,
                         ::testing::Values(Layout{"FullScreen", {1024, 768}, {128, 0, 768, 768}},
                                           Layout{"Portrait", {200, 300}, {0, 50, 200, 200}},
                                           Layout{"Square", {250, 250}, {0, 0, 250, 250}},
                                           Layout{"OddMargins", {101, 50}, {25, 0, 50, 50}},
                                           Layout{"OnePixelHigh", {80, 1}, {39, 0, 1, 1}}),
                         [](const ::testing::TestParamInfo<Layout> &param) { return std::string(param.param.name); });

// A host window exposed before any frame: the whole window in the
// background colour.
TEST(SaverScreenBeforeAFrame, PutsTheBackgroundEverywhere)
{
    RecordingHostWindow window(PixelSize{30, 20});
    program::SaverScreen screen(window, kForeground, kBackground);
    screen.putAll();
    for (std::uint32_t p : window.pixels)
        ASSERT_EQ(p, kBackground);
}

// The saver's session on a recording host window, with the test's timers
// and clock: no window, panel or beep of its own (it has no toolkit to make
// them with).
class SaverMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startup::Main(s, ""));
        program::MovieParts parts;
        parts.clock = &time;
        parts.timers = &time;
        parts.quit = [this] { ++quits; };
        parts.observer = &observer;
        session = std::make_unique<program::SaverSession>(s, window, SaverScheme::Light, kForeground, kBackground,
                                                          std::move(parts));
    }

    const program::SaverScreen &screen() const { return session->screen(); }
    int paints() const { return observer.paints; }

    // Counts the paints the screen reports.
    class PaintCount : public program::MovieObserver {
    public:
        void frameDrawn() override {}
        void waitScheduled(std::chrono::milliseconds wait) override { lastWait = wait; }
        void areaPainted() override { ++paints; }
        int paints = 0;
        std::chrono::milliseconds lastWait{};
    };

    SceneState s;
    FakeTime time;
    PaintCount observer;
    RecordingHostWindow window{PixelSize{400, 300}};
    std::unique_ptr<program::SaverSession> session;
    int quits = 0;
};

TEST_F(SaverMode, PlaysAutomaticModeWithoutAWindowAPanelOrABeep)
{
    session->start();
    EXPECT_EQ(s.ControlMode, kModeAutomatic);
    EXPECT_EQ(paints(), 1) << "the first, empty redraw";
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1 && paints() > 40; }));
    EXPECT_TRUE(session->movie().running());
    expectTheFrameOnTheWindow(window, screen());
}

// Each frame puts on the window only what it changed, and the window shows
// every finished frame exactly.
TEST_F(SaverMode, PutsOnlyWhatEachFrameChanged)
{
    session->start();
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    const std::int64_t area = std::int64_t(screen().areaRect().width) * screen().areaRect().height;
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        const int before = paints();
        window.putPixels = 0;
        ASSERT_TRUE(time.runUntil([&] { return paints() > before; }));
        expectTheFrameOnTheWindow(window, screen());
        EXPECT_LT(window.putPixels, area / 2);
    }
}

// The host resized its window: the session redraws at once, laid out for
// the new size.
TEST_F(SaverMode, FollowsANewWindowSize)
{
    session->start();
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    for (const PixelSize size : {PixelSize{300, 500}, PixelSize{640, 200}, PixelSize{120, 120}}) {
        SCOPED_TRACE(size.width);
        window.resize(size); // reported as the platform's file reports it
        const int side = std::min(size.width, size.height);
        EXPECT_EQ(screen().areaRect(), (PixelRect{(size.width - side) / 2, (size.height - side) / 2, side, side}));
        if (size.width != size.height) {
            const int x = size.width > side ? 0 : size.width / 2;
            const int y = size.width > side ? size.height / 2 : 0;
            EXPECT_EQ(window.pixel(x, y), kBackground);
        }
        for (std::uint32_t p : window.pixels)
            ASSERT_NE(p, RecordingHostWindow::kUnpainted);
        expectTheFrameOnTheWindow(window, screen());
    }
}

// The host covered and uncovered its window: the whole picture goes again.
TEST_F(SaverMode, PutsEverythingAgainWhenExposed)
{
    session->start();
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    window.lose(); // reported as an exposure
    expectTheFrameOnTheWindow(window, screen());
    EXPECT_EQ(window.pixel(0, 0), kBackground);
}

// The host destroyed its window between two frames, in a pause, or while
// a frame was put on it: the movie ends at its next step, or at once after
// that frame, draws nothing more, and no timer is left.
enum class GoneWhen { BetweenFrames, InAPause, WhileAFrameIsPut };

class SaverWindowGone : public SaverMode, public ::testing::WithParamInterface<GoneWhen> {};

TEST_P(SaverWindowGone, EndsTheMovie)
{
    session->start();
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    switch (GetParam()) {
    case GoneWhen::BetweenFrames:
        window.isGone = true;
        break;
    case GoneWhen::InAPause:
        ASSERT_TRUE(time.runUntil([&] { return observer.lastWait == 3000ms; }));
        window.isGone = true;
        break;
    case GoneWhen::WhileAFrameIsPut: {
        window.goneAtPut = window.puts + 1;
        const int before = paints();
        ASSERT_TRUE(time.runNext());
        ASSERT_TRUE(window.isGone);
        EXPECT_GT(paints(), before);
        EXPECT_FALSE(session->movie().running());
        break;
    }
    }
    const int puts = window.puts;
    EXPECT_TRUE(time.runUntil([&] { return !session->movie().running(); }));
    session->redraw();
    time.advance(5s);
    EXPECT_EQ(window.puts, puts);
    EXPECT_EQ(time.activeTimers(), 0);
    EXPECT_FALSE(session->movie().running());

    window.end(); // as the platform's file reports the window's end
    EXPECT_TRUE(session->closed());
    EXPECT_EQ(quits, 1);
}

INSTANTIATE_TEST_SUITE_P(SaverMode, SaverWindowGone,
                         ::testing::Values(GoneWhen::BetweenFrames, GoneWhen::InAPause, GoneWhen::WhileAFrameIsPut),
                         [](const ::testing::TestParamInfo<GoneWhen> &param) {
                             switch (param.param) {
                             case GoneWhen::BetweenFrames:
                                 return "BetweenFrames";
                             case GoneWhen::InAPause:
                                 return "InAPause";
                             case GoneWhen::WhileAFrameIsPut:
                                 break;
                             }
                             return "WhileAFrameIsPut";
                         });

// A session that no longer listens: the window's later reports reach
// nothing.
TEST_F(SaverMode, TheWindowReportsToNoOneOnceTheSessionHasGone)
{
    session->start();
    session.reset();
    window.resize(PixelSize{200, 200});
    window.lose();
    window.end();
    EXPECT_EQ(quits, 0);
}

// The dark scheme: the background black, the model's black lines and
// outlines light, its light blue lighter, its other colours kept; the light
// scheme draws the same lines black on light grey.
TEST(SaverScheme, DarkDrawsTheBlackLinesLightOnBlack)
{
    // The area's pixels of one frame with four layers on, and the margin's
    // colour.
    const auto frame = [](SaverScheme scheme, std::uint32_t &margin) {
        RecordingHostWindow window(PixelSize{300, 200});
        SceneState s;
        EXPECT_TRUE(startup::Main(s, ""));
        FakeTime time;
        program::MovieParts parts;
        parts.timers = &time;
        parts.clock = &time;
        program::SaverSession session(s, window, scheme, kForeground, kBackground, std::move(parts));
        session.start();
        s.flgCurve = s.flgTetrah = s.flgAssen = s.flgOrbitals = 1;
        session.redraw();
        const program::SaverScreen &screen = session.screen();
        margin = window.pixel(0, 100);
        std::vector<std::uint32_t> area;
        const PixelRect a = screen.areaRect();
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                area.push_back(window.pixel(x, y));
        return area;
    };
    std::uint32_t lightMargin = 0, darkMargin = 0;
    const std::vector<std::uint32_t> light = frame(SaverScheme::Light, lightMargin);
    const std::vector<std::uint32_t> dark = frame(SaverScheme::Dark, darkMargin);
    EXPECT_EQ(lightMargin, kBackground);
    EXPECT_EQ(darkMargin, kDarkBackground);
    ASSERT_EQ(light.size(), dark.size());
    int black = 0, blue = 0, drawn = 0, faintest = 0;
    for (std::size_t i = 0; i < light.size(); ++i) {
        // What the dark frame draws, the light one draws too; the light one
        // may change a pixel by a faint edge that rounds to nothing on black.
        if (dark[i] != kDarkBackground) {
            ASSERT_NE(light[i], kBackground) << i;
        }
        drawn += light[i] != kBackground;
        faintest += light[i] != kBackground && dark[i] == kDarkBackground;
        if (light[i] == 0x000000) { // a black line's whole pixel, to the rounding of its edge
            ++black;
            for (int shift : {0, 8, 16})
                ASSERT_NEAR(int((dark[i] >> shift) & 0xFF), int((kDarkInk >> shift) & 0xFF), 2) << i;
        }
        if (light[i] == Palette::kLightBlue) {
            ++blue;
            ASSERT_EQ(dark[i], kDarkBlue) << i;
        }
        if (light[i] == Palette::kYellow) { // the model's other colours kept
            ASSERT_EQ(dark[i], Palette::kYellow) << i;
        }
    }
    EXPECT_LT(faintest, drawn / 50);
    EXPECT_GT(black, 100) << "the tetrahedron, the axes' letters, the outlines";
    EXPECT_GT(blue, 100) << "the curve's blue arms";
}

TEST(SaverScheme, ContrastFiguresAreWcags)
{
    EXPECT_NEAR(contrast(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(contrast(0x0000FF, 0x000000), 2.444, 1e-3); // the palette's light blue on black: too faint
}

// Every ink of the dark scheme, for each colour the drawers use and for the
// outlines' foreground, stands out from the black background by at least
// 3:1, the dotted and dashed lines as well as the solid ones.
TEST(SaverScheme, EveryDarkInkKeepsThreeToOneOnBlack)
{
    program::SaverLook look(SaverScheme::Dark, kForeground, kBackground);
    EXPECT_EQ(look.background(), 0x000000u);
    EXPECT_GE(contrast(look.foreground(), look.background()), 3.0) << std::hex << look.foreground();
    const RecolouringSurface inks;
    for (Colour c : Palette::kModelColours)
        EXPECT_GE(contrast(inks.ink(c), look.background()), 3.0) << std::hex << c << " drawn as " << inks.ink(c);
}

// The light scheme is the windowed program's look: the drawers' own colours
// on the window's grey, no call passed through anything.
TEST(SaverScheme, LightIsTheWindowsLook)
{
    program::SaverLook look(SaverScheme::Light, kForeground, kBackground);
    EXPECT_EQ(look.foreground(), kForeground);
    EXPECT_EQ(look.background(), kBackground);
    EXPECT_FALSE(look.drawThrough());
}

// The scheme, the colours and the frame rate, for every platform by one
// rule: the options where the hosts pass them, the output window's look
// (light, the platform's colours, no frame rate) where they pass none.
TEST(SaverScheme, IsDecidedFromTheOptionsAndThePlatform)
{
    constexpr program::AreaColours kSystem{0x102030, 0xE0D0C0};
    struct Case {
        const char *name;
        const char *options;
        bool takesOptions;
        SaverScheme scheme;
        Colour foreground;
        Colour background;
        bool frameRate;
    };
    const Case cases[] = {
        {"no options: dark", "", true, SaverScheme::Dark, kDarkInk, kDarkBackground, false},
        {"light", "-light", true, SaverScheme::Light, kSystem.foreground, kSystem.background, false},
        {"dark, frame rate", "-dark -fps", true, SaverScheme::Dark, kDarkInk, kDarkBackground, true},
        {"hosts without options", "", false, SaverScheme::Light, kSystem.foreground, kSystem.background, false},
        {"options not taken", "-dark -fps", false, SaverScheme::Light, kSystem.foreground, kSystem.background,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const program::SaverColours colours =
            program::saverColours(saverOptions(c.options), program::SaverPlatform{kSystem, c.takesOptions});
        EXPECT_EQ(colours.scheme, c.scheme);
        EXPECT_EQ(colours.foreground, c.foreground);
        EXPECT_EQ(colours.background, c.background);
        EXPECT_EQ(colours.showFrameRate, c.frameRate);
        program::SaverLook look(colours);
        EXPECT_EQ(look.foreground(), c.foreground);
        EXPECT_EQ(look.background(), c.background);
        EXPECT_EQ(static_cast<bool>(look.drawThrough()), c.scheme == SaverScheme::Dark);
    }
}

// --- The frame-rate corner -------------------------------------------------

TEST(FrameRate, MeasuresOnceASecond)
{
    FakeTime time;
    long long cpu = 0;
    program::FrameRateMeter meter(time, [&cpu] { return cpu; });
    EXPECT_EQ(meter.text(), "FPS: -\nCPU: - ms");
    meter.frameDone(); // opens the first second
    for (int frame = 1; frame <= 25; ++frame) {
        time.advance(40ms);
        cpu += 2500;
        meter.frameDone();
        if (frame < 25) {
            ASSERT_EQ(meter.text(), "FPS: -\nCPU: - ms") << frame;
        }
    }
    EXPECT_EQ(meter.text(), "FPS: 25.0\nCPU: 2.5 ms");
    // A pause of three seconds and one frame: the next measure says so.
    time.advance(3s);
    cpu += 1000;
    meter.frameDone();
    EXPECT_EQ(meter.text(), "FPS: 0.3\nCPU: 1.0 ms");
    EXPECT_TRUE(strokeTextCovers(meter.text()));
    EXPECT_TRUE(strokeTextCovers(program::frameRateText(1234.56, 0.01)));
}

// With the frame rate on, each frame is the same as without it but for the
// text in the area's bottom-left corner, in the scheme's foreground
// colour; without it the frames are the plain ones.
TEST(FrameRate, DrawsInTheBottomLeftCornerOnly)
{
    const auto frame = [](bool frameRate) {
        RecordingHostWindow window(PixelSize{700, 640});
        SceneState s;
        EXPECT_TRUE(startup::Main(s, ""));
        FakeTime time;
        program::MovieParts parts;
        parts.timers = &time;
        parts.clock = &time;
        startup::SaverOptions options;
        options.showFrameRate = frameRate;
        program::SaverSession session(s, window, options, kForeground, kBackground, std::move(parts));
        session.start();
        s.flgCurve = s.flgTetrah = s.flgAssen = s.flgOrbitals = 1;
        session.redraw();
        time.advance(1s);
        session.redraw();
        EXPECT_EQ(session.screen().areaRect(), (PixelRect{30, 0, 640, 640}));
        return window;
    };
    const RecordingHostWindow plain = frame(false);
    const RecordingHostWindow shown = frame(true);
    // The corner: two cells of margin, two lines of text at two pixels to
    // the cell, and the lines' soft edges.
    const PixelRect corner{30, 640 - 4 - 30 - 1, 4 + 11 * 12 + 1, 4 + 30 + 1};
    int ink = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 700; ++x) {
            const bool inCorner =
                x >= corner.x && x < corner.x + corner.width && y >= corner.y && y < corner.y + corner.height;
            if (!inCorner) {
                ASSERT_EQ(shown.pixel(x, y), plain.pixel(x, y)) << x << ", " << y;
            } else if (shown.pixel(x, y) != plain.pixel(x, y)) {
                ink += shown.pixel(x, y) == kDarkInk;
            }
        }
    EXPECT_GT(ink, 150) << "the two lines of text";
}

// The corner's surface is made with the surface a frame goes to: there is
// no surface that draws before it has one to draw into.
TEST(FrameRate, HasNoSurfaceWithoutATarget)
{
    EXPECT_FALSE((std::is_constructible_v<program::FrameRateSurface, const program::MovieClock &,
                                          std::function<long long()>, Colour, std::function<int()>, float>));
    EXPECT_FALSE((std::is_constructible_v<program::FrameRateSurface, program::FrameRateCorner &>));
    EXPECT_FALSE(std::is_default_constructible_v<program::FrameRateSurface>);
    EXPECT_TRUE((std::is_constructible_v<program::FrameRateSurface, program::FrameRateCorner &, DrawingSurface &>));
}

} // namespace
