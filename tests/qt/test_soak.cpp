// The program left alone for hours must never crash, leak, hang or come back
// from the dead. A seeded random session drives the whole program headless,
// in-process: thousands of user actions on every control, menu item and
// window, interleaved with movie steps, on the test's own timers and clock,
// so a pause passes at once. Every frame and every action is checked. A
// failure names its seed; TIREL_SOAK_SEED=<n> replays one seed alone,
// TIREL_SOAK_ACTIONS sets the length of a session.
//
// The last tests draw values at their edges: a torsion after ten thousand
// presses either way, and frames whose points lie far outside the area.
#include "QtProgram.h"
#include "startup/Main.h"
#include "program/ControlsPanel.h"
#include "render/DrawingSurface.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "raster/Picture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using program::PanelControl;
using qt_test::countTopLevels;
using qt_test::flushDeletes;
using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

namespace {

// Sits between the drawers and a real drawing surface: passes every call on
// and checks what the drawers rely on and leave behind. A redraw never
// starts inside another, every coordinate is a finite number within reach
// of the area, and when a frame ends the line is one pixel wide and solid
// again. `frameDone` runs after each finished frame, for checks on the
// scene state.
class CheckingSurface : public DrawingSurface {
public:
    using Target = std::function<DrawingSurface &()>;

    CheckingSurface(Target target, std::function<void()> frameDone, float coordinateLimit)
        : target_(std::move(target))
        , frameDone_(std::move(frameDone))
        , limit_(coordinateLimit)
    {}

    int frames() const { return frames_; }

    void setScale(float x0, float y0, float x1, float y1) override { target_().setScale(x0, y0, x1, y1); }
    void setLineWidth(int pixels) override
    {
        width_ = pixels;
        target_().setLineWidth(pixels);
    }
    void setLineStyle(LineStyle style) override
    {
        style_ = style;
        target_().setLineStyle(style);
    }
    void setPoint(float x, float y, Colour c) override
    {
        checkPoint(x, y);
        target_().setPoint(x, y, c);
    }
    void lineTo(float x, float y, Colour c) override
    {
        checkPoint(x, y);
        target_().lineTo(x, y, c);
    }
    void line(float x1, float y1, float x2, float y2, Colour c) override
    {
        checkPoint(x1, y1);
        checkPoint(x2, y2);
        target_().line(x1, y1, x2, y2, c);
    }
    void circle(float x, float y, float r) override
    {
        checkPoint(x, y);
        if (!(std::abs(r) <= limit_))
            report("circle radius", r, 0.0f);
        target_().circle(x, y, r);
    }
    void clear() override { target_().clear(); }
    void setRetained(bool on) override
    {
        if (on) {
            if (inFrame_)
                ADD_FAILURE() << "a redraw began inside another";
            inFrame_ = true;
            target_().setRetained(true);
            return;
        }
        target_().setRetained(false);
        inFrame_ = false;
        ++frames_;
        EXPECT_EQ(width_, 1) << "a frame left the line width changed";
        EXPECT_EQ(style_, LineStyle::Solid) << "a frame left the line style changed";
        if (frameDone_)
            frameDone_();
    }

private:
    void checkPoint(float x, float y)
    {
        if (!inFrame_)
            ADD_FAILURE() << "drawing outside a redraw";
        if (!(std::abs(x) <= limit_) || !(std::abs(y) <= limit_))
            report("point", x, y);
    }
    void report(const char *what, float x, float y)
    {
        if (++badCoordinates_ <= 3)
            ADD_FAILURE() << what << " out of reach: " << x << ", " << y;
    }

