// The Controls panel on a fake window: its control table, every click
// procedure, the presets, the layer boxes, the torsion buttons and text,
// the value labels, and its window made when it is first shown.
#include "FakeViews.h"
#include "SceneFixture.h"
#include "program/ControlsPanel.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using program::ControlKind;
using program::PanelControl;

namespace {

// What the panel may change in the scene state.
auto watched(const SceneState &s)
{
    // The values are copied into a tuple, so a tuple taken before a call and compared with one
    // taken after shows whether the call changed any of these ten fields.
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals);
}

// Fixture for the tests that drive one ControlsPanel: a scene set up by subDefaults, and a panel
// whose refresh, Info and closed calls only count how often they come.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The step and preset rows below expect 150, -70 and -35 for the view values and a torsion
        // of 1.6 before any click, so they rely on the state subDefaults leaves.
        subDefaults(s);
        // The panel is made without a window; a test gets one only by calling show().
        makePanel();
    }

    // Called again by the torsion tests with another decimal point; it replaces the panel but
    // leaves the counters and the toolkit as they are, so it must come before show().
    void makePanel(std::string decimalPoint = ".")
    {
        program::ControlsPanel::Calls calls;
        calls.refresh = [this] { ++refreshes; };
        calls.showInfo = [this] { ++infos; };
        calls.closed = [this] { ++closes; };
        // The separator the panel writes into the torsion text: with "," one step up from 1.6
        // reads "1,65".
        calls.decimalPoint = std::move(decimalPoint);
        // The tests change s after this and expect the panel to act on the new values, so the
        // panel works on this fixture's state rather than on a copy.
        panel = std::make_unique<program::ControlsPanel>(s, std::move(calls));
    }

    // The panel's window, as manual mode shows it.
    fake::PanelView &show()
    {
        // The factory is called only when the panel has no window; a second show() brings the same
        // window to the front, as ItsWindowShowsWhatThePanelHolds checks with one view and two
        // fronts.
        panel->showAt(700, 70, [this](program::ControlsPanel &p) { return toolkit.makePanel(p); });
        return *toolkit.panel();
    }

    SceneState s;
    fake::Toolkit toolkit;
    std::unique_ptr<program::ControlsPanel> panel;
    // Counts of the panel's calls: redraws asked for, Info windows asked for, and closes.
    int refreshes = 0;
    int infos = 0;
    int closes = 0;
};

// --- The control table ------------------------------------------------------

TEST(PanelTable, ListsEveryControlOnceFromTopToBottomWithItsCaption)
{
    // Each control's id must equal its index in the table, so controlPlace(id) can find a control
    // by its id alone.
    ASSERT_EQ(program::kPanelTable.size(), 29u);
    std::set<std::string_view> names;
    int top = 0;
    for (std::size_t i = 0; i < program::kPanelTable.size(); ++i) {
        const program::ControlPlace &p = program::kPanelTable[i];
        EXPECT_EQ(static_cast<std::size_t>(p.id), i);
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        // Tops never decrease from one row to the next, so the table reads from the top of the
        // panel to its bottom.
        EXPECT_GE(p.top, top) << p.name;
        top = p.top;
        EXPECT_LE(p.left + p.width, program::kPanelClientWidth) << p.name;
        EXPECT_LE(p.top + p.height, program::kPanelClientHeight) << p.name;
        // A negative tab index marks a label and nothing else, which is why labels never appear in
        // tabOrder().
        EXPECT_EQ(p.tab < 0, p.kind == ControlKind::Label) << p.name;
    }
    EXPECT_EQ(program::controlPlace(PanelControl::Command1_2).caption, "Zincl+");
    EXPECT_EQ(program::controlPlace(PanelControl::txtTorsie).caption, "Text1");
    const program::ControlPlace &orbitals = program::controlPlace(PanelControl::chkOrbitals);
    EXPECT_EQ(std::tie(orbitals.left, orbitals.top, orbitals.width, orbitals.height),
              std::make_tuple(390, 4800, 855, 195));
}

