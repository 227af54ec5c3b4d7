// The Info window on Qt, as only Qt shows it: a window of the output
// window's. What every front end's Info window must do the same, the text
// box filling it at every size (also far below what a layout would allow)
// among it, is the Info contract's (tests/contract/, run on Qt in
// test_contract.cpp); the text itself and when the window is made are
// tested on fake views (tests/program/).
#include "QtProgram.h"
#include "program/InfoWindow.h"
#include "linux/qt/InfoWindowView.h"
#include "scene/SceneState.h"

#include <QTest>

#include <gtest/gtest.h>

using qt_test::QtProgram;
using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

namespace {

class InfoTest : public ::testing::Test {
protected:
    // Opens the Info window as the panel's "Info" does.
    InfoWindowView *showInfo()
    {
        app.program->subShowInfo();
        return app.info();
    }

    SceneState s;
    QtProgram app{s};
};

// The window belongs to the output window; opened again, it stays the one
// window.
TEST_F(InfoTest, IsAWindowOfTheOutputWindowOpenedOnce)
{
    InfoWindowView *info = showInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    EXPECT_TRUE(info->isWindow());
    EXPECT_EQ(info->parentWidget(), &app.output());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(showInfo(), info);
    EXPECT_EQ(qt_test::countTopLevels<InfoWindowView>(), 1);
}

} // namespace
