#pragma once

// What the program's windows say to a person who cannot see them, for a
// front end that gives its windows and controls names a screen reader
// reads (the page): the drawing area's picture in words, and the names of
// what has no caption of its own.

#include "program/ControlsPanel.h"

#include <string>
#include <string_view>

struct SceneState;

namespace program {

// The movie, in automatic mode and on the saver's screen: its frames
// change too fast to be read, so one sentence says what it shows.
inline constexpr std::string_view kMovieDescription =
    "The sp3 carbon atom model in the automatic movie: the camera sweeps round it, a pause after each sweep, "
    "with one set of layers after another.";

// What the drawing area shows: in manual mode the view's inclination,
// rotation and twist, as the value labels write them, and the layers that
// are on, in the order of the layer table; the movie's sentence in any
// other mode.
std::string areaDescription(const SceneState &s);

// The output window has no caption: it is named by the program's name.
inline constexpr std::string_view kOutputSpokenTitle = "tirel";

// The name of a control that has no caption naming it (the torsion box,
// whose text is its value); empty for every control its caption names.
std::string_view spokenName(PanelControl control);

} // namespace program
