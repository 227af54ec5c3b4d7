// The windowed program on fake views: start-up in automatic mode, the mode
// menu, resizes, the panel and Info window as the program makes them, the
// movie on the test's timers, and closing.
#include "FakeTime.h"
#include "FakeViews.h"
#include "startup/Main.h"
#include "program/MovieObserver.h"
#include "program/Trace.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>

using namespace std::chrono_literals;
using program::PanelControl;
using program::WindowState;

namespace {

// Counts what it hears.
class CountingObserver : public program::MovieObserver {
public:
    void frameDrawn() override { ++frames; }
    void waitScheduled(std::chrono::milliseconds wait) override { waits.push_back(wait); }
    void areaPainted() override { ++paints; }

    int frames = 0;
    int paints = 0;
    std::vector<std::chrono::milliseconds> waits;
};

// The movie's timers and clock are the test's: the movie moves on only when
// the test runs its timers.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start()
    {
        ASSERT_TRUE(startup::Main(s, ""));
        program::MovieParts parts;
        parts.clock = &time;
        parts.timers = &time;
        parts.quit = [this] { ++quits; };
        parts.observer = &observer;
        program = std::make_unique<program::Program>(s, std::move(parts));
    }

    fake::OutputView &output() { return toolkit.output(); }
    program::OutputWindow &model() { return *program->output(); }
    const program::ScreenMetrics &screen() const { return toolkit.screen; }
    int areaSide() { return output().areaPlace().height; }
    // The panel as the program holds it; its window once shown.
    program::ControlsPanel &panel() { return *program->existingControls(); }
    fake::PanelView &panelView() { return *static_cast<fake::PanelView *>(panel().view()); }

    SceneState s;
    FakeTime time;
    CountingObserver observer;
    fake::Toolkit toolkit;
    std::unique_ptr<program::Program> program;
    int quits = 0;
};

TEST_F(ProgramTest, StartsInAutomaticModeFullWidthWithAnEmptyFirstFrame)
{
    program->showOutput(toolkit);
    // The window manager frames the window once it has appeared.
    output().frameBy(fake::kDecorations);
    model().moved();
    EXPECT_EQ(s.ControlMode, kModeAutomatic);
    EXPECT_TRUE(program->tmrOneEnabled());
    EXPECT_EQ(s.flgCurve, 0);
    EXPECT_TRUE(output().visible);
    const program::PixelRect frame = output().frame();
    EXPECT_EQ(frame.width, screen().area.width);
    EXPECT_EQ(frame.x, screen().area.x);
    EXPECT_EQ(frame.y, screen().area.y);
    EXPECT_NEAR(frame.height, 0.95 * screen().area.height, 1.0);
    EXPECT_NEAR(areaSide(), 0.95 * frame.height, 1.0);
    EXPECT_EQ(output().areaPlace().width, areaSide());
    EXPECT_EQ(output().areaPlace().x, 0);
    EXPECT_EQ(output().areaPlace().y, 0);
    EXPECT_EQ(model().areaScale(), 350.0f);
    EXPECT_EQ(toolkit.beeps, 0);
}

// The first redraw, when the window first appears, creates the panel with
// its value labels written, and no window for it.
TEST_F(ProgramTest, TheFirstRedrawMakesThePanelWithoutAWindow)
{
    program->showOutput(toolkit);
    output().userResize(output().client); // the window's first appearance
    ASSERT_NE(program->existingControls(), nullptr);
    EXPECT_EQ(panel().view(), nullptr);
    EXPECT_TRUE(toolkit.panels.empty());
    EXPECT_EQ(panel().text(PanelControl::lblZinclin1), " 150");
    EXPECT_EQ(panel().text(PanelControl::lblZrotat1), "-70");
    EXPECT_EQ(panel().text(PanelControl::lblTwist1), "-35");
    EXPECT_GE(output().frames, 1);

    // The first tick beeps once and starts the movie with the curve alone.
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_EQ(s.flgTetrah, -1);
    EXPECT_TRUE(program->movie().running());
}

