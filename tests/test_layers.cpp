/*
 * Checks each layer drawer of the scene against the operations a RecordingSurface logs. Most tests
 * start from startedScene, optionally switch to the side view, run one drawer, and compare the
 * logged op strings in order. Expected strings are written by hand for scenes with a few points
 * set, or come from builtCurveOps applied to a copy of the scene. Parameterised suites cover line
 * modes, orbital counts, petal flags and sizes, and enhance flags. A shared suite checks that
 * every drawer puts the borrowed scene fields and the surface's width and style back as they were.
 */
#include "SceneFixture.h"

#include <cstdio>
#include <functional>

using namespace scene_test;

namespace {

// A scene with three points per arm set by hand, seen from the side so that
// (x, y, z) lands on (150 + y, 150 + z). The vertices (index 3 of each block)
// are far away: the curve must not draw them.
SceneState tinyCurveScene()
{
    SceneState s = startedScene();
    setSideView(s);
    // With two points per arm, indices 0 to 2 of each block are drawn and index 3 holds the
    // vertex.
    s.NumPoints = 2;
    const Point3 points[4][4] = {
        {{7, 1, 2}, {7, 3, 4}, {7, 5, 6}, {130, 99, 99}},
        {{-7, -1, -2}, {-7, -3, -4}, {-7, -5, -6}, {-130, 99, 99}},
        {{0, 20, 0}, {0, 30, 0}, {0, 40, 0}, {0, 99, 99}},
        {{0, 0, 20}, {0, 0, 30}, {0, 0, 40}, {0, 99, 99}},
    };
    // Arm k lives in the block starting at 100 * k, so arm 2's first point goes to index 200.
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 4; ++i)
            setCurvePoint(s, 100 * k + i, points[k][i]);
    }
    return s;
}

// Each arm is drawn from its last point back to index 0. For arm 0, (7, 5, 6) maps to (155, 156)
// and is dotted first, then lines run to (153, 154) and (151, 152). The first two arms are blue
// and the last two yellow.
const Ops kTinyCurveBody{
    "pset 155 156 #0000ff",   "lineto 153 154 #0000ff", "lineto 151 152 #0000ff", "pset 145 144 #0000ff",
    "lineto 147 146 #0000ff", "lineto 149 148 #0000ff", "pset 190 150 #ffff00",   "lineto 180 150 #ffff00",
    "lineto 170 150 #ffff00", "pset 150 190 #ffff00",   "lineto 150 180 #ffff00", "lineto 150 170 #ffff00",
};

} // namespace

// ---- subDrawCurve ----

struct CurveModeCase {
    const char *name;
    std::int16_t mode;
    // Width and style ops expected before the first dot; they differ by mode.
    Ops prologue;
};

class CurveMode : public ::testing::TestWithParam<CurveModeCase> {};

TEST_P(CurveMode, DrawsEachArmInwardFromItsOrigin)
{
    SceneState s = tinyCurveScene();
    RecordingSurface area;
    subDrawCurve(s, area, GetParam().mode);

    // Expected log is the mode's prologue, the shared body, then the reset to solid style and
    // width 1.
    Ops expected = GetParam().prologue;
    append(expected, kTinyCurveBody);
    append(expected, {"style solid", "width 1"});
    EXPECT_EQ(area.ops(), expected);
    // The pen ends where the last arm's last line ended: (0, 0, 20) maps to (150, 170).
    EXPECT_EQ(area.currentX(), 150.0f);
    EXPECT_EQ(area.currentY(), 170.0f);
}

// The two-pixel solid mode sets only the width, while the dashed and dotted modes set width 1 and
// then a style.
INSTANTIATE_TEST_SUITE_P(Modes, CurveMode,
                         ::testing::Values(CurveModeCase{"solid_two_pixels", kLineSolid2, {"width 2"}},
                                           CurveModeCase{"dashed", kLineDash1, {"width 1", "style dash"}},
                                           CurveModeCase{"dotted", kLineDot1, {"width 1", "style dot"}}),
                         caseName<CurveModeCase>);

