#pragma once

#include "render/DrawingSurface.h"

#include <string_view>

// Text drawn as line segments, as the vertex labels are, for the few words
// the program writes into its drawing area itself (the saver's frame rate):
// the digits, '.', ':', '-', the blank and the letters of "FPS", "CPU" and
// "ms". A glyph lies on a grid 4 cells wide and 6 high, y downward; the
// characters of a line are kStrokeAdvance cells apart, the lines
// kStrokeLineHeight.
inline constexpr int kStrokeAdvance = 6;
inline constexpr int kStrokeLineHeight = 9;

// Whether every character of `text` has a glyph ('\n' ends a line).
bool strokeTextCovers(std::string_view text);

// Draws `text` with the grid of its first character at (x, y), `cell` user
// units to the cell, in the surface's current line width and style; '\n'
// starts a new line. A character without a glyph takes its place blank.
void drawStrokeText(DrawingSurface &area, std::string_view text, float x, float y, float cell, Colour colour);
