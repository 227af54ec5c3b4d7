#include "win/Toolkit.h"

#include "win/Window.h"
#include "win/InfoWindowView.h"
#include "win/OutputWindowView.h"
#include "win/ControlsPanelView.h"

namespace win {

program::ViewPtr<program::OutputView> Toolkit::makeOutput(program::OutputWindow &window)
{
    auto *view = new OutputWindowView(window);
    view->picBeeld().painted = areaPainted_;
    output_ = view->made() ? view->hwnd() : nullptr;
    return program::ViewPtr<program::OutputView>(view);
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
