#pragma once

// win::ControlsPanelView: implements program::PanelView on Win32.

#include "program/Views.h"

#include <windows.h>

namespace program {
class ControlsPanel;
}

namespace win {

// The Controls panel's window on Win32: a window of its own that belongs
// to `owner` (the output window), with one control per entry of the
// panel's table (buttons, check boxes, option buttons, labels, the torsion
// box) at its twips place, in tab order, in the system's dialog font at 8
// points or the largest size at which every caption fits. It shows what
// the panel's model holds and reports clicks, ticks, typing and the close.
// Null when the window cannot be made.
program::ViewPtr<program::PanelView> makeControlsPanelView(program::ControlsPanel &panel, HWND owner);

} // namespace win