TEST(CurveDrawing, NoPointsIsOneDotPerArm)
{
    SceneState s = tinyCurveScene();
    // With zero points each arm reduces to a dot at its index-0 point, for example arm 2's (0, 20,
    // 0) at (170, 150).
    s.NumPoints = 0;
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawCurve(s, area, kLineSolid2); });
    EXPECT_EQ(ops, (Ops{"width 2", "pset 151 152 #0000ff", "pset 149 148 #0000ff", "pset 170 150 #ffff00",
                        "pset 150 170 #ffff00", "style solid", "width 1"}));
}

TEST(CurveDrawing, TooManyPointsDrawAtMostTheLimit)
{
    SceneState s = startedScene();
    s.NumPoints = 200;
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawCurve(s, area, kLineSolid2); });
    // The count is one width op, then kMaxNumPoints + 1 points per arm for four arms (one dot and
    // the rest lines), then the two reset ops. This proves 200 is clamped to kMaxNumPoints.
    EXPECT_EQ(ops.size(), 1u + 4u * (kMaxNumPoints + 1u) + 2u);
}

// ---- What every drawer leaves behind ----

struct DrawerCase {
    const char *name;
    std::function<void(SceneState &, DrawingSurface &)> draw;
};

// Lets gtest print a case by its name, since the struct holds a std::function.
void PrintTo(const DrawerCase &c, std::ostream *os)
{
    *os << c.name;
}

class Drawer : public ::testing::TestWithParam<DrawerCase> {};

// These flags are set so the enhanced and petal drawers actually draw; otherwise the restore
// checks would pass without any drawing.
TEST_P(Drawer, LeavesTheSceneAndTheSurfaceAsFound)
{
    SceneState s = startedScene();
    s.flgCurve = 1;
    s.flgEnhance = 1;
    s.nEnhance = 2;
    s.flgPetals = 1;
    RecordingSurface area;
    GetParam().draw(s, area);

    // Confirms something was drawn before checking that state was restored.
    EXPECT_FALSE(area.ops().empty());
    // Each drawer may borrow these fields while it draws, but must leave them at these values.
    EXPECT_EQ(s.NumPoints, 21);
    EXPECT_EQ(s.OrbitalSize, 100);
    EXPECT_EQ(s.flgMirror, 0);
    EXPECT_EQ(s.Twist, -35.0f);
    EXPECT_EQ(s.Zinclin, 150.0f);
    EXPECT_EQ(s.Zrotat, -70.0f);
    EXPECT_EQ(area.lineWidth(), 1);
    EXPECT_EQ(area.lineStyle(), LineStyle::Solid);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, Drawer,
    ::testing::Values(DrawerCase{"curve_solid", [](SceneState &s, DrawingSurface &a) { subDrawCurve(s, a, 0); }},
                      DrawerCase{"curve_dashed", [](SceneState &s, DrawingSurface &a) { subDrawCurve(s, a, 1); }},
                      DrawerCase{"curve_dotted", [](SceneState &s, DrawingSurface &a) { subDrawCurve(s, a, 2); }},
                      DrawerCase{"orbitals", subDrawOrbitals}, DrawerCase{"petals", subDrawPetals},
                      DrawerCase{"enhanced", subDrawEnhanced}, DrawerCase{"tetrahedron", subDrawTetrahedron},
                      DrawerCase{"axes", subDrawAxes}),
    caseName<DrawerCase>);

// ---- Orbital outlines ----

struct OrbitalCase {
    const char *name;
    std::uint8_t count;
    std::vector<float> twists;
};

class Orbitals : public ::testing::TestWithParam<OrbitalCase> {};

