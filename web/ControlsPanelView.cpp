/*
 * Builds the Controls panel on the page from the panel's table and passes what the user does there
 * to the model. The constructor sets the panel's font families, makes the controls and then the
 * labels, names uncaptioned controls for a screen reader, fits the font and puts the focus on the
 * first control. Its order matters: fitting measures controls that must already exist. After that,
 * reports, keys and text edits arrive as plain ints; they are range-checked and turned into
 * PanelControl before the model sees them.
 */
#include "web/ControlsPanelView.h"

#include "program/ControlsPanel.h"
#include "program/Spoken.h"

#include <optional>
#include <string>
#include <vector>

using program::PanelControl;

namespace web {

namespace {

// Ids come from the page as ints. Only 0 up to Count minus one pass, so -1 (no control has the
// focus) and any unknown number never become a PanelControl.
bool known(int control)
{
    return control >= 0 && control < static_cast<int>(PanelControl::Count);
}

} // namespace

ControlsPanelView::ControlsPanelView(program::ControlsPanel &model)
    : Window(WindowKind::Panel)
    , model_(model)
{
    // The panel's families, the first the browser has, else its sans.
    std::string families;
    // Each name is quoted and followed by a comma, so two fonts A and B give "A", "B", sans-serif.
    for (const std::string_view family : program::kPanelFonts)
        families.append("\"").append(family).append("\", ");
    families += "sans-serif";
    web_panel_set_families(handle(), families.c_str());

    const program::ScreenMetrics screen = screenMetrics();
    // Turns a table place from twips into CSS pixels with the screen's metrics. The string_views
    // are copied into strings because the page's calls need zero-terminated text.
    const auto make = [&](const program::ControlPlace &p) {
        const std::string caption(p.caption);
        const std::string name(p.name);
        web_panel_control(handle(), static_cast<int>(p.id), name.c_str(), static_cast<int>(p.kind), caption.c_str(),
                          screen.toPixelsX(p.left), screen.toPixelsY(p.top), screen.toPixelsX(p.width),
                          screen.toPixelsY(p.height));
    };
    // The page's focus walks its elements in their order: the focusable
    // controls in tab order, then the labels.
    for (PanelControl id : program::tabOrder())
        make(program::controlPlace(id));
    // Only entries outside the tab order (tab below 0) are made here. The controls in tab order
    // were made by the loop above, so the labels come after them in the page's focus walk.
    for (const program::ControlPlace &p : program::kPanelTable) {
        if (p.tab < 0)
            make(p);
    }
    nameUncaptioned();
    fitFont();
    // The panel opens with the focus on the first control in tab order.
    web_panel_focus_first(handle());
}

void ControlsPanelView::nameUncaptioned()
{
    for (const program::ControlPlace &p : program::kPanelTable) {
        const std::string name(program::spokenName(p.id));
        if (!name.empty())
            web_panel_spoken_name(handle(), static_cast<int>(p.id), name.c_str());
    }
}

void ControlsPanelView::fitFont()
{
    std::vector<int> captioned;
    for (const program::ControlPlace &p : program::kPanelTable) {
        if (program::captionMustFit(p))
            captioned.push_back(static_cast<int>(p.id));
    }
    // The page is asked whether every captioned control shows its caption whole at a candidate
    // size, and fittedPoints settles the size that is then set.
    const double points = program::fittedPoints([&](double candidate) {
        return web_panel_captions_fit(handle(), captioned.data(), static_cast<int>(captioned.size()), candidate) != 0;
    });
    web_panel_set_font(handle(), points);
}

void ControlsPanelView::setText(PanelControl control, const std::string &text)
{
    web_panel_set_text(handle(), static_cast<int>(control), text.c_str());
}

void ControlsPanelView::setChecked(PanelControl control, bool checked)
{
    web_panel_set_checked(handle(), static_cast<int>(control), checked ? 1 : 0);
}

void ControlsPanelView::userClosed()
{
    // Closing discards the panel; the next redraw makes a fresh one.
    model_.windowClosed();
}

// Both reports carry the control's id in a; for Box, a nonzero b means ticked. The model decides
// what gets ticked, and any other report is ignored.
void ControlsPanelView::onReport(Report event, int a, int b)
{
    switch (event) {
    case Report::Clicked:
        if (known(a))
            model_.clicked(static_cast<PanelControl>(a));
        return;
    case Report::Box:
        if (known(a))
            model_.boxChanged(static_cast<PanelControl>(a), b != 0);
        return;
    default:
        return;
    }
}

bool ControlsPanelView::onKey(const program::KeyPress &key, int control)
{
    // Tab and the arrow keys as the panel's key rule decides.
    const std::optional<PanelControl> focus =
        known(control) ? std::optional<PanelControl>(static_cast<PanelControl>(control)) : std::nullopt;
    // An empty focus stands for no known control. An empty answer means the key is not the
    // panel's, so false lets the page deal with it.
    const std::optional<PanelControl> next = model_.key(key, focus);
    if (!next)
        return false;
    web_panel_focus(handle(), static_cast<int>(*next));
    return true;
}

void ControlsPanelView::textEdited(int control, const char *text)
{
    // Edits reach the model only while reporting() holds and the id is known.
    if (reporting() && known(control))
        model_.textEdited(static_cast<PanelControl>(control), text);
}

} // namespace web