// At 1024 x 768 and 15 twips per pixel the automatic square is about 693
// pixels; in manual mode with an inner height of 680 pixels it is 544, and
// the panel's corner lies at 1152 twips from the top and 11520 from the
// left.
TEST_F(ProgramTest, TheLayoutOfTheExampleScreen)
{
    program->showOutput(toolkit);
    EXPECT_NEAR(areaSide(), 693, 1); // 0.95 of a window 729.6 pixels high, made whole
    output().client.height = 680 + fake::kMenuHeight;
    model().mnuManual_Click();
    EXPECT_EQ(areaSide(), 544);
    EXPECT_EQ(panelView().place.x, 768);
    EXPECT_EQ(panelView().place.y, 77);                            // 76.8 pixels, made whole
    EXPECT_EQ(panelView().client, (program::PixelSize{158, 373})); // 2370 x 5595 twips
}

// On a screen of any shape the model is seen whole across: the square is
// never wider than the window's inside (on a landscape screen the height
// rule alone decides, as above); the panel opens at its place where it fits
// and is moved in just enough where it does not.
struct ScreenShape {
    const char *name;
    int width;
    int height;
};

class ScreenShapes : public ProgramTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(ScreenShapes, TheModelIsSeenWholeAcrossAndThePanelOpensOnTheScreen)
{
    const ScreenShape shape = GetParam();
    toolkit.screen.area = program::PixelRect{0, 0, shape.width, shape.height};
    program->showOutput(toolkit);
    const auto innerWidth = [&] { return static_cast<double>(output().frame().width - output().decorations().width); };
    EXPECT_EQ(output().frame().width, shape.width);
    EXPECT_NEAR(areaSide(), std::min(0.95 * output().frame().height, innerWidth()), 1.0);
    EXPECT_LE(areaSide(), innerWidth());
    if (shape.width >= shape.height) { // as on every landscape screen before
        EXPECT_NEAR(areaSide(), 0.95 * output().frame().height, 1.0);
    }

    model().mnuManual_Click();
    EXPECT_NEAR(areaSide(), std::min(0.8 * output().innerHeight(), innerWidth()), 1.0);
    EXPECT_LE(areaSide(), innerWidth());
    if (shape.width >= shape.height) {
        EXPECT_NEAR(areaSide(), 0.8 * output().innerHeight(), 1.0);
    }

