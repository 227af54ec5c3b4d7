/*
 * Pins the scene's geometry routines to fixed numbers: rounding to 16 bits, projecting a point to
 * the screen, the lobe functions, the turns about Y and X, and the curve builder. Most tests take
 * startedScene(), overwrite a few fields, call one routine and compare its results, often with
 * changedFields to show which fields it wrote and nothing more. The builder is checked at fixed
 * indexes, for the symmetry between its four arms, and coordinate by coordinate against
 * buildStepByStep, which follows the same rules one point at a time. The last cases pin how
 * subBuildCurve reduces the twist and view angles and how it treats point counts of 0, 10 and 200.
 */
#include "SceneFixture.h"

#include <cmath>
#include <limits>

using namespace scene_test;

// ---- Rounding to 16 bits ----

struct RoundCase {
    // value goes to round16 as a double and expected is its result as an int, so the held ends
    // compare without casts; name becomes the test's name through caseName.
    const char *name;
    double value;
    int expected;
};

class Round16 : public ::testing::TestWithParam<RoundCase> {};

// The cases show the rule: the nearest integer, ties to the even one (2.5 gives 2, 3.5 gives 4,
// 149.5 gives 150, -0.5 gives 0), then held to -32768..32767; 32767.5 ties to 32768 and is held at
// 32767, the infinities go to the ends and NaN gives 0.
TEST_P(Round16, NearestTiesToEvenSaturating)
{
    EXPECT_EQ(round16(GetParam().value), GetParam().expected);
}

// below_half and above_half are the doubles on either side of 2.5, so only an exact half counts as
// a tie.
INSTANTIATE_TEST_SUITE_P(
    Cases, Round16,
    ::testing::Values(RoundCase{"tie_2_5_down", 2.5, 2}, RoundCase{"tie_3_5_up", 3.5, 4},
                      RoundCase{"tie_minus_2_5", -2.5, -2}, RoundCase{"tie_minus_0_5", -0.5, 0},
                      RoundCase{"tie_149_5", 149.5, 150}, RoundCase{"tie_148_5", 148.5, 148},
                      RoundCase{"below_half", 2.4999999999999996, 2}, RoundCase{"above_half", 2.5000000000000004, 3},
                      RoundCase{"top_of_range", 32767.0, 32767}, RoundCase{"tie_above_range", 32767.5, 32767},
                      RoundCase{"tie_below_range", -32768.5, -32768}, RoundCase{"plus_1e9", 1e9, 32767},
                      RoundCase{"minus_1e9", -1e9, -32768},
                      RoundCase{"plus_infinity", std::numeric_limits<double>::infinity(), 32767},
                      RoundCase{"minus_infinity", -std::numeric_limits<double>::infinity(), -32768},
                      RoundCase{"nan", std::numeric_limits<double>::quiet_NaN(), 0}),
    caseName<RoundCase>);

// ---- Projection ----

struct ProjectionCase {
    // zinclin and zrotat are written to the scene's Zinclin and Zrotat as they are; centerX and
    // centerY are the screen centre, point the 3D input, and screenX and screenY the position
    // expected.
    const char *name;
    float zinclin;
    float zrotat;
    int centerX;
    int centerY;
    Point3 point;
    int screenX;
    int screenY;
};

class Projection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, LandsOnTheExpectedPosition)
{
    const ProjectionCase &c = GetParam();
    SceneState s = startedScene();
    s.Zinclin = c.zinclin;
    s.Zrotat = c.zrotat;
    s.CenterX = static_cast<std::int16_t>(c.centerX);
    s.CenterY = static_cast<std::int16_t>(c.centerY);
    // The copy lets changedFields list exactly what subProject wrote.
    const SceneState before = s;

    // Every case's coordinates and centre fit in 16 bits, so these casts keep their values.
    subProject(s, static_cast<std::int16_t>(c.point.x), static_cast<std::int16_t>(c.point.y),
               static_cast<std::int16_t>(c.point.z));

    EXPECT_EQ(s.ScreenX, c.screenX);
    EXPECT_EQ(s.ScreenY, c.screenY);
    // Only the result is written; the view angles are not reduced here.
    EXPECT_EQ(changedFields(before, s), (std::vector<std::string>{"ScreenX", "ScreenY"}));

    // With the view's coefficients taken beforehand: the same position.
    SceneState again = before;
    // viewProjection takes the coefficients from the view once; the overload that takes them must
    // land on the same pixel, and since again is compared with before afterwards, taking them
    // writes nothing to the scene either.
    const ViewProjection view = viewProjection(again);
    subProject(again, view, static_cast<std::int16_t>(c.point.x), static_cast<std::int16_t>(c.point.y),
               static_cast<std::int16_t>(c.point.z));
    EXPECT_EQ(again.ScreenX, c.screenX);
    EXPECT_EQ(again.ScreenY, c.screenY);
    EXPECT_EQ(changedFields(before, again), (std::vector<std::string>{"ScreenX", "ScreenY"}));
}