// The expected twists are Twist (-35) minus 360 * i / count for i = 1..count. With three outlines
// that gives -155, -275 and -395, so the last is always a full turn back.
TEST_P(Orbitals, DrawDottedCurvesAtEvenlySpacedTwists)
{
    SceneState s = startedScene();
    s.OrbitalCount = GetParam().count;
    const SceneState before = s;

    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawOrbitals(s, area); });

    SceneState outline = before;
    // Outlines use OrbitalPoints in place of the scene's point count.
    outline.NumPoints = outline.OrbitalPoints;
    Ops expected;
    for (const float twist : GetParam().twists)
        append(expected, builtCurveOps(outline, twist, kLineDot1));
    EXPECT_EQ(ops, expected);
    // The point count is back to 21 even though the outlines used another.
    EXPECT_EQ(s.NumPoints, 21);

    if (GetParam().twists.empty()) {
        // With no outlines, nothing may change at all.
        EXPECT_EQ(changedFields(before, s), std::vector<std::string>{});
    } else {
        // The arrays keep the last outline, with the outline's point count.
        float last = GetParam().twists.back();
        // Rebuilding at the last twist reproduces what the drawer left in the point arrays.
        subBuildCurve(outline, last);
        for (int k = 0; k < 4; ++k) {
            // Indices 0 to 11 cover the default outline's points and its vertex at OrbitalPoints +
            // 1.
            for (int i = 0; i <= 11; ++i)
                EXPECT_EQ(curvePoint(s, 100 * k + i), curvePoint(outline, 100 * k + i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, Orbitals,
                         ::testing::Values(OrbitalCase{"none", 0, {}}, OrbitalCase{"one", 1, {-395}},
                                           OrbitalCase{"three", 3, {-155, -275, -395}},
                                           OrbitalCase{"five", 5, {-107, -179, -251, -323, -395}}),
                         caseName<OrbitalCase>);

TEST(OrbitalsDefault, FiveCurvesOfElevenPointsPerArm)
{
    SceneState s = startedScene();
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawOrbitals(s, area); });
    int dots = 0;
    int lines = 0;
    for (const std::string &op : ops) {
        dots += op.starts_with("pset ");
        lines += op.starts_with("lineto ");
    }
    // The default scene gives five outlines, each with one dot per arm; 10 lines per arm means 11
    // points per arm.
    EXPECT_EQ(dots, 5 * 4);
    EXPECT_EQ(lines, 5 * 4 * 10);
}

// ---- Petals ----

class PetalsOff : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(PetalsOff, DrawNothingAndTouchNothing)
{
    SceneState s = startedScene();
    s.flgPetals = GetParam();
    // Unusual values here, so any reset by the drawer shows up in changedFields.
    s.OrbitalSize = 55;
    s.flgMirror = 3;
    const SceneState before = s;
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawPetals(s, area); });
    EXPECT_EQ(ops, Ops{});
    EXPECT_EQ(changedFields(before, s), std::vector<std::string>{});
}

// Only a flag of 1 turns petals on; 0, -1 and 2 all leave them off.
INSTANTIATE_TEST_SUITE_P(Flags, PetalsOff, ::testing::Values(0, -1, 2));

// Three mirrored curves at Twist - 180 on lobes shrinking by 33 from the
// size found, the first solid and two dashed; the size then ends at the
// constant 100, whatever it was on entry.
struct PetalsCase {
    const char *name;
    std::int16_t sizeFound;
    // Lobe size expected for each of the three curves, in drawing order.
    std::array<std::int16_t, 3> sizes;
};

class PetalsOn : public ::testing::TestWithParam<PetalsCase> {};

TEST_P(PetalsOn, ThreeMirroredCurvesOnShrinkingLobes)
{
    const PetalsCase &c = GetParam();
    SceneState s = startedScene();
    s.flgPetals = 1;
    s.OrbitalSize = c.sizeFound;
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawPetals(s, area); });

    // The expected curves come from a fresh scene with mirroring on, drawn at -215, which is Twist
    // -35 minus 180.
    SceneState mirrored = startedScene();
    mirrored.flgMirror = 1;
    Ops expected;
    const std::int16_t modes[] = {kLineSolid2, kLineDash1, kLineDash1};
    for (int i = 0; i < 3; ++i) {
        mirrored.OrbitalSize = c.sizes[i];
        append(expected, builtCurveOps(mirrored, -215, modes[i]));
    }
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(s.flgMirror, 0);
    // The lobe size ends at 100 even when it was 90 on entry.
    EXPECT_EQ(s.OrbitalSize, 100);
    EXPECT_EQ(s.Twist, -35.0f);
}

// Each lobe is 33 smaller than the one before: 90 gives 90, 57, 24.
INSTANTIATE_TEST_SUITE_P(Sizes, PetalsOn,
                         ::testing::Values(PetalsCase{"FullSize", 100, {100, 67, 34}},
                                           PetalsCase{"OtherSizeFound", 90, {90, 57, 24}}),
                         [](const auto &row) { return std::string(row.param.name); });

