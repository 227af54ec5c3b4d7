#include "SceneFixture.h"
#include "scene/SceneState.h"
#include "ui/Twips.h"
#include "ui/frmControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// One QApplication for the whole test executable (this file and the Info
// window's tests). Created only when tests run, not when they are listed.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[13] = "panels_tests";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

[[maybe_unused]] ::testing::Environment *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Table rows print as their names in failure messages.
template <typename Row>
requires requires(const Row &row)
{
    row.name;
}
std::ostream &operator<<(std::ostream &os, const Row &row)
{
    return os << row.name;
}

// What the panel may change in the scene state.
auto watched(const SceneState &s)
{
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals);
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        subDefaults(s);
        panel = new frmControls(
            s, [this] { ++refreshes; }, [this] { ++infos; });
    }

    void TearDown() override
    {
        delete panel.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }

    // Mouse clicks need a window on the screen.
    void showPanel()
    {
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.data()));
    }

    SceneState s;
    int refreshes = 0;
    int infos = 0;
    QPointer<frmControls> panel;
};

// --- Layout ---------------------------------------------------------------

struct ControlRow {
    const char *name;
    QWidget *(*control)(const frmControls &);
    const char *caption;
    int left, top, width, height; // twips
};

const ControlRow kControls[] = {
    {"lblZinclin0", [](const frmControls &p) -> QWidget * { return p.lblZinclin(0); }, "Zinclination:", 105, 120, 975,
     195},
    {"lblZinclin1", [](const frmControls &p) -> QWidget * { return p.lblZinclin(1); }, "Zinclination:", 1230, 120, 345,
     195},
    {"lblZrotat0", [](const frmControls &p) -> QWidget * { return p.lblZrotat(0); }, "Zrotation:", 105, 375, 855, 195},
    {"lblZrotat1", [](const frmControls &p) -> QWidget * { return p.lblZrotat(1); }, "Zrotat", 1230, 375, 495, 195},
    {"lblTwist0", [](const frmControls &p) -> QWidget * { return p.lblTwist(0); }, "Twist angle:", 105, 585, 1095, 195},
    {"lblTwist1", [](const frmControls &p) -> QWidget * { return p.lblTwist(1); }, "Twist angle", 1230, 585, 495, 195},
    {"optPresets0", [](const frmControls &p) -> QWidget * { return p.optPresets(0); }, "vortelix", 390, 840, 1170, 255},
    {"optPresets1", [](const frmControls &p) -> QWidget * { return p.optPresets(1); }, "aum", 390, 1080, 855, 255},
    {"optPresets2", [](const frmControls &p) -> QWidget * { return p.optPresets(2); }, "alfa-omega", 390, 1320, 1275,
     255},
    {"optPresets3", [](const frmControls &p) -> QWidget * { return p.optPresets(3); }, "kumba", 390, 1560, 855, 255},
    {"Command1_2", [](const frmControls &p) -> QWidget * { return p.Command1(2); }, "Zincl+", 510, 1920, 615, 255},
    {"Command1_3", [](const frmControls &p) -> QWidget * { return p.Command1(3); }, "ZRot-", 150, 2160, 735, 255},
    {"Command1_4", [](const frmControls &p) -> QWidget * { return p.Command1(4); }, "ZRot+", 870, 2160, 735, 255},
    {"Command1_1", [](const frmControls &p) -> QWidget * { return p.Command1(1); }, "Zincl-", 510, 2400, 615, 255},
    {"Command1_5", [](const frmControls &p) -> QWidget * { return p.Command1(5); }, "Twist-", 150, 2760, 735, 255},
    {"Command1_6", [](const frmControls &p) -> QWidget * { return p.Command1(6); }, "Twist+", 870, 2760, 735, 255},
    {"cmdParam", [](const frmControls &p) -> QWidget * { return p.cmdParam(); }, "More Parameters", 150, 3120, 1455,
     255},
    {"txtTorsie", [](const frmControls &p) -> QWidget * { return p.txtTorsie(); }, "Text1", 1890, 3150, 435, 285},
    {"cmdTorsieUp", [](const frmControls &p) -> QWidget * { return p.cmdTorsieUp(); }, "torUp", 1785, 3570, 540, 330},
    {"chkCurve", [](const frmControls &p) -> QWidget * { return p.chkCurve(); }, "Curve", 390, 3600, 975, 195},
    {"chkEnhance", [](const frmControls &p) -> QWidget * { return p.chkEnhance(); }, "Enhanced", 390, 3840, 1095, 195},
    {"cmdTorsieDn", [](const frmControls &p) -> QWidget * { return p.cmdTorsieDn(); }, "torDn", 1785, 3990, 540, 330},
    {"chkTetrah", [](const frmControls &p) -> QWidget * { return p.chkTetrah(); }, "Tetrah", 390, 4080, 855, 195},
    {"chkAssen", [](const frmControls &p) -> QWidget * { return p.chkAssen(); }, "Assen", 390, 4320, 975, 195},
    {"chkPetals", [](const frmControls &p) -> QWidget * { return p.chkPetals(); }, "Petals", 390, 4560, 855, 195},
    {"chkOrbitals", [](const frmControls &p) -> QWidget * { return p.chkOrbitals(); }, "Orbitals", 390, 4800, 855, 195},
    {"cmdInfo", [](const frmControls &p) -> QWidget * { return p.cmdInfo(); }, "Info", 210, 5145, 510, 375},
    {"cmdHelp", [](const frmControls &p) -> QWidget * { return p.cmdHelp(); }, "Help", 735, 5145, 510, 375},
    {"cmdStop", [](const frmControls &p) -> QWidget * { return p.cmdStop(); }, "Stop", 1260, 5145, 510, 375},
};

