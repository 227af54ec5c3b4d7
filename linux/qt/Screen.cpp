/*
 * Measures a Qt screen for the program's windows: its geometry in pixels, and twips per pixel
 * worked out separately for each axis from that axis's logical dots per inch.
 */
#include "linux/qt/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qt {

program::ScreenMetrics screenMetrics(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    program::ScreenMetrics m;
    // With no screen at all, the metrics stay as default-constructed.
    if (!screen)
        return m;
    const QRect r = screen->geometry();
    m.area = program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    m.twipsPerPixelX = program::twipsPerPixel(screen->logicalDotsPerInchX());
    m.twipsPerPixelY = program::twipsPerPixel(screen->logicalDotsPerInchY());
    return m;
}

program::ScreenMetrics screenMetrics(const QWidget &widget)
{
    return screenMetrics(widget.screen());
}

} // namespace qt
