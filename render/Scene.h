#pragma once

struct SceneState;
class DrawingSurface;
class ControlsLabels;

// The one redraw: writes the panel's value labels, then clears the area and
// draws a whole frame into its retained image.
void subRefresh(SceneState &s, ControlsLabels &panel, DrawingSurface &area);

// Builds the curve for Twist and draws every layer that is on, in the fixed
// order tetrahedron, curve, inner petal curves, enhanced, petals, axes,
// orbital outlines.
void subDrawScene(SceneState &s, DrawingSurface &area);
