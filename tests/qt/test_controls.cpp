// The Controls panel's window on Qt: its widgets where the control table
// puts them, the tab chain, the captions in the font the panel chooses, and
// real input on each kind of control reaching the panel's model, whose
// state the widgets then show. What the model does with a click is tested
// on fake views (tests/program/).
#include "QtProgram.h"
#include "SceneFixture.h"
#include "program/ControlsPanel.h"
#include "qt/ControlsPanelView.h"
#include "qt/Screen.h"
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
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using program::ControlKind;
using program::PanelControl;
using qt_test::QtProgram;
using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

namespace {

// What the panel may change in the scene state.
auto watched(const SceneState &s)
{
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals);
}

constexpr PanelControl kPresets[] = {PanelControl::optPresets0, PanelControl::optPresets1, PanelControl::optPresets2,
                                     PanelControl::optPresets3};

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

// Each control of the table is a widget of its kind on the panel, named and
// captioned as the table says, at its place in twips turned into pixels of
// the panel's screen.
TEST_F(ControlsTest, EachControlIsAWidgetOfItsKindAtItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    const program::ScreenMetrics screen = screenMetrics(*panel);
    for (const program::ControlPlace &p : program::kPanelTable) {
        SCOPED_TRACE(std::string(p.name));
        QWidget *w = panel->control(p.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), panel);
        EXPECT_EQ(w->objectName().toStdString(), p.name);
        EXPECT_TRUE(w->isVisible());
        switch (p.kind) {
        case ControlKind::Label:
            EXPECT_NE(qobject_cast<QLabel *>(w), nullptr);
            EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0) << "a label takes the focus";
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
        // The value labels show numbers from the first redraw on.
        if (p.id != PanelControl::lblZinclin1 && p.id != PanelControl::lblZrotat1 && p.id != PanelControl::lblTwist1) {
            EXPECT_EQ(ControlsPanelView::captionOf(w).toStdString(), p.caption);
        }
        EXPECT_EQ(w->geometry(), QRect(screen.toPixelsX(p.left), screen.toPixelsY(p.top), screen.toPixelsX(p.width),
                                       screen.toPixelsY(p.height)));
    }
    expectShowsTheModel();
}

// The panel is a window of its own that belongs to the output window, an
// ordinary one that can be minimised; at the headless screen's 96 dpi a
// pixel is 15 twips.
TEST_F(ControlsTest, IsAWindowOfTheOutputWindowSizedFromTwips)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &app->output());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Controls"));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    ASSERT_EQ(panel->screen()->logicalDotsPerInchX(), 96.0);
    EXPECT_EQ(panel->size(), QSize(2370 / 15, 5595 / 15));
    EXPECT_EQ(panel->control(PanelControl::Command1_2)->geometry(), QRect(510 / 15, 1920 / 15, 615 / 15, 255 / 15));
}

TEST_F(ControlsTest, TabOrderFollowsTabIndex)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    using C = PanelControl;
    std::vector<QWidget *> expected;
    for (C id : {C::chkCurve,    C::chkPetals,   C::chkTetrah,   C::chkEnhance,  C::chkOrbitals, C::chkAssen,
                 C::cmdParam,    C::cmdStop,     C::cmdHelp,     C::cmdInfo,     C::optPresets0, C::optPresets3,
                 C::optPresets1, C::optPresets2, C::Command1_2,  C::Command1_3,  C::Command1_4,  C::Command1_5,
                 C::Command1_1,  C::Command1_6,  C::cmdTorsieUp, C::cmdTorsieDn, C::txtTorsie})
        expected.push_back(panel->control(id));

    // Walk the chain once round from the first control.
    std::vector<QWidget *> chain;
    QWidget *w = expected.front();
    do {
        if (w != panel && (w->focusPolicy() & Qt::TabFocus))
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w != expected.front());
    EXPECT_EQ(chain, expected);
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
        EXPECT_TRUE(box->rect().contains(square)) << layer.caption << ": " << square.height() << " pixels in "
                                                  << box->height();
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