    const program::PixelRect panel = panelView().frame();
    const int wanted = screen().toPixelsX(0.75 * screen().widthTwips());
    EXPECT_EQ(panel.x, std::min(wanted, shape.width - panel.width));
    EXPECT_EQ(panel.y, screen().toPixelsY(0.1 * screen().heightTwips()));
    EXPECT_GE(panel.x, 0);
    EXPECT_LE(panel.x + panel.width, shape.width);
    EXPECT_LE(panel.y + panel.height, shape.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         ::testing::Values(ScreenShape{"Desktop1024x768", 1024, 768},
                                           ScreenShape{"Desktop1280x1024", 1280, 1024},
                                           ScreenShape{"PortraitMonitor1080x1920", 1080, 1920},
                                           ScreenShape{"Phone390x844", 390, 844},
                                           ScreenShape{"Tablet768x1024", 768, 1024}),
                         [](const ::testing::TestParamInfo<ScreenShape> &shape) { return std::string(shape.param.name); });

// A panel wider or higher than the screen keeps its title bar's corner on
// it.
TEST_F(ProgramTest, APanelLargerThanTheScreenKeepsItsCornerOnIt)
{
    toolkit.screen.area = program::PixelRect{100, 50, 120, 200};
    program->showOutput(toolkit);
    model().mnuManual_Click();
    EXPECT_EQ(panelView().frame().x, 100);
    EXPECT_GE(panelView().frame().y, 50);
}

TEST_F(ProgramTest, ManualModeShrinksTheAreaTicksTheBoxesAndShowsThePanel)
{
    program->showOutput(toolkit);
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    s.flgAssen = 1; // as the third layer set would have it
    const int repaints = output().repaints;
    model().mnuManual_Click();

    EXPECT_EQ(s.ControlMode, kModeManual);
    EXPECT_FALSE(program->tmrOneEnabled());
    EXPECT_NEAR(areaSide(), 0.8 * output().innerHeight(), 1.0);
    EXPECT_EQ(model().areaScale(), 300.0f);
    EXPECT_GT(output().repaints, repaints);

    ASSERT_NE(program->existingControls(), nullptr);
    ASSERT_NE(panel().view(), nullptr);
    EXPECT_TRUE(panelView().visible);
    EXPECT_TRUE(panelView().isChecked(PanelControl::chkCurve));
    EXPECT_TRUE(panelView().isChecked(PanelControl::chkAssen));
    EXPECT_FALSE(panelView().isChecked(PanelControl::chkTetrah));
    EXPECT_EQ(s.flgTetrah, -1); // a box whose layer is off is left alone
    EXPECT_EQ(panelView().place.x, screen().toPixelsX(0.75 * screen().widthTwips()));
    EXPECT_EQ(panelView().place.y, screen().toPixelsY(0.1 * screen().heightTwips()));

    // The movie ends at its next test and draws nothing more: no timer is
    // left to run.
    ASSERT_TRUE(time.runUntil([&] { return !program->movie().running(); }));
    const float zinclin = s.Zinclin;
    time.advance(5s);
    EXPECT_EQ(s.Zinclin, zinclin);
    EXPECT_EQ(time.activeTimers(), 0);

    // A resize in manual mode gives the area the automatic layout.
    output().userResize(program::PixelSize{output().client.width - 40, output().client.height - 30});
    EXPECT_NEAR(areaSide(), 0.95 * output().frame().height, 1.0);
    EXPECT_EQ(model().areaScale(), 350.0f);
    EXPECT_EQ(s.ControlMode, kModeManual);

    // Automatic again: the movie starts afresh after one more beep; the
    // panel stays shown.
    model().mnuAutomatic_Click();
    ASSERT_TRUE(time.runUntil([&] { return toolkit.beeps == 2; }));
    EXPECT_EQ(s.flgAssen, -1);
    EXPECT_TRUE(panelView().visible);
}

// Manual mode ticks a box whose layer is on: the box runs its procedure,
// which redraws. Chosen again, nothing changes but the panel's place.
TEST_F(ProgramTest, ManualAgainTicksNothingAndPutsThePanelBack)
{
    program->showOutput(toolkit);
    s.flgCurve = 1;
    const int before = output().frames;
    model().mnuManual_Click();
    EXPECT_EQ(output().frames, before + 2) << "the manual layout's redraw and the Curve box's";
    panelView().moveTo(5, 5);
    model().mnuManual_Click();
    EXPECT_EQ(output().frames, before + 3);
    EXPECT_EQ(panelView().place.x, screen().toPixelsX(0.75 * screen().widthTwips()));
    EXPECT_EQ(toolkit.panels.size(), 1u) << "one window, shown again";
}

// A box left ticked from an earlier stay in manual mode, whose layer the
// movie switched off, stays ticked and the layer off.
TEST_F(ProgramTest, ABoxTheMovieLeftBehindKeepsItsTick)
{
    program->showOutput(toolkit);
    s.flgTetrah = 1;
    model().mnuManual_Click();
    EXPECT_TRUE(panelView().isChecked(PanelControl::chkTetrah));
    model().mnuAutomatic_Click();
    s.flgTetrah = -1;
    model().mnuManual_Click();
    EXPECT_TRUE(panelView().isChecked(PanelControl::chkTetrah));
    EXPECT_EQ(s.flgTetrah, -1);
}

TEST_F(ProgramTest, AutomaticWhileTheMovieRunsNeitherRestartsNorBeeps)
{
    program->showOutput(toolkit);
    ASSERT_TRUE(time.runUntil([&] { return observer.frames == 5; }));
    const float zinclin = s.Zinclin;
    model().mnuAutomatic_Click();
    ASSERT_TRUE(time.runUntil([&] { return observer.frames == 6; }));
    EXPECT_EQ(toolkit.beeps, 1);
    EXPECT_EQ(s.Zinclin, zinclin + s.ZinclStep);
}

TEST_F(ProgramTest, MinimisingOrMaximisingSetsTheWindowBackToNormal)
{
    program->showOutput(toolkit);
    for (WindowState state : {WindowState::Minimised, WindowState::Maximised}) {
        const int frames = output().frames;
        output().userSetState(state);
        EXPECT_EQ(output().state(), WindowState::Normal);
        EXPECT_EQ(model().areaScale(), 350.0f);
        EXPECT_EQ(output().frames, frames + 1);
    }
    // The change back to normal is no resize.
    const int frames = output().frames;
    output().userSetState(WindowState::Normal);
    EXPECT_EQ(output().frames, frames);
}

// The window's first appearance makes the first redraw, once: a resize
// reported before the window appears (a toolkit that holds resizes back
// while the window is hidden sends one as it shows it) draws nothing, and
// showing the window again draws nothing either.
TEST_F(ProgramTest, TheFirstAppearanceMakesTheFirstRedrawOnce)
{
    toolkit.holdShows = true;
    program->showOutput(toolkit);
    output().userResize(program::PixelSize{800, 600});
    EXPECT_EQ(output().frames, 0);
    model().shown();
    EXPECT_EQ(output().frames, 1);
    EXPECT_NEAR(areaSide(), 0.95 * 600, 1.0);
    model().shown();
    EXPECT_EQ(output().frames, 1);
    output().userResize(program::PixelSize{700, 500});
    EXPECT_EQ(output().frames, 2);
}

// Only the part of the area inside the window gets pixels, and no more than
// twice the screen of it however large the window is made; back within the
// screen, the picture covers the whole area again.
TEST_F(ProgramTest, TheAreasPictureStaysWithinTwiceTheScreen)
{
    program->showOutput(toolkit);
    output().userResize(program::PixelSize{30000, 30000});
    EXPECT_GT(areaSide(), 20000);
    EXPECT_EQ(output().area.width(), 2 * screen().area.width);
    EXPECT_EQ(output().area.height(), 2 * screen().area.height);
    EXPECT_EQ(output().area.areaWidth(), areaSide()) << "the user scale spans the whole area";

    output().userResize(program::PixelSize{400, 300});
    EXPECT_EQ(output().area.width(), areaSide());
    EXPECT_EQ(output().area.height(), areaSide());
    EXPECT_EQ(output().seenPart, (program::PixelSize{areaSide(), areaSide()})) << "never more than the area";
}

// A title bar without a caption shows none: where the window system would
// name an untitled window itself, it is given a blank.
TEST(TitleText, NoCaptionShowsAsNone)
{
    EXPECT_EQ(program::titleText("", false), "");
    EXPECT_EQ(program::titleText("", true), " ");
    EXPECT_EQ(program::titleText("InfoText", false), "InfoText");
    EXPECT_EQ(program::titleText("Controls", true), "Controls");
}

// The part of the area a frame draws: what lies inside the window's outer
// frame, within twice the screen, and never more than the area itself.
TEST(VisiblePart, IsBoundedByTheFrameTheScreenAndTheArea)
{
    const program::ScreenMetrics screen; // 1024 x 768
    struct Case {
        program::PixelSize area;
        program::PixelRect outer;
        program::PixelSize seen;
    };
    const Case cases[] = {
        {{285, 285}, {0, 0, 400, 300}, {285, 285}},         // the whole area inside the window
        {{200, 200}, {0, 0, 5000, 5000}, {200, 200}},       // a window larger than the area
        {{700, 700}, {0, 0, 400, 300}, {400, 300}},         // the window cuts the area off
        {{28500, 28500}, {0, 0, 30000, 30000}, {2048, 1536}}, // twice the screen at most
        {{0, 0}, {0, 0, 400, 300}, {0, 0}},
        {{300, 300}, {0, 0, -5, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width << " in " << c.outer.width << " x " << c.outer.height);
        EXPECT_EQ(program::visiblePart(c.area, c.outer, screen), c.seen);
    }
}

// However small the screen, the output window asks for no less than its
// decorations and one pixel of client area each way.
TEST_F(ProgramTest, AsksForAFrameOfAtLeastOnePixelInsideTheDecorations)
{
    toolkit.screen.area = program::PixelRect{0, 0, 0, 0};
    program->showOutput(toolkit);
    EXPECT_GE(output().askedFrame.width, 1);
    EXPECT_GE(output().askedFrame.height, 1);
    output().frameBy(fake::kDecorations);
    model().moved();
    EXPECT_EQ(output().askedFrame.width, fake::kDecorations.width + 1);
    EXPECT_EQ(output().askedFrame.height, fake::kDecorations.height + 1);
    EXPECT_EQ(output().client, (program::PixelSize{1, 1}));

    EXPECT_EQ(program::windowFrame(program::PixelRect{5, 6, 800, 600}, fake::kDecorations),
              (program::PixelRect{5, 6, 800, 600}));
}

// A window system that cannot make the output window: the program ends at
// once, as if the window had been closed, and tells its caller; nothing
// later reaches for the window.
TEST_F(ProgramTest, EndsWhenTheToolkitCannotMakeTheOutputWindow)
{
    toolkit.failOutput = true;
    EXPECT_FALSE(program->showOutput(toolkit));
    EXPECT_TRUE(program->closed());
    EXPECT_EQ(quits, 1);
    program->redraw();
    EXPECT_EQ(program->controls(), nullptr);
    EXPECT_EQ(observer.frames, 0);
    EXPECT_TRUE(toolkit.outputs.empty());
}

// The area's colours are the system's as they are at each frame: colours
// the user changes while the program runs are drawn with from the next
// frame on, over the whole area.
TEST_F(ProgramTest, EachFrameTakesTheSystemsColoursAsTheyAreThen)
{
    program->showOutput(toolkit);
    s.flgAssen = 1;
    program->redraw();
    constexpr Colour kText = 0x112233;
    constexpr Colour kMenu = 0x445566;
    output().colours = program::AreaColours{kText, kMenu};
    program->redraw();
    const raster::Target &pixels = output().area.pixels();
    int text = 0;
    int menu = 0;
    int before = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const raster::Pixel p = pixels.row(y)[x];
            text += p == raster::opaque(kText);
            menu += p == raster::opaque(kMenu);
            before += p == raster::opaque(kAreaBackground) || p == raster::opaque(kAreaForeground);
        }
    }
    EXPECT_GT(text, 0) << "the axes' rings, in the window-text colour";
    EXPECT_GT(menu, pixels.width * pixels.height / 2);
    EXPECT_EQ(before, 0) << "pixels left in the colours of before";
}

