#pragma once

// What every front end's output window must do the same, stated once and
// run against each implementation of program::OutputView (Qt, Win32, the
// page) with the windowed program behind it, through a small driver. The
// fake has no menu, no client area and no window states of its own to read
// back: what the program does with them is tested on it in tests/program/.
//
// OutputViewContract: the frame spanning the screen's width with the
// square area in its client area, the grey round it, the menu's captions
// and what its items reach, each frame on the screen pixel for pixel as the
// core draws it, and the close by the user ending the program with every
// window. Places, sizes and pixels are read back from the platform through
// the driver, never from the view under test.
// OutputWindowContract: what a desktop window adds (Qt, Win32; the page's
// window is neither resized by the user nor minimised): a resize by the
// user, and a minimised or maximised window set back to normal.
//
// A driver is a class made afresh for each test:
//   program::Toolkit &toolkit();               makes the program's views
//   program::MovieTimers &timers();            the movie's timers
//   const program::MovieClock *clock();        its clock (null: the system's)
//   void settle();                             runs what the event loop has waiting
//   std::vector<std::string> menu() const;     the menu's caption, then its items'
//   void choose(int item);                     the user chooses the menu's item
//   program::ScreenMetrics screen() const;     the screen as the platform reports it
//   program::PixelRect frame() const;          the window's outer frame on the screen
//   program::PixelRect panelFrame() const;     the Controls panel's outer frame
//   program::PixelRect area() const;           the drawing area's place in the client area
//   contract::Pixels areaPixels();             what the screen shows of the drawing area,
//                                              in device pixels, once the event loop ran
//   program::AreaColours systemColours() const; the platform's window-text and menu colours
//   int innerHeight() const;                   the client area's height below the menu
//   Colour background() const;                 the client area's colour
//   void userClose();
//   int windowsShown() const;                  the program's windows on the screen
//   bool outputGone() const;                   the output window is no more
// and for OutputWindowContract also:
//   void userResize(program::PixelSize outer); the user resizes the window
//   void userSetState(program::WindowState);   the user minimises or maximises it
//   program::WindowState state() const;        the window's state

#include "contract/CorePicture.h"
#include "contract/Printing.h"
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "program/OutputWindow.h"
#include "program/Program.h"
#include "render/AreaLook.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"
#include "startup/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace contract {

template <typename Driver> class OutputFixture : public ::testing::Test {
protected:
    // The program as the command line "" starts it, its output window shown
    // (automatic mode; no timer has run yet).
    OutputFixture()
    {
        EXPECT_TRUE(startup::Main(s, ""));
        program::MovieParts parts;
        parts.timers = &driver.timers();
        parts.clock = driver.clock();
        parts.quit = [this] { ++quits; };
        parts.drawThrough = [this](DrawingSurface &area) -> DrawingSurface & {
            ++redraws;
            return area;
        };
        program = std::make_unique<program::Program>(s, std::move(parts));
        program->showOutput(driver.toolkit());
        driver.settle();
    }
    ~OutputFixture() override
    {
        program.reset();
        driver.settle();
    }

    program::OutputView &view() { return program->output()->view(); }

    SceneState s;
    int redraws = 0;
    int quits = 0;
    Driver driver;
    std::unique_ptr<program::Program> program;
};

template <typename Driver> class OutputViewContract : public OutputFixture<Driver> {};
TYPED_TEST_SUITE_P(OutputViewContract);

// At start (automatic mode) the outer frame spans the screen's width at its
// top left and is 0.95 of its height; the drawing area is a square of 0.95
// of the frame's height in the client area's top left corner, on grey.
TYPED_TEST_P(OutputViewContract, TheFrameSpansTheScreenWidthWithASquareAreaInIt)
{
    const program::PixelRect frame = this->driver.frame();
    const program::PixelRect screen = this->driver.screen().area;
    EXPECT_EQ(frame.width, screen.width);
    EXPECT_EQ(frame.x, screen.x);
    EXPECT_EQ(frame.y, screen.y);
    EXPECT_NEAR(frame.height, 0.95 * screen.height, 1.0);
    EXPECT_TRUE(this->view().isVisible());
    EXPECT_EQ(this->s.ControlMode, kModeAutomatic);

    const program::PixelRect area = this->driver.area();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 0);
    EXPECT_NEAR(area.height, 0.95 * frame.height, 1.0);
    EXPECT_EQ(area.width, area.height);
    EXPECT_EQ(this->driver.background(), kOutputWindowColour);
}

TYPED_TEST_P(OutputViewContract, TheMenuIsControlWithManualAndAutomatic)
{
    EXPECT_EQ(this->driver.menu(), (std::vector<std::string>{std::string(program::kMenuControl),
                                                             std::string(program::kMenuManual),
                                                             std::string(program::kMenuAutomatic)}));
}

// Manual mode shrinks the area to 0.8 of the client area below the menu
// and opens the panel at 75 % / 10 % of the screen; automatic mode brings
// the area back.
TYPED_TEST_P(OutputViewContract, TheMenuItemsChooseTheModeAndTheArea)
{
    const program::PixelRect automaticArea = this->driver.area();
    this->driver.choose(0);
    EXPECT_EQ(this->s.ControlMode, kModeManual);
    const int inner = this->driver.innerHeight();
    EXPECT_LT(inner, this->driver.frame().height) << "the menu bar takes no room";
    EXPECT_NEAR(this->driver.area().height, 0.8 * inner, 1.0);
    EXPECT_EQ(this->driver.area().width, this->driver.area().height);

    program::ControlsPanel *panel = this->program->existingControls();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->view(), nullptr);
    EXPECT_TRUE(panel->view()->isVisible());
    const program::ScreenMetrics m = this->driver.screen();
    EXPECT_EQ(this->driver.panelFrame().x, m.area.x + m.toPixelsX(0.75 * m.widthTwips()));
    EXPECT_EQ(this->driver.panelFrame().y, m.area.y + m.toPixelsY(0.1 * m.heightTwips()));

    this->driver.choose(1);
    EXPECT_EQ(this->s.ControlMode, kModeAutomatic);
    EXPECT_EQ(this->driver.area(), automaticArea);
}

