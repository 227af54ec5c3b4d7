#include "linux/qt/PictureImage.h"

#include <algorithm>
#include <cmath>

void setLogicalSize(raster::Picture &picture, QSize logical, qreal ratio, QSize visible)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    logical = logical.expandedTo(QSize(0, 0));
    const QSize imaged = visible.isValid() ? visible : logical;
    picture.setAreaSize(qRound(imaged.width() * ratio), qRound(imaged.height() * ratio), ratio, logical.width() * ratio,
                        logical.height() * ratio);
}

QImage imageOf(const raster::Picture &picture)
{
    const raster::Target &pixels = picture.pixels();
    if (pixels.isNull())
        return {};
    // Both hold 0xFFRRGGBB words, whatever the byte order. The constant
    // data keeps the image from writing into the picture: a change made
    // through it would go into a copy.
    QImage image(reinterpret_cast<const uchar *>(pixels.pixels), pixels.width, pixels.height,
                 static_cast<qsizetype>(pixels.stride * 4), QImage::Format_RGB32);
    image.setDevicePixelRatio(picture.ratio());
    return image;
}

QRegion ChangedRegion::of(const raster::Picture &picture)
{
    // Bands of 32 logical rows; in each, the runs of blocks that any of its
    // rows changed. The painter clips each rectangle it copies against the
    // whole region, so the copy's set-up grows with the square of the number
    // of rectangles: some 35 of them, a third of the square in the movie,
    // cost less than the hundred of bands of eight rows, which hold only a
    // tenth.
    const double ratio = picture.ratio();
    const int band = std::max(1, static_cast<int>(std::lround(raster::kBandRows * ratio)));
    picture.changedRects(band, blocks_);
    rects_.clear();
    for (const raster::Rect &r : blocks_) {
        // Device pixels to logical ones, rounded outwards.
        const int left = static_cast<int>(std::floor(r.x0 / ratio));
        const int right = static_cast<int>(std::ceil(r.x1 / ratio));
        const int upper = static_cast<int>(std::floor(r.y0 / ratio));
        const int lower = static_cast<int>(std::ceil(r.y1 / ratio));
        rects_.emplace_back(left, upper, right - left, lower - upper);
    }
    QRegion region;
    if (ratio == std::floor(ratio)) {
        // Banded, sorted and apart: the region takes them as they are.
        region.setRects(rects_.data(), static_cast<int>(rects_.size()));
    } else {
        // Rounded outwards, neighbouring bands may overlap by a row.
        for (const QRect &r : rects_)
            region += r;
    }
    return region;
}
