#include "program/ControlsPanel.h"

#include "program/Views.h"
#include "program/ValueText.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <utility>

namespace program {

namespace {

// A window's left (or top) edge `at`, `extent` wide, moved in just enough
// that the window lies on the screen's span [start, start + span); a
// window larger than the screen keeps its top-left corner on it.
int withinScreen(int at, int extent, int start, int span)
{
    return std::max(start, std::min(at, start + span - extent));
}

using C = PanelControl;
using K = ControlKind;

// The torsion step is a 64-bit constant; the sum is rounded back to 32 bits.
constexpr double kTorsieStep = 0.05;

// No caption is drawn smaller than this, whatever the font.
constexpr double kLargestCaptionPoints = 8.0;
constexpr double kSmallestCaptionPoints = 6.0;

struct Preset {
    float zinclin;
    float zrotat;
    float twist;
};

// vortelix, aum, alfa-omega, kumba
constexpr std::array<Preset, 4> kPresets{{
    {180.0f, -45.0f, -35.0f},
    {125.0f, -15.0f, -35.0f},
    {-90.0f, 30.0f, -35.0f},
    {90.0f, 10.0f, -15.0f},
}};

std::size_t at(PanelControl c)
{
    return static_cast<std::size_t>(c);
}

} // namespace

// The index-1 labels carry their captions only until the first redraw. The
// four inclination and rotation buttons form a cross, the twist pair stands
// beneath it.
const std::array<ControlPlace, kPanelControls> kPanelTable{{
    {C::lblZinclin0, K::Label, "lblZinclin(0)", "Zinclination:", 105, 120, 975, 195, -1},
    {C::lblZinclin1, K::Label, "lblZinclin(1)", "Zinclination:", 1230, 120, 345, 195, -1},
    {C::lblZrotat0, K::Label, "lblZrotat(0)", "Zrotation:", 105, 375, 855, 195, -1},
    {C::lblZrotat1, K::Label, "lblZrotat(1)", "Zrotat", 1230, 375, 495, 195, -1},
    {C::lblTwist0, K::Label, "lblTwist(0)", "Twist angle:", 105, 585, 1095, 195, -1},
    {C::lblTwist1, K::Label, "lblTwist(1)", "Twist angle", 1230, 585, 495, 195, -1},
    {C::optPresets0, K::OptionButton, "optPresets(0)", "vortelix", 390, 840, 1170, 255, 10},
    {C::optPresets1, K::OptionButton, "optPresets(1)", "aum", 390, 1080, 855, 255, 12},
    {C::optPresets2, K::OptionButton, "optPresets(2)", "alfa-omega", 390, 1320, 1275, 255, 13},
    {C::optPresets3, K::OptionButton, "optPresets(3)", "kumba", 390, 1560, 855, 255, 11},
    {C::Command1_2, K::CommandButton, "Command1(2)", "Zincl+", 510, 1920, 615, 255, 14},
    {C::Command1_3, K::CommandButton, "Command1(3)", "ZRot-", 150, 2160, 735, 255, 15},
    {C::Command1_4, K::CommandButton, "Command1(4)", "ZRot+", 870, 2160, 735, 255, 16},
    {C::Command1_1, K::CommandButton, "Command1(1)", "Zincl-", 510, 2400, 615, 255, 18},
    {C::Command1_5, K::CommandButton, "Command1(5)", "Twist-", 150, 2760, 735, 255, 17},
    {C::Command1_6, K::CommandButton, "Command1(6)", "Twist+", 870, 2760, 735, 255, 19},
    {C::cmdParam, K::CommandButton, "cmdParam", "More Parameters", 150, 3120, 1455, 255, 6},
    {C::txtTorsie, K::TextBox, "txtTorsie", "Text1", 1890, 3150, 435, 285, 28},
    {C::cmdTorsieUp, K::CommandButton, "cmdTorsieUp", "torUp", 1785, 3570, 540, 330, 26},
    {C::chkCurve, K::CheckBox, "chkCurve", "Curve", 390, 3600, 975, 195, 0},
    {C::chkEnhance, K::CheckBox, "chkEnhance", "Enhanced", 390, 3840, 1095, 195, 3},
    {C::cmdTorsieDn, K::CommandButton, "cmdTorsieDn", "torDn", 1785, 3990, 540, 330, 27},
    {C::chkTetrah, K::CheckBox, "chkTetrah", "Tetrah", 390, 4080, 855, 195, 2},
    {C::chkAssen, K::CheckBox, "chkAssen", "Assen", 390, 4320, 975, 195, 5},
    {C::chkPetals, K::CheckBox, "chkPetals", "Petals", 390, 4560, 855, 195, 1},
    {C::chkOrbitals, K::CheckBox, "chkOrbitals", "Orbitals", 390, 4800, 855, 195, 4},
    {C::cmdInfo, K::CommandButton, "cmdInfo", "Info", 210, 5145, 510, 375, 9},
    {C::cmdHelp, K::CommandButton, "cmdHelp", "Help", 735, 5145, 510, 375, 8},
    {C::cmdStop, K::CommandButton, "cmdStop", "Stop", 1260, 5145, 510, 375, 7},
}};

const ControlPlace &controlPlace(PanelControl id)
{
    return kPanelTable[at(id)];
}

std::vector<PanelControl> tabOrder()
{
    std::vector<const ControlPlace *> focusable;
    for (const ControlPlace &p : kPanelTable) {
        if (p.tab >= 0)
            focusable.push_back(&p);
    }
    std::sort(focusable.begin(), focusable.end(), [](const auto *a, const auto *b) { return a->tab < b->tab; });
    std::vector<PanelControl> order;
    for (const ControlPlace *p : focusable)
        order.push_back(p->id);
    return order;
}

PanelControl nextInTabOrder(std::optional<PanelControl> from, bool forward)
{
    const std::vector<PanelControl> order = tabOrder();
    const auto at = from ? std::find(order.begin(), order.end(), *from) : order.end();
    if (at == order.end())
        return order.front();
    const auto i = static_cast<std::size_t>(at - order.begin());
    return order[forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size()];
}

PanelControl nextOption(PanelControl option, bool forward)
{
    if (controlPlace(option).kind != ControlKind::OptionButton)
        return option;
    // The panel has one group of option buttons, together in tab order.
    std::vector<PanelControl> group;
    for (PanelControl c : tabOrder()) {
        if (controlPlace(c).kind == ControlKind::OptionButton)
            group.push_back(c);
    }
    const auto at = static_cast<std::size_t>(std::find(group.begin(), group.end(), option) - group.begin());
    const std::size_t size = group.size();
    return group[forward ? (at + 1) % size : (at + size - 1) % size];
}

namespace {

// Each layer's check box, in the layer table's order: its caption is the
// box's row in the panel's table.
constexpr std::array<PanelControl, kLayerCount> kLayerBoxes{
    C::chkTetrah, C::chkCurve, C::chkPetals, C::chkAssen, C::chkOrbitals, C::chkEnhance,
};

} // namespace

PanelControl layerBox(Layer layer)
{
    return kLayerBoxes[static_cast<std::size_t>(layer)];
}

std::optional<Layer> boxLayer(PanelControl control)
{
    for (const LayerInfo &info : kLayers) {
        if (layerBox(info.layer) == control)
            return info.layer;
    }
    return std::nullopt;
}

bool captionMustFit(const ControlPlace &control)
{
    return control.id != C::lblZinclin1 && control.id != C::lblZrotat1 && control.id != C::lblTwist1 &&
           control.kind != K::TextBox;
}

double fittedPoints(const std::function<bool(double points)> &fits)
{
    for (double points = kLargestCaptionPoints; points > kSmallestCaptionPoints; points -= 0.5) {
        if (fits(points))
            return points;
    }
    return kSmallestCaptionPoints;
}

std::string torsieText(float torsie, std::string_view decimalPoint)
{
    const std::string plain = plainNumberText(torsie);
    std::string text;
    for (char c : plain) {
        if (c == '.')
            text += decimalPoint;
        else
            text += c;
    }
    return text;
}

ControlsPanel::ControlsPanel(SceneState &s, Calls calls)
    : s_(s)
    , calls_(std::move(calls))
{
    for (const ControlPlace &p : kPanelTable)
        texts_[at(p.id)] = std::string(p.caption);
}

ControlsPanel::~ControlsPanel() = default;

const std::string &ControlsPanel::text(PanelControl control) const
{
    return texts_[at(control)];
}

bool ControlsPanel::isChecked(PanelControl control) const
{
    return checked_[at(control)];
}

void ControlsPanel::setText(PanelControl control, std::string text)
{
    texts_[at(control)] = std::move(text);
    if (view_)
        view_->setText(control, texts_[at(control)]);
}

void ControlsPanel::setChecked(PanelControl control, bool checked)
{
    checked_[at(control)] = checked;
    if (view_)
        view_->setChecked(control, checked);
}

void ControlsPanel::showAt(int x, int y, const std::function<ViewPtr<PanelView>(ControlsPanel &)> &makeView)
{
    if (!view_) {
        view_ = makeView(*this);
        if (!view_)
            return;
        view_->setTitleBar(kPanelTitleBar);
        const ScreenMetrics screen = view_->screenMetrics();
        view_->setClientSize(PixelSize{screen.toPixelsX(kPanelClientWidth), screen.toPixelsY(kPanelClientHeight)});
        // The new window shows what the panel holds.
        for (const ControlPlace &p : kPanelTable) {
            if (texts_[at(p.id)] != p.caption)
                view_->setText(p.id, texts_[at(p.id)]);
            if (checked_[at(p.id)])
                view_->setChecked(p.id, true);
        }
    }
    // The place asked for where the whole window fits on the screen, moved
    // in just enough where it does not, so that its title bar and its
    // controls can be reached.
    const ScreenMetrics screen = view_->screenMetrics();
    const PixelRect frame = view_->frame();
    view_->moveTo(withinScreen(x, frame.width, screen.area.x, screen.area.width),
                  withinScreen(y, frame.height, screen.area.y, screen.area.height));
    view_->showInFront();
}

bool ControlsPanel::isShown() const
{
    return view_ && view_->isVisible();
}

void ControlsPanel::close()
{
    if (ViewPtr<PanelView> view = std::move(view_))
        view->close();
}

void ControlsPanel::windowClosed()
{
    view_.reset();
    if (calls_.closed)
        calls_.closed();
}

void ControlsPanel::writeValueLabels()
{
    // Painting the panel here, in the middle of the redraw, would only
    // paint it twice: a shown window paints the labels as soon as the
    // redraw returns to the event loop, before the next frame or event.
    setText(C::lblTwist1, valueText(s_.Twist));
    setText(C::lblZinclin1, valueText(s_.Zinclin));
    setText(C::lblZrotat1, valueText(s_.Zrotat));
}

std::optional<PanelControl> ControlsPanel::arrowKey(PanelControl on, Key arrow)
{
    const PanelControl next = nextOption(on, goesForward(arrow));
    if (next == on)
        return std::nullopt;
    // Chosen first: the button that takes the focus is selected already.
    clicked(next);
    return next;
}

std::optional<PanelControl> ControlsPanel::key(const KeyPress &key, std::optional<PanelControl> focus)
{
    switch (key.key) {
    case Key::Tab:
        return nextInTabOrder(focus, !key.shift);
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
        if (!focus)
            return std::nullopt;
        return arrowKey(*focus, key.key);
    case Key::Escape:
    case Key::Character:
        return std::nullopt;
    }
    return std::nullopt;
}

void ControlsPanel::clicked(PanelControl control)
{
    switch (control) {
    case C::Command1_1:
        return Command1_Click(1);
    case C::Command1_2:
        return Command1_Click(2);
    case C::Command1_3:
        return Command1_Click(3);
    case C::Command1_4:
        return Command1_Click(4);
    case C::Command1_5:
        return Command1_Click(5);
    case C::Command1_6:
        return Command1_Click(6);
    case C::optPresets0:
    case C::optPresets1:
    case C::optPresets2:
    case C::optPresets3:
        return optPresets_Click(static_cast<std::int16_t>(at(control) - at(C::optPresets0)));
    case C::cmdTorsieUp:
        return cmdTorsieUp_Click();
    case C::cmdTorsieDn:
        return cmdTorsieDn_Click();
    case C::cmdInfo:
        return cmdInfo_Click();
    default:
        // "Help", "Stop" and "More Parameters" were never given a procedure;
        // a click on a box comes as boxChanged.
        return;
    }
}

void ControlsPanel::boxChanged(PanelControl box, bool checked)
{
    setBoxChecked(box, checked);
}

void ControlsPanel::textEdited(PanelControl control, const std::string &text)
{
    // The torsion box is never read: what is typed is only kept for
    // showing.
    if (control == C::txtTorsie)
        texts_[at(control)] = text;
}

void ControlsPanel::setBoxChecked(PanelControl box, bool checked)
{
    const std::optional<Layer> layer = boxLayer(box);
    if (!layer || checked_[at(box)] == checked)
        return;
    setChecked(box, checked);
    switch (*layer) {
    case Layer::Curve:
        return chkcurve_Click();
    case Layer::Enhanced:
        return chkEnhance_Click();
    case Layer::Tetrahedron:
        return chkTetrah_Click();
    case Layer::Axes:
        return chkAssen_Click();
    case Layer::Petals:
        return chkPetals_Click();
    case Layer::Orbitals:
        return chkOrbitals_Click();
    }
}

void ControlsPanel::Command1_Click(std::int16_t index)
{
    switch (index) {
    case 1:
        s_.Zinclin = s_.Zinclin - s_.ZinclStep;
        break;
    case 2:
        s_.Zinclin = s_.Zinclin + s_.ZinclStep;
        break;
    case 3:
        s_.Zrotat = s_.Zrotat - s_.ZrotatStep;
        break;
    case 4:
        s_.Zrotat = s_.Zrotat + s_.ZrotatStep;
        break;
    case 5:
        s_.Twist = s_.Twist - static_cast<float>(s_.TwistStep);
        break;
    case 6:
        s_.Twist = s_.Twist + static_cast<float>(s_.TwistStep);
        break;
    default:
        return; // the array has no such element
    }
    calls_.refresh();
}

void ControlsPanel::optPresets_Click(std::int16_t index)
{
    if (index < 0 || index >= static_cast<std::int16_t>(kPresets.size()))
        return; // the array has no such element
    // One group: selecting one clears the others. A click on the selected
    // preset applies it again.
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(kPresets.size()); ++i)
        setChecked(static_cast<PanelControl>(at(C::optPresets0) + static_cast<std::size_t>(i)), i == index);
    const Preset &p = kPresets[static_cast<std::size_t>(index)];
    s_.Zinclin = p.zinclin;
    s_.Zrotat = p.zrotat;
    s_.Twist = p.twist;
    calls_.refresh();
}

