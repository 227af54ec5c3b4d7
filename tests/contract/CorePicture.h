#pragma once

// What a screen must show of a frame: the scene as it stands, drawn by the
// core on a raster::Picture of the screen's size, in its colours and user
// scale; and a comparison that says how many pixels of a screen differ
// from it and where the first one is.

#include "raster/Picture.h"
#include "render/DrawingSurface.h"
#include "render/Scene.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <vector>

namespace contract {

// Pixels as 0xRRGGBB, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const
    {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// The core's picture of the scene `s` on an area of `width` x `height`
// device pixels, `ratio` of them to the logical pixel, the user square
// `scale` wide.
inline Pixels corePicture(const SceneState &s, int width, int height, Colour foreground, Colour background,
                          float scale, double ratio = 1.0)
{
    raster::Picture picture;
    picture.setForeground(foreground);
    picture.setBackground(background);
    picture.setAreaSize(width, height, ratio);
    picture.setScale(0.0f, 0.0f, scale, scale);
    SceneState copy = s;
    subRefresh(copy, picture);

    Pixels out{width, height, {}};
    out.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.rgb.push_back(picture.pixels().row(y)[x] & 0xFFFFFFu);
    }
    return out;
}

// The top-left `width` x `height` pixels of `pixels`.
inline Pixels cropped(const Pixels &pixels, int width, int height)
{
    Pixels out{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out.rgb.push_back(pixels.at(x, y));
    }
    return out;
}

// `shown` is `expected` pixel for pixel; else how many differ, and the
// first.
inline ::testing::AssertionResult samePixels(const Pixels &shown, const Pixels &expected)
{
    if (shown.width != expected.width || shown.height != expected.height || shown.rgb.size() != expected.rgb.size())
        return ::testing::AssertionFailure() << "shown " << shown.width << " x " << shown.height << " (" << shown.rgb.size()
                                             << " pixels), expected " << expected.width << " x " << expected.height;
    long long wrong = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.rgb.size(); ++i) {
        if (shown.rgb[i] != expected.rgb[i] && wrong++ == 0)
            first = i;
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    const int x = static_cast<int>(first % static_cast<std::size_t>(shown.width));
    const int y = static_cast<int>(first / static_cast<std::size_t>(shown.width));
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << x << ", " << y << ": "
                                         << std::hex << shown.rgb[first] << " not " << expected.rgb[first];
}

} // namespace contract
