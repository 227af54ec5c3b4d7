/*
 * Sizes the picture's own pixel buffer and hands it to the canvas. It does nothing when the size,
 * ratio and area all match, so the drawing is kept.
 */
#include "raster/Picture.h"

#include <algorithm>
#include <cmath>

namespace raster {

void Picture::setAreaSize(int width, int height, double ratio, double areaWidth, double areaHeight)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // The ratio is normalised before the comparison below, so a bad ratio matches a stored 1.
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        ratio = 1.0;
    areaWidth = std::max(0.0, areaWidth);
    areaHeight = std::max(0.0, areaHeight);
    if (!buffer_.empty() && width == target_.width && height == target_.height && ratio == ratio_ &&
        areaWidth == areaWidth_ && areaHeight == areaHeight_)
        return;
    ratio_ = ratio;
    areaWidth_ = areaWidth;
    areaHeight_ = areaHeight;
    // An open run ends in the old pixels, before they go.
    canvas_.endRun();
    // A zero width or height leaves the buffer empty, and the target then gets no pixel pointer.
    // Otherwise the zeros are overwritten by setArea's background fill.
    buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    target_ = Target{buffer_.empty() ? nullptr : buffer_.data(), width, width, height};
    canvas_.setArea(target_, areaWidth, areaHeight, ratio);
}

} // namespace raster