// Each window gets its title bar before it is first shown: the output
// window no title and a minimise box, the panel "Controls" with one (an
// ordinary top-level window), the Info window "InfoText" without.
TEST_F(ProgramTest, EachWindowGetsItsTitleBarBeforeItIsShown)
{
    program->showOutput(toolkit);
    model().mnuManual_Click();
    panelView().click(PanelControl::cmdInfo);
    ASSERT_NE(toolkit.info(), nullptr);
    const auto check = [](const auto &view, const std::string &caption, bool minimiseBox) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(view.titleBars, 1);
        EXPECT_FALSE(view.titledWhileVisible);
        EXPECT_EQ(view.caption, caption);
        EXPECT_EQ(view.minimiseBox, minimiseBox);
    };
    check(output(), "", true);
    check(panelView(), "Controls", true);
    check(*toolkit.info(), "InfoText", false);
}

// A window manager frames the window after it has appeared: in automatic
// mode the outer frame is laid out again to span the screen; a move by the
// user changes nothing, nor does a new frame in manual mode.
TEST_F(ProgramTest, ANewFrameIsLaidOutAgainInAutomaticModeOnly)
{
    program->showOutput(toolkit);
    output().frameBy(fake::kDecorations);
    model().moved();
    EXPECT_EQ(output().frame().width, screen().area.width);
    EXPECT_EQ(output().frame().height, 730);
    output().moveTo(40, 40);
    model().moved();
    EXPECT_EQ(output().place.x, 40);
    model().mnuManual_Click();
    output().frameBy(program::PixelSize{2, 2});
    model().moved();
    EXPECT_EQ(output().frame().height, 730 - 28);
}

