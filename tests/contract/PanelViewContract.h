#pragma once

// What every front end's Controls panel must do the same, stated once and
// run against each implementation of program::PanelView (the fake, Qt, Win32)
// through a small driver that makes the view, plays the user and reads back
// what the window shows.
//
// PanelViewContract: what the view sets when told and what it reports: the
// captions, ticks and texts the model gives it, clicks and typing reaching
// the model once, a tick the program makes taken for no click, the close by
// the user reported once and the program's not at all.
// PanelWindowContract: what a panel of real controls adds: each control at
// its twips place, the panel's client size, the focus, Tab and the arrow
// keys.
//
// A driver is a class made afresh for each test, for the window it made
// last:
//   program::ViewPtr<program::PanelView> make(program::ControlsPanel &model);
//       the view, hidden, with no owner
//   void click(PanelControl);                  a mouse click on the control
//   void type(PanelControl, std::string_view); the user replaces the box's text
//   void userClose();                          the user closes the window
//   std::string text(PanelControl) const;      the caption or text it shows
//   bool checked(PanelControl) const;          ticked or selected
//   bool gone() const;                         the window is no more, once the
//                                              event loop freed what it must
// and for PanelWindowContract also:
//   program::PixelRect place(PanelControl) const; in the client area, pixels
//   program::PixelSize clientSize() const;
//   std::string title() const;
//   bool shown(PanelControl) const;            the control is visible
//   bool focusable(PanelControl) const;        Tab stops on it
//   std::optional<PanelControl> focus() const;
//   void focusOn(PanelControl);
//   void press(ContractKey);                   a key on the control with the focus

#include "SceneFixture.h"
#include "contract/Printing.h"
#include "program/ControlsPanel.h"
#include "program/Views.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace contract {

using program::ControlKind;
using program::ControlPlace;
using program::PanelControl;

enum class ContractKey { Tab, Up, Down, Left, Right, Space };

// What the panel may change in the scene state.
inline auto panelWatched(const SceneState &s)
{
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals);
}

inline constexpr PanelControl kPresetButtons[] = {PanelControl::optPresets0, PanelControl::optPresets1,
                                                  PanelControl::optPresets2, PanelControl::optPresets3};

// A panel's model on the default scene state with what it calls counted,
// and the driver of the implementation under test.
template <typename Driver> class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() { subDefaults(s); }

    program::ControlsPanel::Calls calls()
    {
        program::ControlsPanel::Calls c;
        c.refresh = [this] { ++refreshes; };
        c.showInfo = [this] { ++infos; };
        c.closed = [this] { ++closes; };
        c.decimalPoint = decimalPoint;
        return c;
    }

    // The panel shown as manual mode shows it, at (100, 50).
    void open()
    {
        if (!panel)
            panel = std::make_unique<program::ControlsPanel>(s, calls());
        panel->showAt(100, 50, [this](program::ControlsPanel &p) { return driver.make(p); });
        ASSERT_NE(panel->view(), nullptr);
    }

    // Every control shows what the model holds: its text, and for a box or
    // an option button whether it is ticked.
    void expectShowsTheModel() const
    {
        for (const ControlPlace &p : program::kPanelTable) {
            EXPECT_EQ(driver.text(p.id), panel->text(p.id)) << p.name;
            if (p.kind == ControlKind::CheckBox || p.kind == ControlKind::OptionButton) {
                EXPECT_EQ(driver.checked(p.id), panel->isChecked(p.id)) << p.name;
            }
        }
    }

    SceneState s;
    std::string decimalPoint = ".";
    int refreshes = 0;
    int infos = 0;
    int closes = 0;
    // Before the panel: the driver outlives the views it made.
    Driver driver;
    std::unique_ptr<program::ControlsPanel> panel;
};

// --- What every panel view does ----------------------------------------------

template <typename Driver> class PanelViewContract : public PanelFixture<Driver> {};
TYPED_TEST_SUITE_P(PanelViewContract);

