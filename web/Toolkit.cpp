/*
 * Makes each of the program's three views as a page panel, and answers the toolkit's questions
 * about the decimal separator and the beep from the browser.
 */
#include "web/Toolkit.h"

#include "web/ControlsPanelView.h"
#include "web/Dom.h"
#include "web/InfoWindowView.h"
#include "web/OutputWindowView.h"

#include <array>

namespace web {

program::ViewPtr<program::OutputView> Toolkit::makeOutput(program::OutputWindow &window)
{
    return program::ViewPtr<program::OutputView>(new OutputWindowView(window));
}

program::ViewPtr<program::PanelView> Toolkit::makePanel(program::ControlsPanel &panel)
{
    return program::ViewPtr<program::PanelView>(new ControlsPanelView(panel));
}

program::ViewPtr<program::InfoView> Toolkit::makeInfo(program::InfoWindow &info)
{
    return program::ViewPtr<program::InfoView>(new InfoWindowView(info));
}

std::string Toolkit::decimalPoint() const
{
    std::array<char, 8> point{};
    // The buffer starts zeroed, so if the page writes nothing the first byte stays zero and the
    // separator falls back to ".".
    web_decimal_point(point.data(), static_cast<int>(point.size()));
    return point[0] ? std::string(point.data()) : std::string(".");
}

void Toolkit::beep()
{
    web_beep();
}

} // namespace web