    Target target_;
    std::function<void()> frameDone_;
    float limit_;
    int frames_ = 0;
    int width_ = 1;
    LineStyle style_ = LineStyle::Solid;
    bool inFrame_ = false;
    int badCoordinates_ = 0;
};

// What the scene state holds between frames, whatever happened before.
void expectSceneInvariants(const SceneState &s)
{
    EXPECT_EQ(s.OrbitalSize, 100);
    EXPECT_EQ(s.NumPoints, 21);
    EXPECT_EQ(s.flgMirror, 0);
    EXPECT_EQ(s.nEnhance, 0);
    EXPECT_EQ(s.flgResizing, 0);
}

// After a frame every stored coordinate lies within the model (tetrahedron
// radius 150, lobes 100), the angles within a turn, the last projection
// near the area.
void expectFrameBounds(const SceneState &s)
{
    expectSceneInvariants(s);
    const auto inModel = [](const auto &array) {
        for (std::int16_t v : array)
            if (v < -160 || v > 160)
                return false;
        return true;
    };
    EXPECT_TRUE(inModel(s.CurveX) && inModel(s.CurveY) && inModel(s.CurveZ)) << "a curve point left the model";
    EXPECT_TRUE(inModel(s.ArmX) && inModel(s.ArmY) && inModel(s.ArmZ)) << "an arm point left the model";
    EXPECT_TRUE(inModel(s.RotX) && inModel(s.RotY) && inModel(s.RotZ)) << "a turned point left the model";
    for (float angle : {s.Zinclin, s.Zrotat, s.Twist})
        EXPECT_TRUE(std::abs(angle) < 360.0f) << "an angle outside one turn after a frame: " << angle;
    EXPECT_TRUE(std::isfinite(s.Torsie));
    EXPECT_GE(s.ScreenX, -200);
    EXPECT_LE(s.ScreenX, 500);
    EXPECT_GE(s.ScreenY, -200);
    EXPECT_LE(s.ScreenY, 500);
}

// The turn that the first build of a frame takes off an angle.
float turnReduced(float v)
{
    if (v >= 360.0f)
        v = v - 360.0f;
    if (v <= -360.0f)
        v = v + 360.0f;
    return v;
}

// The fixed seeds of the suite, or the one seed asked for.
std::vector<unsigned> soakSeeds()
{
    if (const char *seed = std::getenv("TIREL_SOAK_SEED"); seed && *seed)
        return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    return {1u, 17u, 2024u, 31337u, 4000000007u};
}

int soakActions()
{
    if (const char *actions = std::getenv("TIREL_SOAK_ACTIONS"); actions && *actions)
        return std::atoi(actions);
#ifdef TIREL_SOAK_SANITIZED
    return 250; // the sanitizers make every frame several times slower
#else
    return 1500;
#endif
}

constexpr qsizetype kMostWidgets = 80;

struct Preset {
    float zinclin, zrotat, twist;
};
constexpr std::array<Preset, 4> kPresets{{{180, -45, -35}, {125, -15, -35}, {-90, 30, -35}, {90, 10, -15}}};

// What a control may change in the scene state.
auto watched(const SceneState &s)
{
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals, s.ControlMode);
}

class SoakTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        rng.seed(GetParam());
        app = std::make_unique<qt_test::QtProgram>(s, [this](DrawingSurface &area) -> DrawingSurface & {
            area_ = &area;
            return surface;
        });
        prog = app->program.get();
        screen = QGuiApplication::primaryScreen()->geometry();
    }

    void TearDown() override
    {
        prog = nullptr;
        app.reset();
        // Every window of the program is gone with it.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty())
            << QApplication::topLevelWidgets().size() << " top-level widgets left";
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    int beeps() const { return app->toolkit.beeps; }
    OutputWindowView &output() { return app->output(); }
    // The panel's window, once it has one.
    ControlsPanelView *panel() { return app->panel(); }
    bool panelShown() { return prog->existingControls() && prog->existingControls()->isShown(); }
    template <typename W = QAbstractButton> static W *control(ControlsPanelView &p, PanelControl id)
    {
        return qobject_cast<W *>(p.control(id));
    }

    void onFrame()
    {
        // The first frames come while the program is being made.
        if (prog && prog->closed())
            ADD_FAILURE() << "a frame was drawn after the output window closed";
        expectFrameBounds(s);
    }

    // One wake of the movie: the timer due next runs.
    void movieStep()
    {
        const bool wasRunning = prog->movie().running();
        const int beepsBefore = beeps();
        const int framesBefore = surface.frames();
        const bool stepped = time.runNext();
        if (prog->closed()) {
            EXPECT_FALSE(stepped) << "a movie timer ran after the output window closed";
        }
        if (beeps() != beepsBefore) {
            EXPECT_FALSE(wasRunning) << "a tick during the movie beeped";
            EXPECT_EQ(beeps(), beepsBefore + 1);
        }
        if (s.ControlMode == kModeManual) {
            // Manual mode ends the movie at its next test: at most the one
            // frame after a pause, and it is over after two wakes.
            manualMovieFrames += surface.frames() - framesBefore;
            EXPECT_LE(manualMovieFrames, 1) << "the movie drew on in manual mode";
            if (++manualMovieSteps >= 2) {
                EXPECT_FALSE(prog->movie().running()) << "the movie ran on in manual mode";
            }
        }
    }

    // Presses a button and checks it made exactly one redraw.
    void press(QAbstractButton *button)
    {
        const int before = surface.frames();
        button->click();
        EXPECT_EQ(surface.frames() - before, 1) << qPrintable(button->text());
    }

    void pressCommand1(ControlsPanelView &p, std::int16_t index)
    {
        SceneState expected = s;
        switch (index) {
        case 1:
            expected.Zinclin = turnReduced(s.Zinclin - s.ZinclStep);
            break;
        case 2:
            expected.Zinclin = turnReduced(s.Zinclin + s.ZinclStep);
            break;
        case 3:
            expected.Zrotat = turnReduced(s.Zrotat - s.ZrotatStep);
            break;
        case 4:
            expected.Zrotat = turnReduced(s.Zrotat + s.ZrotatStep);
            break;
        case 5:
            expected.Twist = turnReduced(s.Twist - static_cast<float>(s.TwistStep));
            break;
        case 6:
            expected.Twist = turnReduced(s.Twist + static_cast<float>(s.TwistStep));
            break;
        }
        static constexpr PanelControl kCommand1[] = {PanelControl::Command1_1, PanelControl::Command1_2,
                                                     PanelControl::Command1_3, PanelControl::Command1_4,
                                                     PanelControl::Command1_5, PanelControl::Command1_6};
        press(control(p, kCommand1[index - 1]));
        EXPECT_EQ(watched(s), watched(expected)) << "Command1(" << index << ")";
    }

    void pressTorsion(ControlsPanelView &p, bool up)
    {
        const float expected = static_cast<float>(static_cast<double>(s.Torsie) + (up ? 0.05 : -0.05));
        press(control(p, up ? PanelControl::cmdTorsieUp : PanelControl::cmdTorsieDn));
        EXPECT_EQ(s.Torsie, expected);
    }

    // Hundreds of presses of one button, far past a turn or far into the
    // torsion, with the movie going on now and then.
    void burst(ControlsPanelView &p)
    {
        const int button = pick(1, 8);
        // Past a turn of the angles (5 degrees a press), far into the torsion
        // (0.05 a press).
        const int presses = button <= 6 ? pick(100, 300) : pick(200, 500);
        QPointer<ControlsPanelView> guard(&p);
        for (int i = 0; i < presses && guard && !HasFailure(); ++i) {
            if (button <= 6)
                pressCommand1(*guard, static_cast<std::int16_t>(button));
            else
                pressTorsion(*guard, button == 7);
            if (chance(3))
                movieStep();
        }
    }

    void clickPreset(ControlsPanelView &p)
    {
        const int index = pick(0, 3);
        QAbstractButton *preset =
            control(p, static_cast<PanelControl>(static_cast<int>(PanelControl::optPresets0) + index));
        press(preset);
        EXPECT_TRUE(preset->isChecked());
        EXPECT_EQ(s.Zinclin, kPresets[index].zinclin);
        EXPECT_EQ(s.Zrotat, kPresets[index].zrotat);
        EXPECT_EQ(s.Twist, kPresets[index].twist);
    }

    void clickLayer(ControlsPanelView &p)
    {
        const LayerInfo &info = kLayers[static_cast<std::size_t>(pick(0, static_cast<int>(kLayerCount) - 1))];
        QCheckBox *box = control<QCheckBox>(p, program::layerBox(info.layer));
        press(box);
        EXPECT_EQ(s.*info.flag, box->isChecked() ? 1 : -1) << qPrintable(box->text());
    }

    // Help, Stop, More Parameters and typing into the torsion box change
    // nothing and draw nothing.
    void inertControl(ControlsPanelView &p)
    {
        const auto before = watched(s);
        const int frames = surface.frames();
        switch (pick(0, 3)) {
        case 0:
            control(p, PanelControl::cmdHelp)->click();
            break;
        case 1:
            control(p, PanelControl::cmdStop)->click();
            break;
        case 2:
            control(p, PanelControl::cmdParam)->click();
            break;
        case 3:
            QTest::keyClicks(p.control(PanelControl::txtTorsie), QStringLiteral("-1e9,5"));
            break;
        }
        EXPECT_EQ(watched(s), before);
        EXPECT_EQ(surface.frames(), frames);
    }

    void pressInfo(ControlsPanelView &p)
    {
        const int frames = surface.frames();
        for (int i = pick(1, 4); i > 0; --i)
            control(p, PanelControl::cmdInfo)->click();
        EXPECT_EQ(surface.frames(), frames);
        ASSERT_NE(app->info(), nullptr);
        EXPECT_TRUE(app->info()->isVisible());
        EXPECT_EQ(countTopLevels<InfoWindowView>(), 1);
    }

    void chooseManual()
    {
        output().mnuManual()->trigger();
        manualMovieFrames = 0;
        manualMovieSteps = 0;
        EXPECT_EQ(s.ControlMode, kModeManual);
        EXPECT_FALSE(prog->tmrOneEnabled());
        EXPECT_EQ(prog->output()->areaScale(), 300.0f);
        ASSERT_NE(panel(), nullptr);
        EXPECT_TRUE(panel()->isVisible());
        for (const LayerInfo &info : kLayers) {
            if (s.*info.flag == 1) {
                EXPECT_TRUE(control(*panel(), program::layerBox(info.layer))->isChecked());
            }
        }
    }

    void chooseAutomatic()
    {
        const bool panelVisible = panel() && panel()->isVisible();
        output().mnuAutomatic()->trigger();
        EXPECT_EQ(s.ControlMode, kModeAutomatic);
        EXPECT_TRUE(prog->tmrOneEnabled());
        EXPECT_EQ(prog->output()->areaScale(), 350.0f);
        EXPECT_EQ(panel() && panel()->isVisible(), panelVisible) << "automatic mode touched the panel";
    }

    void resizeOutput()
    {
        QSize size;
        switch (pick(0, 3)) {
        case 0:
            size = QSize(1, 1);
            break;
        case 1:
            size = QSize(pick(1, screen.width()), pick(1, screen.height()));
            break;
        case 2:
            size = screen.size() * pick(2, 3);
            break;
        case 3:
            size = QSize(pick(1, 40), screen.height() * 2);
            break;
        }
        const QSize old = output().size();
        output().resize(size);
        if (output().size() != old) {
            EXPECT_EQ(prog->output()->areaScale(), 350.0f) << "a resize keeps the automatic layout";
        }
    }

    void changeWindowState()
    {
        static constexpr Qt::WindowState kStates[] = {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen};
        const Qt::WindowState state = kStates[pick(0, 2)];
        if (chance(50))
            output().setWindowState(state);
        else if (state == Qt::WindowMinimized)
            output().showMinimized();
        else
            output().showMaximized();
    }

    void closeOutput()
    {
        QPointer<ControlsPanelView> p = panel();
        QPointer<InfoWindowView> info = app->info();
        static_cast<QWidget &>(output()).close(); // as the user closes it
        flushDeletes();
        EXPECT_TRUE(prog->closed());
        EXPECT_FALSE(prog->movie().running());
        EXPECT_FALSE(p) << "the panel outlived the output window";
        EXPECT_FALSE(info) << "the Info window outlived the output window";
    }

    // Between two actions, as the event loop would leave things.
    void expectBetweenActions()
    {
        expectSceneInvariants(s);
        EXPECT_TRUE(s.ControlMode == kModeAutomatic || s.ControlMode == kModeManual);
        if (prog->closed()) {
            EXPECT_EQ(time.activeTimers(), 0) << "a movie timer runs after the output window closed";
            for (QWidget *w : QApplication::topLevelWidgets())
                EXPECT_FALSE(w->isVisible()) << "a window came back: " << qPrintable(w->windowTitle());
            EXPECT_EQ(prog->controls(), nullptr);
            EXPECT_EQ(app->info(), nullptr);
            return;
        }
        EXPECT_TRUE(output().isVisible());
        EXPECT_EQ(output().windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen),
                  Qt::WindowNoState)
            << "the output window stayed minimised or maximised";
        // Windows and their controls do not pile up: the output window, one
        // panel and one Info window hold a few dozen widgets in all.
        EXPECT_LE(QApplication::allWidgets().size(), kMostWidgets);
        EXPECT_LE(countTopLevels<OutputWindowView>(), 1);
        EXPECT_LE(countTopLevels<ControlsPanelView>(), 1);
        EXPECT_LE(countTopLevels<InfoWindowView>(), 1);
        // The model and its window agree on whether the panel is shown.
        EXPECT_EQ(panelShown(), panel() && panel()->isVisible());
        if (s.ControlMode == kModeManual) {
            EXPECT_FALSE(prog->tmrOneEnabled());
        }
    }

    // One random action of a user, or of time passing.
    void act(int closeAt, int i)
    {
        if (i == closeAt) {
            closeOutput();
            return;
        }
        // The panel's controls are clicked only while it is shown, as a
        // user can.
        ControlsPanelView *p = panelShown() ? panel() : nullptr;
        const int roll = pick(0, 99);
        if (roll >= 30 && roll < 65 && !p) {
            // A control of a panel that is not shown: the user opens it
            // first.
            chooseManual();
        } else if (roll < 30) {
            for (int n = pick(1, 12); n > 0 && !HasFailure(); --n)
                movieStep();
        } else if (roll < 44) {
            if (chance(93))
                pressCommand1(*p, static_cast<std::int16_t>(pick(1, 6)));
            else
                burst(*p);
        } else if (roll < 50) {
            clickPreset(*p);
        } else if (roll < 57) {
            clickLayer(*p);
        } else if (roll < 61) {
            pressTorsion(*p, chance(50));
        } else if (roll < 63) {
            pressInfo(*p);
        } else if (roll < 65) {
            inertControl(*p);
        } else if (roll < 72) {
            chooseManual();
        } else if (roll < 78) {
            chooseAutomatic();
        } else if (roll < 83) {
            resizeOutput();
        } else if (roll < 86) {
            changeWindowState();
        } else if (roll < 89) {
            if (p)
                static_cast<QWidget *>(p)->close(); // as the user closes it
        } else if (roll < 91) {
            if (InfoWindowView *info = app->info())
                static_cast<QWidget *>(info)->close();
        } else {
            // Repaints and the like. Timers are left to the movie steps, so
            // that a seed replays the same session.
            QCoreApplication::sendPostedEvents();
        }
        flushDeletes(); // the event loop deletes closed windows before the next input
    }

    // After the output window has closed, whatever could still reach the
    // program: timers (real ones too: none may be left running), menu
    // actions, resizes, redraws, a new show.
    void actAfterClose()
    {
        switch (pick(0, 7)) {
        case 0:
            movieStep();
            break;
        case 1:
            output().mnuManual()->trigger();
            break;
        case 2:
            output().mnuAutomatic()->trigger();
            break;
        case 3:
            output().resize(pick(1, 2000), pick(1, 2000));
            break;
        case 4:
            output().setWindowState(Qt::WindowMinimized);
            break;
        case 5:
            prog->redraw();
            break;
        case 6:
            prog->showOutput(app->toolkit);
            break;
        case 7:
            QCoreApplication::processEvents();
            break;
        }
        flushDeletes();
    }

    SceneState s;
    FakeTime time;
    DrawingSurface *area_ = nullptr; // the drawing area's own surface, as the redraw passes it
    CheckingSurface surface{[this]() -> DrawingSurface & { return *area_; }, [this] { onFrame(); }, 1000.0f};
    std::unique_ptr<qt_test::QtProgram> app;
    program::Program *prog = nullptr;
    std::mt19937 rng;
    QRect screen;
    int manualMovieFrames = 0;
    int manualMovieSteps = 0;
};

