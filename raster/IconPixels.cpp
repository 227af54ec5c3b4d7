/*
 * Draws the icon with a temporary canvas whose area uses the square's width for both sides.
 */
#include "raster/IconPixels.h"

#include "raster/Canvas.h"
#include "render/AreaLook.h"
#include "render/Icon.h"

namespace raster {

void drawIconPixels(const Target &square)
{
    Canvas canvas;
    canvas.setForeground(kAreaForeground);
    canvas.setBackground(kAreaBackground);
    canvas.setArea(square, square.width, square.width, iconPixelRatio(square.width));
    drawIcon(canvas);
}

} // namespace raster
