/*
 * Gives the page's windows the viewport as their screen, and guards the device pixel ratio the
 * browser reports.
 */
#include "web/Screen.h"

#include "web/Dom.h"

#include <cmath>

namespace web {

program::ScreenMetrics screenMetrics()
{
    program::ScreenMetrics m;
    m.area = program::PixelRect{0, 0, web_viewport_width(), web_viewport_height()};
    // A CSS pixel is 1/96 inch by definition.
    m.twipsPerPixelX = program::twipsPerPixel(96.0);
    m.twipsPerPixelY = program::twipsPerPixel(96.0);
    return m;
}

double devicePixelRatio()
{
    const double ratio = web_device_pixel_ratio();
    // A zero, negative, NaN or infinite ratio falls back to 1.
    return ratio > 0.0 && std::isfinite(ratio) ? ratio : 1.0;
}

} // namespace web