// What reaches the screen is the finished frame, pixel for pixel, frame
// after frame, as the core draws it in the platform's colours on an area of
// the drawing area's size: a screen hands on only what changed, so a pixel
// left out would keep a line of an earlier frame there. The views: the
// presets' and the movie's, every layer on, and none. Only what the client
// area shows of the area is compared: in automatic mode the area is 0.95 of
// the frame's height, and where the caption and the menu take room in the
// frame (Win32) its foot lies below the client area; across, it always fits.
TYPED_TEST_P(OutputViewContract, TheAreaShowsEachFrameAsTheCoreDrawsIt)
{
    struct View {
        float inclination, rotation, twist;
        std::int16_t layers; // all on (1) or all off (-1)
    };
    for (const View &v : {View{150, -70, -35, 1}, View{125, -15, -10, 1}, View{90, 10, 20, 1}, View{90, 10, 20, -1},
                          View{180, -45, -35, 1}}) {
        SCOPED_TRACE(::testing::Message() << v.inclination << " " << v.rotation << " " << v.twist << " layers "
                                          << v.layers);
        SceneState &scene = this->s;
        scene.flgTetrah = scene.flgCurve = scene.flgPetals = scene.flgEnhance = scene.flgAssen = scene.flgOrbitals =
            v.layers;
        scene.Zinclin = v.inclination;
        scene.Zrotat = v.rotation;
        scene.Twist = v.twist;
        this->program->redraw();
        const Pixels shown = this->driver.areaPixels();
        const program::PixelRect area = this->driver.area();
        ASSERT_GT(area.width, 0);
        ASSERT_EQ(shown.width * area.height, shown.height * area.width) << "the shown part is not the area";
        const double ratio = static_cast<double>(shown.width) / area.width;
        const int rows = std::min(shown.height, static_cast<int>(this->driver.innerHeight() * ratio));
        ASSERT_GT(rows, shown.height * 9 / 10) << "the client area shows too little of the area";
        const program::AreaColours colours = this->driver.systemColours();
        const Pixels expected = corePicture(scene, shown.width, shown.height, colours.foreground, colours.background,
                                            kAutomaticScale, ratio);
        EXPECT_TRUE(samePixels(cropped(shown, shown.width, rows), cropped(expected, shown.width, rows)));
    }
}

// The user closing the output window closes the panel and the Info window
// with it, ends the program's event loop, and the program lets every
// window go.
TYPED_TEST_P(OutputViewContract, ClosingItClosesEveryWindowOfTheProgram)
{
    this->driver.choose(0);
    this->program->subShowInfo();
    ASSERT_NE(this->program->info(), nullptr);
    ASSERT_NE(this->program->info()->view(), nullptr);
    EXPECT_EQ(this->driver.windowsShown(), 3);

    this->driver.userClose();
    EXPECT_TRUE(this->program->closed());
    EXPECT_EQ(this->quits, 1);
    this->driver.settle();
    EXPECT_EQ(this->driver.windowsShown(), 0);

    this->program.reset();
    this->driver.settle();
    EXPECT_TRUE(this->driver.outputGone()) << "the output window outlived the program";
}

REGISTER_TYPED_TEST_SUITE_P(OutputViewContract, TheFrameSpansTheScreenWidthWithASquareAreaInIt,
                            TheMenuIsControlWithManualAndAutomatic, TheMenuItemsChooseTheModeAndTheArea,
                            TheAreaShowsEachFrameAsTheCoreDrawsIt, ClosingItClosesEveryWindowOfTheProgram);

// --- What a desktop window adds ---------------------------------------------

template <typename Driver> class OutputWindowContract : public OutputFixture<Driver> {};
TYPED_TEST_SUITE_P(OutputWindowContract);

// A resize by the user, in manual mode too, lays the area out as automatic
// mode does.
TYPED_TEST_P(OutputWindowContract, AResizeByTheUserLaysTheAreaOutAsAutomaticModeDoes)
{
    this->driver.choose(0);
    const program::PixelRect frame = this->driver.frame();
    this->driver.userResize(program::PixelSize{frame.width - 40, frame.height - 30});
    EXPECT_NEAR(this->driver.area().height, 0.95 * this->driver.frame().height, 1.0);
}

// Minimising or maximising counts as a resize, which sets the window back
// to the normal state in its frame.
TYPED_TEST_P(OutputWindowContract, MinimisingOrMaximisingSetsTheWindowBackToNormal)
{
    const program::PixelRect frame = this->driver.frame();
    for (program::WindowState state : {program::WindowState::Maximised, program::WindowState::Minimised}) {
        SCOPED_TRACE(state == program::WindowState::Maximised ? "maximised" : "minimised");
        const int before = this->redraws;
        this->driver.userSetState(state);
        EXPECT_EQ(this->driver.state(), program::WindowState::Normal);
        EXPECT_GT(this->redraws, before) << "the state change was not taken for a resize";
        EXPECT_EQ(this->driver.frame(), frame);
    }
}

REGISTER_TYPED_TEST_SUITE_P(OutputWindowContract, AResizeByTheUserLaysTheAreaOutAsAutomaticModeDoes,
                            MinimisingOrMaximisingSetsTheWindowBackToNormal);

} // namespace contract
