#pragma once

#include "raster/Target.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace raster {

// The logical rows a band of the changed part covers at most, on every
// screen: fewer, larger repaints or puts cost the window system less than
// many small ones.
inline constexpr int kBandRows = 32;

// Which pixels of each row of a target were drawn on since it was last
// cleared, and which changed since the last frame was handed over, in
// blocks of 1 << shift() pixels: bit k of a row stands for the pixels from
// k << shift() on. A clear refills only the blocks drawn on; the owner
// repaints only the blocks that changed.
class BlockMap {
public:
    using Blocks = std::uint64_t;

    // Blocks at least `minimumBlock` pixels wide (a power of two, 16 or
    // more), and wide enough that 64 of them span `width`. Nothing is drawn
    // and nothing changed afterwards.
    void reset(int width, int height, double minimumBlock);

    int height() const { return static_cast<int>(drawn_.size()); }
    int shift() const { return shift_; }

    // Pixels xa to xb of row y (within the target, xa <= xb) were drawn on.
    void markDrawn(int y, int xa, int xb) { marker().mark(y, xa, xb); }
    Blocks drawn(int y) const { return drawn_[std::size_t(y)]; }

    // markDrawn for a loop that stores pixels in between: what it needs,
    // held where those stores cannot reach. Valid until the next reset.
    struct Marker {
        Blocks *rows;
        int shift;
        Blocks bits(int xa, int xb) const
        {
            const int first = xa >> shift, last = xb >> shift;
            return (~Blocks{0} >> (63 - (last - first))) << first;
        }
        void mark(int y, int xa, int xb) const { rows[std::size_t(y)] |= bits(xa, xb); }
    };
    Marker marker() { return {drawn_.data(), shift_}; }
    Blocks changed(int y) const { return changed_[std::size_t(y)]; }

    // Fills every block drawn on with `pixel`: the target is `pixel`
    // everywhere again, provided it was before the drawing.
    void refill(const Target &t, Pixel pixel);
    // Fills the whole target with `pixel`; every block changed.
    void fillAll(const Target &t, Pixel pixel);
    // What was drawn since the last clear changed too.
    void collectChanged();
    void forgetChanged();

    // The changed blocks as rectangles of device pixels, in bands of
    // `bandRows` rows: in each band, one rectangle per run of blocks that
    // any of its rows changed. Banded, sorted by band and then by x, and
    // apart; `out` is cleared first.
    void changedRects(int bandRows, std::vector<Rect> &out) const;

    // Calls f(x0, x1) for each run of set bits of `blocks`, with the pixels
    // [x0, x1) it stands for in a row `width` pixels long.
    template <class F> static void forEachRun(Blocks blocks, int shift, int width, F &&f)
    {
        while (blocks != 0) {
            const int first = std::countr_zero(blocks);
            const Blocks fromFirst = blocks >> first;
            const int length = fromFirst == ~Blocks{0} ? 64 - first : std::countr_one(fromFirst);
            f(first << shift, std::min(width, (first + length) << shift));
            if (first + length >= 64)
                break;
            blocks &= ~Blocks{0} << (first + length);
        }
    }

private:
    int width_ = 0;
    int shift_ = 4;
    std::vector<Blocks> drawn_;
    std::vector<Blocks> changed_;
};

} // namespace raster