// Worked numbers for the default view (150, -70) about the centre 150, 150: x = 100 lands 94 right
// and 30 down, y = 100 lands 34 right and 81 up, and z = 100 goes straight down by 50, so z = -160
// lands 80 up, at 70. From above (180, -45) z has no effect and x = 100 moves 71 on both axes;
// side on (90, 0) x has no effect and y and z move a full 100. Results are not held to the screen:
// side_above_top_edge gives -10.
INSTANTIATE_TEST_SUITE_P(
    Views, Projection,
    ::testing::Values(ProjectionCase{"default_origin", 150, -70, 150, 150, {0, 0, 0}, 150, 150},
                      ProjectionCase{"default_x", 150, -70, 150, 150, {100, 0, 0}, 244, 180},
                      ProjectionCase{"default_y", 150, -70, 150, 150, {0, 100, 0}, 184, 69},
                      ProjectionCase{"default_z", 150, -70, 150, 150, {0, 0, 100}, 150, 200},
                      ProjectionCase{"default_minus_z", 150, -70, 150, 150, {0, 0, -160}, 150, 70},
                      ProjectionCase{"default_a_turn_further", 510, -430, 150, 150, {100, 0, 0}, 244, 180},
                      ProjectionCase{"top_down_origin", 180, -45, 150, 150, {0, 0, 0}, 150, 150},
                      ProjectionCase{"top_down_x", 180, -45, 150, 150, {100, 0, 0}, 221, 221},
                      ProjectionCase{"top_down_y", 180, -45, 150, 150, {0, 100, 0}, 221, 79},
                      ProjectionCase{"top_down_z_no_effect", 180, -45, 150, 150, {0, 0, 100}, 150, 150},
                      ProjectionCase{"side_origin", 90, 0, 150, 150, {0, 0, 0}, 150, 150},
                      ProjectionCase{"side_x_no_effect", 90, 0, 150, 150, {100, 0, 0}, 150, 150},
                      ProjectionCase{"side_y", 90, 0, 150, 150, {0, 100, 0}, 250, 150},
                      ProjectionCase{"side_z", 90, 0, 150, 150, {0, 0, 100}, 150, 250},
                      ProjectionCase{"side_above_top_edge", 90, 0, 150, 150, {0, 0, -160}, 150, -10},
                      ProjectionCase{"bottom_up_x", 0, 0, 150, 150, {100, 0, 0}, 150, 50},
                      ProjectionCase{"bottom_up_y", 0, 0, 150, 150, {0, 100, 0}, 250, 150},
                      ProjectionCase{"bottom_up_z_no_effect", 0, 0, 150, 150, {0, 0, 100}, 150, 150},
                      ProjectionCase{"negative_inclination_origin", -90, 30, 150, 150, {0, 0, 0}, 150, 150},
                      ProjectionCase{"negative_inclination_z_up", -90, 30, 150, 150, {0, 0, 100}, 150, 50},
                      ProjectionCase{"negative_inclination_x", -90, 30, 150, 150, {100, 0, 0}, 100, 150},
                      ProjectionCase{"moved_centre_origin", 150, -70, 20, 300, {0, 0, 0}, 20, 300},
                      // a = -0.5: the sums for ScreenX are exact halves and go to the even integer.
                      ProjectionCase{"tie_plus_1", 150, 30, 150, 150, {1, 0, 0}, 150, 151},
                      ProjectionCase{"tie_plus_3", 150, 30, 150, 150, {3, 0, 0}, 148, 152},
                      ProjectionCase{"tie_minus_1", 150, 30, 150, 150, {-1, 0, 0}, 150, 149},
                      ProjectionCase{"tie_minus_3", 150, 30, 150, 150, {-3, 0, 0}, 152, 148},
                      // The partial sums are rounded one by one, left to right; summed in
                      // another order these land on the other side of the tie.
                      ProjectionCase{"sum_order_150_30", 150, 30, 150, 150, {-160, 0, -125}, 230, -33},
                      ProjectionCase{"sum_order_120_minus_60", 120, -60, 150, 150, {-158, 8, 4}, 17, 110},
                      // a = 1 and e = 1: both sums leave the 16-bit range.
                      ProjectionCase{"saturates_high", 90, -90, 32000, 32000, {32767, 0, 32767}, 32767, 32767},
                      ProjectionCase{"saturates_low", 90, -90, -32000, -32000, {-32768, 0, -32768}, -32768, -32768}),
    caseName<ProjectionCase>);

// ---- Lobe functions ----