TEST_F(ProgramTest, ClosingThePanelRecreatesItWithoutAWindowInItsStoredState)
{
    program->showOutput(toolkit);
    model().mnuManual_Click();
    panelView().click(PanelControl::optPresets0);
    EXPECT_EQ(s.Zinclin, 180.0f);
    fake::PanelView &closed = panelView();
    closed.userClose();
    EXPECT_TRUE(closed.disposed);

    program->redraw();
    program::ControlsPanel &fresh = panel();
    EXPECT_EQ(fresh.view(), nullptr);
    EXPECT_FALSE(fresh.isChecked(PanelControl::optPresets0));
    EXPECT_FALSE(fresh.isChecked(PanelControl::chkCurve));
    EXPECT_EQ(fresh.text(PanelControl::txtTorsie), "Text1");
    EXPECT_EQ(fresh.text(PanelControl::lblZinclin1), " 180"); // the scene state is kept

    // Manual mode shows it again: a new window in the stored state.
    model().mnuManual_Click();
    EXPECT_EQ(toolkit.panels.size(), 2u);
    EXPECT_TRUE(panelView().visible);
    EXPECT_FALSE(panelView().isChecked(PanelControl::optPresets0));
    EXPECT_EQ(panelView().text(PanelControl::lblZinclin1), " 180");
}

