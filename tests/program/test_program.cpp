#include "FakeTime.h"
#include "app/Main.h"
#include "scene/SceneState.h"
#include "ui/MovieObserver.h"
#include "ui/PictureArea.h"
#include "ui/Program.h"
#include "ui/Trace.h"
#include "ui/Twips.h"
#include "ui/frmControls.h"
#include "ui/frmInfo.h"
#include "ui/frmTirelOutput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Counts what it hears, and reports each paint of the drawing area.
class CountingObserver : public MovieObserver {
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
class OutputWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Main(s, ""));
        ProgramParts parts;
        parts.clock = &time;
        parts.timers = &time;
        parts.beep = [this] { ++beeps; };
        parts.observer = &observer;
        program = std::make_unique<Program>(s, std::move(parts));
    }

    void TearDown() override
    {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmTirelOutput &output() { return *program->output(); }
    QRect screenRect() const { return QGuiApplication::primaryScreen()->geometry(); }
    int areaSide() { return output().picBeeld().height(); }

    SceneState s;
    FakeTime time;
    CountingObserver observer;
    std::unique_ptr<Program> program;
    int beeps = 0;
};

} // namespace

TEST_F(OutputWindowTest, StartsInAutomaticModeFullWidthWithAnEmptyFirstFrame)
{
    program->showOutput();
    // Before the first tick: the load procedure chose automatic mode and the
    // first resize drew an empty frame, which also created the hidden panel.
    EXPECT_EQ(s.ControlMode, kModeAutomatic);
    EXPECT_TRUE(program->tmrOneEnabled());
    EXPECT_EQ(s.flgCurve, 0);
    EXPECT_EQ(output().frameGeometry().width(), screenRect().width());
    EXPECT_EQ(output().frameGeometry().topLeft(), screenRect().topLeft());
    EXPECT_NEAR(output().frameGeometry().height(), 0.95 * screenRect().height(), 1.0);
    EXPECT_NEAR(areaSide(), 0.95 * output().frameGeometry().height(), 1.0);
    EXPECT_EQ(output().picBeeld().width(), areaSide());
    EXPECT_EQ(output().picBeeld().pos(), QPoint(0, 0));
    EXPECT_EQ(output().areaScale(), 350.0f);
    ASSERT_NE(program->existingControls(), nullptr);
    EXPECT_FALSE(program->existingControls()->isVisible());
    EXPECT_EQ(program->existingControls()->lblZinclin(1)->text(), " 150");
    EXPECT_EQ(beeps, 0);

    // The first tick beeps once and starts the movie with the curve alone.
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(s.flgTetrah, -1);
    EXPECT_TRUE(program->movie().running());
}

TEST_F(OutputWindowTest, MenuCaptions)
{
    program->showOutput();
    EXPECT_EQ(output().mnuControl()->title(), "&control");
    EXPECT_EQ(output().mnuManual()->text(), "&manual");
    EXPECT_EQ(output().mnuAutomatic()->text(), "&Automatic");
    const auto actions = output().mnuControl()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0], output().mnuManual());
}

