#include "render/Scene.h"

#include "geometry/Geometry.h"
#include "render/Axes.h"
#include "render/CurveLayers.h"
#include "render/DrawingSurface.h"
#include "render/Tetrahedron.h"
#include "scene/SceneState.h"

void subRefresh(SceneState &s, DrawingSurface &area)
{
    area.setRetained(true);
    area.clear();
    subDrawScene(s, area);
    area.setRetained(false);
}

void subDrawScene(SceneState &s, DrawingSurface &area)
{
    subBuildCurve(s, s.Twist);

    // The tetrahedron and the main curve read the arrays as just built for
    // Twist; every later layer may leave other curves in them.
    if (s.flgTetrah == 1)
        subDrawTetrahedron(s, area);
    if (s.flgCurve == 1)
        subDrawCurve(s, area, kLineSolid2);

    if (s.flgPetals == 1) {
        // The inner curves on smaller lobes, drawn even with the main curve off.
        s.OrbitalSize = static_cast<std::int16_t>(s.OrbitalSize - 33);
        subBuildCurve(s, s.Twist);
        subDrawCurve(s, area, kLineSolid2);
        s.OrbitalSize = static_cast<std::int16_t>(s.OrbitalSize - 33);
        subBuildCurve(s, s.Twist);
        subDrawCurve(s, area, kLineSolid2);
        s.OrbitalSize = 100;
    }

    if (s.flgEnhance == 1)
        subDrawEnhanced(s, area);
    if (s.flgPetals == 1)
        subDrawPetals(s, area);
    if (s.flgAssen == 1)
        subDrawAxes(s, area);
    if (s.flgOrbitals == 1)
        subDrawOrbitals(s, area);
}
