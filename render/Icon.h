#pragma once

// The program's icon is the model itself: the curve in its tetrahedron,
// seen from above an edge of the tetrahedron so that it reads as a
// triangle round the curve, drawn at a device pixel ratio of 2 (double line
// widths keep the small sizes legible). Every icon of every platform (the
// desktop icons, the windows' icon, the Windows program's) is this picture.

#include "scene/LayerTable.h"

struct SceneState;
class DrawingSurface;

inline constexpr float kIconInclination = 110.0f;
inline constexpr float kIconRotation = 20.0f;
inline constexpr float kIconTwist = -35.0f;
inline constexpr float kIconScale = 300.0f;
inline constexpr double kIconPixelRatio = 2.0;
inline constexpr LayerSet kIconLayers{Layer::Curve, Layer::Tetrahedron};

// The device pixel ratio the icon is drawn at, `side` pixels square:
// kIconPixelRatio from 48 pixels up; below, thinner lines (a ratio of 1 at
// 32 pixels, 0.5 at 16), so that the lines keep apart at the sizes title
// bars and lists show.
double iconPixelRatio(int side);

// Sets a started scene state (defaults written) to the icon's view and
// layers.
void iconView(SceneState &s);

// Draws the icon into `area`, whose size and colours the caller has set: a
// scene of its own at the icon's view, in the icon's user square.
void drawIcon(DrawingSurface &area);