TEST_F(OutputWindowTest, ManualModeShrinksTheAreaTicksTheBoxesAndShowsThePanel)
{
    program->showOutput();
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    s.flgAssen = 1; // as the third layer set would have it
    output().mnuManual_Click();

    EXPECT_EQ(s.ControlMode, kModeManual);
    EXPECT_FALSE(program->tmrOneEnabled());
    const int inner = output().centralWidget()->height();
    EXPECT_NEAR(areaSide(), 0.8 * inner, 1.0);
    EXPECT_EQ(output().areaScale(), 300.0f);

    frmControls *panel = program->existingControls();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->chkCurve()->isChecked());
    EXPECT_TRUE(panel->chkAssen()->isChecked());
    EXPECT_FALSE(panel->chkTetrah()->isChecked());
    EXPECT_EQ(s.flgTetrah, -1); // a box whose layer is off is left alone
    const QScreen *scr = QGuiApplication::primaryScreen();
    EXPECT_EQ(panel->pos().x(), Twips::toPixelsX(0.75 * Twips::fromPixelsX(screenRect().width(), scr), scr));
    EXPECT_EQ(panel->pos().y(), Twips::toPixelsY(0.1 * Twips::fromPixelsY(screenRect().height(), scr), scr));

    // The movie ends at its next test and draws nothing more: no timer is
    // left to run.
    ASSERT_TRUE(time.runUntil([&] { return !program->movie().running(); }));
    const float zinclin = s.Zinclin;
    time.advance(5s);
    EXPECT_EQ(s.Zinclin, zinclin);
    EXPECT_EQ(time.activeTimers(), 0);

    // A resize in manual mode gives the area the automatic layout.
    output().resize(output().width() - 40, output().height() - 30);
    EXPECT_NEAR(areaSide(), 0.95 * output().frameGeometry().height(), 1.0);
    EXPECT_EQ(output().areaScale(), 350.0f);
    EXPECT_EQ(s.ControlMode, kModeManual);

    // Automatic again: the movie starts afresh after one more beep.
    output().mnuAutomatic_Click();
    ASSERT_TRUE(time.runUntil([&] { return beeps == 2; }));
    EXPECT_EQ(s.flgAssen, -1);
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(OutputWindowTest, MinimisingOrMaximisingSetsTheWindowBackToNormal)
{
    program->showOutput();
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        output().setWindowState(state);
        EXPECT_EQ(output().windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);
        EXPECT_EQ(output().areaScale(), 350.0f);
    }
}

TEST_F(OutputWindowTest, ClosingThePanelRecreatesItHiddenInItsStoredState)
{
    program->showOutput();
    output().mnuManual_Click();
    QPointer<frmControls> panel = program->existingControls();
    ASSERT_TRUE(panel);
    panel->optPresets(0)->click();
    EXPECT_EQ(s.Zinclin, 180.0f);
    panel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel);

    program->subRefresh();
    frmControls *fresh = program->existingControls();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isVisible());
    EXPECT_FALSE(fresh->optPresets(0)->isChecked());
    EXPECT_FALSE(fresh->chkCurve()->isChecked());
    EXPECT_EQ(fresh->lblZinclin(1)->text(), " 180"); // the scene state is kept
}

TEST_F(OutputWindowTest, ClosingTheOutputWindowEndsEverythingDuringARunOrAPause)
{
    for (bool duringPause : {false, true}) {
        SCOPED_TRACE(duringPause);
        TearDown();
        s = SceneState{};
        beeps = 0;
        SetUp();
        s.ZinclStep = 100; // short coarse runs: the first pause comes soon
        s.ZrotatStep = 100;
        program->showOutput();
        output().mnuManual_Click();
        output().mnuAutomatic_Click();
        QPointer<frmControls> panel = program->existingControls();
        ASSERT_TRUE(panel);
        panel->cmdInfo()->click();
        QPointer<frmInfo> info = program->info();
        ASSERT_TRUE(info);

        QPointer<frmTirelOutput> window = program->output();
        ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1 && s.Zinclin >= 120.0f; }));
        if (duringPause) { // the first pause, after segment 1
            ASSERT_TRUE(time.runUntil([&] { return observer.waits.back() == 3000ms; }));
            EXPECT_EQ(s.Zrotat, -15.0f);
        }
        window->close();
        EXPECT_TRUE(program->closed());
        EXPECT_FALSE(program->movie().running());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(panel);
        EXPECT_FALSE(info);

        // Nothing brings a window back: no redraw, no timer, no panel.
        const SceneState before = s;
        program->subRefresh();
        EXPECT_EQ(program->controls(), nullptr);
        EXPECT_EQ(time.activeTimers(), 0);
        time.advance(3200ms);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(s.Zinclin, before.Zinclin);
        EXPECT_EQ(s.Zrotat, before.Zrotat);
        EXPECT_EQ(beeps, 1);
    }
}

