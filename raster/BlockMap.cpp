#include "raster/BlockMap.h"

namespace raster {
namespace {

// Fills n pixels of blocks, sixteen at a time: a block is at least sixteen
// pixels wide, and only the last one of a row may be cut short.
void fillBlocks(Pixel *p, std::ptrdiff_t n, Pixel pixel)
{
    std::ptrdiff_t i = 0;
    for (; i + 16 <= n; i += 16)
        for (int k = 0; k < 16; ++k)
            p[i + k] = pixel;
    fillPixels(p + i, n - i, pixel);
}

} // namespace

void BlockMap::reset(int width, int height, double minimumBlock)
{
    width_ = std::max(width, 0);
    shift_ = 4;
    while ((minimumBlock > double(1 << shift_) || (width_ - 1) >> shift_ >= 64) && shift_ < 30)
        ++shift_;
    drawn_.assign(std::size_t(std::max(height, 0)), Blocks{0});
    changed_.assign(drawn_.size(), Blocks{0});
}

void BlockMap::refill(const Target &t, Pixel pixel)
{
    // Locals, as the pixel stores could alias any member; rows not drawn on
    // cost a load and a test.
    const int rows = std::min(t.height, height());
    const int shift = shift_, width = t.width;
    Pixel *const pixels = t.pixels;
    const std::ptrdiff_t stride = t.stride;
    Blocks *const drawnRows = drawn_.data();
    Blocks *const changedRows = changed_.data();
    for (int y = 0; y < rows; ++y) {
        const Blocks drawn = drawnRows[y];
        if (drawn == 0)
            continue;
        Pixel *const row = pixels + y * stride;
        forEachRun(drawn, shift, width, [&](int x0, int x1) { fillBlocks(row + x0, x1 - x0, pixel); });
        changedRows[y] |= drawn;
        drawnRows[y] = 0;
    }
}

void BlockMap::fillAll(const Target &t, Pixel pixel)
{
    for (int y = 0; y < t.height; ++y)
        fillBlocks(t.row(y), t.width, pixel);
    std::fill(drawn_.begin(), drawn_.end(), Blocks{0});
    if (width_ > 0) {
        const int lastBlock = (width_ - 1) >> shift_;
        std::fill(changed_.begin(), changed_.end(), ~Blocks{0} >> (63 - lastBlock));
    }
}

void BlockMap::collectChanged()
{
    for (std::size_t y = 0; y < drawn_.size(); ++y)
        changed_[y] |= drawn_[y];
}

void BlockMap::forgetChanged()
{
    std::fill(changed_.begin(), changed_.end(), Blocks{0});
}

void BlockMap::changedRects(int bandRows, std::vector<Rect> &out) const
{
    out.clear();
    const int rows = height();
    bandRows = std::max(bandRows, 1);
    for (int top = 0; top < rows; top += bandRows) {
        const int bottom = std::min(rows, top + bandRows);
        Blocks changed = 0;
        for (int y = top; y < bottom; ++y)
            changed |= changed_[std::size_t(y)];
        forEachRun(changed, shift_, width_, [&](int x0, int x1) { out.push_back(Rect{x0, top, x1, bottom}); });
    }
}

} // namespace raster
