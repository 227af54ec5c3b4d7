#pragma once

#include <array>
#include <cstdint>

// A 24-bit colour as 0xRRGGBB.
using Colour = std::uint32_t;

// The entries of the sixteen-colour palette that the model uses.
namespace Palette {
inline constexpr Colour kBlack = 0x000000;      // 0
inline constexpr Colour kLightBlue = 0x0000FF;  // 9
inline constexpr Colour kLightGreen = 0x00FF00; // 10
inline constexpr Colour kLightCyan = 0x00FFFF;  // 11
inline constexpr Colour kLightRed = 0xFF0000;   // 12
inline constexpr Colour kYellow = 0xFFFF00;     // 14
// Not a palette entry: the y axis's letter is drawn in the raw colour
// value 2, nearly black.
inline constexpr Colour kLetterY = 0x020000;
// Every colour the drawers draw in, for a scheme that must have an ink for
// each.
inline constexpr std::array<Colour, 7> kModelColours{kBlack,    kLightBlue, kLightGreen, kLightCyan,
                                                     kLightRed, kYellow,    kLetterY};
} // namespace Palette

enum class LineStyle { Solid, Dash, Dot, DashDot };

// The drawing area picBeeld as the drawers see it. Coordinates are user
// units of the square set by setScale (x to the right, y downward); line
// widths are whole pixels. Anything outside the area is clipped silently.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // (x0, y0) becomes the top-left corner and (x1, y1) the bottom-right.
    virtual void setScale(float x0, float y0, float x1, float y1) = 0;
    virtual void setLineWidth(int pixels) = 0;
    virtual void setLineStyle(LineStyle style) = 0;
    // A dot as wide as the line width; (x, y) becomes the current point.
    virtual void setPoint(float x, float y, Colour c) = 0;
    // From the current point to (x, y), which becomes the current point.
    virtual void lineTo(float x, float y, Colour c) = 0;
    // Between two points; (x2, y2) becomes the current point.
    virtual void line(float x1, float y1, float x2, float y2, Colour c) = 0;
    // Outline of radius r (x units) in the foreground colour; the current
    // point stays at (x, y).
    virtual void circle(float x, float y, float r) = 0;
    // Fill with the background colour; the current point goes to (0, 0).
    virtual void clear() = 0;
    // On: drawing goes into the persistent image. Off: the image drawn last
    // is the area's picture from its next repaint on.
    virtual void setRetained(bool on) = 0;
};