TEST_F(OutputWindowTest, AHugeWindowKeepsTheRetainedImageWithinTheScreen)
{
    program->showOutput();
    output().resize(30000, 30000);
    const QSize screen = screenRect().size();
    const QImage &image = output().picBeeld().surface().image();
    EXPECT_GT(areaSide(), 20000);
    EXPECT_LE(image.width(), 2 * screen.width());
    EXPECT_LE(image.height(), 2 * screen.height());

    // The user scale still spans the whole area: the origin (150 of 350)
    // lies at 150/350 of the area's side, far outside this image.
    output().resize(400, 300);
    EXPECT_EQ(image.size(), QSize(areaSide(), areaSide()) * output().picBeeld().devicePixelRatioF());
}

// What reaches the screen is the finished frame, pixel for pixel, frame
// after frame: each repaint copies only what changed, so a pixel left out
// would keep a line of an earlier frame on screen.
TEST_F(OutputWindowTest, TheScreenShowsEachFinishedFrameExactly)
{
    program->showOutput();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&output()));
    PictureArea &area = output().picBeeld();
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QImage window = output().screen()->grabWindow(output().winId()).toImage();
        const QPoint at = area.mapTo(&output(), QPoint(0, 0));
        return window.copy(QRect(at, area.size())).convertToFormat(QImage::Format_RGB32);
    };
    struct View {
        float inclination, rotation, twist;
        std::int16_t layers; // all on (1) or all off (-1)
    };
    for (const View &v : {View{150, -70, -35, 1}, View{125, -15, -10, 1}, View{90, 10, 20, 1}, View{90, 10, 20, -1},
                          View{180, -45, -35, 1}}) {
        SCOPED_TRACE(v.inclination);
        s.flgTetrah = s.flgCurve = s.flgPetals = s.flgEnhance = s.flgAssen = s.flgOrbitals = v.layers;
        s.Zinclin = v.inclination;
        s.Zrotat = v.rotation;
        s.Twist = v.twist;
        program->subRefresh();
        const QImage frame = area.surface().image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(frame.size(), area.size());
        EXPECT_TRUE(onScreen() == frame);
    }
}

// The observer hears of every movie frame, every wait the movie schedules
// and every paint of the drawing area: what the running program's
// measurements are made of.
TEST_F(OutputWindowTest, TheObserverHearsFramesWaitsAndPaints)
{
    program->showOutput();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&output()));
    ASSERT_TRUE(time.runUntil([&] { return observer.frames == 30; }));
    // Each frame is followed by a wait of the frame interval (the clock
    // stands still while a frame is drawn) and the first pause follows the
    // 26th frame.
    ASSERT_GE(observer.waits.size(), 30u);
    EXPECT_EQ(observer.waits[0], 40ms);
    EXPECT_EQ(observer.waits[25], 40ms);
    EXPECT_EQ(observer.waits[26], 3000ms);
    const int paints = observer.paints;
    QCoreApplication::processEvents();
    EXPECT_GT(observer.paints, paints) << "the finished frame was not painted";
}

// The trace the measuring scripts read: one line per event, "tirel-trace
// <wall us> <cpu us> <event> [value]".
TEST(Trace, WritesOneLinePerEventOnlyWhenAskedFor)
{
    unsetenv("TIREL_TRACE");
    EXPECT_EQ(traceFromEnvironment(), nullptr);
    setenv("TIREL_TRACE", "1", 1);
    const std::unique_ptr<MovieObserver> trace = traceFromEnvironment();
    unsetenv("TIREL_TRACE");
    ASSERT_NE(trace, nullptr);

    std::FILE *capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    trace->frameDrawn();
    trace->waitScheduled(3000ms);
    trace->areaPainted();
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    std::rewind(capture);
    char line[256];
    std::vector<std::string> lines;
    while (std::fgets(line, sizeof line, capture))
        lines.emplace_back(line);
    std::fclose(capture);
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
        EXPECT_GE(cpu, 0);
        if (i == 1) {
            EXPECT_EQ(value, 3000);
        }
    }
}

int main(int argc, char **argv)
{
    // Headless unless told otherwise (also when CTest lists the tests).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
