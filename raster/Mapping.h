#pragma once

#include "raster/Stroker.h"
#include "raster/Target.h"
#include "render/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace raster {

// Widths above this are no line any more; keeps pen widths sane.
inline constexpr int kMaxLineWidth = 1000;

// The dash pattern of a line style, none for a solid line.
std::optional<DashPattern> patternOf(LineStyle style);

// What a run of lineTo calls is drawn with: a following lineTo continues
// the run only with the same.
struct RunPen {
    Colour colour;
    int width;
    LineStyle style;
    bool operator==(const RunPen &) const = default;
};

// The user scale of a drawing area over its device pixels, shared by every
// surface that draws the area, so all of them put a point in the same
// place: the square set by setScale spans the whole area, and points are
// snapped to the pixel grid, so horizontal and vertical lines are crisp and
// a line drawn from a dot starts exactly on it. Line widths are logical
// pixels whatever the user scale, `ratio` device pixels per logical one.
class Mapping {
public:
    // The whole area in device pixels, which the user scale spans, and the
    // device pixels per logical one (1 unless positive and finite).
    void setArea(double width, double height, double ratio);
    void setScale(float x0, float y0, float x1, float y1);
    // Clamped to 1 to kMaxLineWidth logical pixels.
    void setLineWidth(int pixels);

    int lineWidth() const { return width_; }
    double ratio() const { return ratio_; }
    // Device pixels across a line `width` logical pixels wide (at least one).
    double deviceWidth(int width) const { return std::max(1.0, width * ratio_); }
    double deviceWidth() const { return deviceWidth(width_); }

    // Device pixels of a point in user units: whole pixels, then to the
    // pixel centre for odd widths, so a one-pixel horizontal line fills one
    // row instead of half-covering two.
    Point toDevice(float x, float y) const
    {
        return Point{roundToDevice((double(x) - x0_) * kx_) + snapOffset_,
                     roundToDevice((double(y) - y0_) * ky_) + snapOffset_};
    }
    // A radius in user units in device pixels, along x as every circle's.
    double radius(float r) const { return std::abs(double(r) * kx_); }

private:
    // To whole device pixels, halves away from zero; far-off values and NaN
    // land on the limit instead of overflowing.
    static double roundToDevice(double v)
    {
        if (!(v >= -kDeviceLimit))
            return -kDeviceLimit;
        if (v > kDeviceLimit)
            return kDeviceLimit;
        const double whole = static_cast<double>(static_cast<long long>(v));
        const double rest = v - whole;
        return rest >= 0.5 ? whole + 1.0 : rest <= -0.5 ? whole - 1.0 : whole;
    }
    void update();

    double areaWidth_ = 0.0, areaHeight_ = 0.0;
    double ratio_ = 1.0;
    float x0_ = 0.0f, y0_ = 0.0f, x1_ = 1.0f, y1_ = 1.0f;
    int width_ = 1;
    // Device pixels per user unit.
    double kx_ = 0.0, ky_ = 0.0;
    // Half a pixel for odd device widths, so a line covers whole pixels.
    double snapOffset_ = 0.5;
};

} // namespace raster