// ---- Enhanced curves ----

struct EnhancedCase {
    const char *name;
    std::int16_t flgCurve;
    std::int16_t flgEnhance;
    std::int16_t nEnhance;
    std::vector<float> twists;
};

class Enhanced : public ::testing::TestWithParam<EnhancedCase> {};

// With nEnhance 2 the curves sit at Twist + 1 and Twist + 2, that is -34 and -33.
TEST_P(Enhanced, DrawsOneSolidCurvePerDegree)
{
    const EnhancedCase &c = GetParam();
    SceneState s = startedScene();
    s.flgCurve = c.flgCurve;
    s.flgEnhance = c.flgEnhance;
    s.nEnhance = c.nEnhance;
    const SceneState before = s;
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawEnhanced(s, area); });

    Ops expected;
    for (const float twist : c.twists)
        append(expected, builtCurveOps(before, twist, kLineSolid2));
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(s.Twist, -35.0f);
    if (c.twists.empty()) {
        EXPECT_EQ(changedFields(before, s), std::vector<std::string>{});
    }
}

// Both flgCurve and flgEnhance must be 1; either 0 or -1 in either one draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Enhanced,
    ::testing::Values(EnhancedCase{"count_0", 1, 1, 0, {}}, EnhancedCase{"count_2", 1, 1, 2, {-34, -33}},
                      EnhancedCase{"curve_never_set", 0, 1, 2, {}}, EnhancedCase{"curve_off", -1, 1, 2, {}},
                      EnhancedCase{"enhance_never_set", 1, 0, 2, {}}, EnhancedCase{"enhance_off", 1, -1, 2, {}}),
    caseName<EnhancedCase>);

// ---- Tetrahedron ----

namespace {

// Formats a black line op the way RecordingSurface logs it.
std::string blackLine(int x1, int y1, int x2, int y2)
{
    return "line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " #000000";
}

} // namespace

TEST(Tetrahedron, LabelsSpokesAndEdges)
{
    SceneState s = startedScene();
    setSideView(s);
    s.NumPoints = 2;                     // vertices at 3, 103, 203, 303
    setCurvePoint(s, 3, {0, 40, 30});    // A at (190, 180): right of and below the centre
    setCurvePoint(s, 103, {0, -50, 0});  // B at (100, 150): level with the centre in y
    setCurvePoint(s, 203, {0, 0, 60});   // C at (150, 210): level with the centre in x
    setCurvePoint(s, 303, {0, 70, -60}); // D at (220, 90): right of and above
    // Neighbours of the vertices, which must not be read as vertices.
    for (const int i : {2, 4, 102, 104, 202, 204, 302, 304})
        setCurvePoint(s, i, {0, 111, 111});

    RecordingSurface area;
    subDrawTetrahedron(s, area);

    // Each label anchor is the vertex moved 7 in x and 7 in y, by +7 only when that coordinate is
    // greater than the centre's 150 and by -7 otherwise. So B at (100, 150) gets (93, 143). A and
    // B get the letter X, C and D get Y, A and C get plus and B and D get minus. Each label is
    // followed by a dash-dot spoke from the centre and a return to solid style.
    const Ops expected{// A: anchor (197, 187), letter X, plus sign
                       blackLine(197, 187, 201, 193), blackLine(197, 193, 201, 187), blackLine(195, 188, 195, 192),
                       blackLine(193, 190, 197, 190), "style dashdot", blackLine(150, 150, 190, 180), "style solid",
                       // B: anchor (93, 143), letter X, minus sign
                       blackLine(93, 143, 97, 149), blackLine(93, 149, 97, 143), blackLine(89, 146, 93, 146),
                       "style dashdot", blackLine(150, 150, 100, 150), "style solid",
                       // C: anchor (143, 217), letter Y, plus sign
                       blackLine(143, 217, 145, 220), blackLine(144, 223, 147, 217), blackLine(141, 218, 141, 222),
                       blackLine(139, 220, 143, 220), "style dashdot", blackLine(150, 150, 150, 210), "style solid",
                       // D: anchor (227, 83), letter Y, minus sign
                       blackLine(227, 83, 229, 86), blackLine(228, 89, 231, 83), blackLine(223, 86, 227, 86),
                       "style dashdot", blackLine(150, 150, 220, 90), "style solid",
                       // edges A-C, A-D, C-D, B-C, B-D, B-A
                       blackLine(190, 180, 150, 210), blackLine(190, 180, 220, 90), blackLine(150, 210, 220, 90),
                       blackLine(100, 150, 150, 210), blackLine(100, 150, 220, 90), blackLine(100, 150, 190, 180)};
    EXPECT_EQ(area.ops(), expected);
    // The tetrahedron draws at width 1 and leaves it there.
    EXPECT_EQ(area.lineWidth(), 1);
}

