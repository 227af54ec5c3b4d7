#include "win/Toolkit.h"

#include "win/Window.h"
#include "win/InfoWindowView.h"
#include "win/OutputWindowView.h"
#include "win/ControlsPanelView.h"

namespace win {

program::ViewPtr<program::OutputView> Toolkit::makeOutput(program::OutputWindow &window)
{
    auto *made = new OutputWindowView(window);
    program::ViewPtr<program::OutputView> view(made);
    // A window Windows made only in part goes again: the program is told
    // there is none.
    if (!made->made()) {
        output_ = nullptr;
        return {};
    }
    made->picBeeld().painted = areaPainted_;
    output_ = made->hwnd();
    return view;
}

program::ViewPtr<program::PanelView> Toolkit::makePanel(program::ControlsPanel &panel)
{
    return makeControlsPanelView(panel, output_);
}

program::ViewPtr<program::InfoView> Toolkit::makeInfo(program::InfoWindow &info)
{
    return makeInfoWindowView(info, output_);
}

std::string Toolkit::decimalPoint() const
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1)
        return ".";
    return utf8(separator);
}

void Toolkit::beep()
{
    // The system's default beep.
    MessageBeep(MB_OK);
}

} // namespace win
