/*
 * Converts between twips and screen pixels.
 */
#include "program/Screen.h"

#include <cmath>

namespace program {

namespace {

constexpr double kTwipsPerInch = 1440.0;

int rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

int ScreenMetrics::toPixelsX(double twips) const
{
    return rounded(twips / twipsPerPixelX);
}

int ScreenMetrics::toPixelsY(double twips) const
{
    return rounded(twips / twipsPerPixelY);
}

double twipsPerPixel(double dotsPerInch)
{
    // Zero, negative, NaN or infinite dpi fall back to 96; 120 dpi gives 12 twips per pixel.
    return kTwipsPerInch / (dotsPerInch > 0.0 && std::isfinite(dotsPerInch) ? dotsPerInch : 96.0);
}

} // namespace program
