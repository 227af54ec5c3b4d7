/*
 * Draws the model's three coordinate axes. For each axis it marks the projected negative end with
 * a dot and a small circle, runs a two-pixel line to the projected positive end, and draws a
 * letter of strokes beside that end. subProject leaves its result in s.ScreenX and s.ScreenY, so
 * each draw call reads those fields right after the projection it belongs to.
 */
#include "render/Axes.h"
#include "geometry/Geometry.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"

#include <array>
#include <cstdint>

namespace {

enum class Letter { X, Y, Z };

// negative and positive point to members of SceneState, so one table row reads that axis's ends
// from whichever state is passed in.
struct Axis {
    std::int16_t SceneState::*negative;
    std::int16_t SceneState::*positive;
    int coordinate; // 0 x, 1 y, 2 z
    Colour colour;
    Letter letter;
};

constexpr std::array<Axis, 3> kAxes{{
    {&SceneState::AxisXMin, &SceneState::AxisXMax, 0, Palette::kLightGreen, Letter::X},
    {&SceneState::AxisYMin, &SceneState::AxisYMax, 1, Palette::kLightCyan, Letter::Y},
    {&SceneState::AxisZMin, &SceneState::AxisZMax, 2, Palette::kLightRed, Letter::Z},
}};

// Projects the point on one axis at `value`, with the other two coordinates zero. For example,
// coordinate 1 with value 50 projects (0, 50, 0).
void projectAxisPoint(SceneState &s, int coordinate, std::int16_t value)
{
    std::array<std::int16_t, 3> p{0, 0, 0};
    p[coordinate] = value;
    subProject(s, p[0], p[1], p[2]);
}

// A letter stroke's end: an offset from the projected positive end, added as
// a 16-bit integer.
float at(std::int16_t screen, std::int16_t offset)
{
    // The int sum is narrowed back to 16 bits before it becomes a float.
    return static_cast<std::int16_t>(screen + offset);
}

// Every letter fills the box from (2, 2) to (6, 8) beside the positive end.
void drawLetter(const SceneState &s, DrawingSurface &area, const Axis &axis)
{
    // This is the projected positive end, left by the last projectAxisPoint call in subDrawAxes.
    const std::int16_t x = s.ScreenX, y = s.ScreenY;
    const Colour c = axis.colour;
    switch (axis.letter) {
    case Letter::X:
        area.line(at(x, 2), at(y, 2), at(x, 6), at(y, 8), c);
        area.line(at(x, 2), at(y, 8), at(x, 6), at(y, 2), c);
        break;
    case Letter::Y:
        // Y ignores the axis colour. A short stroke ends at (4, 5) on the long stroke from (3, 8)
        // to (6, 2).
        area.line(at(x, 2), at(y, 2), at(x, 4), at(y, 5), Palette::kLetterY);
        area.line(at(x, 3), at(y, 8), at(x, 6), at(y, 2), Palette::kLetterY);
        break;
    case Letter::Z:
        // The two lineTo calls continue from the previous stroke's end: top bar, diagonal down to
        // (2, 8), then bottom bar.
        area.line(at(x, 2), at(y, 2), at(x, 6), at(y, 2), c);
        area.lineTo(at(x, 2), at(y, 8), c);
        area.lineTo(at(x, 6), at(y, 8), c);
        break;
    }
}

} // namespace

void subDrawAxes(SceneState &s, DrawingSurface &area)
{
    area.setLineWidth(2);
    for (const Axis &axis : kAxes) {
        projectAxisPoint(s, axis.coordinate, s.*axis.negative);
        area.setPoint(s.ScreenX, s.ScreenY, axis.colour);
        // No colour given: the circle takes the area's foreground colour.
        area.circle(s.ScreenX, s.ScreenY, 2.0f);
        // circle leaves the current point at the negative end, so the lineTo below draws the axis
        // from there.
        projectAxisPoint(s, axis.coordinate, s.*axis.positive);
        area.lineTo(s.ScreenX, s.ScreenY, axis.colour);
        drawLetter(s, area, axis);
    }
    area.setLineWidth(1);
}
