#pragma once

// The numbers the page's script (page.js) and the web views exchange,
// defined here alone: at build time tirel-page-protocol writes them out as
// the script's table (protocol.js, a part of the script), so that neither
// side keeps a copy. Each row names a number as the script knows it. A
// control kind the script has no maker for (tirelControl_<name>) fails the
// link; a control of the panel whose kind has no row fails the build.

#include "program/ControlsPanel.h"
#include "program/Keys.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace web {

// The page's window-like panels; the name is the window's class on the
// page.
enum class WindowKind : int { Output, Panel, Info, Count };

// The reports of a window, as web_window_report brings them.
enum class Report : int {
    Close,   // the close button of the title bar
    Moved,   // a drag by the title bar ended
    Menu,    // a menu item clicked: a is the MenuItem
    Clicked, // a button or an option button: a is the control
    Box,     // a check box clicked: a is the control, b its new state
    Resized, // the client area changed size (the Info window)
    Ratio,   // the device pixel ratio changed
    Count
};

// The output window's menu items, in the order the menu lists them.
enum class MenuItem : int { Manual, Automatic, Count };

// The modifiers of a key report, as bits.
enum class Modifier : int { Alt = 1, Shift = 2 };

template <typename Enum> struct Named {
    Enum value;
    std::string_view name;
};

inline constexpr std::array<Named<WindowKind>, 3> kWindowKinds{{
    {WindowKind::Output, "output"},
    {WindowKind::Panel, "panel"},
    {WindowKind::Info, "info"},
}};

inline constexpr std::array<Named<Report>, 7> kReports{{
    {Report::Close, "close"},
    {Report::Moved, "moved"},
    {Report::Menu, "menu"},
    {Report::Clicked, "clicked"},
    {Report::Box, "box"},
    {Report::Resized, "resized"},
    {Report::Ratio, "ratio"},
}};

inline constexpr std::array<Named<MenuItem>, 2> kMenuItems{{
    {MenuItem::Manual, "manual"},
    {MenuItem::Automatic, "automatic"},
}};

inline constexpr std::array<Named<Modifier>, 2> kModifiers{{
    {Modifier::Alt, "alt"},
    {Modifier::Shift, "shift"},
}};

inline constexpr std::array<Named<program::Key>, 7> kKeys{{
    {program::Key::Tab, "tab"},
    {program::Key::Escape, "escape"},
    {program::Key::Left, "left"},
    {program::Key::Up, "up"},
    {program::Key::Right, "right"},
    {program::Key::Down, "down"},
    {program::Key::Character, "character"},
}};

// The script makes each kind of control with its maker of this name.
inline constexpr std::array<Named<program::ControlKind>, 5> kControlKinds{{
    {program::ControlKind::Label, "label"},
    {program::ControlKind::OptionButton, "option"},
    {program::ControlKind::CommandButton, "button"},
    {program::ControlKind::TextBox, "text"},
    {program::ControlKind::CheckBox, "box"},
}};

// Row i names the number i: the script looks kinds up by number.
template <typename Enum, std::size_t N> constexpr bool numbered(const std::array<Named<Enum>, N> &rows)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].value) != i)
            return false;
    }
    return true;
}

static_assert(numbered(kWindowKinds) && kWindowKinds.size() == static_cast<std::size_t>(WindowKind::Count));
static_assert(numbered(kReports) && kReports.size() == static_cast<std::size_t>(Report::Count));
static_assert(numbered(kMenuItems) && kMenuItems.size() == static_cast<std::size_t>(MenuItem::Count));
static_assert(numbered(kKeys) && kKeys.back().value == program::Key::Character);
static_assert(numbered(kControlKinds));

} // namespace web
