#pragma once

// Small helpers shared by the core tests: a started scene, a field-by-field
// comparison of two scene states, a view in which projected positions can be
// worked out by hand, and the op log of a drawing.

#include "startup/Main.h"
#include "geometry/Geometry.h"
#include "render/Axes.h"
#include "render/CurveLayers.h"
#include "render/RecordingSurface.h"
#include "render/Tetrahedron.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace scene_test {

using Ops = std::vector<std::string>;

// The name of a table row in a parameterised test: its own name field.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// Every field of the scene state, in declaration order.
// clang-format off
#define TIREL_SCENE_FIELDS(X)                                                                                          \
    X(flgOrbitals) X(flgAssen) X(flgTetrah) X(flgPetals) X(flgCurve) X(flgEnhance) X(nEnhance) X(NumPoints)            \
    X(flgResizing) X(ControlMode) X(OrbitalPoints) X(OrbitalCount) X(TwistStart) X(AxisXMin) X(AxisXMax) X(AxisYMin)  \
    X(AxisYMax) X(AxisZMax) X(AxisZMin) X(CenterX) X(CenterY) X(ScreenX) X(ScreenY) X(flgMirror) X(OrbitalSize)        \
    X(TetraRadius) X(Twist) X(TwistStep) X(Zinclin) X(Zrotat) X(ZinclStep) X(ZrotatStep) X(Pi) X(Torsie)              \
    X(CurveX) X(CurveY) X(CurveZ) X(ArmX) X(ArmY) X(ArmZ) X(RotX) X(RotY) X(RotZ)
// clang-format on

// Every byte of every field set to 0x5A: no start value looks like that, so
// any write shows.
inline void fillGarbage(SceneState &s)
{
#define TIREL_FILL(name) std::memset(&s.name, 0x5A, sizeof s.name);
    TIREL_SCENE_FIELDS(TIREL_FILL)
#undef TIREL_FILL
}

// Names of the fields whose bytes differ, in declaration order (so -0.0 and
// 0.0 count as different).
inline std::vector<std::string> changedFields(const SceneState &a, const SceneState &b)
{
    std::vector<std::string> names;
#define TIREL_COMPARE(name)                                                                                            \
    if (std::memcmp(&a.name, &b.name, sizeof a.name) != 0)                                                             \
        names.emplace_back(#name);
    TIREL_SCENE_FIELDS(TIREL_COMPARE)
#undef TIREL_COMPARE
    return names;
}

inline SceneState startedScene()
{
    SceneState s;
    const bool started = startup::Main(s, "");
    EXPECT_TRUE(started);
    return s;
}

struct Point3 {
    int x = 0;
    int y = 0;
    int z = 0;
    bool operator==(const Point3 &) const = default;
};

inline void PrintTo(const Point3 &p, std::ostream *os)
{
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

inline Point3 curvePoint(const SceneState &s, int i)
{
    return {s.CurveX[i], s.CurveY[i], s.CurveZ[i]};
}

inline void setCurvePoint(SceneState &s, int i, Point3 p)
{
    s.CurveX[i] = static_cast<std::int16_t>(p.x);
    s.CurveY[i] = static_cast<std::int16_t>(p.y);
    s.CurveZ[i] = static_cast<std::int16_t>(p.z);
}

// Zinclin 90, Zrotat 0: a point (x, y, z) lands on (CenterX + y, CenterY + z)
// for small x, since x only enters through coefficients of about 1e-16.
inline void setSideView(SceneState &s)
{
    s.Zinclin = 90.0f;
    s.Zrotat = 0.0f;
}

template <typename Draw> Ops opsOf(Draw &&draw)
{
    RecordingSurface area;
    draw(area);
    return area.ops();
}

// The ops of building the curve for `twist` on a copy of `s` and drawing it.
inline Ops builtCurveOps(SceneState s, float twist, std::int16_t mode)
{
    subBuildCurve(s, twist);
    return opsOf([&](RecordingSurface &area) { subDrawCurve(s, area, mode); });
}

inline void append(Ops &to, const Ops &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace scene_test
