/*
 * Checks that one refresh records a single retained frame: "retained on", "clear", the ops of each
 * enabled layer in a fixed order, then "retained off". It also checks that the frame puts back the
 * scene values it changes while drawing. The expected ops are not written out by hand. They come
 * from running each layer's own draw function, or the inner-curve build, on a copy of the scene
 * taken before the refresh, so they stay in step with those functions. The six layer flags are
 * switched together by setLayers, and single flags are then overridden per test.
 */
#include "SceneFixture.h"

#include "render/Scene.h"

using namespace scene_test;

namespace {

struct Refreshed {
    Ops ops;
};

// Each call records into a fresh RecordingSurface, so no ops from an earlier frame can show up.
// The scene is taken by reference so the tests can inspect what the refresh left behind.
Refreshed refresh(SceneState &s)
{
    RecordingSurface area;
    subRefresh(s, area);
    return {area.ops()};
}

void setLayers(SceneState &s, std::int16_t flag)
{
    // The chained assignment gives all six layer flags one value. Tests then turn single layers
    // back on, as with flgPetals = 1 after -1.
    s.flgTetrah = s.flgCurve = s.flgPetals = s.flgEnhance = s.flgAssen = s.flgOrbitals = flag;
}

// The ops one layer draws on its own, from the scene as it stands after the
// frame's first build.
template <typename Draw> Ops layerOps(SceneState s, Draw draw)
{
    // The scene arrives by value, so this build and draw never change the state the test later
    // hands to refresh.
    subBuildCurve(s, s.Twist);
    return opsOf([&](RecordingSurface &area) { draw(s, area); });
}

Ops innerCurveOps(SceneState s, std::int16_t size)
{
    // The tests pass the lobe size less 33 and less 66. From 100 that gives 67 and 34; from 90 it
    // gives 57 and 24.
    s.OrbitalSize = size;
    return builtCurveOps(s, s.Twist, kLineSolid2);
}

} // namespace

TEST(Refresh, OneRetainedFrame)
{
    SceneState s = startedScene();
    // Nothing may appear between "clear" and "retained off", so the started scene must enable no
    // drawn layer.
    const Refreshed r = refresh(s);
    EXPECT_EQ(r.ops, (Ops{"retained on", "clear", "retained off"}));
}

class RefreshAllOff : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(RefreshAllOff, ClearsAndStillBuildsTheCurve)
{
    SceneState s = startedScene();
    // The copy keeps the curve as first built, before the arrays are zeroed. Equality afterwards
    // shows the refresh rebuilds the curve even when no layer draws.
    const SceneState built = s;
    setLayers(s, GetParam());
    s.CurveX.fill(0);
    s.CurveY.fill(0);
    s.CurveZ.fill(0);

    const Refreshed r = refresh(s);

    EXPECT_EQ(r.ops, (Ops{"retained on", "clear", "retained off"}));
    EXPECT_EQ(s.CurveX, built.CurveX);
    EXPECT_EQ(s.CurveY, built.CurveY);
    EXPECT_EQ(s.CurveZ, built.CurveZ);
}

// Both 0 and -1 count as off; 1 is what turns a layer on in LayersInTheirFixedOrder.
INSTANTIATE_TEST_SUITE_P(Flags, RefreshAllOff, ::testing::Values(0, -1));

TEST(Refresh, PetalsWithoutTheMainCurve)
{
    SceneState s = startedScene();
    setLayers(s, -1);
    s.flgPetals = 1;
    // The snapshot is needed because refresh changes s, and the expected ops must come from the
    // scene as it stood before the frame.
    const SceneState before = s;

    const Refreshed r = refresh(s);

    Ops expected{"retained on", "clear"};
    // With only the petals on, the two inner curves are still drawn, and they come before the
    // petals.
    append(expected, innerCurveOps(before, 67));
    append(expected, innerCurveOps(before, 34));
    append(expected, layerOps(before, subDrawPetals));
    expected.push_back("retained off");
    EXPECT_EQ(r.ops, expected);
}

TEST(Refresh, InnerCurvesEndAtTheFullLobeSize)
{
    // Entered with another lobe size, the inner curves shrink from it, but
    // the petals that follow start again from the full size.
    SceneState s = startedScene();
    setLayers(s, -1);
    s.flgPetals = 1;
    s.OrbitalSize = 90;
    const SceneState before = s;
    // The petals are expected at the full size of 100, not at the 90 the frame was entered with,
    // so they get their own copy.
    SceneState full = s;
    full.OrbitalSize = 100;

    const Refreshed r = refresh(s);

    Ops expected{"retained on", "clear"};
    append(expected, innerCurveOps(before, 57));
    append(expected, innerCurveOps(before, 24));
    append(expected, layerOps(full, subDrawPetals));
    expected.push_back("retained off");
    EXPECT_EQ(r.ops, expected);
    EXPECT_EQ(s.OrbitalSize, 100);
}

TEST(Refresh, LayersInTheirFixedOrder)
{
    SceneState s = startedScene();
    setLayers(s, 1);
    s.nEnhance = 1;
    const SceneState before = s;

    const Refreshed r = refresh(s);

    Ops expected{"retained on", "clear"};
    append(expected, layerOps(before, subDrawTetrahedron));
    // A lambda is needed because subDrawCurve takes a line style as a third argument, which
    // layerOps does not pass.
    append(expected, layerOps(before, [](SceneState &t, DrawingSurface &a) { subDrawCurve(t, a, kLineSolid2); }));
    append(expected, innerCurveOps(before, 67));
    append(expected, innerCurveOps(before, 34));
    append(expected, layerOps(before, subDrawEnhanced));
    append(expected, layerOps(before, subDrawPetals));
    append(expected, layerOps(before, subDrawAxes));
    append(expected, layerOps(before, subDrawOrbitals));
    expected.push_back("retained off");
    EXPECT_EQ(r.ops, expected);

    // The temporary values of the frame are gone again.
    EXPECT_EQ(s.OrbitalSize, 100);
    EXPECT_EQ(s.NumPoints, 21);
    EXPECT_EQ(s.flgMirror, 0);
    EXPECT_EQ(s.Twist, -35.0f);
}
