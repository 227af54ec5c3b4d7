#pragma once

// win::InfoWindowView: implements program::InfoView on Win32.

#include "program/Views.h"

#include <windows.h>

namespace program {
class InfoWindow;
}

namespace win {

// The Info window on Win32: white, in the title bar the model gives it, one
// multi-line read-only edit box with both scroll bars that fills the client
// area. It belongs to `owner` (the output window) and reports resizes and
// the close to the Info window's model. Null when the window cannot be
// made.
program::ViewPtr<program::InfoView> makeInfoWindowView(program::InfoWindow &info, HWND owner);

} // namespace win