// It opens with the table's captions, "Text1" in the torsion box, nothing
// ticked, and nothing reported.
TYPED_TEST_P(PanelViewContract, OpensWithTheStoredCaptionsAndNothingTicked)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    EXPECT_TRUE(this->panel->view()->isVisible());
    for (const ControlPlace &p : program::kPanelTable) {
        EXPECT_EQ(this->driver.text(p.id), p.caption) << p.name;
        if (p.kind == ControlKind::CheckBox || p.kind == ControlKind::OptionButton) {
            EXPECT_FALSE(this->driver.checked(p.id)) << p.name;
        }
    }
    EXPECT_EQ(this->driver.text(PanelControl::txtTorsie), "Text1");
    EXPECT_EQ(this->refreshes, 0);
    EXPECT_EQ(this->closes, 0);
}

// What the view is told is what it shows, and it reports nothing back: a
// box ticked and cleared, the selected preset cleared (an exclusive group
// would keep one selected), a label's caption and the box's text.
TYPED_TEST_P(PanelViewContract, ShowsWhatItIsToldAndReportsNothingBack)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    program::PanelView &view = *this->panel->view();
    const auto before = panelWatched(this->s);
    for (PanelControl id : {PanelControl::chkTetrah, PanelControl::optPresets3, PanelControl::optPresets0}) {
        view.setChecked(id, true);
        EXPECT_TRUE(this->driver.checked(id)) << program::controlPlace(id).name;
    }
    view.setChecked(PanelControl::optPresets3, false);
    view.setChecked(PanelControl::optPresets0, false);
    for (PanelControl id : kPresetButtons) {
        EXPECT_FALSE(this->driver.checked(id)) << program::controlPlace(id).name;
    }
    view.setChecked(PanelControl::chkTetrah, false);
    EXPECT_FALSE(this->driver.checked(PanelControl::chkTetrah));

    view.setText(PanelControl::lblTwist1, "-35.5");
    view.setText(PanelControl::txtTorsie, "1,65");
    EXPECT_EQ(this->driver.text(PanelControl::lblTwist1), "-35.5");
    EXPECT_EQ(this->driver.text(PanelControl::txtTorsie), "1,65");
    EXPECT_EQ(this->refreshes, 0);
    EXPECT_EQ(panelWatched(this->s), before);
}

// What clicks on the panel's controls reach in the model: the redraws and
// the Info windows asked for, the boxes and option buttons ticked
// afterwards (all others clear), and the change to the scene state.
struct ClickCase {
    const char *name;
    std::vector<PanelControl> clicks;
    int refreshes;
    int infos;
    std::vector<PanelControl> ticked;
    void (*change)(SceneState &s);
};

// clang-format off
inline const ClickCase kClickCases[] = {
    {"ZinclPlus", {PanelControl::Command1_2}, 1, 0, {}, [](SceneState &s) { s.Zinclin += s.ZinclStep; }},
    {"ZrotatPlus", {PanelControl::Command1_4}, 1, 0, {}, [](SceneState &s) { s.Zrotat += s.ZrotatStep; }},
    {"TwistMinus", {PanelControl::Command1_5}, 1, 0, {},
                   [](SceneState &s) { s.Twist -= static_cast<float>(s.TwistStep); }},
    {"Preset", {PanelControl::optPresets2}, 1, 0, {PanelControl::optPresets2},
               [](SceneState &s) { s.Zinclin = -90, s.Zrotat = 30; }},
    {"AnotherPreset", {PanelControl::optPresets2, PanelControl::optPresets3}, 2, 0, {PanelControl::optPresets3},
                      [](SceneState &s) { s.Zinclin = 90, s.Zrotat = 10, s.Twist = -15; }},
    {"SelectedPresetAgain", {PanelControl::optPresets3, PanelControl::Command1_2, PanelControl::optPresets3}, 3, 0,
                            {PanelControl::optPresets3},
                            [](SceneState &s) { s.Zinclin = 90, s.Zrotat = 10, s.Twist = -15; }},
    {"LayerBox", {PanelControl::chkTetrah}, 1, 0, {PanelControl::chkTetrah}, [](SceneState &s) { s.flgTetrah = 1; }},
    {"AnotherLayerBox", {PanelControl::chkOrbitals}, 1, 0, {PanelControl::chkOrbitals},
                        [](SceneState &s) { s.flgOrbitals = 1; }},
    {"LayerBoxTwice", {PanelControl::chkTetrah, PanelControl::chkTetrah}, 2, 0, {},
                      [](SceneState &s) { s.flgTetrah = -1; }},
    {"TorsionUp", {PanelControl::cmdTorsieUp}, 1, 0, {}, [](SceneState &s) { s.Torsie = 1.65f; }},
    {"TorsionDown", {PanelControl::cmdTorsieDn}, 1, 0, {},
                    [](SceneState &s) { s.Torsie = static_cast<float>(static_cast<double>(s.Torsie) - 0.05); }},
    {"Info", {PanelControl::cmdInfo}, 0, 1, {}, [](SceneState &) {}},
    {"InertButtons", {PanelControl::cmdStop, PanelControl::cmdHelp, PanelControl::cmdParam}, 0, 0, {},
                     [](SceneState &) {}},
};
// clang-format on

