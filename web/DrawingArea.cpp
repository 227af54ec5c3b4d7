/*
 * Shows a raster picture on the page's canvas at the device pixel ratio. CanvasPixels keeps the
 * canvas's RGBA bytes and the bounding box of what changed. Each frame DrawingArea sizes the
 * canvas to the visible part in device pixels and copies the picture's changed rectangles into
 * those bytes. It then makes one put of their bounding box.
 */
#include "web/DrawingArea.h"

#include "web/Dom.h"
#include "web/Screen.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace web {

namespace {

// WebAssembly is little-endian: this word is the bytes R, G, B, A.
static_assert(std::endian::native == std::endian::little);

// Swaps red and blue and forces alpha opaque: 0x00112233 becomes 0xFF332211, which is stored as
// the bytes 11 22 33 FF.
constexpr std::uint32_t canvasWord(raster::Pixel p)
{
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

bool isEmpty(const raster::Rect &r)
{
    return r.x0 >= r.x1 || r.y0 >= r.y1;
}

} // namespace

// Negative sizes clamp to 0, and every word starts as opaque black.
void CanvasPixels::resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), canvasWord(0));
    changed_ = raster::Rect{};
}

void CanvasPixels::copy(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    // The part of `from` that is in the image and lands on the canvas.
    const int x0 = std::max({from.x0, 0, from.x0 - toX});
    const int y0 = std::max({from.y0, 0, from.y0 - toY});
    // Clipping example with a 100-wide canvas and a 300-wide image: from 10..200 to toX 50 gives
    // x0 10 and x1 min(200, 300, 60) = 60, so columns 10..59 land on 50..99.
    const int x1 = std::min({from.x1, image.width, from.x0 + width_ - toX});
    const int y1 = std::min({from.y1, image.height, from.y0 + height_ - toY});
    if (x0 >= x1 || y0 >= y1 || image.isNull())
        return;
    const int dx = toX - from.x0, dy = toY - from.y0;
    for (int y = y0; y < y1; ++y) {
        const raster::Pixel *row = image.row(y);
        std::uint32_t *out = words_.data() + static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width_) + dx;
        for (int x = x0; x < x1; ++x)
            out[x] = canvasWord(row[x]);
    }
    // The change is recorded in canvas coordinates.
    changed(raster::Rect{x0 + dx, y0 + dy, x1 + dx, y1 + dy});
}

void CanvasPixels::fill(const raster::Rect &rect, std::uint32_t rgb)
{
    const raster::Rect r{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, width_),
                         std::min(rect.y1, height_)};
    if (isEmpty(r))
        return;
    const std::uint32_t word = canvasWord(rgb);
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint32_t *row = words_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::fill(row + r.x0, row + r.x1, word);
    }
    changed(r);
}

void CanvasPixels::changed(const raster::Rect &rect)
{
    // An empty box is replaced rather than merged, so the empty default does not stretch the union
    // to the origin.
    if (isEmpty(changed_)) {
        changed_ = rect;
        return;
    }
    changed_ = raster::Rect{std::min(changed_.x0, rect.x0), std::min(changed_.y0, rect.y0),
                            std::max(changed_.x1, rect.x1), std::max(changed_.y1, rect.y1)};
}

raster::Rect CanvasPixels::takeChanged()
{
    const raster::Rect part = changed_;
    changed_ = raster::Rect{};
    return part;
}

DrawingArea::DrawingArea(int window)
    : window_(window)
{}

raster::Picture &DrawingArea::prepareFrame(int width, int height, program::PixelSize visible)
{
    const double ratio = devicePixelRatio();
    const program::PixelSize seen = visible;
    // Rounded half away from zero: 301 CSS pixels at ratio 1.5 give 451.5, which becomes 452.
    const int deviceWidth = static_cast<int>(std::lround(seen.width * ratio));
    const int deviceHeight = static_cast<int>(std::lround(seen.height * ratio));
    // The canvas is sized again when its size changes, when there are no pixels yet, or when
    // placed() reset the covered area. Any of these forces a whole put.
    if (deviceWidth != canvas_.width() || deviceHeight != canvas_.height() || picture_.pixels().isNull() ||
        !(seen == covered_)) {
        web_area_pixels(window_, deviceWidth, deviceHeight, seen.width, seen.height);
        canvas_.resize(deviceWidth, deviceHeight);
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
    // After a resize the whole picture is copied; otherwise only its changed rectangles, in bands
    // of kBandRows rows.
    if (putWhole_)
        changed_.push_back(raster::Rect{0, 0, pixels.width, pixels.height});
    else
        picture_.changedRects(raster::kBandRows, changed_);
    putWhole_ = false;
    // Forgetting the changes here leaves the next frame to report only its own.
    picture_.forgetChanged();
    for (const raster::Rect &part : changed_)
        canvas_.copy(pixels, part, part.x0, part.y0);
    const raster::Rect part = canvas_.takeChanged();
    // Nothing changed means no put, and painted is not called.
    if (isEmpty(part))
        return;
    web_area_put(window_, canvas_.bytes(), canvas_.width(), canvas_.height(), part.x0, part.y0, part.x1 - part.x0,
                 part.y1 - part.y0);
    if (painted)
        painted();
}

} // namespace web
