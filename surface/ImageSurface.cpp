#include "surface/ImageSurface.h"

#include "render/AreaLook.h"

#include <QRect>

#include <cmath>

ImageSurface::ImageSurface()
{
    // The area's own colours until told otherwise (the rasteriser's are
    // neutral).
    canvas_.setForeground(kAreaForeground);
    canvas_.setBackground(kAreaBackground);
}

ImageSurface::~ImageSurface() = default;

raster::Target ImageSurface::pixels()
{
    if (image_.isNull())
        return {};
    return raster::Target{reinterpret_cast<raster::Pixel *>(image_.bits()), image_.bytesPerLine() / 4, image_.width(),
                          image_.height()};
}

void ImageSurface::preparePixels()
{
    // A frame draws on in the pixels it started in. bits() also marks the
    // image as changed for anyone who keeps a converted copy of it by its
    // cache key.
    if (!canvas_.isRetained() && !image_.isNull())
        canvas_.moveTarget(pixels());
}

void ImageSurface::setAreaSize(QSize logicalPixels, qreal devicePixelRatio, QSize visible)
{
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0;
    logicalSize_ = logicalPixels.expandedTo(QSize(0, 0));
    const QSize imaged = visible.isValid() ? logicalSize_.boundedTo(visible.expandedTo(QSize(0, 0))) : logicalSize_;
    const QSize physical(qRound(imaged.width() * devicePixelRatio), qRound(imaged.height() * devicePixelRatio));
    const QSizeF areaPhysical(logicalSize_.width() * devicePixelRatio, logicalSize_.height() * devicePixelRatio);
    if (!image_.isNull() && physical == image_.size() && devicePixelRatio == dpr_ && areaPhysical == areaPhysical_)
        return;
    areaPhysical_ = areaPhysical;
    dpr_ = devicePixelRatio;

    // An open run ends in the old image, before it goes.
    canvas_.endRun();
    if (physical.isEmpty()) {
        image_ = QImage();
    } else {
        image_ = QImage(physical, QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr_);
    }
    canvas_.setArea(pixels(), areaPhysical.width(), areaPhysical.height(), dpr_);
}

QRegion ImageSurface::changedRegion() const
{
    // Bands of 32 logical rows; in each, the runs of blocks that any of its
    // rows changed. The painter clips each rectangle it copies against the
    // whole region, so the copy's set-up grows with the square of the number
    // of rectangles: some 35 of them, a third of the square in the movie,
    // cost less than the hundred of bands of eight rows, which hold only a
    // tenth.
    const int band = std::max(1, static_cast<int>(std::lround(raster::kBandRows * dpr_)));
    canvas_.blocks().changedRects(band, blockRects_);
    std::vector<QRect> &rects = regionRects_;
    rects.clear();
    for (const raster::Rect &r : blockRects_) {
        // Device pixels to logical ones, rounded outwards.
        const int left = static_cast<int>(std::floor(r.x0 / dpr_));
        const int right = static_cast<int>(std::ceil(r.x1 / dpr_));
        const int upper = static_cast<int>(std::floor(r.y0 / dpr_));
        const int lower = static_cast<int>(std::ceil(r.y1 / dpr_));
        rects.emplace_back(left, upper, right - left, lower - upper);
    }
    QRegion region;
    if (dpr_ == std::floor(dpr_)) {
        // Banded, sorted and apart: the region takes them as they are.
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    } else {
        // Rounded outwards, neighbouring bands may overlap by a row.
        for (const QRect &r : rects)
            region += r;
    }
    return region;
}

void ImageSurface::setScale(float x0, float y0, float x1, float y1)
{
    canvas_.setScale(x0, y0, x1, y1);
}

void ImageSurface::setLineWidth(int pixels)
{
    canvas_.setLineWidth(pixels);
}

void ImageSurface::setLineStyle(LineStyle style)
{
    canvas_.setLineStyle(style);
}

void ImageSurface::setPoint(float x, float y, Colour c)
{
    preparePixels();
    canvas_.setPoint(x, y, c);
}

void ImageSurface::lineTo(float x, float y, Colour c)
{
    preparePixels();
    canvas_.lineTo(x, y, c);
}

void ImageSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
    preparePixels();
    canvas_.line(x1, y1, x2, y2, c);
}

void ImageSurface::circle(float x, float y, float r)
{
    preparePixels();
    canvas_.circle(x, y, r);
}

void ImageSurface::clear()
{
    preparePixels();
    canvas_.clear();
}

void ImageSurface::setRetained(bool on)
{
    if (on) {
        preparePixels();
        canvas_.setRetained(true);
        return;
    }
    canvas_.setRetained(false);
}