TEST_F(ControlsTest, OpensWithTheFocusOnTheFirstControlInTabOrder)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QApplication::setActiveWindow(panel);
    EXPECT_EQ(panel->focusWidget(), panel->control(PanelControl::chkCurve));
    // Space on the first control switches the curve.
    QTest::keyClick(panel->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(widget<QCheckBox>(PanelControl::chkCurve)->isChecked());
    EXPECT_EQ(s.flgCurve, 1);
    EXPECT_EQ(app->redraws, 1);
}

// --- Real clicks reach the model ----------------------------------------------

struct ClickRow {
    const char *name;
    PanelControl control;
    void (*expected)(SceneState &); // what the click does to the state
    int redraws;
    bool opensInfo = false;
};

const ClickRow kClicks[] = {
    {"ViewButton", PanelControl::Command1_2, [](SceneState &e) { e.Zinclin += 2.5f; }, 1},
    {"Preset", PanelControl::optPresets3,
     [](SceneState &e) {
         e.Zinclin = 90.0f;
         e.Zrotat = 10.0f;
         e.Twist = -15.0f;
     },
     1},
    {"LayerBox", PanelControl::chkOrbitals, [](SceneState &e) { e.flgOrbitals = 1; }, 1},
    {"TorsionUp", PanelControl::cmdTorsieUp, [](SceneState &e) { e.Torsie = 1.65f; }, 1},
    {"TorsionDown", PanelControl::cmdTorsieDn,
     [](SceneState &e) { e.Torsie = static_cast<float>(static_cast<double>(e.Torsie) - 0.05); }, 1},
    {"Info", PanelControl::cmdInfo, [](SceneState &) {}, 0, true},
    {"InertButton", PanelControl::cmdHelp, [](SceneState &) {}, 0},
};

class ClickTest : public ControlsTest, public ::testing::WithParamInterface<ClickRow> {};

// A mouse click on the widget has the effect of the model's procedure: the
// state changes once, the area is redrawn once (or not at all), and every
// widget then shows what the model holds: the selected preset alone, the
// ticked box, the torsion's new text.
TEST_P(ClickTest, ReachesTheModelOnce)
{
    const ClickRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(openPanel());
    // Another preset selected first, so the group has to clear it; distinct
    // steps, so a button using another value's step shows.
    model().optPresets_Click(0);
    s.ZinclStep = 2.5f;
    s.ZrotatStep = 7.0f;
    s.TwistStep = 3;
    s.Torsie = 1.6f;
    app->redraws = 0;
    SceneState expected = s;
    row.expected(expected);

    QWidget *w = panel->control(row.control);
    EXPECT_TRUE(w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
    EXPECT_EQ(watched(s), watched(expected));
    EXPECT_EQ(app->redraws, row.redraws);
    EXPECT_EQ(app->info() != nullptr, row.opensInfo);
    if (row.opensInfo) {
        EXPECT_TRUE(app->info()->isVisible());
    }
    expectShowsTheModel();
    if (row.control == PanelControl::cmdTorsieUp) {
        EXPECT_EQ(widget<QLineEdit>(PanelControl::txtTorsie)->text(), QStringLiteral("1.65"));
    }
    if (row.control == PanelControl::optPresets3) {
        EXPECT_TRUE(widget<QRadioButton>(PanelControl::optPresets3)->isChecked());
        EXPECT_FALSE(widget<QRadioButton>(PanelControl::optPresets0)->isChecked());
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, ClickTest, ::testing::ValuesIn(kClicks), scene_test::caseName<ClickRow>);

// A click on the preset already selected emits no toggle, yet applies the
// preset again.
TEST_F(ControlsTest, ClickOnSelectedPresetAppliesItAgain)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QRadioButton *kumba = widget<QRadioButton>(PanelControl::optPresets3);
    QTest::mouseClick(kumba, Qt::LeftButton);
    s.Zinclin = 5.0f;
    s.Zrotat = 6.0f;
    s.Twist = 7.0f;
    QTest::mouseClick(kumba, Qt::LeftButton);
    EXPECT_TRUE(kumba->isChecked());
    EXPECT_EQ(s.Zinclin, 90.0f);
    EXPECT_EQ(s.Zrotat, 10.0f);
    EXPECT_EQ(s.Twist, -15.0f);
    EXPECT_EQ(app->redraws, 2);
}

// The model may clear the selected preset, and the window shows that: an
// exclusive group would keep one selected.
TEST_F(ControlsTest, AModelClearClearsTheSelectedPreset)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QRadioButton *kumba = widget<QRadioButton>(PanelControl::optPresets3);
    QTest::mouseClick(kumba, Qt::LeftButton);
    ASSERT_TRUE(kumba->isChecked());
    panel->setChecked(PanelControl::optPresets3, false); // as the model clears it
    for (PanelControl id : kPresets) {
        EXPECT_FALSE(widget<QRadioButton>(id)->isChecked()) << program::controlPlace(id).name;
    }
}

