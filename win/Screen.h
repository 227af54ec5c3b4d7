#pragma once

// win::screenMetrics: the screen's metrics (program::ScreenMetrics) on Win32.

// The screen's metrics as the program's Win32 windows measure them (the
// screen of program::ScreenMetrics): the monitor a window is on, its dots
// per inch, and the system metrics at that resolution.

#include "program/Screen.h"

#include <windows.h>

namespace win {

// The dots per inch of the window's monitor (GetDpiForWindow where Windows
// has it, Windows 10 1607 and later; else the screen's logical dots per
// inch).
UINT windowDpi(HWND window);
// A system metric at `dpi` (the primary monitor's before Windows 10 1607).
int systemMetric(int index, UINT dpi);
// The monitor the window is on, and its twips per pixel.
program::ScreenMetrics screenMetrics(HWND window);

// AdjustWindowRectEx at `dpi` (AdjustWindowRectExForDpi where Windows has
// it, Windows 10 1607 and later).
void adjustWindowRect(RECT &rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);

} // namespace win
