#include "raster/Mapping.h"

namespace raster {
namespace {

// Patterns in line widths (so in pixels for the one-pixel lines that use
// them), as dash, gap, dash, gap. Short enough that a dotted outline of a
// few dozen pixels still reads as dotted.
constexpr DashPattern kDashPattern{4, 3, 0, 0};
constexpr DashPattern kDotPattern{1, 2, 0, 0};
constexpr DashPattern kDashDotPattern{4, 2, 1, 2};

} // namespace

std::optional<DashPattern> patternOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return kDashPattern;
    case LineStyle::Dot:
        return kDotPattern;
    case LineStyle::DashDot:
        return kDashDotPattern;
    case LineStyle::Solid:
        break;
    }
    return std::nullopt;
}

void Mapping::setArea(double width, double height, double ratio)
{
    areaWidth_ = width;
    areaHeight_ = height;
    ratio_ = ratio > 0.0 && std::isfinite(ratio) ? ratio : 1.0;
    update();
}

void Mapping::setScale(float x0, float y0, float x1, float y1)
{
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    update();
}

void Mapping::setLineWidth(int pixels)
{
    width_ = std::clamp(pixels, 1, kMaxLineWidth);
    update();
}

void Mapping::update()
{
    kx_ = areaWidth_ / (double(x1_) - double(x0_));
    ky_ = areaHeight_ / (double(y1_) - double(y0_));
    if (!std::isfinite(kx_))
        kx_ = 0.0;
    if (!std::isfinite(ky_))
        ky_ = 0.0;
    snapOffset_ = std::llround(deviceWidth()) % 2 == 1 ? 0.5 : 0.0;
}

} // namespace raster
