#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace raster {

// Device coordinates are kept within this (2^22 pixels): far beyond any
// area the program shows, yet small enough that every sum and square of the
// rasteriser stays exact to well under a pixel, so a line towards a point
// further out keeps its direction within the area.
inline constexpr double kDeviceLimit = 4194304.0;

// A pixel as a 32-bit RGB image stores it: 0xFFRRGGBB.
using Pixel = std::uint32_t;

// The pixel of a 24-bit colour 0xRRGGBB.
constexpr Pixel opaque(std::uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0xFFFFFFu);
}

// Sets the `n` pixels from `p` on to `pixel`, four at a time: a quarter of
// the stores of a loop over single pixels.
inline void fillPixels(Pixel *p, std::ptrdiff_t n, Pixel pixel)
{
    const Pixel four[4] = {pixel, pixel, pixel, pixel};
    std::ptrdiff_t i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(p + i, four, sizeof four);
    for (; i < n; ++i)
        p[i] = pixel;
}

// The pixels the rasteriser draws into: `height` rows of `width` pixels,
// each row `stride` pixels after the one before. The owner keeps the
// memory; the rasteriser only writes into it.
struct Target {
    Pixel *pixels = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    bool isNull() const { return pixels == nullptr || width <= 0 || height <= 0; }
    Pixel *row(int y) const { return pixels + y * stride; }
    bool sameShape(const Target &o) const { return width == o.width && height == o.height; }
};

// A position in device pixels: (0, 0) is the top-left corner of the
// top-left pixel, whose centre is (0.5, 0.5).
struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Pixels [x0, x1) of rows [y0, y1).
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const Rect &) const = default;
};

} // namespace raster
