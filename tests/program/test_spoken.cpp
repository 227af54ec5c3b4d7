// What the program's windows say to a screen reader: the drawing area's
// picture in words, by mode, view and layers, and the names of controls
// without a caption.
#include "SceneFixture.h"
#include "program/ControlsPanel.h"
#include "program/Spoken.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct AreaCase {
    std::string name;
    std::int16_t mode;
    float zinclin, zrotat, twist;
    LayerSet layers;
    std::string expected; // empty: the movie's sentence
};

void PrintTo(const AreaCase &c, std::ostream *os)
{
    *os << c.name;
}

class AreaDescriptionTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaDescriptionTest, SaysTheViewInManualModeAndTheMovieOtherwise)
{
    const AreaCase &c = GetParam();
    SceneState s;
    subDefaults(s);
    s.ControlMode = c.mode;
    s.Zinclin = c.zinclin;
    s.Zrotat = c.zrotat;
    s.Twist = c.twist;
    c.layers.writeTo(s);
    const std::string expected = c.expected.empty() ? std::string(program::kMovieDescription) : c.expected;
    EXPECT_EQ(program::areaDescription(s), expected);
}

// Automatic mode says the same of any frame of the movie: its angles and
// layers change from frame to frame.
INSTANTIATE_TEST_SUITE_P(
    Views, AreaDescriptionTest,
    ::testing::Values(
        AreaCase{"vortelix_curve", kModeManual, 180.0f, -45.0f, -35.0f, LayerSet{Layer::Curve},
                 "The sp3 carbon atom model at inclination 180, rotation -45 and twist -35 degrees; layers on: curve."},
        AreaCase{"steps_and_fractions_every_layer", kModeManual, 12.5f, -0.25f, 355.0f, LayerSet::all(),
                 "The sp3 carbon atom model at inclination 12.5, rotation -0.25 and twist 355 degrees; layers on: "
                 "tetrahedron, curve, petals, axes, orbitals, enhanced."},
        AreaCase{"zero_angles_two_layers_in_table_order", kModeManual, 0.0f, 0.0f, 0.0f,
                 LayerSet{Layer::Enhanced, Layer::Axes},
                 "The sp3 carbon atom model at inclination 0, rotation 0 and twist 0 degrees; layers on: axes, "
                 "enhanced."},
        AreaCase{"no_layer", kModeManual, 90.0f, 10.0f, -15.0f, LayerSet{},
                 "The sp3 carbon atom model at inclination 90, rotation 10 and twist -15 degrees; layers on: none."},
        AreaCase{"movie_frame", kModeAutomatic, 125.0f, -14.0f, -15.0f, LayerSet{Layer::Curve}, ""},
        AreaCase{"another_movie_frame", kModeAutomatic, 60.0f, 30.0f, 5.0f, LayerSet::all(), ""},
        AreaCase{"before_any_mode", 0, 150.0f, -70.0f, -35.0f, LayerSet{}, ""}),
    scene_test::caseName<AreaCase>);

TEST(AreaDescription, AFlagOtherThanOneIsOff)
{
    // Before the first write a flag is 0: off, as for the drawing.
    SceneState s;
    subDefaults(s);
    s.ControlMode = kModeManual;
    s.flgOrbitals = 1;
    s.flgCurve = 0;
    s.flgAssen = 2;
    EXPECT_TRUE(program::areaDescription(s).ends_with("; layers on: orbitals.")) << program::areaDescription(s);
}

TEST(SpokenName, EveryControlWithoutANamingCaptionHasOne)
{
    // A text box's text is its value, not its name; every other control's
    // caption names it.
    for (const program::ControlPlace &p : program::kPanelTable) {
        const bool textBox = p.kind == program::ControlKind::TextBox;
        EXPECT_EQ(program::spokenName(p.id).empty(), !textBox) << p.name;
        EXPECT_FALSE(p.caption.empty()) << p.name;
    }
    EXPECT_EQ(program::spokenName(program::PanelControl::txtTorsie), "Torsion");
}

} // namespace
