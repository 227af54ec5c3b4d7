#pragma once

// The Controls panel of manual mode as a model: its controls with their
// captions, places and tab order, what each of them holds, and the click
// procedures. It exists before it has a window: the redraw writes its value
// labels from the first frame on, shown or not. The window appears when
// the panel is shown, and shows what the model holds.

#include "program/Keys.h"
#include "program/Screen.h"
#include "program/Views.h"
#include "scene/LayerTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SceneState;

namespace program {

// Every control of the panel, by its name; arrays by index.
enum class PanelControl : int {
    lblZinclin0,
    lblZinclin1,
    lblZrotat0,
    lblZrotat1,
    lblTwist0,
    lblTwist1,
    optPresets0,
    optPresets1,
    optPresets2,
    optPresets3,
    Command1_2,
    Command1_3,
    Command1_4,
    Command1_1,
    Command1_5,
    Command1_6,
    cmdParam,
    txtTorsie,
    cmdTorsieUp,
    chkCurve,
    chkEnhance,
    cmdTorsieDn,
    chkTetrah,
    chkAssen,
    chkPetals,
    chkOrbitals,
    cmdInfo,
    cmdHelp,
    cmdStop,
    Count
};

enum class ControlKind { Label, OptionButton, CommandButton, TextBox, CheckBox };

// A control as the panel was laid out: its caption (or text), its place
// and size in twips, and its tab index (none for labels, which take no
// focus). The table lists the controls from top to bottom.
struct ControlPlace {
    PanelControl id;
    ControlKind kind;
    std::string_view name;
    std::string_view caption;
    int left, top, width, height;
    int tab; // -1: takes no focus
};

inline constexpr std::size_t kPanelControls = static_cast<std::size_t>(PanelControl::Count);

// Every control, in the order of PanelControl: from top to bottom.
extern const std::array<ControlPlace, kPanelControls> kPanelTable;

// The panel window's title.
inline constexpr std::string_view kPanelTitle = "Controls";
// An ordinary top-level window: it can be minimised.
inline constexpr TitleBar kPanelTitleBar{kPanelTitle, true};

// The panel's client area, in twips.
inline constexpr int kPanelClientWidth = 2370;
inline constexpr int kPanelClientHeight = 5595;

const ControlPlace &controlPlace(PanelControl id);
// The focusable controls in tab order.
std::vector<PanelControl> tabOrder();
// The control Tab (forward) or Shift+Tab moves the focus to from `from`:
// the next or the one before in tab order, round at either end; the first
// in tab order from none, or from a control that takes no focus.
PanelControl nextInTabOrder(std::optional<PanelControl> from, bool forward);
// The option button an arrow key moves to from `option` (and chooses):
// the next of its group in tab order (Down, Right), or the one before it
// (Up, Left), wrapping at the group's ends. `option` itself for a control
// that is no option button.
PanelControl nextOption(PanelControl option, bool forward);
// The check box of each layer, and the layer of a check box (none for
// another control).
PanelControl layerBox(Layer layer);
std::optional<Layer> boxLayer(PanelControl control);

// Whether the control's caption is read and must fit it whole at the
// panel's font: not for the index-1 labels, which show numbers from the
// first redraw on, nor for the torsion box, which scrolls.
bool captionMustFit(const ControlPlace &control);

// The arrow keys as the panel reads them: Down and Right go forward, to the
// next option in tab order, Up and Left back.
constexpr bool goesForward(Key arrow)
{
    return arrow == Key::Down || arrow == Key::Right;
}

// The panel's font families, the first the system has. The controls'
// stored sizes were made for the 8-point dialog font, Windows' "MS Shell
// Dlg 2" (a name Windows always maps to its dialog face); where it is
// missing, a narrow sans of about its widths stands in: today's default
// sans is wider, and with it "Zinclination:" loses its colon and
// "Orbitals" its s.
inline constexpr std::array<std::string_view, 5> kPanelFonts = {
    "MS Shell Dlg 2", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed", "Arial Narrow"};

// The largest font size, from 8 points down in half points to 6, at which
// `fits` says every caption can be read whole; 6 when none does. The rule
// the front ends choose the panel's font by.
double fittedPoints(const std::function<bool(double points)> &fits);

class ControlsPanel {
public:
    // What the panel's procedures call outside it.
    struct Calls {
        std::function<void()> refresh;  // the one redraw
        std::function<void()> showInfo; // opens the Info window
        std::function<void()> closed;   // the user closed the panel's window
        // The user's locale's decimal separator, for the torsion box.
        std::string decimalPoint = ".";
    };

    // In its stored state: boxes unchecked, no preset selected, "Text1" in
    // the torsion box, the stored captions on the value labels.
    ControlsPanel(SceneState &s, Calls calls);
    ~ControlsPanel();
    ControlsPanel(const ControlsPanel &) = delete;
    ControlsPanel &operator=(const ControlsPanel &) = delete;

    // Event procedures. Control-array procedures take the element's index:
    // Command1 1 to 6, optPresets 0 to 3.
    void Command1_Click(std::int16_t index);
    void optPresets_Click(std::int16_t index);
    void chkcurve_Click();
    void chkEnhance_Click();
    void chkTetrah_Click();
    void chkAssen_Click();
    void chkPetals_Click();
    void chkOrbitals_Click();
    void cmdTorsieUp_Click();
    void cmdTorsieDn_Click();
    void cmdInfo_Click();

    // What the view reports: a click on a button or an option button; a
    // check box that the user ticked or cleared; text typed into the
    // torsion box; the window closed by the user.
    void clicked(PanelControl control);
    void boxChanged(PanelControl box, bool checked);
    void textEdited(PanelControl control, const std::string &text);
    void windowClosed();
    // An arrow key on a control. On an option button it chooses the next
    // one (nextOption, forward for Down and Right) as its click would, and
    // returns it: the view gives it the focus. None for any other control,
    // whose key the view handles as it does.
    std::optional<PanelControl> arrowKey(PanelControl on, Key arrow);
    // A key pressed in the panel, for a view whose toolkit has no focus
    // chain or option group of its own, with the focus on `focus` (none:
    // on no control). Tab and Shift+Tab go round the controls in tab order
    // (nextInTabOrder); an arrow key on an option button is arrowKey's,
    // Down and Right forward. Returns the control the view gives the focus
    // to; none for a key the panel leaves to the view.
    std::optional<PanelControl> key(const KeyPress &key, std::optional<PanelControl> focus);

    // Ticks or clears a box as the program does: a box whose value changes
    // runs its click procedure.
    void setBoxChecked(PanelControl box, bool checked);

    // What each control holds now.
    const std::string &text(PanelControl control) const;
    bool isChecked(PanelControl control) const;

    // The window: made by `makeView` the first time the panel is shown,
    // then placed (screen pixels) and shown in front.
    void showAt(int x, int y, const std::function<ViewPtr<PanelView>(ControlsPanel &)> &makeView);
    PanelView *view() const { return view_.get(); }
    bool isShown() const;
    // Closes the window, if any, as the program ends.
    void close();

    // The redraw's first step: the value labels lblTwist(1), lblZinclin(1)
    // and lblZrotat(1) get the scene's values as they are before the
    // frame's drawing reduces them. A shown window shows them when it next
    // paints, which comes before anything else once the redraw returns to
    // the event loop.
    void writeValueLabels();

private:
    void layerBox_Click(Layer layer);
    void setText(PanelControl control, std::string text);
    void setChecked(PanelControl control, bool checked);
    void showTorsie();

    SceneState &s_;
    Calls calls_;
    std::array<std::string, kPanelControls> texts_;
    std::array<bool, kPanelControls> checked_{};
    ViewPtr<PanelView> view_;
};

// The torsion box's text of `torsie`: as a plain number, with the decimal
// separator `decimalPoint` (the user's locale's).
std::string torsieText(float torsie, std::string_view decimalPoint);

} // namespace program
