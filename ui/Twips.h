#pragma once

class QScreen;

// Window and screen geometry of the program is stated in twips (1/1440
// inch). They convert with the screen's logical resolution: 15 twips per
// pixel at 96 dpi.
namespace Twips {

double perPixelX(const QScreen *screen);
double perPixelY(const QScreen *screen);
int toPixelsX(double twips, const QScreen *screen);
int toPixelsY(double twips, const QScreen *screen);
double fromPixelsX(int pixels, const QScreen *screen);
double fromPixelsY(int pixels, const QScreen *screen);

} // namespace Twips
