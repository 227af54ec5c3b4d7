#include "ui/PainterSurface.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// As the image surface: device coordinates are kept within 2^22 pixels,
// and line widths within 1000.
constexpr double kDeviceLimit = 4194304.0;
constexpr int kMaxLineWidth = 1000;

// The image surface's patterns, in line widths: dash, gap, dash, gap.
QList<qreal> patternOf(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash:
        return {4, 3};
    case LineStyle::Dot:
        return {1, 2};
    case LineStyle::DashDot:
        return {4, 2, 1, 2};
    case LineStyle::Solid:
        break;
    }
    return {};
}

QColor toQColor(Colour c)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFFu)));
}

// To whole device pixels, halves away from zero; far-off values and NaN
// land on the limit.
double roundToDevice(double v)
{
    if (!(v >= -kDeviceLimit))
        return -kDeviceLimit;
    if (v > kDeviceLimit)
        return kDeviceLimit;
    return std::round(v);
}

} // namespace

PainterSurface::PainterSurface(QPainter &painter, QSizeF logicalSize, double devicePixelRatio)
    : painter_(painter)
    , logicalSize_(logicalSize)
    , dpr_(devicePixelRatio > 0.0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1.0)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    updateMapping();
}

PainterSurface::~PainterSurface()
{
    finish();
}

void PainterSurface::updateMapping()
{
    kx_ = logicalSize_.width() * dpr_ / (double(x1_) - double(x0_));
    ky_ = logicalSize_.height() * dpr_ / (double(y1_) - double(y0_));
    if (!std::isfinite(kx_))
        kx_ = 0.0;
    if (!std::isfinite(ky_))
        ky_ = 0.0;
    snapOffset_ = std::llround(deviceWidth(width_)) % 2 == 1 ? 0.5 : 0.0;
}

double PainterSurface::deviceWidth(int width) const
{
    return std::max(1.0, width * dpr_);
}

QPointF PainterSurface::toPainter(float x, float y) const
{
    return QPointF((roundToDevice((double(x) - x0_) * kx_) + snapOffset_) / dpr_,
                   (roundToDevice((double(y) - y0_) * ky_) + snapOffset_) / dpr_);
}

QPen PainterSurface::penFor(const Pen &pen) const
{
    QPen qpen(toQColor(pen.colour));
    qpen.setWidthF(deviceWidth(pen.width) / dpr_);
    const QList<qreal> pattern = patternOf(pen.style);
    if (pattern.isEmpty()) {
        // As the image surface's square ends: a line from a dot covers it.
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
    runPen_ = Pen{c, width_, style_};
    run_.clear();
    run_.append(from);
}

void PainterSurface::finish()
{
    if (!runOpen_)
        return;
    runOpen_ = false;
    if (run_.size() < 2)
        return;
    const QPen pen = penFor(runPen_);
    if (pen.style() == Qt::CustomDashLine && std::llround(deviceWidth(runPen_.width)) % 2 == 1) {
        // The image surface lays the pattern on from half a device pixel
        // before the run's start, and a pixel whose centre is the run's end
        // still belongs to the dash there, so the dots of a thin line fill
        // whole pixels: the run reaches half a pixel further at both ends.
        const auto reachOut = [&](qsizetype end, qsizetype step) {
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
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    updateMapping();
}

void PainterSurface::setLineWidth(int pixels)
{
    width_ = std::clamp(pixels, 1, kMaxLineWidth);
    updateMapping();
}

void PainterSurface::setLineStyle(LineStyle style)
{
    style_ = style;
}

void PainterSurface::setPoint(float x, float y, Colour c)
{
    finish();
    const QPointF centre = toPainter(x, y);
    const double side = deviceWidth(width_) / dpr_;
    painter_.fillRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), toQColor(c));
    currentX_ = x;
    currentY_ = y;
}

void PainterSurface::lineTo(float x, float y, Colour c)
{
    if (!runOpen_ || !(runPen_ == Pen{c, width_, style_}))
        startRun(c, toPainter(currentX_, currentY_));
    run_.append(toPainter(x, y));
    currentX_ = x;
    currentY_ = y;
    if (!retained_)
        finish();
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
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
    const double radius = std::abs(double(r) * kx_);
    if (radius <= kDeviceLimit) { // also false for NaN
        painter_.setPen(penFor(Pen{foreground_, width_, style_}));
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
    if (!on)
        finish();
}