TEST(Lobe, TipIsTheLobeSizeForEverySize)
{
    // Each size is set on the same scene; at t = 0 the lobe is at its tip, x equal to OrbitalSize
    // and y 0, and at t = π/2 both fall to 0, the origin.
    SceneState s = startedScene();
    for (const std::int16_t size : {std::int16_t{100}, std::int16_t{67}, std::int16_t{34}}) {
        s.OrbitalSize = size;
        EXPECT_EQ(fnLobeX(s, 0.0), size);
        EXPECT_EQ(fnLobeY(s, 0.0), 0.0);
        EXPECT_NEAR(fnLobeX(s, s.Pi / 2.0), 0.0, 1e-12);
        EXPECT_NEAR(fnLobeY(s, s.Pi / 2.0), 0.0, 1e-12);
    }
}

TEST(Lobe, WidestWhereSineSquaredIsOneThird)
{
    SceneState s = startedScene();
    // 100 is the lobe size startedScene leaves; the widest point, about 35.36, is reached at t =
    // asin(1/√3), about 0.6155.
    const double widest = 100.0 / (2.0 * std::sqrt(2.0));
    EXPECT_NEAR(fnLobeY(s, std::asin(1.0 / std::sqrt(3.0))), widest, 1e-12);
    // Nowhere on the half lobe is it wider, and it never crosses the axis.
    for (int step = 0; step <= 1000; ++step) {
        // 1001 samples from 0 to π/2, both ends included.
        const double t = step * (s.Pi / 2.0) / 1000.0;
        EXPECT_LE(fnLobeY(s, t), widest + 1e-12) << "t = " << t;
        EXPECT_GE(fnLobeY(s, t), 0.0) << "t = " << t;
    }
}

// ---- Turning ----

struct TurnCase {
    // aboutY picks subRotateY over subRotateX; angle is in degrees; in goes into ArmX/Y/Z[0] and
    // out is expected in RotX/Y/Z[0].
    const char *name;
    bool aboutY;
    std::int16_t angle;
    Point3 in;
    Point3 out;
};

class Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turn, CarriesThePointAsExpected)
{
    const TurnCase &c = GetParam();
    SceneState s = startedScene();
    s.NumPoints = 0; // indexes 0 and 1
    s.ArmX[0] = static_cast<std::int16_t>(c.in.x);
    s.ArmY[0] = static_cast<std::int16_t>(c.in.y);
    s.ArmZ[0] = static_cast<std::int16_t>(c.in.z);
    if (c.aboutY)
        subRotateY(s, c.angle);
    else
        subRotateX(s, c.angle);
    // The turns read the Arm arrays and write the Rot arrays. Turned about Y by 30, (100, 0, 0)
    // becomes (87, 0, 50): 100·cos 30 = 86.6 rounds to 87 and 100·sin 30 = 50, so +x turns towards
    // +z; by -90 the coordinates move over exactly, (x, y, z) becoming (z, y, -x).
    EXPECT_EQ((Point3{s.RotX[0], s.RotY[0], s.RotZ[0]}), c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, Turn,
                         ::testing::Values(TurnCase{"y30_x_towards_z", true, 30, {100, 0, 0}, {87, 0, 50}},
                                           TurnCase{"y30_z", true, 30, {0, 0, 100}, {-50, 0, 87}},
                                           TurnCase{"y30_keeps_y", true, 30, {0, -40, 0}, {0, -40, 0}},
                                           TurnCase{"y_minus90_exact", true, -90, {37, -11, -93}, {-93, -11, -37}},
                                           TurnCase{"x30_z_towards_y", false, 30, {0, 0, 100}, {0, 50, 87}},
                                           TurnCase{"x30_y", false, 30, {0, 100, 0}, {0, 87, -50}},
                                           TurnCase{"x30_keeps_x", false, 30, {-40, 0, 0}, {-40, 0, 0}},
                                           TurnCase{"x_minus60", false, -60, {0, 0, 100}, {0, -87, 50}}),
                         caseName<TurnCase>);

struct TurnRangeCase {
    // lastWritten is the highest index expected to change: numPoints + 1, the vertex, or 99 when
    // numPoints goes past what a block holds.
    const char *name;
    bool aboutY;
    std::uint8_t numPoints;
    int lastWritten;
};

class TurnRange : public ::testing::TestWithParam<TurnRangeCase> {};

TEST_P(TurnRange, WritesOnlyTheRotArraysUpToTheVertex)
{
    const TurnRangeCase &c = GetParam();
    SceneState s = startedScene();
    // Arm values that differ from index to index; turned by 30 degrees none of them comes near
    // 0x5A5A, the value memset leaves in each 16-bit Rot entry, so a changed entry is a written
    // one.
    for (int i = 0; i < SceneState::kArmSize; ++i) {
        s.ArmX[i] = static_cast<std::int16_t>(i + 1);
        s.ArmY[i] = static_cast<std::int16_t>(2 * i + 3);
        s.ArmZ[i] = static_cast<std::int16_t>(-i - 5);
    }
    std::memset(&s.RotX, 0x5A, sizeof s.RotX);
    std::memset(&s.RotY, 0x5A, sizeof s.RotY);
    std::memset(&s.RotZ, 0x5A, sizeof s.RotZ);
    s.NumPoints = c.numPoints;
    const SceneState before = s;

    if (c.aboutY)
        subRotateY(s, 30);
    else
        subRotateX(s, 30);

    // Only the Rot arrays change; the Arm arrays and NumPoints stay as set.
    EXPECT_EQ(changedFields(before, s), (std::vector<std::string>{"RotX", "RotY", "RotZ"}));
    for (int i = 0; i < SceneState::kArmSize; ++i) {
        SCOPED_TRACE(i);
        // With 5 points indexes 0 to 6 are written; with 200 writing stops at 99.
        const bool written = i <= c.lastWritten;
        EXPECT_EQ(s.RotX[i] != before.RotX[i], written);
        EXPECT_EQ(s.RotZ[i] != before.RotZ[i], written);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnRange,
                         ::testing::Values(TurnRangeCase{"y_five_points", true, 5, 6},
                                           TurnRangeCase{"x_five_points", false, 5, 6},
                                           TurnRangeCase{"y_held_at_limit", true, 200, 99},
                                           TurnRangeCase{"x_held_at_limit", false, 200, 99}),
                         caseName<TurnRangeCase>);

// ---- Curve builder ----

struct CurveCase {
    // twist is passed by reference to subBuildCurve and torsie goes to the scene's Torsie; index
    // picks a point across the four arm blocks.
    const char *name;
    float twist;
    float torsie;
    std::int16_t mirror;
    int index;
    Point3 expected;
};

class CurvePoints : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurvePoints, HoldTheExpectedPoint)
{
    const CurveCase &c = GetParam();
    SceneState s = startedScene();
    s.Torsie = c.torsie;
    s.flgMirror = c.mirror;
    // subBuildCurve takes the twist by non-const reference and may reduce it in place, so it gets
    // a local copy.
    float twist = c.twist;
    subBuildCurve(s, twist);
    EXPECT_EQ(curvePoint(s, c.index), c.expected);
}

// Each arm fills a block of 100 from index 100·k: with 21 points, index 0 of the block is the lobe
// tip, 21 the origin and 22 the tetrahedron vertex. Arm 1 is arm 0 with x and y negated, and arms
// 2 and 3 are it turned a quarter either way about z with z negated: point 10, (29, 19, 49),
// appears as (-29, -19, 49), (-19, 29, -49) and (19, -29, -49).
INSTANTIATE_TEST_SUITE_P(
    Defaults, CurvePoints,
    ::testing::Values(
        CurveCase{"tip_x", -35, 1.6f, 0, 0, {87, 0, 50}}, CurveCase{"tip_minus_x", -35, 1.6f, 0, 100, {-87, 0, 50}},
        CurveCase{"tip_y", -35, 1.6f, 0, 200, {0, 87, -50}}, CurveCase{"tip_minus_y", -35, 1.6f, 0, 300, {0, -87, -50}},
        CurveCase{"origin_x", -35, 1.6f, 0, 21, {0, 0, 0}}, CurveCase{"origin_minus_x", -35, 1.6f, 0, 121, {0, 0, 0}},
        CurveCase{"origin_y", -35, 1.6f, 0, 221, {0, 0, 0}}, CurveCase{"origin_minus_y", -35, 1.6f, 0, 321, {0, 0, 0}},
        CurveCase{"vertex_a", -35, 1.6f, 0, 22, {130, 0, 75}}, CurveCase{"vertex_b", -35, 1.6f, 0, 122, {-130, 0, 75}},
        CurveCase{"vertex_c", -35, 1.6f, 0, 222, {0, 130, -75}},
        CurveCase{"vertex_d", -35, 1.6f, 0, 322, {0, -130, -75}}, CurveCase{"point_10", -35, 1.6f, 0, 10, {29, 19, 49}},
        CurveCase{"point_110", -35, 1.6f, 0, 110, {-29, -19, 49}},
        CurveCase{"point_210", -35, 1.6f, 0, 210, {-19, 29, -49}},
        CurveCase{"point_310", -35, 1.6f, 0, 310, {19, -29, -49}}, CurveCase{"point_5", -35, 1.6f, 0, 5, {56, 0, 67}},
        CurveCase{"point_205", -35, 1.6f, 0, 205, {0, 56, -67}}),
    caseName<CurveCase>);

// With twist and torsion at 0, point 5 is the same as under the defaults; mirroring moves it to
// (86, 0, 15).
INSTANTIATE_TEST_SUITE_P(Variants, CurvePoints,
                         ::testing::Values(CurveCase{"flat_point_5", 0, 0.0f, 0, 5, {56, 0, 67}},
                                           CurveCase{"flat_point_205", 0, 0.0f, 0, 205, {0, 56, -67}},
                                           CurveCase{"mirror_point_5", -35, 1.6f, 1, 5, {86, 0, 15}},
                                           CurveCase{"mirror_point_205", -35, 1.6f, 1, 205, {0, 86, -15}},
                                           // Only exactly 1 mirrors.
                                           CurveCase{"mirror_minus_1_point_5", -35, 1.6f, -1, 5, {56, 0, 67}}),
                         caseName<CurveCase>);

struct VariantCase {
    const char *name;
    float twist;
    float torsie;
    std::int16_t mirror;
    std::uint8_t numPoints;
    std::int16_t orbitalSize;
};

// gtest prints only the name for a failing case, not the bytes of the struct.
void PrintTo(const VariantCase &c, std::ostream *os)
{
    *os << c.name;
}

// build() makes the curve from the case's parameters; CurveSymmetry derives from this fixture to
// share it.
class CurveVariant : public ::testing::TestWithParam<VariantCase> {
protected:
    SceneState build() const
    {
        const VariantCase &c = GetParam();
        SceneState s = startedScene();
        s.Torsie = c.torsie;
        s.flgMirror = c.mirror;
        s.NumPoints = c.numPoints;
        s.OrbitalSize = c.orbitalSize;
        float twist = c.twist;
        subBuildCurve(s, twist);
        return s;
    }
};

TEST_P(CurveVariant, TipsOriginsAndVerticesStayPut)
{
    const SceneState s = build();
    // n is the point count, so in each block the origin sits at 100·k + n and the vertex at 100·k
    // + n + 1.
    const int n = GetParam().numPoints;
    const Point3 tips[4] = {{87, 0, 50}, {-87, 0, 50}, {0, 87, -50}, {0, -87, -50}};
    const Point3 vertices[4] = {{130, 0, 75}, {-130, 0, 75}, {0, 130, -75}, {0, -130, -75}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(curvePoint(s, 100 * k), tips[k]);
        EXPECT_EQ(curvePoint(s, 100 * k + n), (Point3{0, 0, 0}));
        EXPECT_EQ(curvePoint(s, 100 * k + n + 1), vertices[k]);
    }
}

// The symmetry holds for any lobe size too.
class CurveSymmetry : public CurveVariant {};

TEST_P(CurveSymmetry, ArmsAreImagesOfArmZero)
{
    const SceneState s = build();
    const int n = GetParam().numPoints;
    for (int i = 0; i <= n + 1; ++i) {
        SCOPED_TRACE(i);
        const Point3 p = curvePoint(s, i);
        // The images of arm 0's point in arms 1, 2 and 3, the same mapping the fixed points of the
        // Defaults cases show.
        const Point3 images[3] = {{-p.x, -p.y, p.z}, {-p.y, p.x, -p.z}, {p.y, -p.x, -p.z}};
        for (int k = 1; k < 4; ++k) {
            const Point3 q = curvePoint(s, 100 * k + i);
            const Point3 &e = images[k - 1];
            // A rounding tie may put a coordinate one off the exact image.
            EXPECT_LE(std::abs(q.x - e.x), 1) << "arm " << k;
            EXPECT_LE(std::abs(q.y - e.y), 1) << "arm " << k;
            EXPECT_LE(std::abs(q.z - e.z), 1) << "arm " << k;
        }
    }
}

// Twist 137.5, torsion 3.35, mirroring and 10 points move the points in between, yet tips, origins
// and vertices stay.
INSTANTIATE_TEST_SUITE_P(Cases, CurveVariant,
                         ::testing::Values(VariantCase{"defaults", -35, 1.6f, 0, 21, 100},
                                           VariantCase{"twist_0", 0, 1.6f, 0, 21, 100},
                                           VariantCase{"twist_137_5", 137.5f, 1.6f, 0, 21, 100},
                                           VariantCase{"torsie_0", -35, 0.0f, 0, 21, 100},
                                           VariantCase{"torsie_3_35", -35, 3.35f, 0, 21, 100},
                                           VariantCase{"mirrored", -35, 1.6f, 1, 21, 100},
                                           VariantCase{"mirrored_twist_90", 90, 0.4f, 1, 21, 100},
                                           VariantCase{"ten_points", -35, 1.6f, 0, 10, 100}),
                         caseName<VariantCase>);

// Lobe sizes 67 and 34 appear only here: the fixed tips of TipsOriginsAndVerticesStayPut are those
// of the lobe size 100.
INSTANTIATE_TEST_SUITE_P(Cases, CurveSymmetry,
                         ::testing::Values(VariantCase{"defaults", -35, 1.6f, 0, 21, 100},
                                           VariantCase{"twist_137_5", 137.5f, 1.6f, 0, 21, 100},
                                           VariantCase{"torsie_3_35", -35, 3.35f, 0, 21, 100},
                                           VariantCase{"mirrored_twist_90", 90, 0.4f, 1, 21, 100},
                                           VariantCase{"ten_points", -35, 1.6f, 0, 10, 100},
                                           VariantCase{"lobe_67", -35, 1.6f, 0, 21, 67},
                                           VariantCase{"lobe_34_mirrored", 12, 1.6f, 1, 21, 34}),
                         caseName<VariantCase>);

TEST(Curve, VerticesLieAtTheTetrahedronRadius)
{
    SceneState s = startedScene();
    // With a radius of 100 the vertex is (100, 0, 0) turned like the tip, so it coincides with the
    // tip (87, 0, 50); the default vertex (130, 0, 75) is the same turn of 150.
    s.TetraRadius = 100;
    float twist = -35.0f;
    subBuildCurve(s, twist);
    EXPECT_EQ(curvePoint(s, 22), (Point3{87, 0, 50}));
    EXPECT_EQ(curvePoint(s, 122), (Point3{-87, 0, 50}));
    EXPECT_EQ(curvePoint(s, 222), (Point3{0, 87, -50}));
    EXPECT_EQ(curvePoint(s, 322), (Point3{0, -87, -50}));
}

TEST(Curve, FlatWithoutTwistAndTorsion)
{
    SceneState s = startedScene();
    s.Torsie = 0.0f;
    float twist = 0.0f;
    subBuildCurve(s, twist);
    // Without twist or torsion, arms 0 and 1 lie in the plane y = 0 and arms 2 and 3 in x = 0,
    // from the tip through the vertex at index 22.
    for (int i = 0; i <= 22; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.CurveY[i], 0);
        EXPECT_EQ(s.CurveY[100 + i], 0);
        EXPECT_EQ(s.CurveX[200 + i], 0);
        EXPECT_EQ(s.CurveX[300 + i], 0);
    }
}

