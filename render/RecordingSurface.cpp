/*
 * Each drawing call appends one text line to ops_. Where the call changes it, the call also
 * updates the width, style or current point the getters return. Numbers and colours go through
 * shared formatters, so equal calls give equal text.
 */
#include "render/RecordingSurface.h"

#include <cmath>
#include <cstdio>

std::string RecordingSurface::styleName(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return "dash";
    case LineStyle::Dot:
        return "dot";
    case LineStyle::DashDot:
        return "dashdot";
    case LineStyle::Solid:
        break;
    }
    // Solid, and any value outside the enum, both give "solid".
    return "solid";
}

std::string RecordingSurface::colourText(Colour c)
{
    char buffer[8];
    // Only the low 24 bits are printed, as '#' and six lowercase hex digits; 0x0000FF gives
    // "#0000ff". Eight bytes hold those seven characters and the terminator.
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(c & 0xFFFFFFu));
    return buffer;
}

std::string RecordingSurface::numberText(float v)
{
    char buffer[48];
    // Whole values under 1e9 in magnitude print as integers, so 244.0f gives "244". The rest,
    // including NaN and infinities, use nine significant digits, so 2.5f gives "2.5".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f)
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

void RecordingSurface::setScale(float x0, float y0, float x1, float y1)
{
    ops_.push_back("scale " + numberText(x0) + " " + numberText(y0) + " " + numberText(x1) + " " + numberText(y1));
}

void RecordingSurface::setLineWidth(int pixels)
{
    width_ = pixels;
    ops_.push_back("width " + std::to_string(pixels));
}

void RecordingSurface::setLineStyle(LineStyle style)
{
    style_ = style;
    ops_.push_back("style " + styleName(style));
}

void RecordingSurface::setPoint(float x, float y, Colour c)
{
    currentX_ = x;
    currentY_ = y;
    ops_.push_back("pset " + numberText(x) + " " + numberText(y) + " " + colourText(c));
}

void RecordingSurface::lineTo(float x, float y, Colour c)
{
    currentX_ = x;
    currentY_ = y;
    ops_.push_back("lineto " + numberText(x) + " " + numberText(y) + " " + colourText(c));
}

void RecordingSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
    currentX_ = x2;
    currentY_ = y2;
    ops_.push_back("line " + numberText(x1) + " " + numberText(y1) + " " + numberText(x2) + " " + numberText(y2) + " " +
                   colourText(c));
}

void RecordingSurface::circle(float x, float y, float r)
{
    // The circle's centre becomes the current point, as the interface requires.
    currentX_ = x;
    currentY_ = y;
    ops_.push_back("circle " + numberText(x) + " " + numberText(y) + " " + numberText(r));
}

void RecordingSurface::clear()
{
    currentX_ = 0.0f;
    currentY_ = 0.0f;
    ops_.push_back("clear");
}

void RecordingSurface::setRetained(bool on)
{
    // Retention is logged but changes no state kept here.
    ops_.push_back(on ? "retained on" : "retained off");
}
