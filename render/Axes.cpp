#include "app/SceneState.h"
#include "geometry/Geometry.h"
#include "render/DrawingSurface.h"
#include "render/Layers.h"

#include <cstdint>

namespace {

// The y letter is drawn in the raw colour value 2, nearly black, not in the
// y-axis colour.
constexpr Colour kLetterYColour = 0x020000;

float at(std::int16_t screen, std::int16_t offset)
{
    return static_cast<std::int16_t>(screen + offset);
}

void drawLetterX(const SceneState &s, DrawingSurface &area, Colour c)
{
    const std::int16_t x = s.ScreenX, y = s.ScreenY;
    area.line(at(x, 2), at(y, 2), at(x, 6), at(y, 8), c);
    area.line(at(x, 2), at(y, 8), at(x, 6), at(y, 2), c);
}

void drawLetterY(const SceneState &s, DrawingSurface &area)
{
    const std::int16_t x = s.ScreenX, y = s.ScreenY;
    area.line(at(x, 2), at(y, 2), at(x, 4), at(y, 5), kLetterYColour);
    area.line(at(x, 3), at(y, 8), at(x, 6), at(y, 2), kLetterYColour);
}

void drawLetterZ(const SceneState &s, DrawingSurface &area, Colour c)
{
    const std::int16_t x = s.ScreenX, y = s.ScreenY;
    area.line(at(x, 2), at(y, 2), at(x, 6), at(y, 2), c);
    area.lineTo(at(x, 2), at(y, 8), c);
    area.lineTo(at(x, 6), at(y, 8), c);
}

} // namespace

void subDrawAxes(SceneState &s, DrawingSurface &area)
{
    area.setLineWidth(2);

    for (int axis = 0; axis < 3; ++axis) {
        if (axis == 0)
            subProject(s, s.AxisXMin, 0, 0);
        else if (axis == 1)
            subProject(s, 0, s.AxisYMin, 0);
        else
            subProject(s, 0, 0, s.AxisZMin);

        const Colour colour = axis == 0 ? Palette::kLightGreen
                              : axis == 1 ? Palette::kLightCyan
                                          : Palette::kLightRed;
        area.setPoint(s.ScreenX, s.ScreenY, colour);
        area.circle(s.ScreenX, s.ScreenY, 2.0f);

        if (axis == 0)
            subProject(s, s.AxisXMax, 0, 0);
        else if (axis == 1)
            subProject(s, 0, s.AxisYMax, 0);
        else
            subProject(s, 0, 0, s.AxisZMax);
        area.lineTo(s.ScreenX, s.ScreenY, colour);

        if (axis == 0)
            drawLetterX(s, area, colour);
        else if (axis == 1)
            drawLetterY(s, area);
        else
            drawLetterZ(s, area, colour);
    }

    area.setLineWidth(1);
}
