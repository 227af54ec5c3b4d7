#include "raster/Picture.h"

#include <algorithm>

namespace raster {

void Picture::setAreaSize(int width, int height, double ratio)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (!(ratio > 0.0))
        ratio = 1.0;
    if (!buffer_.empty() && width == target_.width && height == target_.height && ratio == ratio_)
        return;
    ratio_ = ratio;
    // An open run ends in the old pixels, before they go.
    canvas_.endRun();
    buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    target_ = Target{buffer_.empty() ? nullptr : buffer_.data(), width, width, height};
    canvas_.setArea(target_, width, height, ratio);
}

} // namespace raster