namespace {

// The curve as the rules state it, one point of one arm at a time with the
// lobe functions and the two turns, for comparison with the builder, which
// shares and skips work between points and arms.
void buildStepByStep(SceneState &s, float twist)
{
    // dt is the lobe parameter's step, π/2 over n points (π/42 for 21), delta the torsion added
    // per point and tau the twist in radians; callers pass n of at least 1.
    const int n = s.NumPoints;
    const double pi = s.Pi, halfPi = pi / 2.0;
    const double tau = (static_cast<double>(twist) * pi) / 180.0;
    const double dt = halfPi / n;
    const double delta = (halfPi * static_cast<double>(s.Torsie)) / n;
    const bool mirror = s.flgMirror == 1;
    for (int k = 0; k < 4; ++k) {
        for (int i = n; i >= 0; --i) {
            const double id = i * delta;
            // Each arm's angle about its own axis: with no torsion and no twist, arm 0's is π/2,
            // arm 1's -π/2, arm 2's π and arm 3's 0; torsion moves it by id at point i and the
            // twist by tau, with the sign shown per arm.
            double phi = k == 0   ? (halfPi - id) - tau
                         : k == 1 ? (-id - halfPi) - tau
                         : k == 2 ? (id + pi) + tau
                                  : id + tau;
            // Mirroring reflects the angle, negating it for arms 0 and 1 and taking it from π for
            // arms 2 and 3.
            if (mirror)
                phi = k < 2 ? -phi : pi - phi;
            // Each coordinate is rounded to 16 bits on its own, as the stored curve is, so the
            // comparison can be exact.
            s.ArmX[i] = round16(fnLobeX(s, i * dt));
            s.ArmY[i] = round16(fnLobeY(s, i * dt) * std::cos(phi));
            s.ArmZ[i] = round16(fnLobeY(s, i * dt) * std::sin(phi));
        }
        // The vertex sits on the x axis at TetraRadius before the turns, after the n + 1 lobe
        // points.
        s.ArmX[n + 1] = s.TetraRadius;
        s.ArmY[n + 1] = 0;
        s.ArmZ[n + 1] = 0;
        // Arms 0 and 1 need one turn about Y, by 30 and 150; arms 2 and 3 turn by -90 about Y and
        // then by -60 or 60 about X.
        if (k < 2) {
            subRotateY(s, k == 0 ? 30 : 150);
        } else {
            subRotateY(s, -90);
            // A turn reads the Arm arrays and writes the Rot arrays, so the first turn's result is
            // copied back as the input of the second; this also leaves the Arm arrays holding it,
            // which the test compares.
            s.ArmX = s.RotX;
            s.ArmY = s.RotY;
            s.ArmZ = s.RotZ;
            subRotateX(s, k == 2 ? -60 : 60);
        }
        // Copies indexes 0 to n + 1 into arm k's block; the rest of the block keeps what it held.
        for (int i = 0; i <= n + 1; ++i) {
            s.CurveX[100 * k + i] = s.RotX[i];
            s.CurveY[100 * k + i] = s.RotY[i];
            s.CurveZ[100 * k + i] = s.RotZ[i];
        }
    }
}

} // namespace

