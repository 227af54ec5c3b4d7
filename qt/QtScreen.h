#pragma once

#include "program/Screen.h"

class QScreen;
class QWidget;

// The screen a widget is on, as the program's windows measure it: its
// rectangle in pixels and the twips per pixel of its logical resolution.
// The primary screen when the widget has none, 1024 x 768 at 96 dpi when
// there is no screen at all.
program::ScreenMetrics fnScreenMetrics(const QScreen *screen);
program::ScreenMetrics fnScreenMetrics(const QWidget &widget);
