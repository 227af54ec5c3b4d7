#include "web/DrawingArea.h"

#include "web/Dom.h"
#include "web/Screen.h"

#include <algorithm>
#include <cmath>

namespace web {

void canvasBytes(const raster::Target &pixels, const raster::Rect &from, std::vector<std::uint8_t> &rgba)
{
    const int width = from.x1 - from.x0;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(from.y1 - from.y0) * 4u);
    std::uint8_t *out = rgba.data();
    for (int y = from.y0; y < from.y1; ++y) {
        const raster::Pixel *row = pixels.row(y) + from.x0;
        for (int x = 0; x < width; ++x) {
            const raster::Pixel p = row[x];
            *out++ = static_cast<std::uint8_t>(p >> 16);
            *out++ = static_cast<std::uint8_t>(p >> 8);
            *out++ = static_cast<std::uint8_t>(p);
            *out++ = 0xFF;
        }
    }
}

DrawingArea::DrawingArea(int window)
    : window_(window)
{}

raster::Picture &DrawingArea::prepareFrame(int width, int height, program::PixelSize visible)
{
    const double ratio = devicePixelRatio();
    const program::PixelSize seen{std::clamp(visible.width, 0, std::max(width, 0)),
                                  std::clamp(visible.height, 0, std::max(height, 0))};
    const int deviceWidth = static_cast<int>(std::lround(seen.width * ratio));
    const int deviceHeight = static_cast<int>(std::lround(seen.height * ratio));
    if (deviceWidth != picture_.width() || deviceHeight != picture_.height() || picture_.pixels().isNull() ||
        !(seen == covered_)) {
        web_area_pixels(window_, deviceWidth, deviceHeight, seen.width, seen.height);
        covered_ = seen;
        putWhole_ = true;
    }
    // The user scale spans the whole area, in whole device pixels.
    picture_.setAreaSize(deviceWidth, deviceHeight, ratio, static_cast<double>(std::lround(width * ratio)),
                         static_cast<double>(std::lround(height * ratio)));
    return picture_;
}

void DrawingArea::finishFrame()
{
    const raster::Target &pixels = picture_.pixels();
    changed_.clear();
    if (putWhole_)
        changed_.push_back(raster::Rect{0, 0, pixels.width, pixels.height});
    else
        picture_.changedRects(raster::kBandRows, changed_);
    putWhole_ = false;
    picture_.forgetChanged();
    if (pixels.isNull())
        return;
    for (const raster::Rect &part : changed_) {
        canvasBytes(pixels, part, rgba_);
        web_area_put(window_, rgba_.data(), part.x1 - part.x0, part.y1 - part.y0, part.x0, part.y0);
    }
    if (painted)
        painted();
}

} // namespace web