TEST(PanelTable, TabOrderFollowsTabIndex)
{
    // The presets come in tab order 0, 3, 1, 2, not in their index order; the arrow keys and Tab
    // follow this order.
    const std::vector<PanelControl> expected = {
        PanelControl::chkCurve,    PanelControl::chkPetals,   PanelControl::chkTetrah,   PanelControl::chkEnhance,
        PanelControl::chkOrbitals, PanelControl::chkAssen,    PanelControl::cmdParam,    PanelControl::cmdStop,
        PanelControl::cmdHelp,     PanelControl::cmdInfo,     PanelControl::optPresets0, PanelControl::optPresets3,
        PanelControl::optPresets1, PanelControl::optPresets2, PanelControl::Command1_2,  PanelControl::Command1_3,
        PanelControl::Command1_4,  PanelControl::Command1_5,  PanelControl::Command1_1,  PanelControl::Command1_6,
        PanelControl::cmdTorsieUp, PanelControl::cmdTorsieDn, PanelControl::txtTorsie,
    };
    EXPECT_EQ(program::tabOrder(), expected);
}

TEST(PanelTable, ArrowKeysWalkThePresetsInTabOrderAndWrap)
{
    // Tab order within the group: vortelix, kumba, aum, alfa-omega.
    const PanelControl group[] = {PanelControl::optPresets0, PanelControl::optPresets3, PanelControl::optPresets1,
                                  PanelControl::optPresets2};
    for (std::size_t i = 0; i < 4; ++i) {
        // Forward is the next in the group and back the one before, wrapping: for i = 0 back is
        // group[3], optPresets2, and for i = 3 forward is group[0].
        EXPECT_EQ(program::nextOption(group[i], true), group[(i + 1) % 4]) << i;
        EXPECT_EQ(program::nextOption(group[i], false), group[(i + 3) % 4]) << i;
    }
    // A control outside the option group comes back unchanged in either direction.
    EXPECT_EQ(program::nextOption(PanelControl::cmdInfo, true), PanelControl::cmdInfo);
    EXPECT_EQ(program::nextOption(PanelControl::chkCurve, false), PanelControl::chkCurve);
}

TEST(PanelTable, EachLayerHasItsBox)
{
    // The captions the user reads for the layers.
    const std::pair<Layer, std::string_view> captions[] = {
        {Layer::Tetrahedron, "Tetrah"}, {Layer::Curve, "Curve"},       {Layer::Petals, "Petals"},
        {Layer::Axes, "Assen"},         {Layer::Orbitals, "Orbitals"}, {Layer::Enhanced, "Enhanced"},
    };
    for (const auto &[layer, caption] : captions) {
        const PanelControl box = program::layerBox(layer);
        EXPECT_EQ(program::controlPlace(box).caption, caption);
        EXPECT_EQ(program::controlPlace(box).kind, program::ControlKind::CheckBox);
        EXPECT_EQ(program::boxLayer(box), layer);
    }
    // A control that is not a layer box maps to no layer.
    EXPECT_EQ(program::boxLayer(PanelControl::cmdInfo), std::nullopt);
}

// The largest size from 8 points down in half points at which the captions
// fit, 6 at the least.
TEST(PanelTable, TheFontIsTheLargestSizeThatFits)
{
    // Sizes are tried from 8 down in half points: with a limit of 6.8, 8, 7.5 and 7 fail and 6.5
    // is the first that fits.
    EXPECT_EQ(program::fittedPoints([](double) { return true; }), 8.0);
    EXPECT_EQ(program::fittedPoints([](double points) { return points <= 7.0; }), 7.0);
    EXPECT_EQ(program::fittedPoints([](double points) { return points <= 6.8; }), 6.5);
    // When nothing fits the size stops at 6, the smallest allowed.
    EXPECT_EQ(program::fittedPoints([](double) { return false; }), 6.0);
}

// Every caption is read whole but the numbers of the index-1 labels and the
// torsion box's text.
TEST(PanelTable, EveryCaptionButTheNumbersMustFit)
{
    std::vector<PanelControl> loose;
    for (const program::ControlPlace &p : program::kPanelTable) {
        if (!program::captionMustFit(p))
            loose.push_back(p.id);
    }
    EXPECT_EQ(loose, (std::vector<PanelControl>{PanelControl::lblZinclin1, PanelControl::lblZrotat1,
                                                PanelControl::lblTwist1, PanelControl::txtTorsie}));
}

// --- Its state before and after it has a window -----------------------------

