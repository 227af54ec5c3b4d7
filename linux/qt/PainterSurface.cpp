/*
 * Carries out the drawing surface's calls on a QPainter. User coordinates go through
 * raster::Mapping to device pixels and, divided by the ratio, back to the painter's logical ones.
 * Lines gather into a run, a polyline with one pen that finish() strokes whole, so a dash pattern
 * runs on across its segments. setPoint, circle, clear, setScale and a change of pen end the run
 * first. Outside retained mode each lineTo and line is stroked at once.
 */
#include "linux/qt/PainterSurface.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <cmath>
#include <optional>

namespace {

// The rasteriser's pattern of a line style as the painter's dash pattern,
// empty for a solid line.
QList<qreal> dashesOf(LineStyle style)
{
    const std::optional<raster::DashPattern> p = raster::patternOf(style);
    if (!p)
        return {};
    // With both second dash and gap zero the pattern is one dash and one gap; otherwise it has
    // four entries.
    if (p->dash2 == 0.0 && p->gap2 == 0.0)
        return {p->dash1, p->gap1};
    return {p->dash1, p->gap1, p->dash2, p->gap2};
}

QColor toQColor(Colour c)
{
    // Only the low 24 bits are the colour, and the alpha byte is always made opaque.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFFu)));
}

} // namespace

PainterSurface::PainterSurface(QPainter &painter, QSizeF logicalSize, double devicePixelRatio)
    : painter_(painter)
    , logicalSize_(logicalSize)
    , dpr_(devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    // The mapping works in device pixels: 100 by 50 logical pixels at ratio 2 are mapped as 200 by
    // 100.
    mapping_.setArea(logicalSize_.width() * dpr_, logicalSize_.height() * dpr_, dpr_);
}

PainterSurface::~PainterSurface()
{
    finish();
}

QPointF PainterSurface::toPainter(float x, float y) const
{
    const raster::Point p = mapping_.toDevice(x, y);
    return QPointF(p.x / dpr_, p.y / dpr_);
}

QPen PainterSurface::penFor(const raster::RunPen &pen) const
{
    QPen qpen(toQColor(pen.colour));
    // The width is worked out in device pixels, then turned into logical ones for the painter.
    qpen.setWidthF(mapping_.deviceWidth(pen.width) / dpr_);
    const QList<qreal> pattern = dashesOf(pen.style);
    if (pattern.isEmpty()) {
        // As the rasteriser's square ends: a line from a dot covers it.
        qpen.setCapStyle(Qt::SquareCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Dashes end sharply, exactly their length.
        qpen.setDashPattern(pattern);
        qpen.setCapStyle(Qt::FlatCap);
        qpen.setJoinStyle(Qt::MiterJoin);
    }
    return qpen;
}

void PainterSurface::startRun(Colour c, QPointF from)
{
    finish();
    runOpen_ = true;
    runPen_ = raster::RunPen{c, mapping_.lineWidth(), style_};
    run_.clear();
    run_.append(from);
}

void PainterSurface::finish()
{
    if (!runOpen_)
        return;
    runOpen_ = false;
    // A run of one point draws nothing.
    if (run_.size() < 2)
        return;
    const QPen pen = penFor(runPen_);
    // For a run from (0,0) to (10,0) at ratio 1 with a one-pixel dotted pen, the start moves to
    // (-0.5,0) and the end to (10.5,0).
    if (pen.style() == Qt::CustomDashLine && std::llround(mapping_.deviceWidth(runPen_.width)) % 2 == 1) {
        // The rasteriser lays the pattern on from half a device pixel
        // before the run's start, and a pixel whose centre is the run's end
        // still belongs to the dash there, so the dots of a thin line fill
        // whole pixels: the run reaches half a pixel further at both ends.
        const auto reachOut = [&](qsizetype end, qsizetype step) {
            // Points that coincide with the end are skipped, and a run whose points all coincide
            // is left as it is.
            for (qsizetype i = end + step; i >= 0 && i < run_.size(); i += step) {
                const QPointF d = run_[i] - run_[end];
                const double length = std::hypot(d.x(), d.y());
                if (length > 0.0) {
                    run_[end] -= d * (0.5 / dpr_ / length);
                    return;
                }
            }
        };
        reachOut(0, 1);
        reachOut(run_.size() - 1, -1);
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(run_);
    run_.clear();
}

void PainterSurface::setScale(float x0, float y0, float x1, float y1)
{
    finish();
    mapping_.setScale(x0, y0, x1, y1);
}

void PainterSurface::setLineWidth(int pixels)
{
    // No finish here: the next lineTo finds a new width in its pen and starts a new run, while an
    // unchanged width keeps the run going.
    mapping_.setLineWidth(pixels);
}

void PainterSurface::setLineStyle(LineStyle style)
{
    style_ = style;
}

void PainterSurface::setPoint(float x, float y, Colour c)
{
    finish();
    const QPointF centre = toPainter(x, y);
    const double side = mapping_.deviceWidth() / dpr_;
    painter_.fillRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), toQColor(c));
    currentX_ = x;
    currentY_ = y;
}

void PainterSurface::lineTo(float x, float y, Colour c)
{
    // A run starts from the current point when none is open or its colour, width or style differ.
    if (!runOpen_ || !(runPen_ == raster::RunPen{c, mapping_.lineWidth(), style_}))
        startRun(c, toPainter(currentX_, currentY_));
    run_.append(toPainter(x, y));
    currentX_ = x;
    currentY_ = y;
    if (!retained_)
        finish();
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
    // A separate line always starts a run of its own, even with the same pen.
    startRun(c, toPainter(x1, y1));
    run_.append(toPainter(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    if (!retained_)
        finish();
}

void PainterSurface::circle(float x, float y, float r)
{
    finish();
    const double radius = mapping_.radius(r);
    // Too large a radius draws nothing, yet the current point still moves to the centre.
    if (radius <= raster::kDeviceLimit) { // also false for NaN
        // The circle takes the foreground colour and the current width and style.
        painter_.setPen(penFor(raster::RunPen{foreground_, mapping_.lineWidth(), style_}));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(toPainter(x, y), radius / dpr_, radius / dpr_);
    }
    currentX_ = x;
    currentY_ = y;
}

void PainterSurface::clear()
{
    finish();
    painter_.fillRect(QRectF(QPointF(0, 0), logicalSize_), toQColor(background_));
    currentX_ = 0.0f;
    currentY_ = 0.0f;
}

void PainterSurface::setRetained(bool on)
{
    retained_ = on;
    // Turning retained mode off strokes the run still pending.
    if (!on)
        finish();
}
