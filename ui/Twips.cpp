/*
 * Converts twips to pixels and back with the screen's logical dpi. A null screen falls back to the
 * primary screen. A missing or non-positive dpi counts as 96.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;

const QScreen *orPrimary(const QScreen *screen)
{
    // With neither a screen nor a primary screen, the callers below use 96 dpi.
    return screen ? screen : QGuiApplication::primaryScreen();
}

double dpi(qreal value)
{
    return value > 0.0 ? value : 96.0; // a screen that reports nothing counts as 96 dpi
}

} // namespace

namespace Twips {

double perPixelX(const QScreen *screen)
{
    const QScreen *s = orPrimary(screen);
    return kTwipsPerInch / dpi(s ? s->logicalDotsPerInchX() : 96.0);
}

double perPixelY(const QScreen *screen)
{
    const QScreen *s = orPrimary(screen);
    return kTwipsPerInch / dpi(s ? s->logicalDotsPerInchY() : 96.0);
}

int toPixelsX(double twips, const QScreen *screen)
{
    // The result rounds to the nearest pixel, with halves going away from zero. For example, at
    // 120 dpi there are 12 twips per pixel, so 2370 twips gives 197.5, which rounds to 198.
    return static_cast<int>(std::lround(twips / perPixelX(screen)));
}

int toPixelsY(double twips, const QScreen *screen)
{
    return static_cast<int>(std::lround(twips / perPixelY(screen)));
}

double fromPixelsX(int pixels, const QScreen *screen)
{
    return pixels * perPixelX(screen);
}

double fromPixelsY(int pixels, const QScreen *screen)
{
    return pixels * perPixelY(screen);
}

} // namespace Twips
