/*
 * Checks how valueText and plainNumberText turn floats into text, each through a table of cases
 * run one test per row. The cases show valueText putting a blank where a minus would go, so " 150"
 * lines up with "-70". They also show both functions giving whole numbers without separator or
 * exponent and fractions with up to seven significant digits. The last test sets a decimal-comma C
 * locale and checks that neither function follows it.
 */
#include "SceneFixture.h"
#include "program/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

struct ValueCase {
    const char *name;
    float value;
    const char *expected;
};

} // namespace

using scene_test::caseName;

class ValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueText, ShowsTheLabelText)
{
    EXPECT_EQ(valueText(GetParam().value), GetParam().expected);
}

// Negative zero shows as " 0", not "-0". 1.0f / 3.0f stops at seven significant digits ("
// 0.3333333"), and 1234567 stays whole rather than turning into an exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueText,
    ::testing::Values(ValueCase{"inclination", 150.0f, " 150"}, ValueCase{"rotation", -70.0f, "-70"},
                      ValueCase{"twist", -35.0f, "-35"}, ValueCase{"zero", 0.0f, " 0"},
                      ValueCase{"negative_zero", -0.0f, " 0"}, ValueCase{"full_turn", 360.0f, " 360"},
                      ValueCase{"hundred_no_exponent", 100.0f, " 100"},
                      ValueCase{"seven_digit_whole", 1234567.0f, " 1234567"}, ValueCase{"torsion", 1.6f, " 1.6"},
                      ValueCase{"torsion_step", 0.05f, " 0.05"}, ValueCase{"half", 2.5f, " 2.5"},
                      ValueCase{"negative_fraction", -1.65f, "-1.65"},
                      ValueCase{"seventh_digit", 1.100001f, " 1.100001"}, ValueCase{"third", 1.0f / 3.0f, " 0.3333333"},
                      ValueCase{"large_fraction", 123456.7f, " 123456.7"}),
    caseName<ValueCase>);

struct PlainCase {
    const char *name;
    float value;
    char separator;
    const char *expected;
};

class PlainNumberText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainNumberText, HasNoBlankAndTheGivenSeparator)
{
    EXPECT_EQ(plainNumberText(GetParam().value, GetParam().separator), GetParam().expected);
}

// Without the label's blank, 1.65f with ',' gives "1,65". A whole value such as 150 never shows
// the separator.
INSTANTIATE_TEST_SUITE_P(Cases, PlainNumberText,
                         ::testing::Values(PlainCase{"comma", 1.65f, ',', "1,65"}, PlainCase{"point", 1.6f, '.', "1.6"},
                                           PlainCase{"whole_has_no_separator", 150.0f, ',', "150"},
                                           PlainCase{"negative_comma", -2.25f, ',', "-2,25"},
                                           PlainCase{"negative_zero", -0.0f, ',', "0"},
                                           PlainCase{"third_comma", 1.0f / 3.0f, ',', "0,3333333"}),
                         caseName<PlainCase>);

TEST(PlainNumberTextDefault, UsesThePoint)
{
    EXPECT_EQ(plainNumberText(1.6f), "1.6");
}

// A toolkit may set the C locale from the user's: the value labels keep
// their point all the same, and the torsion box its given separator.
TEST(ValueTextLocale, KeepsThePointUnderACommaLocale)
{
    // The name is copied because the pointer setlocale returns may be overwritten by the calls
    // that follow.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char *comma = nullptr;
    for (const char *name : {"de_DE.UTF-8", "nl_NL.UTF-8", "fr_FR.UTF-8", "de_DE", "nl_NL"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    // Every failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string label = valueText(-1.65f);
    // With ';' the result "1;65" can only come from the given separator, not from the locale's
    // comma.
    const std::string box = plainNumberText(1.65f, ';');
    // The previous locale comes back before the checks, so that later tests in this process run
    // under it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(label, "-1.65");
    EXPECT_EQ(box, "1;65");
}
