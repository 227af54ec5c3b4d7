// The Info window on Qt: a window of the output window's with no minimise
// button, one read-only text box with both scroll bars that fills it at
// every size, one window only, opening at its stored place. The text itself
// and when the window is made are tested on fake views (tests/program/).
#include "QtProgram.h"
#include "program/InfoWindow.h"
#include "qt/InfoWindowView.h"
#include "scene/SceneState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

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

    QStringList shownLines() const
    {
        QStringList lines;
        for (QTextBlock b = app.info()->txtInfo()->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines;
    }

    static QString infoText() { return QString::fromStdString(program::infoText()); }

    SceneState s;
    QtProgram app{s};
};

TEST_F(InfoTest, OpensOnceInItsStoredPlaceWithTheText)
{
    InfoWindowView *info = showInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));

    EXPECT_TRUE(info->isWindow());
    EXPECT_EQ(info->parentWidget(), &app.output());
    EXPECT_EQ(info->windowTitle(), QStringLiteral("InfoText"));
    EXPECT_EQ(info->palette().color(QPalette::Window), QColor(255, 255, 255));
    // 960, 4350 twips; client area 6585 by 1605 twips: at 96 dpi a pixel is
    // 15 twips.
    ASSERT_EQ(info->screen()->logicalDotsPerInchX(), 96.0);
    EXPECT_EQ(info->pos(), QPoint(960 / 15, 4350 / 15));
    EXPECT_EQ(info->size(), QSize(6585 / 15, 1605 / 15));
    // One line of the box for each line of the text: the CR LF pairs are
    // line breaks, not characters.
    EXPECT_EQ(shownLines(), infoText().split(QStringLiteral("\r\n")));
    EXPECT_EQ(shownLines().size(), 26);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(showInfo(), info);
    EXPECT_EQ(qt_test::countTopLevels<InfoWindowView>(), 1);
    EXPECT_TRUE(info->isVisible());
}

TEST_F(InfoTest, HasNoMinimiseButton)
{
    const Qt::WindowFlags flags = showInfo()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Window));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(InfoTest, TextCanBeSelectedButNotChanged)
{
    InfoWindowView *info = showInfo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    QPlainTextEdit *box = info->txtInfo();
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), infoText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    box->selectAll();
    EXPECT_TRUE(box->textCursor().hasSelection());
}

TEST_F(InfoTest, ShowingAgainReturnsTheViewToTheStart)
{
    InfoWindowView *info = showInfo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
    QPlainTextEdit *box = info->txtInfo();
    box->moveCursor(QTextCursor::End);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    ASSERT_GT(box->verticalScrollBar()->value(), 0); // the stored size shows only a few lines
    ASSERT_GT(box->horizontalScrollBar()->value(), 0);

    showInfo();
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(box->textCursor().position(), 0);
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

// The user closing the window frees it; the next show makes a new one in
// the stored size, whatever size the old one had.
TEST_F(InfoTest, ClosingFreesItAndTheNextShowMakesItAfresh)
{
    QPointer<InfoWindowView> info = showInfo();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    const QSize stored = info->size();
    info->resize(50, 50);
    EXPECT_TRUE(static_cast<QWidget *>(info.data())->close()); // as the user closes it
    qt_test::flushDeletes();
    EXPECT_TRUE(info.isNull());
    EXPECT_EQ(qt_test::countTopLevels<InfoWindowView>(), 0);

    info = showInfo();
    ASSERT_FALSE(info.isNull());
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->size(), stored);
    EXPECT_EQ(info->txtInfo()->geometry(), info->rect());
    EXPECT_EQ(info->txtInfo()->document()->blockCount(), 26);
    EXPECT_EQ(qt_test::countTopLevels<InfoWindowView>(), 1);
}

} // namespace