class ControlLayoutTest : public ControlsTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(ControlLayoutTest, StoredCaptionPlaceAndSize)
{
    const ControlRow &row = GetParam();
    const QScreen *scr = panel->screen();
    QWidget *w = row.control(*panel);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), panel.data());
    EXPECT_EQ(frmControls::captionOf(w), QString::fromLatin1(row.caption));
    EXPECT_EQ(w->geometry(), QRect(Twips::toPixelsX(row.left, scr), Twips::toPixelsY(row.top, scr),
                                   Twips::toPixelsX(row.width, scr), Twips::toPixelsY(row.height, scr)));
}

INSTANTIATE_TEST_SUITE_P(Panel, ControlLayoutTest, ::testing::ValuesIn(kControls), scene_test::caseName<ControlRow>);

TEST_F(ControlsTest, StartsAsHiddenWindowInStoredState)
{
    const QScreen *scr = panel->screen();
    EXPECT_TRUE(panel->isWindow());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(panel->size(), QSize(Twips::toPixelsX(2370, scr), Twips::toPixelsY(5595, scr)));
    for (QCheckBox *box : {panel->chkCurve(), panel->chkEnhance(), panel->chkTetrah(), panel->chkAssen(),
                           panel->chkPetals(), panel->chkOrbitals()})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(panel->optPresets(i)->isChecked()) << i;
    EXPECT_FALSE(panel->txtTorsie()->isReadOnly());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ControlsTest, TabOrderFollowsTabIndex)
{
    const std::vector<QWidget *> expected = {
        panel->chkCurve(),    panel->chkPetals(),   panel->chkTetrah(),   panel->chkEnhance(),  panel->chkOrbitals(),
        panel->chkAssen(),    panel->cmdParam(),    panel->cmdStop(),     panel->cmdHelp(),     panel->cmdInfo(),
        panel->optPresets(0), panel->optPresets(3), panel->optPresets(1), panel->optPresets(2), panel->Command1(2),
        panel->Command1(3),   panel->Command1(4),   panel->Command1(5),   panel->Command1(1),   panel->Command1(6),
        panel->cmdTorsieUp(), panel->cmdTorsieDn(), panel->txtTorsie(),
    };
    // The labels take no focus.
    for (QLabel *label : {panel->lblZinclin(0), panel->lblZinclin(1), panel->lblZrotat(0), panel->lblZrotat(1),
                          panel->lblTwist(0), panel->lblTwist(1)})
        EXPECT_EQ(label->focusPolicy() & Qt::TabFocus, 0);

    // Walk the chain once round from the first control.
    std::vector<QWidget *> chain;
    QWidget *w = expected.front();
    do {
        if (w != panel.data() && (w->focusPolicy() & Qt::TabFocus))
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
    const std::vector<QWidget *> captioned = panel->captioned();
    EXPECT_EQ(captioned.size(), 25u); // three labels, 16 buttons, six boxes
    for (const QWidget *w : captioned) {
        const QString caption = frmControls::captionOf(w);
        ASSERT_FALSE(caption.isEmpty());
        const int needed = QFontMetrics(w->font()).horizontalAdvance(caption);
        EXPECT_LE(needed, frmControls::captionRoom(w))
            << caption.toStdString() << " in " << w->font().family().toStdString() << " " << w->font().pointSizeF()
            << " pt";
    }
}

// A narrow sans is installed with the program: the panel keeps the 8-point
// size its controls were made for. Without one, it shrinks its font until
// the captions fit.
TEST_F(ControlsTest, TakesANarrowSansAtEightPoints)
{
    EXPECT_EQ(panel->font().family(), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(panel->font().pointSizeF(), 8.0);
}

// Without a narrow sans, the default family is made smaller until every
// caption fits; at 8 points it would not.
TEST_F(ControlsTest, FallsBackToASmallerSizeOfAWideFamily)
{
    const QFont wide = panel->fittedFont({QStringLiteral("DejaVu Sans")});
    ASSERT_EQ(wide.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_LT(wide.pointSizeF(), 8.0);
    EXPECT_GE(wide.pointSizeF(), 6.0);
    for (const QWidget *w : panel->captioned()) {
        const QString caption = frmControls::captionOf(w);
        EXPECT_LE(QFontMetrics(wide).horizontalAdvance(caption), frmControls::captionRoom(w)) << caption.toStdString();
    }
}

TEST_F(ControlsTest, OpensWithTheFocusOnTheFirstControlInTabOrder)
{
    showPanel();
    QApplication::setActiveWindow(panel.data());
    EXPECT_EQ(panel->focusWidget(), panel->chkCurve());
    // Space on the first control switches the curve.
    QTest::keyClick(panel->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(panel->chkCurve()->isChecked());
    EXPECT_EQ(s.flgCurve, 1);
}

// --- View buttons and presets -------------------------------------------

struct StepRow {
    const char *name;
    std::int16_t index;
    float zinclin, zrotat, twist; // after one press from 150, -70, -35
};

const StepRow kSteps[] = {
    {"ZinclMinus", 1, 147.5f, -70.0f, -35.0f}, {"ZinclPlus", 2, 152.5f, -70.0f, -35.0f},
    {"ZRotMinus", 3, 150.0f, -77.0f, -35.0f},  {"ZRotPlus", 4, 150.0f, -63.0f, -35.0f},
    {"TwistMinus", 5, 150.0f, -70.0f, -38.0f}, {"TwistPlus", 6, 150.0f, -70.0f, -32.0f},
};

class ViewButtonTest : public ControlsTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(ViewButtonTest, StepsItsValueAndRedrawsOnce)
{
    const StepRow &row = GetParam();
    // Distinct steps, so a button using another value's step shows.
    s.ZinclStep = 2.5f;
    s.ZrotatStep = 7.0f;
    s.TwistStep = 3;
    showPanel();
    QTest::mouseClick(panel->Command1(row.index), Qt::LeftButton);
    EXPECT_EQ(s.Zinclin, row.zinclin);
    EXPECT_EQ(s.Zrotat, row.zrotat);
    EXPECT_EQ(s.Twist, row.twist);
    EXPECT_EQ(refreshes, 1);
}

INSTANTIATE_TEST_SUITE_P(Panel, ViewButtonTest, ::testing::ValuesIn(kSteps), scene_test::caseName<StepRow>);

TEST_F(ControlsTest, ViewValuesHaveNoLimit)
{
    s.Zinclin = 355.0f;
    s.Twist = -355.0f;
    panel->Command1_Click(2);
    panel->Command1_Click(5);
    EXPECT_EQ(s.Zinclin, 360.0f); // the curve builder, not the panel, takes the turn off
    EXPECT_EQ(s.Twist, -360.0f);
    EXPECT_EQ(refreshes, 2);
}

struct PresetRow {
    const char *name;
    int index;
    float zinclin, zrotat, twist;
};

const PresetRow kPresets[] = {
    {"vortelix", 0, 180.0f, -45.0f, -35.0f},
    {"aum", 1, 125.0f, -15.0f, -35.0f},
    {"alfa_omega", 2, -90.0f, 30.0f, -35.0f},
    {"kumba", 3, 90.0f, 10.0f, -15.0f},
};

class PresetTest : public ControlsTest, public ::testing::WithParamInterface<PresetRow> {};

TEST_P(PresetTest, SelectsAndAppliesItsView)
{
    const PresetRow &row = GetParam();
    showPanel();
    // Start from another selection, so the group has to clear it.
    panel->optPresets((row.index + 1) % 4)->setChecked(true);
    QTest::mouseClick(panel->optPresets(row.index), Qt::LeftButton);
    EXPECT_EQ(s.Zinclin, row.zinclin);
    EXPECT_EQ(s.Zrotat, row.zrotat);
    EXPECT_EQ(s.Twist, row.twist);
    EXPECT_EQ(refreshes, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel->optPresets(i)->isChecked(), i == row.index) << i;
}

INSTANTIATE_TEST_SUITE_P(Panel, PresetTest, ::testing::ValuesIn(kPresets), scene_test::caseName<PresetRow>);

TEST_F(ControlsTest, ClickOnSelectedPresetAppliesItAgain)
{
    showPanel();
    QTest::mouseClick(panel->optPresets(3), Qt::LeftButton);
    s.Zinclin = 5.0f;
    s.Zrotat = 6.0f;
    s.Twist = 7.0f;
    QTest::mouseClick(panel->optPresets(3), Qt::LeftButton);
    EXPECT_TRUE(panel->optPresets(3)->isChecked());
    EXPECT_EQ(s.Zinclin, 90.0f);
    EXPECT_EQ(s.Zrotat, 10.0f);
    EXPECT_EQ(s.Twist, -15.0f);
    EXPECT_EQ(refreshes, 2);
}

// --- Layer check boxes ---------------------------------------------------

struct LayerRow {
    const char *name;
    QCheckBox *(*box)(const frmControls &);
    std::int16_t SceneState::*flag;
};

const LayerRow kLayerRows[] = {
    {"Curve", [](const frmControls &p) { return p.chkCurve(); }, &SceneState::flgCurve},
    {"Enhance", [](const frmControls &p) { return p.chkEnhance(); }, &SceneState::flgEnhance},
    {"Tetrah", [](const frmControls &p) { return p.chkTetrah(); }, &SceneState::flgTetrah},
    {"Assen", [](const frmControls &p) { return p.chkAssen(); }, &SceneState::flgAssen},
    {"Petals", [](const frmControls &p) { return p.chkPetals(); }, &SceneState::flgPetals},
    {"Orbitals", [](const frmControls &p) { return p.chkOrbitals(); }, &SceneState::flgOrbitals},
};

class LayerBoxTest : public ControlsTest, public ::testing::WithParamInterface<LayerRow> {
protected:
    // The flags of the other five layers, which the box must not touch.
    int otherFlagsSum() const
    {
        int sum = 0;
        for (const LayerRow &row : kLayerRows) {
            if (row.flag != GetParam().flag)
                sum += s.*row.flag;
        }
        return sum;
    }
};

TEST_P(LayerBoxTest, UserClickSwitchesItsLayerOnAndOff)
{
    const LayerRow &row = GetParam();
    showPanel();
    QCheckBox *box = row.box(*panel);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(s.*row.flag, 1);
    EXPECT_EQ(refreshes, 1);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(otherFlagsSum(), 0);
}

TEST_P(LayerBoxTest, ProgramTickRunsItsProcedureOnlyOnChange)
{
    const LayerRow &row = GetParam();
    QCheckBox *box = row.box(*panel);
    box->setChecked(true);
    EXPECT_EQ(s.*row.flag, 1);
    EXPECT_EQ(refreshes, 1);

    // The movie switched the layer off behind the box's back: ticking a box
    // that is already ticked leaves it so.
    s.*row.flag = -1;
    box->setChecked(true);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 1);

    box->setChecked(false);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(otherFlagsSum(), 0);
}

INSTANTIATE_TEST_SUITE_P(Panel, LayerBoxTest, ::testing::ValuesIn(kLayerRows), scene_test::caseName<LayerRow>);

// --- Torsion --------------------------------------------------------------

struct TorsionRow {
    const char *name;
    QLocale locale;
    float start;
    int ups;
    int downs;
    const char *text;
};

const TorsionRow kTorsion[] = {
    {"OneUp", QLocale::c(), 1.6f, 1, 0, "1.65"},
    // Each step rounds to 32 bits, and the errors add up.
    {"TenDown", QLocale::c(), 1.6f, 0, 10, "1.100001"},
    {"GermanOneUp", QLocale(QLocale::German, QLocale::Germany), 1.6f, 1, 0, "1,65"},
    {"BelowZero", QLocale::c(), 0.0f, 0, 1, "-0.05"},
};

class TorsionTest : public ControlsTest, public ::testing::WithParamInterface<TorsionRow> {};

TEST_P(TorsionTest, StepsTorsieAndShowsItInTheLocale)
{
    const TorsionRow &row = GetParam();
    QLocale::setDefault(row.locale);
    s.Torsie = row.start;
    showPanel();
    for (int i = 0; i < row.ups; ++i)
        QTest::mouseClick(panel->cmdTorsieUp(), Qt::LeftButton);
    for (int i = 0; i < row.downs; ++i)
        QTest::mouseClick(panel->cmdTorsieDn(), Qt::LeftButton);
    EXPECT_EQ(panel->txtTorsie()->text(), QString::fromLatin1(row.text));
    EXPECT_EQ(refreshes, row.ups + row.downs);
}

INSTANTIATE_TEST_SUITE_P(Panel, TorsionTest, ::testing::ValuesIn(kTorsion), scene_test::caseName<TorsionRow>);

TEST_F(ControlsTest, TorsionStepIsTheDoubleSumRoundedTo32Bits)
{
    panel->cmdTorsieUp_Click();
    EXPECT_EQ(s.Torsie, 1.65f);
    // Near zero a 32-bit step of 0.05f would land on another float.
    s.Torsie = 1.6f;
    for (int i = 0; i < 32; ++i)
        panel->cmdTorsieDn_Click();
    EXPECT_EQ(s.Torsie, 4.25428141e-07f);
    EXPECT_EQ(refreshes, 33);
}

TEST_F(ControlsTest, TypedTorsionTextIsNeverRead)
{
    showPanel();
    const auto before = watched(s);
    panel->txtTorsie()->selectAll();
    QTest::keyClicks(panel->txtTorsie(), QStringLiteral("9.5"));
    EXPECT_EQ(panel->txtTorsie()->text(), QStringLiteral("9.5"));
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);

    // The next step starts from the state, not from the text.
    QTest::mouseClick(panel->cmdTorsieUp(), Qt::LeftButton);
    EXPECT_EQ(s.Torsie, 1.65f);
    EXPECT_EQ(panel->txtTorsie()->text(), QStringLiteral("1.65"));
}

// --- Buttons without effect, Info ------------------------------------------

struct InertRow {
    const char *name;
    QPushButton *(*button)(const frmControls &);
};

const InertRow kInert[] = {
    {"Help", [](const frmControls &p) { return p.cmdHelp(); }},
    {"Stop", [](const frmControls &p) { return p.cmdStop(); }},
    {"MoreParameters", [](const frmControls &p) { return p.cmdParam(); }},
};

class InertButtonTest : public ControlsTest, public ::testing::WithParamInterface<InertRow> {};

TEST_P(InertButtonTest, ClickChangesNothing)
{
    showPanel();
    QPushButton *button = GetParam().button(*panel);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    const auto before = watched(s);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(infos, 0);
}

INSTANTIATE_TEST_SUITE_P(Panel, InertButtonTest, ::testing::ValuesIn(kInert), scene_test::caseName<InertRow>);

TEST_F(ControlsTest, InfoOpensTheInfoWindowWithoutRedraw)
{
    showPanel();
    const auto before = watched(s);
    QTest::mouseClick(panel->cmdInfo(), Qt::LeftButton);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(watched(s), before);
}

// --- What the redraw uses ---------------------------------------------------

TEST_F(ControlsTest, ValueLabelsAreTheIndexOneLabels)
{
    ControlsLabels &labels = *panel;
    labels.setValueLabel(ValueLabel::Twist, "-35");
    labels.setValueLabel(ValueLabel::Zinclin, " 150");
    labels.setValueLabel(ValueLabel::Zrotat, "-70");
    EXPECT_EQ(panel->lblTwist(1)->text(), QStringLiteral("-35"));
    EXPECT_EQ(panel->lblZinclin(1)->text(), QStringLiteral(" 150"));
    EXPECT_EQ(panel->lblZrotat(1)->text(), QStringLiteral("-70"));
    EXPECT_EQ(panel->lblTwist(0)->text(), QStringLiteral("Twist angle:"));
    EXPECT_EQ(panel->lblZinclin(0)->text(), QStringLiteral("Zinclination:"));
    EXPECT_EQ(panel->lblZrotat(0)->text(), QStringLiteral("Zrotation:"));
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

TEST_F(ControlsTest, RepaintNowPaintsAVisiblePanelAndNeverShowsAHiddenOne)
{
    PaintCounter counter;
    panel->installEventFilter(&counter);

    panel->repaintNow();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(counter.paints, 0);

    showPanel();
    QCoreApplication::processEvents();
    counter.paints = 0;
    panel->repaintNow(); // at once, without the event loop
    EXPECT_GE(counter.paints, 1);
}

TEST_F(ControlsTest, ClosingDiscardsThePanelAndLeavesTheState)
{
    showPanel();
    const auto before = watched(s);
    EXPECT_TRUE(panel->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);
}

} // namespace