TEST_F(ProgramTest, ClosingTheOutputWindowEndsEverythingDuringARunOrAPause)
{
    for (bool duringPause : {false, true}) {
        SCOPED_TRACE(duringPause);
        program.reset();
        s = SceneState{};
        toolkit = fake::Toolkit{};
        observer = CountingObserver{};
        quits = 0;
        start();
        s.ZinclStep = 100; // short coarse runs: the first pause comes soon
        s.ZrotatStep = 100;
        program->showOutput(toolkit);
        model().mnuManual_Click();
        model().mnuAutomatic_Click();
        panelView().click(PanelControl::cmdInfo);
        ASSERT_NE(toolkit.info(), nullptr);
        fake::PanelView &panelWindow = panelView();
        fake::InfoView &infoWindow = *toolkit.info();

        ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1 && s.Zinclin >= 120.0f; }));
        if (duringPause) { // the first pause, after segment 1
            ASSERT_TRUE(time.runUntil([&] { return observer.waits.back() == 3000ms; }));
            EXPECT_EQ(s.Zrotat, -15.0f);
        }
        model().closing();
        EXPECT_TRUE(program->closed());
        EXPECT_FALSE(program->movie().running());
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(panelWindow.closed && panelWindow.disposed);
        EXPECT_TRUE(infoWindow.closed && infoWindow.disposed);

        // Nothing brings a window back: no redraw, no timer, no panel.
        const SceneState before = s;
        const int frames = output().frames;
        program->redraw();
        EXPECT_EQ(program->controls(), nullptr);
        program->subShowInfo();
        model().mnuManual_Click();
        model().mnuAutomatic_Click();
        EXPECT_EQ(time.activeTimers(), 0);
        time.advance(3200ms);
        EXPECT_EQ(output().frames, frames);
        EXPECT_EQ(s.Zinclin, before.Zinclin);
        EXPECT_EQ(s.Zrotat, before.Zrotat);
        EXPECT_EQ(toolkit.beeps, 1);
        EXPECT_EQ(toolkit.panels.size(), 1u);
        EXPECT_EQ(toolkit.infos.size(), 1u);
        EXPECT_FALSE(infoWindow.visible);
    }
}

// A panel click inside a pause, and a frame drawn while the panel is open:
// the panel's values are those of the frame.
TEST_F(ProgramTest, EveryFrameWritesThePanelsValueLabels)
{
    program->showOutput(toolkit);
    model().mnuManual_Click();
    model().mnuAutomatic_Click();
    ASSERT_TRUE(time.runUntil([&] { return observer.frames == 3; }));
    EXPECT_EQ(panelView().text(PanelControl::lblZinclin1), " 100");
    EXPECT_EQ(panelView().text(PanelControl::lblZrotat1), " 40");
    EXPECT_EQ(panelView().text(PanelControl::lblTwist1), "-15");
}

