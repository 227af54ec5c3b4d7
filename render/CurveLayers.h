#pragma once

#include <cstdint>

struct SceneState;
class DrawingSurface;

// Line modes of subDrawCurve.
inline constexpr std::int16_t kLineSolid2 = 0; // solid, two pixels wide
inline constexpr std::int16_t kLineDash1 = 1;  // dashed, one pixel wide
inline constexpr std::int16_t kLineDot1 = 2;   // dotted, one pixel wide

// The layers made of the four-armed curve. Each works on the curve now in
// the point arrays (or builds its own) and leaves the line style solid and
// the line width 1.
void subDrawCurve(SceneState &s, DrawingSurface &area, std::int16_t mode);
void subDrawOrbitals(SceneState &s, DrawingSurface &area);
void subDrawPetals(SceneState &s, DrawingSurface &area);
void subDrawEnhanced(SceneState &s, DrawingSurface &area);
