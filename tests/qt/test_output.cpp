// The output window on Qt, as only Qt shows it: its title, full screen,
// the widgets freed on closing, a window far larger than the screen, and
// every paint reported. What every front end's output window must do the
// same, each frame on the screen pixel for pixel among it, is the output
// window contract's (tests/contract/, run on Qt in test_contract.cpp); modes, the movie,
// closing and the trace are tested on fake views (tests/program/).
#include "QtProgram.h"
#include "linux/qt/DrawingArea.h"
#include "linux/qt/LateIconStyle.h"
#include "linux/qt/Screen.h"
#include "scene/SceneState.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using qt_test::QtProgram;
using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

namespace {

class OutputWindowTest : public ::testing::Test {
protected:
    OutputWindowView &output() { return app.output(); }
    QRect screenRect() const { return QGuiApplication::primaryScreen()->geometry(); }
    int areaSide() { return output().picBeeld().height(); }

    SceneState s;
    QtProgram app{s};
};

// The title is a blank. (The frame, the area, the menu, the modes and the
// window states are the output window contract's, tests/contract/.)
TEST_F(OutputWindowTest, TheTitleIsABlank)
{
    EXPECT_EQ(output().windowTitle(), QStringLiteral(" "));
}

// Full screen, which only Qt's windows have, counts as a resize too, which
// sets the window back to the normal state.
TEST_F(OutputWindowTest, FullScreenSetsTheWindowBackToNormal)
{
    const int redraws = app.redraws;
    output().setWindowState(Qt::WindowFullScreen);
    EXPECT_EQ(output().windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen),
              Qt::WindowNoState);
    EXPECT_GT(app.redraws, redraws) << "the state change was not taken for a resize";
}

// The user closing the output window frees the panel and the Info window
// with it, and the program lets every window go.
TEST_F(OutputWindowTest, ClosingItClosesEveryWindowOfTheProgram)
{
    QPointer<ControlsPanelView> panel = app.showPanel();
    ASSERT_TRUE(panel);
    app.program->subShowInfo();
    QPointer<InfoWindowView> info = app.info();
    ASSERT_TRUE(info);

    EXPECT_TRUE(static_cast<QWidget &>(output()).close()); // as the user closes it
    EXPECT_TRUE(app.program->closed());
    EXPECT_FALSE(output().isVisible());
    qt_test::flushDeletes();
    EXPECT_FALSE(panel) << "the panel outlived the output window";
    EXPECT_FALSE(info) << "the Info window outlived the output window";
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << qPrintable(w->windowTitle());

    QPointer<OutputWindowView> window = &output();
    app.program.reset();
    qt_test::flushDeletes();
    EXPECT_FALSE(window) << "the output window outlived the program";
}

// The drawing area takes the system's colours, window text on the menu
// colour, from the running application as they are at each frame.
TEST_F(OutputWindowTest, TheAreaTakesTheApplicationsColoursAtEachFrame)
{
    const QPalette saved = QApplication::palette();
    const QPalette savedMenu = QApplication::palette("QMenu");
    QPalette palette = saved;
    palette.setColor(QPalette::WindowText, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Window, QColor(0x44, 0x55, 0x66));
    palette.setColor(QPalette::Button, QColor(0x77, 0x88, 0x99));
    QApplication::setPalette(palette);
    QPalette menu = palette;
    menu.setColor(QPalette::Button, QColor(0xAA, 0xBB, 0xCC));
    QApplication::setPalette(menu, "QMenu");

    app.program->redraw();
    EXPECT_EQ(output().picBeeld().picture().foreground(), 0x112233u);
    EXPECT_EQ(output().picBeeld().picture().background(), 0xAABBCCu);
    QApplication::setPalette(saved);
    QApplication::setPalette(savedMenu, "QMenu");
    app.program->redraw();
    EXPECT_EQ(output().picBeeld().picture().background(),
              QApplication::palette("QMenu").color(QPalette::Button).rgb() & 0xFFFFFFu);
}

TEST_F(OutputWindowTest, AHugeWindowKeepsTheRetainedImageWithinTwiceTheScreen)
{
    output().resize(30000, 30000);
    const QSize screen = screenRect().size();
    const QImage &image = output().picBeeld().image();
    EXPECT_GT(areaSide(), 20000);
    EXPECT_LE(image.width(), 2 * screen.width());
    EXPECT_LE(image.height(), 2 * screen.height());

    // Back to a window within the screen, the image covers the whole area.
    output().resize(400, 300);
    EXPECT_EQ(image.size(), QSize(areaSide(), areaSide()) * output().picBeeld().devicePixelRatioF());
}

// Every paint of the drawing area is reported (the trace's "paint" lines):
// a frame of the movie is painted once the event loop runs.
TEST_F(OutputWindowTest, EveryPaintOfTheAreaIsReported)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&output()));
    QCoreApplication::processEvents();
    for (int frame = 0; frame < 3; ++frame) {
        const int redraws = app.redraws;
        ASSERT_TRUE(app.time.runUntil([&] { return app.redraws > redraws; }));
        const int paints = app.paints;
        QCoreApplication::processEvents();
        EXPECT_GT(app.paints, paints) << "frame " << frame << " was not painted";
    }
}

// The style the windowed program runs with reads the menu bar's extension
// icon only when it is drawn, and then it is the toolkit style's own, drawn
// and measured alike; every other icon is the style's at once. A style that
// has gone before the icon is drawn leaves it empty, not dangling.
TEST(LateIconStyle, TheExtensionIconIsTheStylesOwnWhenDrawn)
{
    const auto drawn = [](const QIcon &icon) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
        return image;
    };
    qt::LateIconStyle late;
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_DialogCloseButton}) {
        SCOPED_TRACE(which);
        const QIcon own = late.baseStyle()->standardIcon(which);
        ASSERT_FALSE(own.pixmap(16).isNull());
        const QIcon icon = late.standardIcon(which);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
        EXPECT_TRUE(icon.pixmap(16).toImage() == own.pixmap(16).toImage());
        EXPECT_TRUE(drawn(icon) == drawn(own));
    }

    QIcon orphan;
    {
        qt::LateIconStyle gone;
        orphan = gone.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    }
    EXPECT_TRUE(orphan.pixmap(16).isNull());
}

} // namespace