// A click only asks the model: on a window the model does not show itself
// through, a click on a preset or a box runs its procedure and ticks
// nothing. What the model then sets is what shows.
TEST_F(ControlsTest, AClickTicksOnlyWhatTheModelSets)
{
    int refreshes = 0;
    program::ControlsPanel::Calls calls;
    calls.refresh = [&] { ++refreshes; };
    program::ControlsPanel model(s, calls);
    ControlsPanelView view(model, nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (PanelControl id : {PanelControl::optPresets2, PanelControl::chkTetrah}) {
        SCOPED_TRACE(std::string(program::controlPlace(id).name));
        auto *button = qobject_cast<QAbstractButton *>(view.control(id));
        ASSERT_NE(button, nullptr);
        const int before = refreshes;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(refreshes, before + 1);
        EXPECT_TRUE(model.isChecked(id));
        EXPECT_FALSE(button->isChecked()) << "the button ticked itself";
        view.setChecked(id, true);
        EXPECT_TRUE(button->isChecked());
    }
    EXPECT_EQ(s.Zinclin, -90.0f);
    EXPECT_EQ(s.flgTetrah, 1);
}

// Manual mode ticks the boxes of the layers that are on, in a new window
// and in one already open; the box shows the tick, and a click on it then
// runs its procedure once: a tick the program makes is not taken for a
// click.
TEST_F(ControlsTest, AProgramTickShowsInTheBoxAndItsClickReachesTheModelOnce)
{
    app = std::make_unique<QtProgram>(s);
    s.flgAssen = 1;
    panel = app->showPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    EXPECT_TRUE(widget<QCheckBox>(PanelControl::chkAssen)->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(PanelControl::chkPetals)->isChecked());

    app->output().mnuAutomatic()->trigger();
    s.flgPetals = 1;
    EXPECT_EQ(app->showPanel(), panel) << "manual mode made a second window";
    QCheckBox *petals = widget<QCheckBox>(PanelControl::chkPetals);
    EXPECT_TRUE(petals->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(PanelControl::chkAssen)->isChecked());

    QTest::mouseClick(petals, Qt::LeftButton);
    EXPECT_FALSE(petals->isChecked());
    EXPECT_EQ(s.flgPetals, -1);
    EXPECT_EQ(s.flgAssen, 1);
    EXPECT_EQ(app->redraws, 1);
    expectShowsTheModel();
}

// --- The arrow keys in the presets ------------------------------------------

struct ArrowRow {
    const char *name;
    PanelControl selected; // before the key
    PanelControl from;     // the focus
    Qt::Key key;
    PanelControl to;
    const char *zinclin, *zrotat, *twist; // the labels after it
};

// In tab order: vortelix, kumba, aum, alfa-omega. On the screen aum lies
// below vortelix and kumba lowest.
const ArrowRow kArrows[] = {
    {"DownToTheNextInTabOrder", PanelControl::optPresets0, PanelControl::optPresets0, Qt::Key_Down,
     PanelControl::optPresets3, " 90", " 10", "-15"},
    {"RightToTheNext", PanelControl::optPresets3, PanelControl::optPresets3, Qt::Key_Right, PanelControl::optPresets1,
     " 125", "-15", "-35"},
    {"DownWrapsToTheFirst", PanelControl::optPresets2, PanelControl::optPresets2, Qt::Key_Down,
     PanelControl::optPresets0, " 180", "-45", "-35"},
    {"UpToThePrevious", PanelControl::optPresets1, PanelControl::optPresets1, Qt::Key_Up, PanelControl::optPresets3,
     " 90", " 10", "-15"},
    {"LeftWrapsToTheLast", PanelControl::optPresets0, PanelControl::optPresets0, Qt::Key_Left,
     PanelControl::optPresets2, "-90", " 30", "-35"},
    {"FromAnUnselectedPreset", PanelControl::optPresets2, PanelControl::optPresets3, Qt::Key_Down,
     PanelControl::optPresets1, " 125", "-15", "-35"},
    {"SpaceChoosesTheFocused", PanelControl::optPresets0, PanelControl::optPresets1, Qt::Key_Space,
     PanelControl::optPresets1, " 125", "-15", "-35"},
};

class ArrowTest : public ControlsTest, public ::testing::WithParamInterface<ArrowRow> {};

// An arrow key on a preset chooses the next one in tab order (Down, Right)
// or the one before it (Up, Left), wrapping, as a click on it does: its
// angles, one redraw, it alone selected; the focus goes with it.
TEST_P(ArrowTest, ChoosesThePresetAsAClickDoes)
{
    const ArrowRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QApplication::setActiveWindow(panel);
    model().clicked(row.selected);
    s.Zinclin = 1.0f;
    s.Zrotat = 2.0f;
    s.Twist = 3.0f;
    app->redraws = 0;
    QWidget *from = panel->control(row.from);
    from->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(panel->focusWidget(), from);

    QTest::keyClick(from, row.key);
    EXPECT_EQ(app->redraws, 1);
    EXPECT_EQ(panel->focusWidget(), panel->control(row.to));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZinclin1)->text(), QString::fromLatin1(row.zinclin));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblZrotat1)->text(), QString::fromLatin1(row.zrotat));
    EXPECT_EQ(widget<QLabel>(PanelControl::lblTwist1)->text(), QString::fromLatin1(row.twist));
    for (PanelControl id : kPresets) {
        EXPECT_EQ(widget<QRadioButton>(id)->isChecked(), id == row.to) << program::controlPlace(id).name;
    }
    expectShowsTheModel();
}

