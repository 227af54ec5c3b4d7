#pragma once

#include "raster/Mapping.h"
#include "render/AreaLook.h"
#include "render/DrawingSurface.h"

#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

class QPainter;
class QPen;

// The drawing area drawn through a QPainter on any paint device: an SVG
// generator for a vector picture, or an image as the general painter's
// reference for the area's own rasteriser.
//
// It draws what the area's rasteriser draws: its mapping of the user scale
// over an area of `logicalSize` pixels, with line widths in logical
// pixels and points snapped to the grid of device pixels
// (`devicePixelRatio` per logical pixel), the same dash, dot and dash-dot
// patterns in line widths, a set point as a
// square as wide as the line, a circle as an ellipse. Consecutive lineTo
// calls with the same pen are one polyline, along which a pattern runs on;
// it is stroked when the run ends (another call, or setRetained(false)).
//
// The painter must stay active while the surface draws; the caller calls
// finish() (or setRetained(false)) before ending it.
class PainterSurface : public DrawingSurface {
public:
    PainterSurface(QPainter &painter, QSizeF logicalSize, double devicePixelRatio = 1.0);
    ~PainterSurface() override;

    PainterSurface(const PainterSurface &) = delete;
    PainterSurface &operator=(const PainterSurface &) = delete;

    void setForeground(Colour c) { foreground_ = c; }
    void setBackground(Colour c) { background_ = c; }

    // Strokes the run in the making.
    void finish();

    void setScale(float x0, float y0, float x1, float y1) override;
    void setLineWidth(int pixels) override;
    void setLineStyle(LineStyle style) override;
    void setPoint(float x, float y, Colour c) override;
    void lineTo(float x, float y, Colour c) override;
    void line(float x1, float y1, float x2, float y2, Colour c) override;
    void circle(float x, float y, float r) override;
    void clear() override;
    void setRetained(bool on) override;

private:
    // A user point in the painter's coordinates, snapped to the device grid.
    QPointF toPainter(float x, float y) const;
    // The pen of a run, with the width and style it was drawn with.
    QPen penFor(const raster::RunPen &pen) const;
    void startRun(Colour c, QPointF from);

    QPainter &painter_;
    QSizeF logicalSize_;
    double dpr_ = 1.0;

    raster::Mapping mapping_;
    LineStyle style_ = LineStyle::Solid;
    Colour foreground_ = kAreaForeground;
    Colour background_ = kAreaBackground;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    bool retained_ = false;

    bool runOpen_ = false;
    raster::RunPen runPen_{};
    QPolygonF run_;
};
