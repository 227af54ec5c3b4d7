#include "app/Main.h"
#include "app/SceneState.h"
#include "geometry/Geometry.h"

#include <gtest/gtest.h>

namespace {

SceneState startedScene()
{
    SceneState s;
    EXPECT_TRUE(Main(s, ""));
    return s;
}

} // namespace

TEST(Curve, DefaultPoints)
{
    SceneState s = startedScene();
    EXPECT_EQ(s.CurveX[10], 29);
    EXPECT_EQ(s.CurveY[10], 19);
    EXPECT_EQ(s.CurveZ[10], 49);
    EXPECT_EQ(s.CurveX[0], 87);
    EXPECT_EQ(s.CurveZ[0], 50);
    EXPECT_EQ(s.CurveX[22], 130);
    EXPECT_EQ(s.CurveZ[22], 75);
    EXPECT_EQ(s.CurveX[210], -19);
    EXPECT_EQ(s.CurveY[210], 29);
    EXPECT_EQ(s.CurveZ[210], -49);
}

TEST(Projection, DefaultView)
{
    SceneState s = startedScene();
    subProject(s, 100, 0, 0);
    EXPECT_EQ(s.ScreenX, 244);
    EXPECT_EQ(s.ScreenY, 180);
    s.Zrotat = 30;
    subProject(s, 1, 0, 0);
    EXPECT_EQ(s.ScreenX, 150);
    subProject(s, 3, 0, 0);
    EXPECT_EQ(s.ScreenX, 148);
}