TEST_P(SoakTest, RandomSessionNeverCrashesLeaksOrComesBack)
{
    const unsigned seed = GetParam();
    SCOPED_TRACE(::testing::Message() << "replay with TIREL_SOAK_SEED=" << seed);
    const int actions = soakActions();
    // Most sessions end by closing the output window somewhere on the way;
    // the others close it at their end.
    const int closeAt = chance(75) ? pick(actions / 4, actions - 1) : actions;

    int i = 0;
    for (; i < actions && !prog->closed() && !HasFailure(); ++i) {
        SCOPED_TRACE(::testing::Message() << "action " << i);
        act(closeAt, i);
        expectBetweenActions();
    }
    if (!prog->closed() && !HasFailure())
        closeOutput();
    for (int tail = 0; tail < 100 && !HasFailure(); ++tail) {
        SCOPED_TRACE(::testing::Message() << "action " << i + tail << " after closing");
        actAfterClose();
        expectBetweenActions();
    }
    // A quarter of the actions before the close drew, at least.
    EXPECT_GT(surface.frames(), i / 4) << "the session hardly drew";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(soakSeeds()),
                         [](const ::testing::TestParamInfo<unsigned> &param) {
                             return "seed_" + std::to_string(param.param);
                         });

// --- Values at their edges ---------------------------------------------------

