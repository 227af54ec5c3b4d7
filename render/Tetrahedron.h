#pragma once

struct SceneState;
class DrawingSurface;

// The tetrahedron's edges, its dash-dot centre lines and the vertex labels,
// drawn from the vertices in the point arrays. Leaves the line style solid
// and the line width 1.
void subDrawTetrahedron(SceneState &s, DrawingSurface &area);