// Each click reaches the model once; every control then shows what the
// model holds: the selected preset alone, the ticked box, the torsion's
// new text. Distinct steps, so a button using another value's step shows.
TYPED_TEST_P(PanelViewContract, ClicksReachTheModelOnce)
{
    for (const ClickCase &c : kClickCases) {
        SCOPED_TRACE(c.name);
        // Every case on a panel of its own.
        this->panel.reset();
        subDefaults(this->s);
        this->s.ZinclStep = 2.5f;
        this->s.ZrotatStep = 7.0f;
        this->s.TwistStep = 3;
        this->refreshes = this->infos = 0;
        ASSERT_NO_FATAL_FAILURE(this->open());
        SceneState expected = this->s;
        c.change(expected);
        for (PanelControl id : c.clicks)
            this->driver.click(id);
        EXPECT_EQ(this->refreshes, c.refreshes);
        EXPECT_EQ(this->infos, c.infos);
        EXPECT_EQ(panelWatched(this->s), panelWatched(expected));
        for (const ControlPlace &p : program::kPanelTable) {
            if (p.kind == ControlKind::CheckBox || p.kind == ControlKind::OptionButton) {
                const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), p.id) != c.ticked.end();
                EXPECT_EQ(this->driver.checked(p.id), ticked) << p.name;
            }
        }
        this->expectShowsTheModel();
    }
}

// A click only asks the model: on a view the model does not show itself
// through, a click on a preset or a box runs its procedure and ticks
// nothing. What the model then sets is what shows.
TYPED_TEST_P(PanelViewContract, AClickTicksOnlyWhatTheModelSets)
{
    program::ControlsPanel model(this->s, this->calls());
    program::ViewPtr<program::PanelView> view = this->driver.make(model);
    ASSERT_NE(view, nullptr);
    view->showInFront();
    for (PanelControl id : {PanelControl::optPresets2, PanelControl::chkTetrah}) {
        SCOPED_TRACE(std::string(program::controlPlace(id).name));
        const int before = this->refreshes;
        this->driver.click(id);
        EXPECT_EQ(this->refreshes, before + 1);
        EXPECT_TRUE(model.isChecked(id));
        EXPECT_FALSE(this->driver.checked(id)) << "the control ticked itself";
        view->setChecked(id, true);
        EXPECT_TRUE(this->driver.checked(id));
    }
    EXPECT_EQ(this->s.Zinclin, -90.0f);
    EXPECT_EQ(this->s.flgTetrah, 1);
    model.close();
}

