/*
 * Draws the four-armed curve and the layers built from it: the main curve in a chosen line mode,
 * dotted orbital copies stepped round the full turn, petal curves on shrinking lobes, and enhanced
 * copies one degree apart. Each layer rebuilds the point arrays through subBuildCurve before
 * drawing. When a layer returns, the arrays hold the curve it built last. The orbital and petal
 * layers change NumPoints, flgMirror or OrbitalSize while working, then set them back; OrbitalSize
 * goes to 100, not to its earlier value.
 */
#include "render/CurveLayers.h"
#include "geometry/Geometry.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"

#include <algorithm>

namespace {

Colour armColour(int arm)
{
    return arm < 2 ? Palette::kLightBlue : Palette::kYellow;
}

} // namespace

void subDrawCurve(SceneState &s, DrawingSurface &area, std::int16_t mode)
{
    // A mode other than these three leaves the width and style as they are.
    if (mode == kLineSolid2) {
        area.setLineWidth(2);
    } else if (mode == kLineDash1) {
        area.setLineWidth(1);
        area.setLineStyle(LineStyle::Dash);
    } else if (mode == kLineDot1) {
        area.setLineWidth(1);
        area.setLineStyle(LineStyle::Dot);
    }

    // Arm k occupies indices 100k to 100k + n, which is n + 1 points.
    const int n = std::min<int>(s.NumPoints, kMaxNumPoints);
    // Drawing leaves the view alone: its coefficients are taken once.
    const ViewProjection view = viewProjection(s);
    for (int k = 0; k < 4; ++k) {
        const Colour colour = armColour(k);
        const int base = 100 * k;
        // Each arm is walked from its last point back to its first, and opens with setPoint, so
        // arms are never joined. For example, k = 1 and n = 50 run i from 150 down to 100.
        for (int i = base + n; i >= base; --i) {
            subProject(s, view, s.CurveX[i], s.CurveY[i], s.CurveZ[i]);
            const float x = s.ScreenX;
            const float y = s.ScreenY;
            if (i == base + n)
                area.setPoint(x, y, colour);
            else
                area.lineTo(x, y, colour);
        }
    }

    area.setLineStyle(LineStyle::Solid);
    area.setLineWidth(1);
}

void subDrawOrbitals(SceneState &s, DrawingSurface &area)
{
    // Saved so the orbitals draw with OrbitalPoints and the main point count comes back
    // afterwards.
    const std::uint8_t remembered = s.NumPoints;
    s.NumPoints = s.OrbitalPoints;
    float t = s.Twist;
    for (int i = 1; i <= s.OrbitalCount; ++i) {
        // OrbitalCount 4 gives a step of 90, so copies are built at Twist - 90, -180, -270 and
        // -360.
        const float step = 360.0f / static_cast<float>(s.OrbitalCount);
        t = t - step;
        subBuildCurve(s, t); // a wrap carries into the following steps
        subDrawCurve(s, area, kLineDot1);
    }
    s.NumPoints = remembered;
}

void subDrawPetals(SceneState &s, DrawingSurface &area)
{
    if (s.flgPetals != 1)
        return;
    const float t = s.Twist;
    // The three petal builds are mirrored; the flag is cleared at the end.
    s.flgMirror = 1;

    // A fresh angle for every build, so the builder's wrap does not carry.
    float angle = t - 180.0f;
    subBuildCurve(s, angle);
    subDrawCurve(s, area, kLineSolid2);

    // Starting from 100, the three builds use lobe sizes 100, 67 and 34.
    s.OrbitalSize = static_cast<std::int16_t>(s.OrbitalSize - 33);
    angle = t - 180.0f;
    subBuildCurve(s, angle);
    subDrawCurve(s, area, kLineDash1);

    s.OrbitalSize = static_cast<std::int16_t>(s.OrbitalSize - 33);
    angle = t - 180.0f;
    subBuildCurve(s, angle);
    subDrawCurve(s, area, kLineDash1);

    s.flgMirror = 0;
    s.OrbitalSize = 100;
}

void subDrawEnhanced(SceneState &s, DrawingSurface &area)
{
    if (s.flgCurve != 1 || s.flgEnhance != 1)
        return;
    float t = s.Twist;
    // Copies are built at Twist + 1, + 2, and so on up to nEnhance.
    for (int i = 1; i <= s.nEnhance; ++i) {
        t = t + 1.0f;
        subBuildCurve(s, t);
        subDrawCurve(s, area, kLineSolid2);
    }
}
