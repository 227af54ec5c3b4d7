#include "ui/Twips.h"
#include "ui/frmInfo.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The help text line by line, as the window has always shown it.
const char *const kLines[] = {
    " INFO SCREEN  ",
    "",
    " Observe a Carbon atom-model in the sp3-hybridised state: arranged inside",
    " a regular Tetrahedron are 4 balloon-shaped Orbitals, also called as probability",
    " volumes, in which the free electrons are supposed to be. Classic atom theory ",
    " says that electrons can be at random anywhere within in the orbital volumes.",
    "",
    " Consider hypothetic electron-paths that spiral on the  surface ",
    " of each orbital. A remarkable 3D Curve with four 'arms' appears. ",
    " View this space Curve from different angles ",
    "",
    " -----------------------------------------------------------------------------",
    " The graphic approach:",
    " The center of the terahedron is fixed on the origin of a 3D axis system x,y,z.",
    " One edge of the Tetrahedron (-X,+X) is chosen parallel to x-axis, the ",
    " the opposite edge (-Y,+Y) is then parallel to the y-axis.",
    " The program uses sattelite view, where the observer  flies' around the",
    " object. The view position is set through the angles eye-inclination to z-axis ",
    " and eye-rotation around z-axis. The program starts in automatic (Movie) mode,",
    " but the user can experiment interactively. ",
    "",
    " -----------------------------------------------------------------------------",
    " To print the image, make a screen dump (Prt Sc-key), or you may use a ",
    " TSR memory dump routine. (you may need to update the DOS file Graphics.pro).",
    " Keyboard layouts other than Qwerty require the transposition of some keys",
    " -example: for AZERTY-layout press Q to get A",
};
constexpr int kLineCount = 26;

int infoWindowCount()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmInfo *>(w))
            ++count;
    }
    return count;
}

class InfoTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete info.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList shownLines() const
    {
        QStringList lines;
        for (QTextBlock b = info->txtInfo()->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines;
    }

    QPointer<frmInfo> info;
};

TEST(InfoText, IsTheTwentySixLinesJoinedByCrLf)
{
    const QString text = fnInfoText();
    EXPECT_EQ(text.size(), 1472);
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), kLineCount);
    for (int i = 0; i < kLineCount; ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(kLines[i])) << "line " << i + 1;
    // No stray line breaks of another kind inside a line.
    EXPECT_EQ(text.count(QLatin1Char('\n')), kLineCount - 1);
    EXPECT_EQ(text.count(QLatin1Char('\r')), kLineCount - 1);
    const QString rule = QLatin1Char(' ') + QString(77, QLatin1Char('-'));
    EXPECT_EQ(lines[11], rule);
    EXPECT_EQ(lines[21], rule);
}

TEST_F(InfoTest, OpensOnceInItsStoredPlaceWithTheText)
{
    subShowInfo(info);
    ASSERT_FALSE(info.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    const QScreen *scr = info->screen();

    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), QStringLiteral("InfoText"));
    EXPECT_EQ(info->size(), QSize(Twips::toPixelsX(6585, scr), Twips::toPixelsY(1605, scr)));
    EXPECT_EQ(info->pos(), QPoint(Twips::toPixelsX(960, scr), Twips::toPixelsY(4350, scr)));
    EXPECT_EQ(info->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(shownLines().size(), kLineCount);

    const frmInfo *first = info.data();
    for (int i = 0; i < 3; ++i)
        subShowInfo(info);
    EXPECT_EQ(info.data(), first);
    EXPECT_EQ(infoWindowCount(), 1);

    QStringList expected;
    for (const char *line : kLines)
        expected << QString::fromLatin1(line);
    EXPECT_EQ(shownLines(), expected);
}

TEST_F(InfoTest, HasNoMinimiseButton)
{
    subShowInfo(info);
    const Qt::WindowFlags flags = info->windowFlags();
    EXPECT_TRUE(info->isWindow());
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(InfoTest, TextCanBeSelectedButNotChanged)
{
    subShowInfo(info);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    QPlainTextEdit *box = info->txtInfo();
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), fnInfoText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    box->selectAll();
    EXPECT_TRUE(box->textCursor().hasSelection());
}

TEST_F(InfoTest, ShowingAgainReturnsTheViewToTheStart)
{
    subShowInfo(info);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    QPlainTextEdit *box = info->txtInfo();
    box->moveCursor(QTextCursor::End);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
    ASSERT_GT(box->verticalScrollBar()->value(), 0); // the stored size shows only a few lines

    subShowInfo(info);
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
    subShowInfo(info);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    info->resize(row.width, row.height);
    QCoreApplication::processEvents();
    EXPECT_EQ(info->size(), QSize(row.width, row.height));
    EXPECT_EQ(info->txtInfo()->geometry(), info->rect());
}

INSTANTIATE_TEST_SUITE_P(Info, InfoResizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto &p) { return std::string(p.param.name); });

TEST_F(InfoTest, ClosingDiscardsItAndTheNextCallCreatesItAfresh)
{
    subShowInfo(info);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(info.data()));
    const QSize stored = info->size();
    info->resize(50, 50);
    EXPECT_TRUE(info->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
    EXPECT_EQ(infoWindowCount(), 0);

    subShowInfo(info);
    ASSERT_FALSE(info.isNull());
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->size(), stored);
    EXPECT_EQ(infoWindowCount(), 1);
    EXPECT_EQ(info->txtInfo()->document()->blockCount(), kLineCount);
}

} // namespace