// A frame on a real picture with every layer on, through the checks.
class EdgeFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startup::Main(s, ""));
        image.setAreaSize(400, 400);
        image.setScale(0.0f, 0.0f, 350.0f, 350.0f);
        LayerSet::all().writeTo(s);
    }

    // Draws one frame; returns how many pixels differ from the background.
    int drawFrame()
    {
        ::subRefresh(s, checking);
        const raster::Target &picture = image.pixels();
        const raster::Pixel background = raster::opaque(image.background());
        int drawn = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                drawn += picture.row(y)[x] != background;
        return drawn;
    }

    SceneState s;
    raster::Picture image;
    CheckingSurface checking{[this]() -> DrawingSurface & { return image; }, nullptr,
                             std::numeric_limits<float>::max()};
};

TEST_F(EdgeFrameTest, TorsionAfterTenThousandPressesEitherWayStillDraws)
{
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "torUp" : "torDn");
        SceneState start = s;
        program::ControlsPanel panel(s, program::ControlsPanel::Calls{[] {}, [] {}, [] {}, "."});
        for (int i = 0; i < 10000; ++i)
            up ? panel.cmdTorsieUp_Click() : panel.cmdTorsieDn_Click();
        EXPECT_TRUE(up ? s.Torsie > 400.0f : s.Torsie < -400.0f) << s.Torsie;
        EXPECT_GT(drawFrame(), 1000);
        expectFrameBounds(s);
        s = start;
    }
}

