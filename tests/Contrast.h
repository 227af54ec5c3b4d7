#pragma once

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of
// two colours: the measure the dark scheme's inks are held to (3:1 for
// graphics).

#include "render/DrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace scene_test {

inline double relativeLuminance(Colour c)
{
    const auto linear = [](unsigned channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear(c & 0xFF);
}

inline double contrast(Colour a, Colour b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace scene_test
