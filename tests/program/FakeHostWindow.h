#pragma once

// A screen-saver host's window that keeps in pixels of its own what is put
// on it, and lets the test play the host: a new size, lost content, its
// end.

#include "program/HostWindow.h"
#include "raster/Target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fake {

using program::PixelRect;
using program::PixelSize;

// A host window that keeps what is put on it, starting in a colour the
// program never draws.
class RecordingHostWindow : public program::HostWindow {
public:
    static constexpr std::uint32_t kUnpainted = 0xFF00FF;

    explicit RecordingHostWindow(PixelSize size) { resize(size); }

    void resize(PixelSize size)
    {
        std::vector<std::uint32_t> bigger(std::size_t(size.width) * std::size_t(size.height), kUnpainted);
        for (int y = 0; y < std::min(size.height, size_.height); ++y)
            for (int x = 0; x < std::min(size.width, size_.width); ++x)
                bigger[std::size_t(y * size.width + x)] = pixel(x, y);
        pixels = std::move(bigger);
        size_ = size;
        reportResized();
    }

    std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y * size_.width + x)]; }
    bool contains(const PixelRect &r) const
    {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= size_.width && r.y + r.height <= size_.height;
    }

    PixelSize size() const override { return size_; }
    void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) override
    {
        if (++puts == goneAtPut)
            isGone = true;
        putPixels += std::int64_t(from.x1 - from.x0) * (from.y1 - from.y0);
        EXPECT_TRUE(from.x0 >= 0 && from.y0 >= 0 && from.x1 <= image.width && from.y1 <= image.height);
        EXPECT_TRUE(contains(PixelRect{toX, toY, from.x1 - from.x0, from.y1 - from.y0}));
        for (int y = from.y0; y < from.y1; ++y)
            for (int x = from.x0; x < from.x1; ++x)
                pixels[std::size_t((toY + y - from.y0) * size_.width + toX + x - from.x0)] = image.row(y)[x] & 0xFFFFFF;
    }
    void fill(const PixelRect &rect, Colour colour) override
    {
        EXPECT_TRUE(contains(rect));
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                pixels[std::size_t(y * size_.width + x)] = colour;
    }
    void flush() override { ++flushes; }
    bool gone() const override { return isGone; }

    // Fills the whole window with the unpainted colour, as a host may
    // leave it after covering it, and reports the exposure.
    void lose()
    {
        std::fill(pixels.begin(), pixels.end(), kUnpainted);
        reportExposed();
    }
    // The host destroyed the window.
    void end()
    {
        isGone = true;
        reportGone();
    }

    std::vector<std::uint32_t> pixels;
    int puts = 0;
    std::int64_t putPixels = 0;
    int flushes = 0;
    bool isGone = false;
    int goneAtPut = 0; // the host destroys the window while that put is made

private:
    PixelSize size_;
};

} // namespace fake
