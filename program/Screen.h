#pragma once

// Places and sizes as the windows' code states them. Window and screen
// geometry is given in twips (1/1440 inch); the toolkits place windows in
// pixels, and the front end says how many twips a pixel is on its screen.

namespace program {

// A rectangle in pixels: its top-left corner and its size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect &) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize &) const = default;
};

// The screen a window is on, as the front end reads it.
struct ScreenMetrics {
    PixelRect area{0, 0, 1024, 768}; // the whole screen, in pixels
    double twipsPerPixelX = 15.0;    // 1440 / the logical dots per inch
    double twipsPerPixelY = 15.0;

    // The screen's size in twips.
    double widthTwips() const { return area.width * twipsPerPixelX; }
    double heightTwips() const { return area.height * twipsPerPixelY; }
    // Twips to whole pixels, rounded to nearest.
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
};

// Twips per pixel at `dotsPerInch`; a screen that reports nothing counts as
// 96 dpi (15 twips per pixel).
double twipsPerPixel(double dotsPerInch);

} // namespace program
