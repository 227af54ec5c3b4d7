#pragma once

// The .ico file format, for the program's icon. Plain C++.

#include <cstdint>
#include <vector>

namespace win {

// One picture of an icon: `side` pixels square (1 to 256 in an .ico), rows from the
// top, each pixel 0xAARRGGBB.
struct IconImage {
    int side = 0;
    std::vector<std::uint32_t> pixels;
};

// An .ico file holding `images` in the order given. Each small one is a
// 32-bit bitmap with alpha, followed by the one-bit mask that older Windows
// versions read (set where a pixel is fully transparent); a 256-pixel one
// is a PNG image, as Windows Vista and later read the large sizes (a bitmap
// of that size would be most of the file).
std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images);

// `image` as a PNG file: 8-bit RGBA, not interlaced, its rows unfiltered
// and compressed with deflate (fixed codes, matches up to 258 bytes back
// to 32 KiB).
std::vector<std::uint8_t> pngFile(const IconImage &image);

} // namespace win