struct EdgeCase {
    const char *name;
    void (*change)(SceneState &);
    // Where the last projected position may lie; the 16-bit ends are
    // reached by saturating, never by wrapping round.
    int screenMin = -32768;
    int screenMax = 32767;
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << c.name;
}

class FarOutFrameTest : public EdgeFrameTest, public ::testing::WithParamInterface<EdgeCase> {};

// Points far outside the area, or no number at all: the frame is drawn to
// its end, projected positions saturate at the 16-bit ends, and the drawers
// still leave the line as they found it.
TEST_P(FarOutFrameTest, DrawsWithoutError)
{
    GetParam().change(s);
    drawFrame();
    EXPECT_EQ(checking.frames(), 1);
    EXPECT_GE(s.ScreenX, GetParam().screenMin);
    EXPECT_LE(s.ScreenX, GetParam().screenMax);
    EXPECT_GE(s.ScreenY, GetParam().screenMin);
    EXPECT_LE(s.ScreenY, GetParam().screenMax);
    EXPECT_EQ(s.NumPoints, 21);
    EXPECT_EQ(s.flgMirror, 0);
    EXPECT_FALSE(image.isRetained());
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Edges, FarOutFrameTest,
    ::testing::Values(EdgeCase{"CentreAtTheTopEnd", [](SceneState &s) { s.CenterX = s.CenterY = 32767; }, 32767 - 200},
                      EdgeCase{"CentreAtTheBottomEnd", [](SceneState &s) { s.CenterX = s.CenterY = -32768; }, -32768,
                               -32768 + 200},
                      EdgeCase{"HugeTetrahedron", [](SceneState &s) { s.TetraRadius = 32767; }},
                      EdgeCase{"HugeTetrahedronAtTheEdge",
                               [](SceneState &s) {
                                   s.TetraRadius = -32768;
                                   s.CenterX = 32767;
                                   s.CenterY = -32768;
                               }},
                      EdgeCase{"LongAxes",
                               [](SceneState &s) {
                                   s.AxisXMin = s.AxisYMin = s.AxisZMin = -32768;
                                   s.AxisXMax = s.AxisYMax = s.AxisZMax = 32767;
                               }},
                      EdgeCase{"HugeAngles", [](SceneState &s) { s.Zinclin = s.Zrotat = s.Twist = 3.0e38f; }},
                      EdgeCase{"InfiniteAngles",
                               [](SceneState &s) {
                                   s.Zinclin = kInf;
                                   s.Zrotat = -kInf;
                                   s.Twist = kInf;
                               }},
                      EdgeCase{"NoNumbers", [](SceneState &s) { s.Zinclin = s.Zrotat = s.Twist = s.Torsie = kNaN; }},
                      EdgeCase{"HugeTorsion", [](SceneState &s) { s.Torsie = 3.0e38f; }}),
    [](const ::testing::TestParamInfo<EdgeCase> &param) { return std::string(param.param.name); });

} // namespace
