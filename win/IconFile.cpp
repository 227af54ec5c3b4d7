#include "win/IconFile.h"

#include <cstddef>

namespace win {

namespace {

void put16(std::vector<std::uint8_t> &out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Bytes of one row of the mask: one bit a pixel, rows padded to 32 bits.
std::size_t maskRowBytes(int side)
{
    return static_cast<std::size_t>((side + 31) / 32) * 4;
}

std::uint32_t imageBytes(const IconImage &image)
{
    const auto side = static_cast<std::size_t>(image.side);
    return static_cast<std::uint32_t>(40 + side * side * 4 + side * maskRowBytes(image.side));
}

} // namespace

std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images)
{
    std::vector<std::uint8_t> out;
    // The directory: reserved, type 1 (icon), the number of images.
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));

    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage &image : images) {
        // Width and height, 0 standing for 256; no palette; one plane of
        // 32 bits a pixel; the image's size and place in the file.
        const auto side = static_cast<std::uint8_t>(image.side >= 256 ? 0 : image.side);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, imageBytes(image));
        put32(out, offset);
        offset += imageBytes(image);
    }

    for (const IconImage &image : images) {
        const int n = image.side;
        // BITMAPINFOHEADER; the height counts the colour rows and the mask.
        put32(out, 40);
        put32(out, static_cast<std::uint32_t>(n));
        put32(out, static_cast<std::uint32_t>(2 * n));
        put16(out, 1);
        put16(out, 32);
        put32(out, 0); // BI_RGB
        put32(out, imageBytes(image) - 40);
        for (int i = 0; i < 4; ++i)
            put32(out, 0);
        // Both the colours and the mask go from the bottom row up.
        for (int y = n - 1; y >= 0; --y) {
            for (int x = 0; x < n; ++x)
                put32(out, image.pixels[static_cast<std::size_t>(y * n + x)]);
        }
        for (int y = n - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(maskRowBytes(n), 0);
            for (int x = 0; x < n; ++x) {
                if ((image.pixels[static_cast<std::size_t>(y * n + x)] >> 24) == 0)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

} // namespace win
