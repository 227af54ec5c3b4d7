/*
 * Draws the program's icon as a fresh scene with defaults, the icon's layers and view, through the
 * same refresh the windows use.
 */
#include "render/Icon.h"

#include "geometry/Geometry.h"
#include "render/DrawingSurface.h"
#include "render/Scene.h"
#include "scene/SceneState.h"

#include <numbers>

double iconPixelRatio(int side)
{
    // Side 16 gives 0.5 and side 40 gives 1.25.
    return side >= 48 ? kIconPixelRatio : side / 32.0;
}

void iconView(SceneState &s)
{
    kIconLayers.writeTo(s);
    s.Zinclin = kIconInclination;
    s.Zrotat = kIconRotation;
    s.Twist = kIconTwist;
}

void drawIcon(DrawingSurface &area)
{
    SceneState s;
    s.Pi = std::numbers::pi;
    subDefaults(s);
    iconView(s);
    area.setScale(0.0f, 0.0f, kIconScale, kIconScale);
    subRefresh(s, area);
}