// A box the program ticks, before the window is made and while it is open,
// shows the tick; a click on it then runs its procedure once: a tick the
// program makes is not taken for a click.
TYPED_TEST_P(PanelViewContract, AProgramTickShowsAndItsClickReachesTheModelOnce)
{
    this->panel = std::make_unique<program::ControlsPanel>(this->s, this->calls());
    this->panel->setBoxChecked(PanelControl::chkAssen, true);
    ASSERT_NO_FATAL_FAILURE(this->open());
    EXPECT_TRUE(this->driver.checked(PanelControl::chkAssen));
    EXPECT_FALSE(this->driver.checked(PanelControl::chkPetals));

    this->panel->setBoxChecked(PanelControl::chkPetals, true);
    EXPECT_TRUE(this->driver.checked(PanelControl::chkPetals));
    EXPECT_EQ(this->refreshes, 2) << "a tick the program made was taken for a click";

    this->driver.click(PanelControl::chkPetals);
    EXPECT_FALSE(this->driver.checked(PanelControl::chkPetals));
    EXPECT_EQ(this->s.flgPetals, -1);
    EXPECT_EQ(this->s.flgAssen, 1);
    EXPECT_EQ(this->refreshes, 3);
    this->expectShowsTheModel();
}

// The torsion box shows the number with the user's decimal point; what is
// typed into it reaches the model's text and nothing else, and the next
// step starts from the state, not from the text.
TYPED_TEST_P(PanelViewContract, TheTorsionBoxShowsTheTorsionAndTypingIsNeverRead)
{
    this->decimalPoint = ",";
    ASSERT_NO_FATAL_FAILURE(this->open());
    this->driver.click(PanelControl::cmdTorsieUp);
    EXPECT_EQ(this->driver.text(PanelControl::txtTorsie), "1,65");
    EXPECT_EQ(this->refreshes, 1);

    const auto before = panelWatched(this->s);
    this->driver.type(PanelControl::txtTorsie, "9.5");
    EXPECT_EQ(this->driver.text(PanelControl::txtTorsie), "9.5");
    EXPECT_EQ(this->panel->text(PanelControl::txtTorsie), "9.5");
    EXPECT_EQ(panelWatched(this->s), before);
    EXPECT_EQ(this->refreshes, 1);

    this->driver.click(PanelControl::cmdTorsieUp);
    EXPECT_EQ(this->s.Torsie, static_cast<float>(static_cast<double>(1.65f) + 0.05));
    EXPECT_EQ(this->driver.text(PanelControl::txtTorsie), program::torsieText(this->s.Torsie, ","));
}

// The redraw writes the values into the index-1 labels; the index-0 labels
// keep their captions.
TYPED_TEST_P(PanelViewContract, ValueLabelsShowWhatTheRedrawWrites)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    this->s.Zinclin = 45.0f;
    this->s.Zrotat = -15.0f;
    this->s.Twist = -35.5f;
    this->panel->writeValueLabels();
    EXPECT_EQ(this->driver.text(PanelControl::lblZinclin1), " 45");
    EXPECT_EQ(this->driver.text(PanelControl::lblZrotat1), "-15");
    EXPECT_EQ(this->driver.text(PanelControl::lblTwist1), "-35.5");
    EXPECT_EQ(this->driver.text(PanelControl::lblZinclin0), "Zinclination:");
    EXPECT_EQ(this->driver.text(PanelControl::lblZrotat0), "Zrotation:");
    EXPECT_EQ(this->driver.text(PanelControl::lblTwist0), "Twist angle:");
}

// The user closing the window is reported once: the model lets go of it,
// the window goes, and the scene state stays.
TYPED_TEST_P(PanelViewContract, ClosingByTheUserIsReportedOnce)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const auto before = panelWatched(this->s);
    this->driver.userClose();
    EXPECT_EQ(this->closes, 1);
    EXPECT_EQ(this->panel->view(), nullptr);
    EXPECT_TRUE(this->driver.gone());
    EXPECT_EQ(panelWatched(this->s), before);
    EXPECT_EQ(this->refreshes, 0);
}

TYPED_TEST_P(PanelViewContract, ClosingByTheProgramIsNotReported)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    this->panel->close();
    EXPECT_EQ(this->closes, 0);
    EXPECT_EQ(this->panel->view(), nullptr);
    EXPECT_TRUE(this->driver.gone());
}

