#pragma once

// web::screenMetrics: the screen's metrics (program::ScreenMetrics) for the
// page's windows: the viewport stands for the screen, in CSS pixels, at 96
// to the inch (15 twips a pixel) whatever the device pixel ratio.

#include "program/Screen.h"

namespace web {

program::ScreenMetrics screenMetrics();
// Device pixels per CSS pixel; 1 when the browser says nothing usable.
double devicePixelRatio();

} // namespace web
