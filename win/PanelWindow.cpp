/*
 * Returns an empty panel view whatever panel and owner window it is given.
 */
#include "win/PanelWindow.h"

program::ViewPtr<program::PanelView> makePanelWindow(program::ControlsPanel &, HWND)
{
    return {};
}
