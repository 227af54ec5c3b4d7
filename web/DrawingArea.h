#pragma once

// web::DrawingArea: the drawing area picBeeld, for web::OutputWindowView's
// program::OutputView: a <canvas> showing a raster::Picture at the device
// pixel ratio. A frame puts only the bands it changed.

#include "program/Screen.h"
#include "raster/Picture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace web {

// The picture's pixels, the part `from`, as the canvas takes them: bytes
// R, G, B, A, row after row, into `rgba`.
void canvasBytes(const raster::Target &pixels, const raster::Rect &from, std::vector<std::uint8_t> &rgba);

class DrawingArea {
public:
    explicit DrawingArea(int window);

    // The picture matched to the area's size (CSS pixels) at the page's
    // device pixel ratio, with pixels for its part `visible` (from its
    // top-left corner).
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
    std::vector<std::uint8_t> rgba_;
};

} // namespace web
