/*
 * Fills the scene state with the model's start constants; fields not named here, such as the layer
 * flags, ScreenX, ScreenY, Pi and the point arrays, keep what they held.
 */
#include "scene/SceneState.h"

void subDefaults(SceneState &s)
{
    s.NumPoints = 21;
    s.OrbitalPoints = 10;
    s.OrbitalCount = 5;
    s.TwistStart = -15;
    s.AxisXMin = -160;
    s.AxisXMax = 160;
    s.AxisYMin = -160;
    s.AxisYMax = 160;
    s.AxisZMax = 160;
    s.AxisZMin = -160;
    s.CenterX = 150;
    s.CenterY = 150;
    s.OrbitalSize = 100;
    s.TetraRadius = 150;
    s.Twist = -35.0f;
    s.TwistStep = 5;
    s.Zinclin = 150.0f;
    s.Zrotat = -70.0f;
    s.ZinclStep = 5.0f;
    s.ZrotatStep = 5.0f;
    s.Torsie = 1.6f; // the nearest 32-bit float, 1.60000002384185791015625
}
