// The Info window on Qt, as only Qt shows it: a window of the output
// window's, and a text box that fills it also at sizes far below what a
// layout would allow. What every front end's Info window must do the same
// is the Info contract's (tests/contract/, run on Qt in test_contract.cpp);
// the text itself and when the window is made are tested on fake views
// (tests/program/).
#include "QtProgram.h"
#include "program/InfoWindow.h"
#include "linux/qt/InfoWindowView.h"
#include "scene/SceneState.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

struct SizeRow {
    const char *name;
    int width, height;
};

std::ostream &operator<<(std::ostream &os, const SizeRow &row)
{
    return os << row.name;
}

const SizeRow kSizes[] = {
    {"VeryWide", 3000, 120},
    {"Narrow", 12, 300},
    {"High", 300, 2000},
    {"Low", 300, 6},
};

class InfoResizeTest : public InfoTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(InfoResizeTest, TextBoxFillsTheClientArea)
{
    const SizeRow &row = GetParam();
    InfoWindowView *info = showInfo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    info->resize(row.width, row.height);
    QCoreApplication::processEvents();
    EXPECT_EQ(info->size(), QSize(row.width, row.height));
    EXPECT_EQ(info->txtInfo()->geometry(), info->rect());
}

INSTANTIATE_TEST_SUITE_P(Info, InfoResizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
