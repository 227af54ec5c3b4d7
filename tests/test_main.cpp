/*
 * Checks the scene's start-up path. The static asserts fix the widths of SceneState's fields and
 * the lengths of its arrays. The tests then cover four things: a default SceneState starts at
 * zero; subDefaults writes exactly its start values; startup::Main stops on "/c" and starts on any
 * other text; startup::argumentText joins argv. The fixture's changedFields compares two states
 * and returns the names of the fields that differ, in a fixed order, so each test can check both
 * what changed and that nothing else did.
 */
#include "SceneFixture.h"

#include <array>
#include <type_traits>

using namespace scene_test;

// The widths are part of the arithmetic: a twist or Torsie held as double,
// or a point count that can go negative, would change the curve.
static_assert(std::is_same_v<decltype(SceneState::Torsie), float>);
static_assert(std::is_same_v<decltype(SceneState::Twist), float>);
static_assert(std::is_same_v<decltype(SceneState::Zinclin), float>);
static_assert(std::is_same_v<decltype(SceneState::Zrotat), float>);
static_assert(std::is_same_v<decltype(SceneState::Pi), double>);
static_assert(std::is_same_v<decltype(SceneState::NumPoints), std::uint8_t>);
static_assert(std::is_same_v<decltype(SceneState::OrbitalPoints), std::uint8_t>);
static_assert(std::is_same_v<decltype(SceneState::OrbitalCount), std::uint8_t>);
static_assert(std::is_same_v<decltype(SceneState::TwistStep), std::uint8_t>);
static_assert(std::is_same_v<decltype(SceneState::flgPetals), std::int16_t>);
static_assert(std::is_same_v<decltype(SceneState::ScreenX), std::int16_t>);
static_assert(std::is_same_v<decltype(SceneState::OrbitalSize), std::int16_t>);
static_assert(std::is_same_v<SceneState::CurveArray::value_type, std::int16_t>);
static_assert(std::is_same_v<SceneState::ArmArray::value_type, std::int16_t>);
// The curve holds 401 points and each arm 101, so the curve indexes sampled below, up to 322, stay
// inside CurveZ.
static_assert(std::tuple_size_v<decltype(SceneState::CurveZ)> == 401);
static_assert(std::tuple_size_v<decltype(SceneState::ArmZ)> == 101);
static_assert(std::tuple_size_v<decltype(SceneState::RotZ)> == 101);

TEST(SceneState, StartsAllZero)
{
    SceneState zero;
// Zeroing each field listed by TIREL_SCENE_FIELDS byte by byte, then finding no difference from
// SceneState{}, shows that value-initialisation leaves every listed field at zero.
#define TIREL_ZERO(name) std::memset(&zero.name, 0, sizeof zero.name);
    TIREL_SCENE_FIELDS(TIREL_ZERO)
#undef TIREL_ZERO
    EXPECT_EQ(changedFields(zero, SceneState{}), std::vector<std::string>{});
}

TEST(Defaults, WriteTheStartValuesAndNothingElse)
{
    SceneState before;
    fillGarbage(before);
    // The copy taken before subDefaults is the baseline, so any field outside the written list
    // that subDefaults touches fails the comparison.
    SceneState s = before;
    subDefaults(s);

    // The order must match what changedFields reports, which is why AxisZMax comes before AxisZMin
    // here.
    const std::vector<std::string> written{
        "NumPoints", "OrbitalPoints", "OrbitalCount", "TwistStart", "AxisXMin",  "AxisXMax",    "AxisYMin",
        "AxisYMax",  "AxisZMax",      "AxisZMin",     "CenterX",    "CenterY",   "OrbitalSize", "TetraRadius",
        "Twist",     "TwistStep",     "Zinclin",      "Zrotat",     "ZinclStep", "ZrotatStep",  "Torsie"};
    EXPECT_EQ(changedFields(before, s), written);

    EXPECT_EQ(s.NumPoints, 21);
    EXPECT_EQ(s.OrbitalPoints, 10);
    EXPECT_EQ(s.OrbitalCount, 5);
    EXPECT_EQ(s.TwistStart, -15);
    EXPECT_EQ(s.AxisXMin, -160);
    EXPECT_EQ(s.AxisXMax, 160);
    EXPECT_EQ(s.AxisYMin, -160);
    EXPECT_EQ(s.AxisYMax, 160);
    EXPECT_EQ(s.AxisZMin, -160);
    EXPECT_EQ(s.AxisZMax, 160);
    EXPECT_EQ(s.CenterX, 150);
    EXPECT_EQ(s.CenterY, 150);
    EXPECT_EQ(s.OrbitalSize, 100);
    EXPECT_EQ(s.TetraRadius, 150);
    // Twist starts at -35 while TwistStart is -15; the two are written separately.
    EXPECT_EQ(s.Twist, -35.0f);
    EXPECT_EQ(s.TwistStep, 5);
    EXPECT_EQ(s.Zinclin, 150.0f);
    EXPECT_EQ(s.Zrotat, -70.0f);
    EXPECT_EQ(s.ZinclStep, 5.0f);
    EXPECT_EQ(s.ZrotatStep, 5.0f);
    // 1.6 rounded to a 32-bit float, not the 64-bit 1.6.
    EXPECT_EQ(static_cast<double>(s.Torsie), 1.60000002384185791015625);
}

