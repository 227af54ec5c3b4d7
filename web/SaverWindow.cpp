#include "web/SaverWindow.h"

#include "web/DrawingArea.h"
#include "web/Screen.h"

#include <cmath>

namespace web {

SaverWindow::SaverWindow()
{
    web_saver_make(static_cast<Reports *>(this));
}

program::PixelSize SaverWindow::size() const
{
    // The host's window in its own pixels, as an X11 host gives it: the
    // device's. The saver's screen reads it before each frame, and the
    // canvas takes that size then (a new size clears it, and the screen
    // puts the whole picture after one).
    const double ratio = devicePixelRatio();
    const program::PixelSize size{static_cast<int>(std::lround(web_viewport_width() * ratio)),
                                  static_cast<int>(std::lround(web_viewport_height() * ratio))};
    web_saver_pixels(size.width, size.height);
    return size;
}

void SaverWindow::put(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    canvasBytes(image, from, rgba_);
    web_saver_put(rgba_.data(), from.x1 - from.x0, from.y1 - from.y0, toX, toY);
}

void SaverWindow::fill(const program::PixelRect &rect, Colour colour)
{
    web_saver_fill(rect.x, rect.y, rect.width, rect.height, colour);
}

void SaverWindow::report(Report event, int, int)
{
    // The canvas has no other event: it keeps its pixels, and goes with the
    // page.
    if (event == Report::Resized || event == Report::Ratio)
        reportResized();
}

} // namespace web
