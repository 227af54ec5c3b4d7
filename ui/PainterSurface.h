#pragma once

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
// It draws what ImageSurface draws: the same user scale over an area of
// `logicalSize` pixels, line widths in logical pixels, the same dash, dot
// and dash-dot patterns in line widths, points snapped to the grid of
// device pixels (`devicePixelRatio` per logical pixel), a set point as a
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
    struct Pen {
        Colour colour;
        int width;
        LineStyle style;
        bool operator==(const Pen &) const = default;
    };

    void updateMapping();
    // A user point in the painter's coordinates, snapped to the device grid.
    QPointF toPainter(float x, float y) const;
    double deviceWidth(int width) const;
    // The pen of a run, with the width and style it was drawn with.
    QPen penFor(const Pen &pen) const;
    void startRun(Colour c, QPointF from);

    QPainter &painter_;
    QSizeF logicalSize_;
    double dpr_ = 1.0;

    float x0_ = 0.0f, y0_ = 0.0f, x1_ = 1.0f, y1_ = 1.0f;
    double kx_ = 0.0, ky_ = 0.0; // device pixels per user unit
    double snapOffset_ = 0.5;    // device pixels, for odd device widths

    int width_ = 1;
    LineStyle style_ = LineStyle::Solid;
    Colour foreground_ = 0x000000;
    Colour background_ = 0xF0F0F0;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    bool retained_ = false;

    bool runOpen_ = false;
    Pen runPen_{};
    QPolygonF run_;
};
