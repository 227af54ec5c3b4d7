#pragma once

// The .ico file format, for the program's icon. Plain C++.

#include <cstdint>
#include <vector>

namespace win {

// One picture of an icon: `side` pixels square (1 to 256), rows from the
// top, each pixel 0xAARRGGBB.
struct IconImage {
    int side = 0;
    std::vector<std::uint32_t> pixels;
};

// An .ico file holding `images` in the order given, each as a 32-bit
// bitmap with alpha, followed by the one-bit mask that older Windows
// versions read (set where a pixel is fully transparent).
std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images);

} // namespace win
