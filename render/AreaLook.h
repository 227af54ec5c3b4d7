#pragma once

// The drawing area as the program shows it: its user squares, its size on
// the screen the program was made for, and its colours. Everything that
// draws the model (the windows, the saver, the tools, the benchmarks) takes
// them from here.

#include "render/DrawingSurface.h"

#include <array>

// The edge of the area's user square: x and y run from 0 to this.
inline constexpr float kAutomaticScale = 350.0f;
inline constexpr float kManualScale = 300.0f;

// The automatic-mode square on a screen of 768 pixels: 0.95 of a window
// 0.95 of the screen high, 693 pixels. The tools' pictures and the
// benchmarks' frames are this size unless told otherwise.
inline constexpr int kPictureSide = 693;

// The area's colours: the system's window-text colour on the system's menu
// colour. kAreaBackground is the menu colour of the desktop the program was
// made on (and of Windows to this day); the tools' pictures take these two,
// so that they do not depend on the desktop's theme.
inline constexpr Colour kAreaForeground = 0x000000;
inline constexpr Colour kAreaBackground = 0xF0F0F0;

// On Linux the windowed program takes the menu colour from the toolkit's
// palette, whose default is this; the saver, which has no palette, takes
// the same value, so that it looks like the window.
inline constexpr Colour kToolkitMenuColour = 0xEFEFEF;

// The output window's client area around the drawing area: light grey.
inline constexpr Colour kOutputWindowColour = 0xC0C0C0;

// The saver's dark scheme: the model on black, every ink keeping a contrast
// of at least 3:1 against it (the measure for graphics of the Web Content
// Accessibility Guidelines 2, on relative luminance), so that the thin
// dotted and dashed lines read as they do on the light grey. Its black
// lines (and the outlines drawn in the foreground colour, and the y axis's
// nearly black letter) become the sixteen-colour palette's light grey, and
// its light blue (2.4:1 on black)
// the lighter blue of the palette's later hardware, 4.1:1; the other
// colours of the model read on black as they are.
inline constexpr Colour kDarkBackground = 0x000000;
inline constexpr Colour kDarkInk = 0xC0C0C0;
inline constexpr Colour kDarkBlue = 0x5555FF;

// A colour of the drawers drawn as another.
struct InkSwap {
    Colour from;
    Colour to;
};
inline constexpr std::array<InkSwap, 3> kDarkInks{
    {{Palette::kBlack, kDarkInk}, {Palette::kLetterY, kDarkInk}, {Palette::kLightBlue, kDarkBlue}}};