REGISTER_TYPED_TEST_SUITE_P(PanelViewContract, OpensWithTheStoredCaptionsAndNothingTicked,
                            ShowsWhatItIsToldAndReportsNothingBack, ClicksReachTheModelOnce,
                            AClickTicksOnlyWhatTheModelSets, AProgramTickShowsAndItsClickReachesTheModelOnce,
                            TheTorsionBoxShowsTheTorsionAndTypingIsNeverRead, ValueLabelsShowWhatTheRedrawWrites,
                            ClosingByTheUserIsReportedOnce, ClosingByTheProgramIsNotReported);

// --- What a panel of real controls adds --------------------------------------

template <typename Driver> class PanelWindowContract : public PanelFixture<Driver> {};
TYPED_TEST_SUITE_P(PanelWindowContract);

// The panel is a window "Controls" at the place it was shown at, with the
// panel's client size; each control of the table is at its place in twips
// turned into pixels of the panel's screen, shown, and takes the focus
// exactly when the table gives it a tab index.
TYPED_TEST_P(PanelWindowContract, EachControlIsAtItsPlaceInAWindowOfThePanelsSize)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const program::PanelView &view = *this->panel->view();
    const program::ScreenMetrics m = view.screenMetrics();
    EXPECT_EQ(this->driver.title(), program::kPanelTitle);
    EXPECT_EQ(this->driver.clientSize(),
              (program::PixelSize{m.toPixelsX(program::kPanelClientWidth), m.toPixelsY(program::kPanelClientHeight)}));
    EXPECT_EQ(view.frame().x, 100);
    EXPECT_EQ(view.frame().y, 50);
    for (const ControlPlace &p : program::kPanelTable) {
        SCOPED_TRACE(std::string(p.name));
        EXPECT_TRUE(this->driver.shown(p.id));
        const program::PixelRect expected{m.toPixelsX(p.left), m.toPixelsY(p.top), m.toPixelsX(p.width),
                                          m.toPixelsY(p.height)};
        EXPECT_EQ(this->driver.place(p.id), expected);
        EXPECT_EQ(this->driver.focusable(p.id), p.tab >= 0);
    }
}

// It opens with the focus on the first control in tab order, and Tab walks
// the controls in tab order, round to the first again.
TYPED_TEST_P(PanelWindowContract, TabWalksTheControlsInTabOrderFromTheCurveBox)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    const std::vector<PanelControl> order = program::tabOrder();
    ASSERT_EQ(order.front(), PanelControl::chkCurve);
    EXPECT_EQ(this->driver.focus(), PanelControl::chkCurve);
    std::vector<PanelControl> walked;
    for (std::size_t i = 0; i < order.size(); ++i) {
        walked.push_back(this->driver.focus().value_or(PanelControl::Count));
        this->driver.press(ContractKey::Tab);
    }
    EXPECT_EQ(walked, order);
    EXPECT_EQ(this->driver.focus(), PanelControl::chkCurve);
    EXPECT_EQ(this->refreshes, 0) << "Tab into the presets chose one";
}

// Space on the box with the focus switches its layer, once.
TYPED_TEST_P(PanelWindowContract, SpaceOnTheFocusedBoxSwitchesItsLayer)
{
    ASSERT_NO_FATAL_FAILURE(this->open());
    ASSERT_EQ(this->driver.focus(), PanelControl::chkCurve);
    this->driver.press(ContractKey::Space);
    EXPECT_TRUE(this->driver.checked(PanelControl::chkCurve));
    EXPECT_EQ(this->s.flgCurve, 1);
    EXPECT_EQ(this->refreshes, 1);
}

struct KeyCase {
    const char *name;
    std::optional<PanelControl> selected; // before the key
    PanelControl from;                    // the focus
    ContractKey key;
    PanelControl to;
    const char *zinclin, *zrotat, *twist; // the labels after it; none when it chooses nothing
};

