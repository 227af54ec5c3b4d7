/*
 * Draws short texts as line segments from a fixed glyph table. Each glyph holds up to five strokes
 * in grid cells. drawStrokeText scales them by `cell`, moves them to the pen position and passes
 * each one to the surface's line call. strokeTextCovers lets a caller check beforehand that every
 * character has a glyph.
 */
#include "render/StrokeText.h"

#include <array>
#include <cstdint>

namespace {

struct Stroke {
    // Grid coordinates run across 0 to 4 and down 0 to 6.
    std::int8_t x1, y1, x2, y2;
};

// Unused strokes stay all zero, and are not drawn.
struct Glyph {
    char c;
    std::array<Stroke, 5> strokes;
};

// Seven-segment shapes where they read well, a few strokes more where
// they do not ('1', '7', 'm', the letters).
const Glyph kGlyphs[] = {
    {'0', {{{0, 0, 4, 0}, {4, 0, 4, 6}, {4, 6, 0, 6}, {0, 6, 0, 0}, {0, 6, 4, 0}}}},
    {'1', {{{1, 1, 2, 0}, {2, 0, 2, 6}, {1, 6, 3, 6}}}},
    {'2', {{{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 6}, {0, 6, 4, 6}}}},
    {'3', {{{0, 0, 4, 0}, {4, 0, 4, 6}, {4, 6, 0, 6}, {1, 3, 4, 3}}}},
    {'4', {{{0, 0, 0, 3}, {0, 3, 4, 3}, {4, 0, 4, 6}}}},
    {'5', {{{4, 0, 0, 0}, {0, 0, 0, 3}, {0, 3, 4, 3}, {4, 3, 4, 6}, {4, 6, 0, 6}}}},
    {'6', {{{4, 0, 0, 0}, {0, 0, 0, 6}, {0, 6, 4, 6}, {4, 6, 4, 3}, {4, 3, 0, 3}}}},
    {'7', {{{0, 0, 4, 0}, {4, 0, 1, 6}}}},
    {'8', {{{0, 0, 4, 0}, {4, 0, 4, 6}, {4, 6, 0, 6}, {0, 6, 0, 0}, {0, 3, 4, 3}}}},
    {'9', {{{4, 3, 0, 3}, {0, 3, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 6}, {4, 6, 0, 6}}}},
    {'.', {{{2, 5, 2, 6}}}},
    {':', {{{2, 1, 2, 2}, {2, 4, 2, 5}}}},
    {'-', {{{1, 3, 3, 3}}}},
    {'C', {{{4, 0, 0, 0}, {0, 0, 0, 6}, {0, 6, 4, 6}}}},
    {'F', {{{0, 6, 0, 0}, {0, 0, 4, 0}, {0, 3, 3, 3}}}},
    {'P', {{{0, 6, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}}}},
    {'S', {{{4, 0, 0, 0}, {0, 0, 0, 3}, {0, 3, 4, 3}, {4, 3, 4, 6}, {4, 6, 0, 6}}}},
    {'U', {{{0, 0, 0, 6}, {0, 6, 4, 6}, {4, 6, 4, 0}}}},
    {'m', {{{0, 6, 0, 2}, {0, 2, 4, 2}, {4, 2, 4, 6}, {2, 2, 2, 6}}}},
    {'s', {{{4, 2, 0, 2}, {0, 2, 0, 4}, {0, 4, 4, 4}, {4, 4, 4, 6}, {4, 6, 0, 6}}}},
};

// A linear search where the first match wins. It returns nullptr for a character with no glyph,
// including ' ' and '\n'.
const Glyph *glyphOf(char c)
{
    for (const Glyph &g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

} // namespace

bool strokeTextCovers(std::string_view text)
{
    // Blanks and newlines need no glyph.
    for (char c : text)
        if (c != ' ' && c != '\n' && !glyphOf(c))
            return false;
    return true;
}

void drawStrokeText(DrawingSurface &area, std::string_view text, float x, float y, float cell, Colour colour)
{
    float left = x;
    for (char c : text) {
        // A newline returns the pen to the starting x and moves down nine cells without advancing.
        if (c == '\n') {
            left = x;
            y += kStrokeLineHeight * cell;
            continue;
        }
        if (const Glyph *g = glyphOf(c))
            for (const Stroke &st : g->strokes)
                if (st.x1 != st.x2 || st.y1 != st.y2)
                    area.line(left + st.x1 * cell, y + st.y1 * cell, left + st.x2 * cell, y + st.y2 * cell, colour);
        // Every character other than a newline advances the pen six cells, so a character without
        // a glyph leaves a gap.
        left += kStrokeAdvance * cell;
    }
}
