// The Controls panel's window on Qt, as only Qt shows it: a widget of its
// kind for each control, the captions whole in the font the panel chooses,
// the torsion box in the user's locale, and the value labels painted after
// a redraw. What every front end's panel must do the same (places, texts,
// ticks, clicks, keys, closing) is the panel contract's (tests/contract/,
// run on Qt in test_contract.cpp); what the model does with a click is
// tested on fake views (tests/program/).
#include "QtProgram.h"
#include "SceneFixture.h"
#include "program/ControlsPanel.h"
#include "linux/qt/ControlsPanelView.h"
#include "linux/qt/Screen.h"
#include "scene/SceneState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOption>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using program::ControlKind;
using program::PanelControl;
using qt_test::QtProgram;
using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    void TearDown() override
    {
        app.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The program in manual mode, its panel shown on the screen (mouse
    // clicks need that). The program takes the locale it starts in.
    void openPanel()
    {
        app.reset();
        app = std::make_unique<QtProgram>(s);
        panel = app->showPanel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    }

    program::ControlsPanel &model() { return *app->controls(); }
    template <typename W> W *widget(PanelControl id) const { return qobject_cast<W *>(panel->control(id)); }

    // Every widget shows what the model holds: its text, and for a box or
    // an option button whether it is ticked.
    void expectShowsTheModel()
    {
        for (const program::ControlPlace &p : program::kPanelTable) {
            const QWidget *w = panel->control(p.id);
            EXPECT_EQ(ControlsPanelView::captionOf(w).toStdString(), model().text(p.id)) << p.name;
            if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && button->isCheckable()) {
                EXPECT_EQ(button->isChecked(), model().isChecked(p.id)) << p.name;
            }
        }
    }

    SceneState s;
    std::unique_ptr<QtProgram> app;
    ControlsPanelView *panel = nullptr;
};

// --- The window and its layout ----------------------------------------------

// Each control of the table is a widget of its kind on the panel, named as
// the table says. (Places, captions and the focus are the panel contract's,
// tests/contract/.)
TEST_F(ControlsTest, EachControlIsAWidgetOfItsKind)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    for (const program::ControlPlace &p : program::kPanelTable) {
        SCOPED_TRACE(std::string(p.name));
        QWidget *w = panel->control(p.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), panel);
        EXPECT_EQ(w->objectName().toStdString(), p.name);
        switch (p.kind) {
        case ControlKind::Label:
            EXPECT_NE(qobject_cast<QLabel *>(w), nullptr);
            break;
        case ControlKind::OptionButton:
            EXPECT_NE(qobject_cast<QRadioButton *>(w), nullptr);
            break;
        case ControlKind::CommandButton:
            EXPECT_NE(qobject_cast<QPushButton *>(w), nullptr);
            break;
        case ControlKind::TextBox:
            ASSERT_NE(qobject_cast<QLineEdit *>(w), nullptr);
            EXPECT_FALSE(qobject_cast<QLineEdit *>(w)->isReadOnly());
            break;
        case ControlKind::CheckBox:
            EXPECT_NE(qobject_cast<QCheckBox *>(w), nullptr);
            break;
        }
        EXPECT_TRUE(w->isEnabled());
    }
    // In the program, from its first redraw on, the value labels show
    // numbers, the others the table's captions.
    expectShowsTheModel();
}

// The panel is a window of its own that belongs to the output window, an
// ordinary one that can be minimised.
TEST_F(ControlsTest, IsAWindowOfTheOutputWindow)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &app->output());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Every caption is read whole in its control at its stored size, with the
// font the panel chose (at 96 dpi here; CTest runs these tests again at a
// scale factor of 2).
TEST_F(ControlsTest, EveryCaptionFitsItsControl)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const std::vector<QWidget *> captioned = panel->captioned();
    EXPECT_EQ(captioned.size(), 25u); // three labels, 16 buttons, six boxes
    for (const QWidget *w : captioned) {
        const QString caption = ControlsPanelView::captionOf(w);
        ASSERT_FALSE(caption.isEmpty());
        const int needed = QFontMetrics(w->font()).horizontalAdvance(caption);
        EXPECT_LE(needed, ControlsPanelView::captionRoom(w))
            << caption.toStdString() << " in " << w->font().family().toStdString() << " " << w->font().pointSizeF()
            << " pt";
    }
}

