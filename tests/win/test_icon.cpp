// The .ico file the program's icon is written as.

#include "win/IconFile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

std::uint32_t read16(const std::vector<std::uint8_t> &f, std::size_t at)
{
    return f.at(at) | (f.at(at + 1) << 8);
}

std::uint32_t read32(const std::vector<std::uint8_t> &f, std::size_t at)
{
    return read16(f, at) | (read16(f, at + 2) << 16);
}

win::IconImage image(int side, std::uint32_t fill)
{
    return {side, std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), fill)};
}

TEST(IconFile, ListsEachImageWithItsSizeAndPlace)
{
    const std::vector<std::uint8_t> file = win::iconFile({image(16, 0xFF000000), image(48, 0xFF000000)});
    EXPECT_EQ(read16(file, 0), 0u);
    EXPECT_EQ(read16(file, 2), 1u); // an icon, not a cursor
    ASSERT_EQ(read16(file, 4), 2u);

    const std::uint32_t sides[] = {16, 48};
    const std::uint32_t bytes[] = {40 + 16 * 16 * 4 + 16 * 4, 40 + 48 * 48 * 4 + 48 * 8};
    std::uint32_t offset = 6 + 2 * 16;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(file.at(entry), sides[i]) << i;
        EXPECT_EQ(file.at(entry + 1), sides[i]) << i;
        EXPECT_EQ(read16(file, entry + 4), 1u) << i;  // planes
        EXPECT_EQ(read16(file, entry + 6), 32u) << i; // bits a pixel
        EXPECT_EQ(read32(file, entry + 8), bytes[i]) << i;
        EXPECT_EQ(read32(file, entry + 12), offset) << i;
        // The bitmap header: its height counts colours and mask.
        EXPECT_EQ(read32(file, offset), 40u) << i;
        EXPECT_EQ(read32(file, offset + 4), sides[i]) << i;
        EXPECT_EQ(read32(file, offset + 8), 2 * sides[i]) << i;
        EXPECT_EQ(read16(file, offset + 14), 32u) << i;
        offset += bytes[i];
    }
    EXPECT_EQ(file.size(), offset);
}

TEST(IconFile, StoresRowsFromTheBottomAndMasksTransparentPixels)
{
    // A 3x3 picture: opaque red at the top-left corner, transparent at the
    // bottom-right, opaque grey elsewhere.
    win::IconImage picture = image(3, 0xFF808080);
    picture.pixels[0] = 0xFFFF0000;
    picture.pixels[8] = 0x00000000;
    const std::vector<std::uint8_t> file = win::iconFile({picture});
    const std::size_t colours = 6 + 16 + 40;

    // The first stored row is the picture's last: grey, grey, transparent.
    EXPECT_EQ(read32(file, colours + 0), 0xFF808080u);
    EXPECT_EQ(read32(file, colours + 8), 0x00000000u);
    // The top-left pixel comes first in the last stored row, blue green red
    // alpha.
    const std::size_t topLeft = colours + 2 * 3 * 4;
    EXPECT_EQ(file.at(topLeft), 0x00);
    EXPECT_EQ(file.at(topLeft + 1), 0x00);
    EXPECT_EQ(file.at(topLeft + 2), 0xFF);
    EXPECT_EQ(file.at(topLeft + 3), 0xFF);

    // The mask: rows of 32 bits, bottom row first, the leftmost pixel the
    // highest bit; only the transparent pixel is set.
    const std::size_t mask = colours + 3 * 3 * 4;
    ASSERT_EQ(file.size(), mask + 3 * 4);
    EXPECT_EQ(file.at(mask), 0x20); // bottom row, third pixel
    for (std::size_t i = 1; i < 12; ++i)
        EXPECT_EQ(file.at(mask + i), 0x00) << i;
}

TEST(IconFile, StoresTheLargeImageAsAPngThatWindowsReads)
{
    // A picture with transparent, opaque and half-transparent parts and
    // long runs, as the icon has: Windows' own reading of it gives back
    // every pixel.
    win::IconImage picture = image(256, 0x00000000);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            std::uint32_t &p = picture.pixels[static_cast<std::size_t>(y * 256 + x)];
            if ((x - 128) * (x - 128) + (y - 128) * (y - 128) < 100 * 100)
                p = 0xFF000000u | static_cast<std::uint32_t>(x << 16 | y << 8 | ((x * y) & 0xFF));
            else if (x == y)
                p = 0x80402010u;
        }
    }
    const std::vector<std::uint8_t> file = win::iconFile({image(16, 0xFF000000), picture});
    // 256 is written as 0 in the byte each side has; the entry's size is
    // the PNG file's, far below the bitmap's 270,376 bytes.
    const std::size_t entry = 6 + 16;
    EXPECT_EQ(file.at(entry), 0u);
    EXPECT_EQ(file.at(entry + 1), 0u);
    const std::uint32_t bytes = read32(file, entry + 8);
    const std::uint32_t offset = read32(file, entry + 12);
    EXPECT_EQ(file.size(), offset + bytes);
    EXPECT_LT(bytes, 270376u / 2);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(std::begin(signature), std::end(signature), file.begin() + offset));

    std::vector<std::uint8_t> png(file.begin() + offset, file.end());
    const HICON icon = CreateIconFromResourceEx(png.data(), bytes, TRUE, 0x00030000, 256, 256, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = 256;
    header.bmiHeader.biHeight = -256; // from the top
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> read(256 * 256);
    const HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, 256, read.data(), &header, DIB_RGB_COLORS), 256);
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    int differing = 0;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Windows keeps the colours of a fully transparent pixel as it
        // likes.
        if ((picture.pixels[i] >> 24) == 0)
            differing += (read[i] >> 24) != 0;
        else
            differing += read[i] != picture.pixels[i];
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