// An event loop with no timer left to give: the program says it cannot
// run instead of using a timer it does not have, and what it does before
// its start gives up touches none.
TEST(ProgramWithoutTimers, SaysSoAndUsesNone)
{
    class NoTimers : public program::MovieTimers {
    public:
        std::unique_ptr<program::MovieTimer> create(std::function<void()>) override { return nullptr; }
    };
    NoTimers timers;
    fake::Toolkit toolkit;
    SceneState s;
    ASSERT_TRUE(startup::Main(s, ""));
    program::MovieParts parts;
    parts.timers = &timers;
    program::Program running(s, std::move(parts));
    EXPECT_FALSE(running.hasTimers());
    running.showOutput(toolkit); // automatic mode enables tmrOne
    running.setTmrOneEnabled(false);
    running.outputClosing();
    EXPECT_TRUE(running.closed());
}

// The redraw writes the value labels first, with the values as they were
// before the drawing reduces them, then draws: the panel's labels are set
// by the time the first drawing call reaches the area.
TEST_F(ProgramTest, TheRedrawWritesTheLabelsThenDraws)
{
    std::vector<std::string> atFirstDrawing;
    program::MovieParts parts;
    parts.clock = &time;
    parts.timers = &time;
    parts.drawThrough = [&](DrawingSurface &area) -> DrawingSurface & {
        if (program::ControlsPanel *panel = program->existingControls())
            atFirstDrawing = {panel->text(PanelControl::lblTwist1), panel->text(PanelControl::lblZinclin1),
                              panel->text(PanelControl::lblZrotat1)};
        return area;
    };
    program = std::make_unique<program::Program>(s, std::move(parts));
    program->showOutput(toolkit);
    s.Twist = 360.0f;
    s.Zinclin = 365.0f;
    s.Zrotat = -360.0f;
    program->redraw();
    EXPECT_EQ(atFirstDrawing, (std::vector<std::string>{" 360", " 365", "-360"}));
    EXPECT_EQ(s.Twist, 0.0f);
    EXPECT_EQ(s.Zinclin, 5.0f);
    EXPECT_EQ(s.Zrotat, 0.0f);
    program->redraw();
    EXPECT_EQ(atFirstDrawing, (std::vector<std::string>{" 0", " 5", " 0"}));
}

// The observer hears of every movie frame and every wait the movie
// schedules: what the running program's measurements are made of.
TEST_F(ProgramTest, TheObserverHearsFramesAndWaits)
{
    program->showOutput(toolkit);
    ASSERT_TRUE(time.runUntil([&] { return observer.frames == 30; }));
    // Each frame is followed by a wait of the frame interval (the clock
    // stands still while a frame is drawn) and the first pause follows the
    // 26th frame.
    ASSERT_GE(observer.waits.size(), 30u);
    EXPECT_EQ(observer.waits[0], 40ms);
    EXPECT_EQ(observer.waits[25], 40ms);
    EXPECT_EQ(observer.waits[26], 3000ms);
}

// Each redraw draws one whole frame into the area and hands it on once.
TEST_F(ProgramTest, ARedrawDrawsTheSceneIntoTheAreaAndFinishesOnce)
{
    program->showOutput(toolkit);
    s.flgCurve = 1;
    const int frames = output().frames;
    program->redraw();
    EXPECT_EQ(output().frames, frames + 1);
    const raster::Target &pixels = output().area.pixels();
    ASSERT_EQ(pixels.width, areaSide());
    int ink = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            ink += pixels.row(y)[x] != raster::opaque(kAreaBackground);
    EXPECT_GT(ink, 500) << "the curve";
}

