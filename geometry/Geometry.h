#pragma once

#include <cstdint>

struct SceneState;

// R(v): the nearest integer to v, an exact half going to the even integer,
// stored as a 16-bit signed integer. A value outside the 16-bit range
// saturates at -32768 or 32767 and NaN gives 0: the model's own values never
// come near either, but a hostile view or torsion must not cause undefined
// behaviour in the float-to-integer conversion.
std::int16_t round16(double v);

// Satellite-view projection of (x, y, z) for the current Zinclin and Zrotat;
// writes the drawing-area position to ScreenX and ScreenY.
void subProject(SceneState &s, std::int16_t x, std::int16_t y, std::int16_t z);

// The projection's coefficients for the current view angles: a drawer that
// projects many points with the view unchanged takes them once and projects
// each point with them, to the same position as above.
struct ViewProjection {
    double a, b, c, d, e;
};
ViewProjection viewProjection(const SceneState &s);
void subProject(SceneState &s, const ViewProjection &view, std::int16_t x, std::int16_t y, std::int16_t z);

// The lemniscate lobe of size OrbitalSize, t in radians; not rounded.
double fnLobeX(const SceneState &s, double t);
double fnLobeY(const SceneState &s, double t);

// Turn the points 0 to NumPoints + 1 of the Arm arrays into the Rot arrays.
void subRotateY(SceneState &s, std::int16_t angle);
void subRotateX(SceneState &s, std::int16_t angle);

// Builds the four-armed curve and its tetrahedron vertices for `twist`
// (degrees, in and out: a full turn is taken off it when it reaches +-360,
// and likewise off Zinclin and Zrotat).
void subBuildCurve(SceneState &s, float &twist);

// The highest NumPoints the arrays hold: an arm and its vertex need
// NumPoints + 2 indexes in a block of 100.
inline constexpr int kMaxNumPoints = 98;
