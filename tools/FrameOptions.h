#pragma once

// tirel-frame's command line: its options, its usage text and what they
// ask for, apart from the drawing so that they can be tried on any text.

#include "render/AreaLook.h"
#include "scene/LayerTable.h"
#include "tools/CommandLine.h"

#include <optional>
#include <string>
#include <vector>

namespace frame_tool {

// Without --layers: the layers of the README's first picture, the curve in
// its tetrahedron with the axes and the orbitals' outlines, so that a frame
// asked for with no more than a file name shows the model.
inline constexpr LayerSet kDefaultLayers{Layer::Curve, Layer::Tetrahedron, Layer::Axes, Layer::Orbitals};

struct Options {
    LayerSet layers = kDefaultLayers;
    std::optional<float> inclination;
    std::optional<float> rotation;
    std::optional<float> twist;
    std::optional<float> torsion;
    float scale = kAutomaticScale;
    bool dark = false;
    bool ops = false;
    std::optional<std::string> png;
    std::optional<std::string> svg;
    int size = kPictureSide;
    double dpr = 1.0;
    bool help = false;
};

std::vector<ToolOption> frameOptions();
std::string usage(const CommandLine &line);
// Throws UsageError for a bad command line.
Options parseOptions(CommandLine &line, int argc, char *argv[]);

} // namespace frame_tool
