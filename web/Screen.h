#pragma once

// The screen's metrics for the page's windows: the viewport stands for the
// screen, in CSS pixels, at 96 to the inch (15 twips a pixel) whatever the
// device pixel ratio.

#include "program/Screen.h"

namespace web {

program::ScreenMetrics fnScreenMetrics();
// Device pixels per CSS pixel; 1 when the browser says nothing usable.
double fnDevicePixelRatio();

} // namespace web
