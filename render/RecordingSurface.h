#pragma once

#include "render/DrawingSurface.h"

#include <string>
#include <vector>

// A drawing surface that writes every call as one line of text
// ("lineto 244 180 #0000ff") and keeps the state a caller can observe:
// line width, line style and the current point. The frame tool prints its
// log; the tests compare it.
class RecordingSurface : public DrawingSurface {
public:
    void setScale(float x0, float y0, float x1, float y1) override;
    void setLineWidth(int pixels) override;
    void setLineStyle(LineStyle style) override;
    void setPoint(float x, float y, Colour c) override;
    void lineTo(float x, float y, Colour c) override;
    void line(float x1, float y1, float x2, float y2, Colour c) override;
    void circle(float x, float y, float r) override;
    void clear() override;
    void setRetained(bool on) override;

    const std::vector<std::string> &ops() const { return ops_; }
    void clearOps() { ops_.clear(); }
    int lineWidth() const { return width_; }
    LineStyle lineStyle() const { return style_; }
    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }

    static std::string styleName(LineStyle style);
    static std::string colourText(Colour c);
    static std::string numberText(float v);

private:
    std::vector<std::string> ops_;
    int width_ = 1;
    LineStyle style_ = LineStyle::Solid;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
};