void ControlsPanel::layerBox_Click(Layer layer)
{
    s_.*layerInfo(layer).flag = isChecked(layerBox(layer)) ? std::int16_t{1} : std::int16_t{-1};
    calls_.refresh();
}

void ControlsPanel::chkcurve_Click()
{
    layerBox_Click(Layer::Curve);
}

void ControlsPanel::chkEnhance_Click()
{
    layerBox_Click(Layer::Enhanced);
}

void ControlsPanel::chkTetrah_Click()
{
    layerBox_Click(Layer::Tetrahedron);
}

void ControlsPanel::chkAssen_Click()
{
    layerBox_Click(Layer::Axes);
}

void ControlsPanel::chkPetals_Click()
{
    layerBox_Click(Layer::Petals);
}

void ControlsPanel::chkOrbitals_Click()
{
    layerBox_Click(Layer::Orbitals);
}

void ControlsPanel::cmdTorsieUp_Click()
{
    s_.Torsie = static_cast<float>(static_cast<double>(s_.Torsie) + kTorsieStep);
    showTorsie();
    calls_.refresh();
}

void ControlsPanel::cmdTorsieDn_Click()
{
    s_.Torsie = static_cast<float>(static_cast<double>(s_.Torsie) - kTorsieStep);
    showTorsie();
    calls_.refresh();
}

void ControlsPanel::showTorsie()
{
    // Unlike the value labels, the torsion box speaks the user's locale.
    setText(C::txtTorsie, torsieText(s_.Torsie, calls_.decimalPoint));
}

void ControlsPanel::cmdInfo_Click()
{
    calls_.showInfo();
}

} // namespace program