// Every check box's square lies whole inside its control (the style's is a
// pixel taller than the stored height, and its bottom edge was cut), at 96
// dpi and at a scale factor of 2.
TEST_F(ControlsTest, EveryCheckBoxSquareFitsItsControl)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    for (const LayerInfo &layer : kLayers) {
        const auto *box = qobject_cast<QCheckBox *>(panel->control(program::layerBox(layer.layer)));
        ASSERT_NE(box, nullptr);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        EXPECT_TRUE(box->rect().contains(square))
            << program::controlPlace(program::layerBox(layer.layer)).caption << ": " << square.height()
            << " pixels in " << box->height();
    }
}

// A narrow sans is installed with the program: the panel keeps the 8-point
// size its controls were made for.
TEST_F(ControlsTest, TakesANarrowSansAtEightPoints)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_EQ(panel->font().family(), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(panel->font().pointSizeF(), 8.0);
}

// Without a narrow sans, the default family is made smaller until every
// caption fits; at 8 points it would not.
TEST_F(ControlsTest, FallsBackToASmallerSizeOfAWideFamily)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const QFont wide = panel->fittedFont({QStringLiteral("DejaVu Sans")});
    ASSERT_EQ(wide.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_LT(wide.pointSizeF(), 8.0);
    EXPECT_GE(wide.pointSizeF(), 6.0);
    for (const QWidget *w : panel->captioned()) {
        const QString caption = ControlsPanelView::captionOf(w);
        EXPECT_LE(QFontMetrics(wide).horizontalAdvance(caption), ControlsPanelView::captionRoom(w))
            << caption.toStdString();
    }
}

// --- What the widgets show ---------------------------------------------------

struct TorsionRow {
    const char *name;
    QLocale locale;
    const char *text; // after one torUp from 1.6
};

const TorsionRow kTorsion[] = {
    {"C", QLocale::c(), "1.65"},
    {"German", QLocale(QLocale::German, QLocale::Germany), "1,65"},
};

class TorsionTest : public ControlsTest, public ::testing::WithParamInterface<TorsionRow> {};

// The torsion box shows the number with the user's decimal point.
TEST_P(TorsionTest, ShowsTheTorsionInTheLocale)
{
    QLocale::setDefault(GetParam().locale);
    ASSERT_NO_FATAL_FAILURE(openPanel());
    s.Torsie = 1.6f;
    QTest::mouseClick(panel->control(PanelControl::cmdTorsieUp), Qt::LeftButton);
    QLineEdit *box = widget<QLineEdit>(PanelControl::txtTorsie);
    EXPECT_EQ(box->text(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(box->cursorPosition(), 0) << "the narrow box does not show the number's start";
}

INSTANTIATE_TEST_SUITE_P(Panel, TorsionTest, ::testing::ValuesIn(kTorsion), scene_test::caseName<TorsionRow>);

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A redraw writes the values into the index-1 labels, which show them when
// the event loop next runs; the index-0 labels keep their captions.
TEST_F(ControlsTest, ARedrawShowsTheValuesInTheIndexOneLabels)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QCoreApplication::processEvents();
    PaintCounter counter;
    panel->control(PanelControl::lblZinclin1)->installEventFilter(&counter);
    s.Zinclin = 125.0f;
    s.Zrotat = -15.0f;
    s.Twist = -10.0f;
    app->program->redraw();
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZinclin1)->text(), QStringLiteral(" 125"));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZrotat1)->text(), QStringLiteral("-15"));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblTwist1)->text(), QStringLiteral("-10"));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZinclin0)->text(), QStringLiteral("Zinclination:"));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZrotat0)->text(), QStringLiteral("Zrotation:"));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblTwist0)->text(), QStringLiteral("Twist angle:"));
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1) << "the new value was not painted";
}

} // namespace
