/*
 * Makes the program's Qt windows: the output window first, whose widget is remembered and handed
 * as owner to the Controls panel and Info window made after it; also the locale's decimal point
 * and the system beep.
 */
#include "linux/qt/Toolkit.h"

#include "linux/qt/DrawingArea.h"
#include "linux/qt/ControlsPanelView.h"
#include "linux/qt/InfoWindowView.h"
#include "linux/qt/OutputWindowView.h"

#include <QApplication>
#include <QLocale>

namespace qt {

program::ViewPtr<program::OutputView> Toolkit::makeOutput(program::OutputWindow &window)
{
    auto *view = new OutputWindowView(window);
    if (areaPainted_)
        view->picBeeld().setPainted(areaPainted_);
    // A QPointer turns null once the output window is deleted, so a panel or Info window made
    // after that gets a null owner.
    output_ = view;
    return program::ViewPtr<program::OutputView>(view);
}

program::ViewPtr<program::PanelView> Toolkit::makePanel(program::ControlsPanel &panel)
{
    return program::ViewPtr<program::PanelView>(new ControlsPanelView(panel, output_));
}

program::ViewPtr<program::InfoView> Toolkit::makeInfo(program::InfoWindow &info)
{
    return program::ViewPtr<program::InfoView>(new InfoWindowView(info, output_));
}

std::string Toolkit::decimalPoint() const
{
    return QLocale().decimalPoint().toStdString();
}

void Toolkit::beep()
{
    QApplication::beep();
}

} // namespace qt