// Sets or clears an environment variable of the process.
void setVariable(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

// The trace the measuring scripts read: one line per event, "tirel-trace
// <wall us> <cpu us> <event> [value]", through the platform's output.
TEST(Trace, WritesOneLinePerEventOnlyWhenAskedFor)
{
    std::vector<std::string> lines;
    const auto capture = [&] {
        return program::TraceOutput{[] { return 1234LL; }, [&](std::string_view line) { lines.emplace_back(line); }};
    };
    setVariable("TIREL_TRACE", nullptr);
    EXPECT_EQ(program::traceFromEnvironment(capture()), nullptr);
    setVariable("TIREL_TRACE", "1");
    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment(capture());
    setVariable("TIREL_TRACE", nullptr);
    ASSERT_NE(trace, nullptr);

    trace->frameDrawn();
    trace->waitScheduled(3000ms);
    trace->areaPainted();
    ASSERT_EQ(lines.size(), 3u);
    const char *const events[] = {"frame", "wait", "paint"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i]);
        long long wall = 0, cpu = 0;
        char event[16] = {};
        long long value = -1;
        const int fields = std::sscanf(lines[i].c_str(), "tirel-trace %lld %lld %15s %lld", &wall, &cpu, event, &value);
        EXPECT_EQ(fields, i == 1 ? 4 : 3);
        EXPECT_STREQ(event, events[i]);
        EXPECT_GT(wall, 1600000000LL * 1000000) << "wall-clock microseconds";
        EXPECT_EQ(cpu, 1234) << "the platform's CPU time";
        EXPECT_EQ(lines[i].find('\n'), std::string::npos) << "the output adds the line end";
        if (i == 1) {
            EXPECT_EQ(value, 3000);
        }
    }
    // The standard output's CPU time is the process's, never negative.
    EXPECT_GE(program::standardTraceOutput().cpuMicroseconds(), 0);
}

} // namespace

// The menu by keyboard, for a view that draws the menu itself: Alt+C opens
// it wherever the focus is; while it is open M or A (Alt held or not)
// chooses and Escape closes; any other key, or these with the menu shut, is
// not the menu's.
TEST(MenuKeys, AltAndTheMenusKeyOpenItsItemsKeysChooseEscapeCloses)
{
    using program::Key;
    using program::KeyPress;
    using program::MenuKeyAction;
    EXPECT_EQ(program::accessKey(program::kMenuControl), U'c');
    EXPECT_EQ(program::accessKey(program::kMenuManual), U'm');
    EXPECT_EQ(program::accessKey(program::kMenuAutomatic), U'a');
    EXPECT_EQ(program::accessKey("Stop"), U'\0');
    EXPECT_EQ(program::accessKey("Stop&"), U'\0');
    struct Row {
        KeyPress key;
        bool open;
        MenuKeyAction action;
    };
    const KeyPress altC{Key::Character, U'c', true};
    for (const Row &row : {
             Row{altC, false, MenuKeyAction::Open},
             Row{altC, true, MenuKeyAction::Open},
             Row{KeyPress{Key::Character, U'c'}, false, MenuKeyAction::None},
             Row{KeyPress{Key::Character, U'm', true}, false, MenuKeyAction::None},
             Row{KeyPress{Key::Character, U'm'}, false, MenuKeyAction::None},
             Row{KeyPress{Key::Escape}, false, MenuKeyAction::None},
             Row{KeyPress{Key::Character, U'm'}, true, MenuKeyAction::Manual},
             Row{KeyPress{Key::Character, U'm', true}, true, MenuKeyAction::Manual},
             Row{KeyPress{Key::Character, U'a'}, true, MenuKeyAction::Automatic},
             Row{KeyPress{Key::Escape}, true, MenuKeyAction::Close},
             Row{KeyPress{Key::Character, U'x'}, true, MenuKeyAction::None},
             Row{KeyPress{Key::Tab}, true, MenuKeyAction::None},
             Row{KeyPress{Key::Down}, true, MenuKeyAction::None},
         }) {
        EXPECT_EQ(program::menuKey(row.key, row.open), row.action)
            << static_cast<int>(row.key.key) << " '" << static_cast<char>(row.key.character) << "' alt " << row.key.alt
            << (row.open ? ", open" : ", shut");
    }
}