TEST(Main, SettingsSwitchEndsAtOnceAndTouchesNothing)
{
    SceneState fresh;
    EXPECT_FALSE(startup::Main(fresh, "/c"));
    EXPECT_EQ(changedFields(SceneState{}, fresh), std::vector<std::string>{});

    SceneState garbage;
    fillGarbage(garbage);
    const SceneState before = garbage;
    // Even over garbage, Main returns false before writing anything, so no defaults and no curve
    // are applied.
    EXPECT_FALSE(startup::Main(garbage, "/c"));
    EXPECT_EQ(changedFields(before, garbage), std::vector<std::string>{});
}

struct ArgumentCase {
    const char *name;
    const char *text;
};

class MainStarts : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(MainStarts, SetsPiDefaultsAndBuildsTheCurve)
{
    SceneState s;
    // Main returns true here, having set Pi, applied the defaults and built the curve.
    ASSERT_TRUE(startup::Main(s, GetParam().text));

    // Pi is compared exactly with the double literal, so it must be stored at full double
    // precision, as the assert on its type demands.
    EXPECT_EQ(s.Pi, 3.141592653589793);
    EXPECT_EQ(s.Twist, -35.0f);
    EXPECT_EQ(s.Zinclin, 150.0f);
    EXPECT_EQ(s.Zrotat, -70.0f);
    // Main switches no layer on and chooses no mode.
    EXPECT_EQ(s.flgCurve, 0);
    EXPECT_EQ(s.flgTetrah, 0);
    EXPECT_EQ(s.ControlMode, 0);

    // Sampled points fix the built curve; for example, index 121 lands on the origin and index 322
    // lies where x is 0.
    EXPECT_EQ(curvePoint(s, 0), (Point3{87, 0, 50}));
    EXPECT_EQ(curvePoint(s, 121), (Point3{0, 0, 0}));
    EXPECT_EQ(curvePoint(s, 310), (Point3{19, -29, -49}));
    EXPECT_EQ(curvePoint(s, 322), (Point3{0, -130, -75}));

    // The text is otherwise ignored: every start is the same.
    EXPECT_EQ(changedFields(startedScene(), s), std::vector<std::string>{});
}

// These texts are all near "/c": other case, blanks, a suffix, other switches. Each takes the
// starting path, so only the exact text "/c" ends Main early.
INSTANTIATE_TEST_SUITE_P(OtherTexts, MainStarts,
                         ::testing::Values(ArgumentCase{"empty", ""}, ArgumentCase{"upper_case", "/C"},
                                           ArgumentCase{"trailing_blank", "/c "}, ArgumentCase{"leading_blank", " /c"},
                                           ArgumentCase{"window_number", "/c:1234"}, ArgumentCase{"show_switch", "/s"},
                                           ArgumentCase{"preview_switch", "/p 4711"},
                                           ArgumentCase{"extra_word", "/c x"}, ArgumentCase{"doubled", "/c/c"}),
                         caseName<ArgumentCase>);

// The argv list includes the programme name as its first entry, the way main receives it.
struct ArgvCase {
    const char *name;
    std::vector<const char *> argv;
    const char *expected;
};

class ArgumentText : public ::testing::TestWithParam<ArgvCase> {};

TEST_P(ArgumentText, JoinsTheArgumentsWithSingleBlanks)
{
    const auto &argv = GetParam().argv;
    // argumentText leaves out argv[0] and joins the rest with one blank between each pair. An
    // empty argument still gets its separator, so {"tirel", "", "x"} gives " x", and {"tirel"}
    // alone gives "".
    EXPECT_EQ(startup::argumentText(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentText,
                         ::testing::Values(ArgvCase{"no_arguments", {"tirel"}, ""},
                                           ArgvCase{"settings_switch", {"tirel", "/c"}, "/c"},
                                           ArgvCase{"switch_and_word", {"tirel", "/c", "x"}, "/c x"},
                                           ArgvCase{"preview_with_window", {"tirel", "/p", "4711"}, "/p 4711"},
                                           ArgvCase{"empty_first_argument", {"tirel", "", "x"}, " x"}),
                         caseName<ArgvCase>);