// Every stored coordinate, for twists and torsions of both signs and far
// out, mirrored or not, with few, the usual and the most points.
TEST(Curve, EqualsTheCurveBuiltStepByStep)
{
    // Five twists, five torsions, two mirror settings and three point counts give 150 builds; 98
    // points put the vertex at 99, the last index of a block, and -359.5 stays just inside the
    // bound where a turn is taken off.
    int compared = 0;
    for (float twist : {-359.5f, -35.0f, 0.0f, 55.25f, 300.0f}) {
        for (float torsion : {-1.0e6f, -3.3f, 0.0f, 1.6f, 17.0f}) {
            for (int mirror : {0, 1}) {
                for (int points : {1, 21, 98}) {
                    SceneState built = startedScene();
                    built.Torsie = torsion;
                    built.flgMirror = static_cast<std::int16_t>(mirror);
                    built.NumPoints = static_cast<std::uint8_t>(points);
                    SceneState expected = built;
                    float builtTwist = twist;
                    subBuildCurve(built, builtTwist);
                    buildStepByStep(expected, twist);
                    SCOPED_TRACE(::testing::Message() << "twist " << twist << " torsion " << torsion << " mirror "
                                                      << mirror << " points " << points);
                    // ASSERT stops at the first differing build, which the trace names; ArmX and
                    // RotZ show the work arrays are left as the step-by-step build leaves them.
                    ASSERT_EQ(built.CurveX, expected.CurveX);
                    ASSERT_EQ(built.CurveY, expected.CurveY);
                    ASSERT_EQ(built.CurveZ, expected.CurveZ);
                    ASSERT_EQ(built.ArmX, expected.ArmX);
                    ASSERT_EQ(built.RotZ, expected.RotZ);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 150);
}

// Which angle a reduction case sets; the other two keep startedScene's values.
enum class Angle { Twist, Zinclin, Zrotat };

struct ReductionCase {
    const char *name;
    Angle angle;
    float in;
    float out;
};

class TurnReduction : public ::testing::TestWithParam<ReductionCase> {};

// The cases show the rule: a value at or past ±360 has one turn of 360 taken off towards zero, so
// 360 gives 0, 720 gives 360, -800 gives -440 and -395 gives -35, while ±359.5 is kept; Zinclin
// and Zrotat follow it too.
TEST_P(TurnReduction, TakesOneTurnOffAtTheBounds)
{
    const ReductionCase &c = GetParam();
    SceneState s = startedScene();
    float twist = -35.0f;
    if (c.angle == Angle::Twist)
        twist = c.in;
    else if (c.angle == Angle::Zinclin)
        s.Zinclin = c.in;
    else
        s.Zrotat = c.in;

    subBuildCurve(s, twist);

    // Exact float equality holds since taking 360 off these values is exact; the untouched angles
    // keep -35, 150 and -70.
    EXPECT_EQ(twist, c.angle == Angle::Twist ? c.out : -35.0f);
    EXPECT_EQ(s.Zinclin, c.angle == Angle::Zinclin ? c.out : 150.0f);
    EXPECT_EQ(s.Zrotat, c.angle == Angle::Zrotat ? c.out : -70.0f);
    // The scene's own twist is not the variable passed.
    EXPECT_EQ(s.Twist, -35.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnReduction,
                         ::testing::Values(ReductionCase{"twist_360", Angle::Twist, 360, 0},
                                           ReductionCase{"twist_minus_360", Angle::Twist, -360, 0},
                                           ReductionCase{"twist_720_once", Angle::Twist, 720, 360},
                                           ReductionCase{"twist_800_once", Angle::Twist, 800, 440},
                                           ReductionCase{"twist_minus_800_once", Angle::Twist, -800, -440},
                                           ReductionCase{"twist_minus_395", Angle::Twist, -395, -35},
                                           ReductionCase{"twist_359_5", Angle::Twist, 359.5f, 359.5f},
                                           ReductionCase{"twist_minus_359_5", Angle::Twist, -359.5f, -359.5f},
                                           ReductionCase{"zinclin_365", Angle::Zinclin, 365, 5},
                                           ReductionCase{"zinclin_minus_365", Angle::Zinclin, -365, -5},
                                           ReductionCase{"zinclin_360", Angle::Zinclin, 360, 0},
                                           ReductionCase{"zinclin_359_5", Angle::Zinclin, 359.5f, 359.5f},
                                           ReductionCase{"zrotat_365", Angle::Zrotat, 365, 5},
                                           ReductionCase{"zrotat_minus_365", Angle::Zrotat, -365, -5},
                                           ReductionCase{"zrotat_minus_360", Angle::Zrotat, -360, 0},
                                           ReductionCase{"zrotat_minus_359_5", Angle::Zrotat, -359.5f, -359.5f}),
                         caseName<ReductionCase>);

// The scene's own Twist is passed as the reference: it is reduced from 360 to 0, and the curve
// built is the one built from 0.
TEST(Curve, SceneTwistPassedItselfIsReducedAndBuiltReduced)
{
    SceneState s = startedScene();
    s.Twist = 360.0f;
    subBuildCurve(s, s.Twist);
    EXPECT_EQ(s.Twist, 0.0f);

    SceneState zero = startedScene();
    zero.Twist = 0.0f;
    subBuildCurve(zero, zero.Twist);
    // An empty list means every field, Twist and the curve included, equals that of the scene
    // built with 0.
    EXPECT_EQ(changedFields(zero, s), std::vector<std::string>{});
}

TEST(Curve, FewerPointsLeaveTheRestOfEachBlock)
{
    SceneState s = startedScene(); // built with 21 points
    const SceneState before = s;
    // startedScene built 21 points, so after 10 the new origin and vertex sit at 10 and 11, while
    // 12 to 99 keep the 21-point build, its origin at 21 and vertex at 22 among them.
    s.NumPoints = 10;
    float twist = -35.0f;
    subBuildCurve(s, twist);

    const Point3 vertices[4] = {{130, 0, 75}, {-130, 0, 75}, {0, 130, -75}, {0, -130, -75}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(curvePoint(s, 100 * k + 10), (Point3{0, 0, 0}));
        EXPECT_EQ(curvePoint(s, 100 * k + 11), vertices[k]);
        for (int i = 12; i <= 99; ++i)
            EXPECT_EQ(curvePoint(s, 100 * k + i), curvePoint(before, 100 * k + i)) << i;
    }
    // Index 400, past the fourth block, is not written either.
    EXPECT_EQ(s.CurveX[400], before.CurveX[400]);
}

TEST(Curve, NoPointsGivesEachArmItsTipAlone)
{
    SceneState s = startedScene();
    // Filling each 16-bit entry with 0x5A5A marks what the builder leaves unwritten.
    std::memset(&s.CurveX, 0x5A, sizeof s.CurveX);
    std::memset(&s.CurveY, 0x5A, sizeof s.CurveY);
    std::memset(&s.CurveZ, 0x5A, sizeof s.CurveZ);
    const SceneState before = s;
    // With no points each block holds just the tip at 0 and the vertex at 1; index 2 keeps the
    // filler.
    s.NumPoints = 0;
    float twist = -35.0f;
    subBuildCurve(s, twist);

    const Point3 tips[4] = {{87, 0, 50}, {-87, 0, 50}, {0, 87, -50}, {0, -87, -50}};
    const Point3 vertices[4] = {{130, 0, 75}, {-130, 0, 75}, {0, 130, -75}, {0, -130, -75}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(curvePoint(s, 100 * k), tips[k]);
        EXPECT_EQ(curvePoint(s, 100 * k + 1), vertices[k]);
        EXPECT_EQ(curvePoint(s, 100 * k + 2), curvePoint(before, 100 * k + 2));
    }
}

TEST(Curve, TooManyPointsAreHeldAtTheLimit)
{
    SceneState s;
    fillGarbage(s);
    // The copy keeps the scene as fillGarbage left it, to show which entries the build leaves
    // unwritten.
    const SceneState garbage = s;
    // A buildable scene whose arrays are still full of garbage.
    s.Pi = 3.141592653589793;
    subDefaults(s);
    s.flgMirror = 0;
    // 200 points is more than a block can hold: the build puts the origin at 98 and the vertex at
    // 99, the last index of each 100 block, while NumPoints itself stays 200.
    s.NumPoints = 200;
    float twist = -35.0f;
    subBuildCurve(s, twist);

    const Point3 vertices[4] = {{130, 0, 75}, {-130, 0, 75}, {0, 130, -75}, {0, -130, -75}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(curvePoint(s, 100 * k + 98), (Point3{0, 0, 0}));
        EXPECT_EQ(curvePoint(s, 100 * k + 99), vertices[k]);
    }
    EXPECT_EQ(curvePoint(s, 0), (Point3{87, 0, 50}));
    // Nothing past an arm's block or the work arrays' ends.
    EXPECT_EQ(curvePoint(s, 400), curvePoint(garbage, 400));
    EXPECT_EQ(s.ArmX[100], garbage.ArmX[100]);
    EXPECT_EQ(s.ArmZ[100], garbage.ArmZ[100]);
    EXPECT_EQ(s.RotX[100], garbage.RotX[100]);
    EXPECT_EQ(s.RotZ[100], garbage.RotZ[100]);
    EXPECT_EQ(s.NumPoints, 200);
}
