#pragma once

struct SceneState;
class DrawingSurface;

// The three coloured axes with their letters. Leaves the line style solid
// and the line width 1.
void subDrawAxes(SceneState &s, DrawingSurface &area);
