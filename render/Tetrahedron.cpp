#include "render/Tetrahedron.h"
#include "geometry/Geometry.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace {

// A glyph stroke as offsets from its anchor, drawn from the first point to
// the second.
struct Stroke {
    std::int16_t x1, y1, x2, y2;
};

constexpr std::array<Stroke, 2> kLetterX{{{0, 0, 4, 6}, {0, 6, 4, 0}}};
constexpr std::array<Stroke, 2> kLetterY{{{0, 0, 2, 3}, {1, 6, 4, 0}}};
constexpr std::array<Stroke, 2> kPlus{{{-2, 1, -2, 5}, {-4, 3, 0, 3}}};
constexpr std::array<Stroke, 1> kMinus{{{-4, 3, 0, 3}}};

struct Point16 {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

void drawGlyph(DrawingSurface &area, Point16 anchor, std::span<const Stroke> strokes)
{
    for (const Stroke &st : strokes) {
        area.line(static_cast<std::int16_t>(anchor.x + st.x1), static_cast<std::int16_t>(anchor.y + st.y1),
                  static_cast<std::int16_t>(anchor.x + st.x2), static_cast<std::int16_t>(anchor.y + st.y2),
                  Palette::kBlack);
    }
}

// The label sits 7 units from the vertex on each axis, away from the centre;
// a vertex level with the centre counts as left of (or above) it.
Point16 labelAnchor(const SceneState &s, Point16 vertex)
{
    return {static_cast<std::int16_t>(vertex.x > s.CenterX ? vertex.x + 7 : vertex.x - 7),
            static_cast<std::int16_t>(vertex.y > s.CenterY ? vertex.y + 7 : vertex.y - 7)};
}

void drawLine(DrawingSurface &area, Point16 from, Point16 to)
{
    area.line(from.x, from.y, to.x, to.y, Palette::kBlack);
}

} // namespace

void subDrawTetrahedron(SceneState &s, DrawingSurface &area)
{
    subProject(s, 0, 0, 0);
    const Point16 centre{s.ScreenX, s.ScreenY};

    const int n = std::min<int>(s.NumPoints, kMaxNumPoints);
    std::array<Point16, 4> vertex{}; // A, B, C, D: the vertices of arms 0 to 3
    for (int k = 0; k < 4; ++k) {
        const int i = 100 * k + n + 1;
        subProject(s, s.CurveX[i], s.CurveY[i], s.CurveZ[i]);
        vertex[k] = {s.ScreenX, s.ScreenY};

        const Point16 anchor = labelAnchor(s, vertex[k]);
        if (k < 2)
            drawGlyph(area, anchor, kLetterX);
        else
            drawGlyph(area, anchor, kLetterY);
        if (k % 2 == 0)
            drawGlyph(area, anchor, kPlus);
        else
            drawGlyph(area, anchor, kMinus);

        area.setLineStyle(LineStyle::DashDot);
        drawLine(area, centre, vertex[k]);
        area.setLineStyle(LineStyle::Solid);
    }

    const auto &[a, b, c, d] = vertex;
    drawLine(area, a, c);
    drawLine(area, a, d);
    drawLine(area, c, d);
    drawLine(area, b, c);
    drawLine(area, b, d);
    drawLine(area, b, a);
}
