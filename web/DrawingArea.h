#pragma once

// web::DrawingArea: the drawing area picBeeld, for web::OutputWindowView's
// program::OutputView: a <canvas> showing a raster::Picture at the device
// pixel ratio, in the area's colours. A frame puts only the bands it
// changed.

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
    // device pixel ratio.
    raster::Picture &prepareFrame(int width, int height);
    // Puts what the frame changed on the canvas.
    void finishFrame();
    // Called after every put; may be empty.
    std::function<void()> painted;

    const raster::Picture &picture() const { return picture_; }

private:
    int window_;
    raster::Picture picture_;
    bool putWhole_ = true;
    std::vector<raster::Rect> changed_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace web