TEST_F(PanelTest, StartsWithoutAWindowInItsStoredState)
{
    // Before any window the panel still keeps its state: each text is the table's caption and no
    // box or option is checked.
    EXPECT_EQ(panel->view(), nullptr);
    EXPECT_FALSE(panel->isShown());
    for (const program::ControlPlace &p : program::kPanelTable) {
        EXPECT_EQ(panel->text(p.id), p.caption) << p.name;
        EXPECT_FALSE(panel->isChecked(p.id)) << p.name;
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(PanelTest, ItsWindowShowsWhatThePanelHoldsAndIsPlacedInTwips)
{
    // Values written before the window exists must show in the window once it is made, so the view
    // is filled from the panel's stored state.
    s.Zinclin = 150.0f;
    panel->writeValueLabels();
    panel->setBoxChecked(PanelControl::chkAssen, true);
    fake::PanelView &view = show();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.place.x, 700);
    EXPECT_EQ(view.place.y, 70);
    EXPECT_EQ(view.client, (program::PixelSize{158, 373}));
    // A positive value is written with a leading space where a negative one carries its sign, as "
    // 150" here and "-70" below.
    EXPECT_EQ(view.text(PanelControl::lblZinclin1), " 150");
    EXPECT_EQ(view.text(PanelControl::lblZinclin0), "Zinclination:");
    EXPECT_TRUE(view.isChecked(PanelControl::chkAssen));
    EXPECT_FALSE(view.isChecked(PanelControl::chkCurve));

    // Shown again: the same window, in front.
    show();
    EXPECT_EQ(toolkit.panels.size(), 1u);
    // The first show counts as a front too, so two shows give two fronts on one view.
    EXPECT_EQ(view.fronts, 2);
}

TEST_F(PanelTest, ValueLabelsAreTheIndexOneLabels)
{
    fake::PanelView &view = show();
    s.Twist = -35.0f;
    s.Zinclin = 150.0f;
    s.Zrotat = -70.0f;
    panel->writeValueLabels();
    for (fake::PanelView *v : {&view}) {
        EXPECT_EQ(v->text(PanelControl::lblTwist1), "-35");
        EXPECT_EQ(v->text(PanelControl::lblZinclin1), " 150");
        EXPECT_EQ(v->text(PanelControl::lblZrotat1), "-70");
        EXPECT_EQ(v->text(PanelControl::lblTwist0), "Twist angle:");
        EXPECT_EQ(v->text(PanelControl::lblZinclin0), "Zinclination:");
        EXPECT_EQ(v->text(PanelControl::lblZrotat0), "Zrotation:");
    }
    // The panel keeps the label text itself as well as writing it into the view.
    EXPECT_EQ(panel->text(PanelControl::lblZrotat1), "-70");
    EXPECT_FALSE(view.closed) << "writing the labels shows nothing and closes nothing";
}

TEST_F(PanelTest, ClosingDiscardsTheWindowAndLeavesTheState)
{
    fake::PanelView &view = show();
    const auto before = watched(s);
    view.userClose();
    // Closing disposes the view and leaves the panel without one, so a later show makes a new
    // window; the scene and the redraw count stay as they were.
    EXPECT_TRUE(view.disposed);
    EXPECT_EQ(panel->view(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);
}

// --- View buttons and presets -------------------------------------------

struct StepRow {
    const char *name;
    PanelControl button;
    // The index Command1_Click takes for this button, 1 to 6.
    std::int16_t index;
    float zinclin, zrotat, twist; // after one press from 150, -70, -35
};

// From 150, -70, -35 with steps 2.5, 7 and 3: Zincl+ gives 152.5, ZRot- gives -77, Twist+ gives
// -32, and the other two values stay.
const StepRow kSteps[] = {
    {"ZinclMinus", PanelControl::Command1_1, 1, 147.5f, -70.0f, -35.0f},
    {"ZinclPlus", PanelControl::Command1_2, 2, 152.5f, -70.0f, -35.0f},
    {"ZRotMinus", PanelControl::Command1_3, 3, 150.0f, -77.0f, -35.0f},
    {"ZRotPlus", PanelControl::Command1_4, 4, 150.0f, -63.0f, -35.0f},
    {"TwistMinus", PanelControl::Command1_5, 5, 150.0f, -70.0f, -38.0f},
    {"TwistPlus", PanelControl::Command1_6, 6, 150.0f, -70.0f, -32.0f},
};

class ViewButtonTest : public PanelTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(ViewButtonTest, StepsItsValueAndRedrawsOnce)
{
    const StepRow &row = GetParam();
    // Distinct steps, so a button using another value's step shows.
    s.ZinclStep = 2.5f;
    s.ZrotatStep = 7.0f;
    s.TwistStep = 3;
    show().click(row.button);
    EXPECT_EQ(s.Zinclin, row.zinclin);
    EXPECT_EQ(s.Zrotat, row.zrotat);
    EXPECT_EQ(s.Twist, row.twist);
    EXPECT_EQ(refreshes, 1);

    // The procedure by its index does the same once more.
    panel->Command1_Click(row.index);
    EXPECT_EQ(refreshes, 2);
}

INSTANTIATE_TEST_SUITE_P(Panel, ViewButtonTest, ::testing::ValuesIn(kSteps), scene_test::caseName<StepRow>);

TEST_F(PanelTest, ViewValuesHaveNoLimit)
{
    // 355 plus the default step of 5 reaches 360, and -355 minus 5 reaches -360; neither is
    // clamped or wrapped by the panel.
    s.Zinclin = 355.0f;
    s.Twist = -355.0f;
    panel->Command1_Click(2);
    panel->Command1_Click(5);
    EXPECT_EQ(s.Zinclin, 360.0f); // the curve builder, not the panel, takes the turn off
    EXPECT_EQ(s.Twist, -360.0f);
    EXPECT_EQ(refreshes, 2);
    // An index the array does not have does nothing.
    panel->Command1_Click(0);
    panel->Command1_Click(7);
    panel->optPresets_Click(4);
    panel->optPresets_Click(-1);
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

class PresetTest : public PanelTest, public ::testing::WithParamInterface<PresetRow> {};

// Assumes the four preset ids follow optPresets0 one after another, in index order.
PanelControl preset(int index)
{
    return static_cast<PanelControl>(static_cast<int>(PanelControl::optPresets0) + index);
}

TEST_P(PresetTest, SelectsAndAppliesItsView)
{
    const PresetRow &row = GetParam();
    fake::PanelView &view = show();
    // Start from another selection, so the group has to clear it.
    view.click(preset((row.index + 1) % 4));
    // Only the click under test is counted from here.
    refreshes = 0;
    view.click(preset(row.index));
    EXPECT_EQ(s.Zinclin, row.zinclin);
    EXPECT_EQ(s.Zrotat, row.zrotat);
    EXPECT_EQ(s.Twist, row.twist);
    EXPECT_EQ(refreshes, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view.isChecked(preset(i)), i == row.index) << i;
        EXPECT_EQ(panel->isChecked(preset(i)), i == row.index) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, PresetTest, ::testing::ValuesIn(kPresets), scene_test::caseName<PresetRow>);

TEST_F(PanelTest, ClickOnSelectedPresetAppliesItAgain)
{
    fake::PanelView &view = show();
    view.click(PanelControl::optPresets3);
    s.Zinclin = 5.0f;
    s.Zrotat = 6.0f;
    s.Twist = 7.0f;
    // Clicking the selected preset again restores its values over the 5, 6, 7 set by hand, with a
    // second redraw.
    view.click(PanelControl::optPresets3);
    EXPECT_TRUE(view.isChecked(PanelControl::optPresets3));
    EXPECT_EQ(s.Zinclin, 90.0f);
    EXPECT_EQ(s.Zrotat, 10.0f);
    EXPECT_EQ(s.Twist, -15.0f);
    EXPECT_EQ(refreshes, 2);
}

// An arrow key on a preset chooses the next one in tab order, as its click
// would, and names it for the focus; on another control it does nothing.
TEST_F(PanelTest, AnArrowKeyOnAPresetChoosesTheNextOne)
{
    fake::PanelView &view = show();
    // Down from optPresets0 goes to optPresets3, next in tab order, selecting it and applying
    // kumba's 90, 10, -15 as its click would.
    EXPECT_EQ(panel->arrowKey(PanelControl::optPresets0, program::Key::Down), PanelControl::optPresets3);
    EXPECT_TRUE(view.isChecked(PanelControl::optPresets3));
    EXPECT_EQ(s.Zinclin, 90.0f);
    EXPECT_EQ(s.Zrotat, 10.0f);
    EXPECT_EQ(s.Twist, -15.0f);
    EXPECT_EQ(refreshes, 1);

    const auto before = watched(s);
    // On a control that is not a preset an arrow key returns no control and changes nothing.
    EXPECT_EQ(panel->arrowKey(PanelControl::chkCurve, program::Key::Right), std::nullopt);
    EXPECT_EQ(panel->arrowKey(PanelControl::cmdInfo, program::Key::Up), std::nullopt);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(infos, 0);

    // Down and Right go forward in tab order, Up and Left back.
    const std::pair<program::Key, PanelControl> keys[] = {
        {program::Key::Right, PanelControl::optPresets1},
        {program::Key::Left, PanelControl::optPresets3},
        {program::Key::Up, PanelControl::optPresets0},
        {program::Key::Down, PanelControl::optPresets3},
    };
    // The walk goes 3 to 1 (Right), back to 3 (Left), to 0 (Up), and to 3 again (Down).
    PanelControl on = PanelControl::optPresets3;
    for (const auto &[key, next] : keys) {
        EXPECT_EQ(panel->arrowKey(on, key), next) << static_cast<int>(key);
        on = next;
    }
}

// Tab and Shift+Tab go round the controls in tab order, from none (or a
// label) to the first.
TEST(PanelTable, TabGoesRoundTheTabOrder)
{
    using C = PanelControl;
    struct Row {
        std::optional<C> from;
        bool forward;
        C to;
    };
    for (const Row &row : {
             // With no control, or a label, either direction lands on the first control, chkCurve.
             Row{std::nullopt, true, C::chkCurve},
             Row{std::nullopt, false, C::chkCurve},
             Row{C::lblTwist0, true, C::chkCurve},
             Row{C::chkCurve, true, C::chkPetals},
             Row{C::chkCurve, false, C::txtTorsie},
             Row{C::txtTorsie, true, C::chkCurve},
             Row{C::optPresets0, true, C::optPresets3},
             Row{C::Command1_2, false, C::optPresets2},
         }) {
        EXPECT_EQ(program::nextInTabOrder(row.from, row.forward), row.to)
            << (row.from ? program::controlPlace(*row.from).name : "none") << (row.forward ? " Tab" : " Shift+Tab");
    }
    // Each way, a walk from the first control meets the whole tab order.
    const std::vector<C> order = program::tabOrder();
    std::vector<C> forward{order.front()};
    std::vector<C> backward{order.front()};
    // One step past the whole order, so each walk must come back to the first control.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        forward.push_back(program::nextInTabOrder(forward.back(), true));
        backward.push_back(program::nextInTabOrder(backward.back(), false));
    }
    std::vector<C> round = order;
    round.push_back(order.front());
    EXPECT_EQ(forward, round);
    // Going back from the first meets the last control, then the rest in reverse: first, last,
    // ..., second, first.
    std::reverse(round.begin() + 1, round.end() - 1);
    EXPECT_EQ(backward, round);
}

// The keys a view without a focus chain of its own reports: Tab moves the
// focus only; an arrow key on a preset chooses as arrowKey does, Down and
// Right forward; anything else is left to the view.
TEST_F(PanelTest, AKeyInThePanelMovesTheFocusOrChoosesAPreset)
{
    using program::Key;
    using program::KeyPress;
    show();
    const auto before = watched(s);
    // Tab from cmdInfo goes to optPresets0, the next in tab order; it moves the focus only, so no
    // preset is chosen.
    EXPECT_EQ(panel->key(KeyPress{Key::Tab}, PanelControl::cmdInfo), PanelControl::optPresets0);
    // This press goes backward, as Shift+Tab in the table test does, from chkCurve round to
    // txtTorsie.
    EXPECT_EQ(panel->key(KeyPress{Key::Tab, 0, false, true}, PanelControl::chkCurve), PanelControl::txtTorsie);
    EXPECT_EQ(panel->key(KeyPress{Key::Tab}, std::nullopt), PanelControl::chkCurve);
    for (const KeyPress &other : {KeyPress{Key::Escape}, KeyPress{Key::Character, U'm'},
                                  KeyPress{Key::Character, U'c', true}, KeyPress{Key::Down}}) {
        // Escape, letters and Down with no focus on a preset are left to the view, with or without
        // a focus.
        EXPECT_EQ(panel->key(other, std::nullopt), std::nullopt);
        EXPECT_EQ(panel->key(other, PanelControl::chkCurve), std::nullopt);
    }
    // An arrow key in the torsion box is not taken either; the box handles it.
    EXPECT_EQ(panel->key(KeyPress{Key::Left}, PanelControl::txtTorsie), std::nullopt);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);

    struct Row {
        Key key;
        PanelControl to;
    };
    PanelControl on = PanelControl::optPresets0;
    // Down and Right go forward, Up and Left back; the walk ends on optPresets0, so vortelix's
    // 180, -45, -35 stand, after four redraws.
    for (const Row &row : {Row{Key::Down, PanelControl::optPresets3}, Row{Key::Right, PanelControl::optPresets1},
                           Row{Key::Up, PanelControl::optPresets3}, Row{Key::Left, PanelControl::optPresets0}}) {
        EXPECT_EQ(panel->key(KeyPress{row.key}, on), row.to);
        EXPECT_TRUE(panel->isChecked(row.to));
        on = row.to;
    }
    EXPECT_EQ(std::make_tuple(s.Zinclin, s.Zrotat, s.Twist), std::make_tuple(180.0f, -45.0f, -35.0f));
    EXPECT_EQ(refreshes, 4);
}

// --- Layer check boxes ---------------------------------------------------

struct LayerRow {
    const char *name;
    PanelControl box;
    // The scene flag the box sets, and below the click procedure by its name, so one test body
    // serves all six layers.
    std::int16_t SceneState::*flag;
    void (program::ControlsPanel::*click)();
};

const LayerRow kLayerRows[] = {
    {"Curve", PanelControl::chkCurve, &SceneState::flgCurve, &program::ControlsPanel::chkcurve_Click},
    {"Enhance", PanelControl::chkEnhance, &SceneState::flgEnhance, &program::ControlsPanel::chkEnhance_Click},
    {"Tetrah", PanelControl::chkTetrah, &SceneState::flgTetrah, &program::ControlsPanel::chkTetrah_Click},
    {"Assen", PanelControl::chkAssen, &SceneState::flgAssen, &program::ControlsPanel::chkAssen_Click},
    {"Petals", PanelControl::chkPetals, &SceneState::flgPetals, &program::ControlsPanel::chkPetals_Click},
    {"Orbitals", PanelControl::chkOrbitals, &SceneState::flgOrbitals, &program::ControlsPanel::chkOrbitals_Click},
};

class LayerBoxTest : public PanelTest, public ::testing::WithParamInterface<LayerRow> {
protected:
    // The flags of the other five layers, which the box must not touch.
    int otherFlagsSum() const
    {
        // The tests expect 0 here, the sum of these flags as subDefaults leaves them.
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
    fake::PanelView &view = show();
    // A tick sets the flag to 1 and a second click sets it to -1, not back to 0, each with one
    // redraw.
    view.toggle(row.box);
    EXPECT_TRUE(panel->isChecked(row.box));
    EXPECT_EQ(s.*row.flag, 1);
    EXPECT_EQ(refreshes, 1);
    view.toggle(row.box);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(otherFlagsSum(), 0);

    // The procedure by its name reads the box as it stands.
    (panel.get()->*row.click)();
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 3);
}

TEST_P(LayerBoxTest, ProgramTickRunsItsProcedureOnlyOnChange)
{
    const LayerRow &row = GetParam();
    // A box set by the program runs its procedure like a user's click, here setting the flag to 1
    // with one redraw.
    panel->setBoxChecked(row.box, true);
    EXPECT_EQ(s.*row.flag, 1);
    EXPECT_EQ(refreshes, 1);

    // The movie switched the layer off behind the box's back: ticking a box
    // that is already ticked leaves it so.
    s.*row.flag = -1;
    // The box is already ticked, so nothing runs: the flag keeps the -1 set behind its back and no
    // redraw comes.
    panel->setBoxChecked(row.box, true);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 1);

    panel->setBoxChecked(row.box, false);
    EXPECT_EQ(s.*row.flag, -1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(otherFlagsSum(), 0);

    // A window made later shows the box as the program left it.
    panel->setBoxChecked(row.box, true);
    // The window is made only now, and it shows the box ticked as the program left it.
    EXPECT_TRUE(show().isChecked(row.box));
}

INSTANTIATE_TEST_SUITE_P(Panel, LayerBoxTest, ::testing::ValuesIn(kLayerRows), scene_test::caseName<LayerRow>);

// --- Torsion --------------------------------------------------------------

struct TorsionRow {
    const char *name;
    const char *decimalPoint;
    float start;
    int ups;
    int downs;
    const char *text;
};

// TenDown takes ten steps of 0.05 from 1.6; each result is rounded to a float, so the text reads
// 1.100001, not 1.1. BelowZero shows a negative torsion with its sign.
const TorsionRow kTorsion[] = {
    {"OneUp", ".", 1.6f, 1, 0, "1.65"},
    // Each step rounds to 32 bits, and the errors add up.
    {"TenDown", ".", 1.6f, 0, 10, "1.100001"},
    {"GermanOneUp", ",", 1.6f, 1, 0, "1,65"},
    {"ArabicOneUp", "\xd9\xab", 1.6f, 1, 0,
     "1\xd9\xab"
     "65"},
    {"BelowZero", ".", 0.0f, 0, 1, "-0.05"},
};

class TorsionTest : public PanelTest, public ::testing::WithParamInterface<TorsionRow> {};

TEST_P(TorsionTest, StepsTorsieAndShowsItInTheLocale)
{
    const TorsionRow &row = GetParam();
    // The new panel must replace the fixture's before any window exists, so show() below makes the
    // window for this one.
    makePanel(row.decimalPoint);
    s.Torsie = row.start;
    fake::PanelView &view = show();
    for (int i = 0; i < row.ups; ++i)
        view.click(PanelControl::cmdTorsieUp);
    for (int i = 0; i < row.downs; ++i)
        view.click(PanelControl::cmdTorsieDn);
    EXPECT_EQ(view.text(PanelControl::txtTorsie), row.text);
    EXPECT_EQ(panel->text(PanelControl::txtTorsie), row.text);
    // Every step, up or down, asks for exactly one redraw.
    EXPECT_EQ(refreshes, row.ups + row.downs);
}

INSTANTIATE_TEST_SUITE_P(Panel, TorsionTest, ::testing::ValuesIn(kTorsion), scene_test::caseName<TorsionRow>);

TEST_F(PanelTest, TorsionStepIsTheDoubleSumRoundedTo32Bits)
{
    panel->cmdTorsieUp_Click();
    // 1.6 plus 0.05 taken as a double and rounded to 32 bits gives exactly 1.65f.
    EXPECT_EQ(s.Torsie, 1.65f);
    // Near zero a 32-bit step of 0.05f would land on another float.
    s.Torsie = 1.6f;
    for (int i = 0; i < 32; ++i)
        panel->cmdTorsieDn_Click();
    // Thirty-two steps down from 1.6 would reach 0 in exact arithmetic; with the sum of each step
    // rounded to a float they end at 4.25428141e-07 instead, which pins the rounding to this one
    // way.
    EXPECT_EQ(s.Torsie, 4.25428141e-07f);
    EXPECT_EQ(refreshes, 33);
}

TEST_F(PanelTest, TypedTorsionTextIsNeverRead)
{
    show();
    const auto before = watched(s);
    // Typed text is kept as the box's text but never parsed into Torsie, and asks for no redraw.
    panel->textEdited(PanelControl::txtTorsie, "9.5");
    EXPECT_EQ(panel->text(PanelControl::txtTorsie), "9.5");
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);

    // The next step starts from the state, not from the text.
    toolkit.panel()->click(PanelControl::cmdTorsieUp);
    // The step starts from the state's 1.6, not from the typed 9.5, and the text is rewritten from
    // the result.
    EXPECT_EQ(s.Torsie, 1.65f);
    EXPECT_EQ(toolkit.panel()->text(PanelControl::txtTorsie), "1.65");
}

// --- Buttons without effect, Info ------------------------------------------

struct InertRow {
    const char *name;
    PanelControl button;
};

// A label is in the list too: a click on it is ignored like the three buttons.
const InertRow kInert[] = {
    {"Help", PanelControl::cmdHelp},
    {"Stop", PanelControl::cmdStop},
    {"MoreParameters", PanelControl::cmdParam},
    {"ALabel", PanelControl::lblZinclin1},
};

class InertButtonTest : public PanelTest, public ::testing::WithParamInterface<InertRow> {};

TEST_P(InertButtonTest, ClickChangesNothing)
{
    fake::PanelView &view = show();
    const auto before = watched(s);
    view.click(GetParam().button);
    EXPECT_EQ(watched(s), before);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(infos, 0);
}

INSTANTIATE_TEST_SUITE_P(Panel, InertButtonTest, ::testing::ValuesIn(kInert), scene_test::caseName<InertRow>);

TEST_F(PanelTest, InfoOpensTheInfoWindowWithoutRedraw)
{
    const auto before = watched(s);
    // Info asks for its window through the showInfo call once, with no redraw and no change to the
    // scene.
    show().click(PanelControl::cmdInfo);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(watched(s), before);
}

} // namespace