// In tab order: vortelix, kumba, aum, alfa-omega. On the screen aum lies
// below vortelix and kumba lowest.
// clang-format off
inline const KeyCase kKeyCases[] = {
    {"TabToTheNext", std::nullopt, PanelControl::chkCurve, ContractKey::Tab, PanelControl::chkPetals, nullptr, nullptr, nullptr},
    {"TabIntoThePresetsChoosesNothing", std::nullopt, PanelControl::cmdInfo, ContractKey::Tab,
     PanelControl::optPresets0, nullptr, nullptr, nullptr},
    {"TabFromTheLast", std::nullopt, PanelControl::txtTorsie, ContractKey::Tab, PanelControl::chkCurve, nullptr, nullptr,
     nullptr},
    {"DownToTheNextInTabOrder", PanelControl::optPresets0, PanelControl::optPresets0, ContractKey::Down,
     PanelControl::optPresets3, " 90", " 10", "-15"},
    {"RightToTheNext", PanelControl::optPresets3, PanelControl::optPresets3, ContractKey::Right,
     PanelControl::optPresets1, " 125", "-15", "-35"},
    {"DownWrapsToTheFirst", PanelControl::optPresets2, PanelControl::optPresets2, ContractKey::Down,
     PanelControl::optPresets0, " 180", "-45", "-35"},
    {"UpToThePrevious", PanelControl::optPresets1, PanelControl::optPresets1, ContractKey::Up,
     PanelControl::optPresets3, " 90", " 10", "-15"},
    {"UpWrapsToTheLast", PanelControl::optPresets0, PanelControl::optPresets0, ContractKey::Up,
     PanelControl::optPresets2, "-90", " 30", "-35"},
    {"LeftWrapsToTheLast", PanelControl::optPresets0, PanelControl::optPresets0, ContractKey::Left,
     PanelControl::optPresets2, "-90", " 30", "-35"},
    {"FromAnUnselectedPreset", PanelControl::optPresets2, PanelControl::optPresets3, ContractKey::Down,
     PanelControl::optPresets1, " 125", "-15", "-35"},
    {"SpaceChoosesTheFocused", PanelControl::optPresets0, PanelControl::optPresets1, ContractKey::Space,
     PanelControl::optPresets1, " 125", "-15", "-35"},
};
// clang-format on

// A key moves the focus as in a dialog; on a preset an arrow key chooses
// the next one in tab order (Down, Right) or the one before it (Up, Left),
// wrapping, as a click on it does: its angles on the value labels, one
// redraw, it alone selected, the focus with it.
TYPED_TEST_P(PanelWindowContract, KeysMoveTheFocusAndArrowsChooseThePresets)
{
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(c.name);
        this->panel.reset();
        subDefaults(this->s);
        ASSERT_NO_FATAL_FAILURE(this->open());
        if (c.selected)
            this->panel->clicked(*c.selected);
        this->s.Zinclin = 1.0f;
        this->s.Zrotat = 2.0f;
        this->s.Twist = 3.0f;
        this->refreshes = 0;
        this->driver.focusOn(c.from);
        ASSERT_EQ(this->driver.focus(), c.from);

        this->driver.press(c.key);
        EXPECT_EQ(this->driver.focus(), c.to);
        if (!c.zinclin) {
            EXPECT_EQ(this->refreshes, 0);
            continue;
        }
        EXPECT_EQ(this->refreshes, 1);
        // The labels as the redraw writes them.
        this->panel->writeValueLabels();
        EXPECT_EQ(this->driver.text(PanelControl::lblZinclin1), c.zinclin);
        EXPECT_EQ(this->driver.text(PanelControl::lblZrotat1), c.zrotat);
        EXPECT_EQ(this->driver.text(PanelControl::lblTwist1), c.twist);
        for (PanelControl id : kPresetButtons) {
            EXPECT_EQ(this->driver.checked(id), id == c.to) << program::controlPlace(id).name;
        }
        this->expectShowsTheModel();
    }
}

REGISTER_TYPED_TEST_SUITE_P(PanelWindowContract, EachControlIsAtItsPlaceInAWindowOfThePanelsSize,
                            TabWalksTheControlsInTabOrderFromTheCurveBox, SpaceOnTheFocusedBoxSwitchesItsLayer,
                            KeysMoveTheFocusAndArrowsChooseThePresets);

} // namespace contract
