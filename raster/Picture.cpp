#include "raster/Picture.h"

#include <algorithm>

namespace raster {

void Picture::setAreaSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (!buffer_.empty() && width == target_.width && height == target_.height)
        return;
    // An open run ends in the old pixels, before they go.
    canvas_.endRun();
    buffer_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    target_ = Target{buffer_.empty() ? nullptr : buffer_.data(), width, width, height};
    canvas_.setArea(target_, width, height, 1.0);
}

} // namespace raster
