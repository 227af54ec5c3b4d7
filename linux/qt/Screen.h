#pragma once

// qt::screenMetrics: the screen's metrics (program::ScreenMetrics) on Qt.

#include "program/Screen.h"

class QScreen;
class QWidget;

namespace qt {

// The screen a widget is on, as the program's windows measure it: its
// rectangle in pixels and the twips per pixel of its logical resolution.
// The primary screen when the widget has none, 1024 x 768 at 96 dpi when
// there is no screen at all.
program::ScreenMetrics screenMetrics(const QScreen *screen);
program::ScreenMetrics screenMetrics(const QWidget &widget);

} // namespace qt
