#pragma once

struct SceneState;
class DrawingSurface;

// The drawing of the one redraw: clears the area and draws a whole frame
// into its retained image. (The redraw writes the panel's value labels
// first, in the program layer: the drawing knows no window.)
void subRefresh(SceneState &s, DrawingSurface &area);

// Builds the curve for Twist and draws every layer that is on, in the fixed
// order tetrahedron, curve, inner petal curves, enhanced, petals, axes,
// orbital outlines.
void subDrawScene(SceneState &s, DrawingSurface &area);