INSTANTIATE_TEST_SUITE_P(Panel, ArrowTest, ::testing::ValuesIn(kArrows), scene_test::caseName<ArrowRow>);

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

TEST_F(ControlsTest, TypedTorsionTextIsNeverRead)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QLineEdit *box = widget<QLineEdit>(PanelControl::txtTorsie);
    const auto before = watched(s);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("9.5"));
    EXPECT_EQ(box->text(), QStringLiteral("9.5"));
    EXPECT_EQ(model().text(PanelControl::txtTorsie), "9.5");
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(app->redraws, 0);

    // The next step starts from the state, not from the text.
    QTest::mouseClick(panel->control(PanelControl::cmdTorsieUp), Qt::LeftButton);
    EXPECT_EQ(s.Torsie, 1.65f);
    EXPECT_EQ(box->text(), QStringLiteral("1.65"));
}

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

// The user closing the panel frees its window; the scene state stays.
TEST_F(ControlsTest, ClosingFreesTheWindowAndLeavesTheState)
{
    ASSERT_NO_FATAL_FAILURE(openPanel());
    QPointer<ControlsPanelView> window = panel;
    const auto before = watched(s);
    EXPECT_TRUE(static_cast<QWidget *>(panel)->close()); // as the user closes it
    EXPECT_FALSE(window->isVisible());
    qt_test::flushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(qt_test::countTopLevels<ControlsPanelView>(), 0);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(app->redraws, 0);
}

} // namespace
