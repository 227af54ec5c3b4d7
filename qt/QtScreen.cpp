/*
 * Measures a screen for the program's windows, taking the primary screen when none is given and
 * leaving the metrics' defaults when there is no screen at all.
 */
#include "qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

program::ScreenMetrics fnScreenMetrics(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    program::ScreenMetrics m;
    if (!screen)
        return m;
    const QRect r = screen->geometry();
    m.area = program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    // Each axis is converted from its own logical resolution, so the two twips-per-pixel values
    // can differ.
    m.twipsPerPixelX = program::fnTwipsPerPixel(screen->logicalDotsPerInchX());
    m.twipsPerPixelY = program::fnTwipsPerPixel(screen->logicalDotsPerInchY());
    return m;
}

program::ScreenMetrics fnScreenMetrics(const QWidget &widget)
{
    return fnScreenMetrics(widget.screen());
}
