#pragma once

// web::DrawingArea: the drawing area picBeeld, for web::OutputWindowView's
// program::OutputView: a <canvas> showing a raster::Picture at the device
// pixel ratio. A frame puts only what it changed.

#include "program/Screen.h"
#include "raster/Picture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace web {

// A canvas's pixels as the canvas takes them (bytes R, G, B, A, row after
// row), kept whole in the module's memory for as long as the canvas keeps
// its size. A frame converts only what it changed, and the page puts that
// part from the one image it keeps over these bytes: one put a frame, and
// no copy of the pixels on the way. Each put costs the browser far more
// than its pixels do.
class CanvasPixels {
public:
    // The canvas's new size: nothing in it yet, nothing changed.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t *bytes() const { return reinterpret_cast<const std::uint8_t *>(words_.data()); }

    // The pixels `from` of `image` at (toX, toY), as much of them as falls
    // on the canvas.
    void copy(const raster::Target &image, const raster::Rect &from, int toX, int toY);
    // `rect` of the canvas in 0xRRGGBB.
    void fill(const raster::Rect &rect, std::uint32_t rgb);
    // The smallest rectangle holding all that changed since the last call
    // (empty when nothing did), and from now on nothing changed.
    raster::Rect takeChanged();

private:
    void changed(const raster::Rect &rect);

    std::vector<std::uint32_t> words_;
    int width_ = 0;
    int height_ = 0;
    raster::Rect changed_;
};

class DrawingArea {
public:
    explicit DrawingArea(int window);

    // The picture matched to the area's size (CSS pixels) at the page's
    // device pixel ratio, with pixels for its part `visible` (from its
    // top-left corner, within the area).
    raster::Picture &prepareFrame(int width, int height, program::PixelSize visible);
    // The area has been placed: its canvas covers the whole area, `size`
    // CSS pixels, until a frame gives it the part that can be seen.
    void placed(program::PixelSize size) { covered_ = size; }
    // Puts what the frame changed on the canvas.
    void finishFrame();
    // Called after every put; may be empty.
    std::function<void()> painted;

    const raster::Picture &picture() const { return picture_; }

private:
    int window_;
    raster::Picture picture_;
    bool putWhole_ = true;
    // The CSS pixels the canvas covers.
    program::PixelSize covered_;
    std::vector<raster::Rect> changed_;
    CanvasPixels canvas_;
};

} // namespace web
