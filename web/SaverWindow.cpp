#include "web/SaverWindow.h"

#include "program/Spoken.h"

#include "web/DrawingArea.h"
#include "web/Screen.h"

#include <cmath>
#include <string>

namespace web {

SaverWindow::SaverWindow()
{
    web_saver_make(static_cast<Reports *>(this));
    web_saver_describe(std::string(program::kMovieDescription).c_str());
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
    if (size.width != canvas_.width() || size.height != canvas_.height()) {
        web_saver_pixels(size.width, size.height);
        canvas_.resize(size.width, size.height);
    }
    return size;
}

void SaverWindow::put(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    canvas_.copy(image, from, toX, toY);
}

void SaverWindow::fill(const program::PixelRect &rect, Colour colour)
{
    canvas_.fill(raster::Rect{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, colour);
}

void SaverWindow::flush()
{
    const raster::Rect part = canvas_.takeChanged();
    if (part.x0 < part.x1 && part.y0 < part.y1)
        web_saver_put(canvas_.bytes(), canvas_.width(), canvas_.height(), part.x0, part.y0, part.x1 - part.x0,
                      part.y1 - part.y0);
}

void SaverWindow::report(Report event, int, int)
{
    // The canvas has no other event: it keeps its pixels, and goes with the
    // page.
    if (event == Report::Resized || event == Report::Ratio)
        reportResized();
}

} // namespace web