TEST(Tetrahedron, ReadsTheVerticesOfTheBuiltCurve)
{
    SceneState s = startedScene(); // vertices at 22, 122, 222, 322
    setSideView(s);
    const Ops ops = opsOf([&](RecordingSurface &area) { subDrawTetrahedron(s, area); });
    Ops spokes;
    // Each spoke is the op right after a dash-dot style change.
    for (std::size_t i = 0; i + 1 < ops.size(); ++i) {
        if (ops[i] == "style dashdot")
            spokes.push_back(ops[i + 1]);
    }
    EXPECT_EQ(spokes, (Ops{blackLine(150, 150, 150, 225), blackLine(150, 150, 150, 225), blackLine(150, 150, 280, 75),
                           blackLine(150, 150, 20, 75)}));
}

// ---- Axes ----

TEST(Axes, DotCircleLineAndLetterPerAxis)
{
    SceneState s = startedScene();
    // The x-axis collapses onto the centre, so its dot, circle and line all sit at (150, 150).
    setSideView(s); // looking along the x-axis: it shrinks to its dot
    RecordingSurface area;
    subDrawAxes(s, area);

    // Each axis is drawn as a dot at one end, a radius-2 circle there, a line to the other end,
    // then its letter's strokes 2 to 8 pixels past that end. The y-axis spans -10 to 310, which is
    // 150 ± 160.
    const Ops expected{"width 2",
                       "pset 150 150 #00ff00",
                       "circle 150 150 2",
                       "lineto 150 150 #00ff00",
                       "line 152 152 156 158 #00ff00",
                       "line 152 158 156 152 #00ff00",
                       "pset -10 150 #00ffff",
                       "circle -10 150 2",
                       "lineto 310 150 #00ffff",
                       "line 312 152 314 155 #020000",
                       "line 313 158 316 152 #020000",
                       "pset 150 -10 #ff0000",
                       "circle 150 -10 2",
                       "lineto 150 310 #ff0000",
                       "line 152 312 156 312 #ff0000",
                       "lineto 152 318 #ff0000",
                       "lineto 156 318 #ff0000",
                       "width 1"};
    EXPECT_EQ(area.ops(), expected);
}

TEST(Axes, CrossAtTheOriginInTheDefaultView)
{
    SceneState s = startedScene();
    RecordingSurface area;
    subDrawAxes(s, area);
    // Each axis runs from -160 to 160, so the midpoint of its line is the
    // projected origin, to within the rounding of both ends.
    std::vector<std::pair<float, float>> ends;
    for (const std::string &op : area.ops()) {
        float x = 0, y = 0;
        // Only dots and line ends are collected; "line" strokes of the x and y letters are
        // skipped.
        if (std::sscanf(op.c_str(), "pset %f %f", &x, &y) == 2 || std::sscanf(op.c_str(), "lineto %f %f", &x, &y) == 2)
            ends.emplace_back(x, y);
    }
    ASSERT_EQ(ends.size(), 8u); // 3 x (dot, line end) + the z letter's two strokes
    // Even indices are each axis's dot; the next entry is its line end.
    for (const int axis : {0, 2, 4}) {
        EXPECT_NEAR((ends[axis].first + ends[axis + 1].first) / 2, 150.0f, 1.0f);
        EXPECT_NEAR((ends[axis].second + ends[axis + 1].second) / 2, 150.0f, 1.0f);
    }
}
