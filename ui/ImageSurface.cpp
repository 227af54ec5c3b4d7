#include "ui/ImageSurface.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any area the program shows, yet well inside what the
// rasteriser handles: a line towards a point further out keeps its
// direction within the area for every coordinate the drawers pass.
constexpr double kDeviceLimit = 4194304.0; // 2^22 pixels

// Widths above this are no line any more; keeps pen widths sane.
constexpr int kMaxLineWidth = 1000;

// Patterns in line widths (so in pixels for the one-pixel lines that use
// them). Short enough that a dotted outline of a few dozen pixels still
// reads as dotted.
const QList<qreal> kDashPattern{4, 3};
const QList<qreal> kDotPattern{1, 2};
const QList<qreal> kDashDotPattern{4, 2, 1, 2};

QColor toQColor(Colour c)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFFu)));
}

Colour fromQColor(const QColor &c)
{
    return static_cast<Colour>(c.rgb() & 0xFFFFFFu);
}

double clampToDevice(double v)
{
    if (std::isnan(v))
        return -kDeviceLimit;
    return std::clamp(v, -kDeviceLimit, kDeviceLimit);
}

const QList<qreal> &patternOf(LineStyle style)
{
    static const QList<qreal> none;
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
    return none;
}

// The part [t0, t1] of the segment a + t * d (0 <= t <= 1) inside r; false
// when it misses r.
bool clipSegment(QPointF a, QPointF d, const QRectF &r, qreal &t0, qreal &t1)
{
    t0 = 0.0;
    t1 = 1.0;
    // Keeps the part where p * t <= q.
    const auto keep = [&](qreal p, qreal q) {
        if (p == 0.0)
            return q >= 0.0;
        const qreal t = q / p;
        if (p < 0.0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return keep(-d.x(), a.x() - r.left()) && keep(d.x(), r.right() - a.x()) &&
           keep(-d.y(), a.y() - r.top()) && keep(d.y(), r.bottom() - a.y());
}

// Walks a dash pattern along a polyline, carrying the phase from segment to
// segment, and collects the dashes as separate solid lines. Wide pens need
// this: the rasteriser draws separate solid lines fast, while a dashed
// polyline goes through the general path stroker and a list of dashed
// lines starts the pattern afresh at every line.
class DashWalker {
public:
    DashWalker(const QList<qreal> &pattern, qreal unit) : pattern_(pattern), unit_(unit)
    {
        for (qreal element : pattern_)
            cycle_ += element * unit_;
        left_ = pattern_.front() * unit_;
    }

    void addSegment(QPointF a, QPointF b, const QRectF &visible, std::vector<QLineF> &dashes)
    {
        const QPointF d = b - a;
        const qreal length = std::hypot(d.x(), d.y());
        if (!(length > 0.0))
            return;
        qreal t0 = 0.0, t1 = 1.0;
        if (!clipSegment(a, d, visible, t0, t1)) {
            skip(length);
            return;
        }
        // Far-off parts are only counted, so a line towards a point far
        // outside costs no more than its visible part.
        skip(t0 * length);
        const qreal end = t1 * length;
        qreal at = t0 * length;
        while (end - at > kTiny) {
            const qreal step = std::min(left_, end - at);
            if (on_)
                dashes.emplace_back(a + d * (at / length), a + d * ((at + step) / length));
            at += step;
            left_ -= step;
            if (left_ <= kTiny)
                next();
        }
        skip((1.0 - t1) * length);
    }

private:
    static constexpr qreal kTiny = 1e-9;

    void next()
    {
        index_ = (index_ + 1) % pattern_.size();
        left_ = pattern_[index_] * unit_;
        on_ = !on_;
    }

    void skip(qreal distance)
    {
        if (distance <= 0.0)
            return;
        distance = std::fmod(distance, cycle_);
        while (distance >= left_) {
            distance -= left_;
            next();
        }
        left_ -= distance;
    }

    const QList<qreal> &pattern_;
    qreal unit_;
    qreal cycle_ = 0.0;
    qsizetype index_ = 0;
    qreal left_ = 0.0;
    bool on_ = true;
};

} // namespace

ImageSurface::ImageSurface()
{
    // The area takes the system's window-text and menu colours; without a
    // GUI application there is no system palette to ask.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QPalette palette = QGuiApplication::palette();
        foreground_ = fromQColor(palette.color(QPalette::WindowText));
        background_ = fromQColor(palette.color(QPalette::Window));
    }
    run_.reserve(128);
    lines_.reserve(128);
    pens_.reserve(32);
}

ImageSurface::~ImageSurface()
{
    endPainting();
}

void ImageSurface::setAreaSize(QSize logicalPixels, qreal devicePixelRatio)
{
    if (!(devicePixelRatio > 0.0) || !std::isfinite(devicePixelRatio))
        devicePixelRatio = 1.0;
    logicalSize_ = logicalPixels.expandedTo(QSize(0, 0));
    const QSize physical(qRound(logicalSize_.width() * devicePixelRatio),
                         qRound(logicalSize_.height() * devicePixelRatio));
    if (!image_.isNull() && physical == image_.size() && devicePixelRatio == dpr_)
        return;

    flushRun();
    endPainting();
    if (devicePixelRatio != dpr_)
        pens_.clear(); // their widths are in device pixels
    dpr_ = devicePixelRatio;
    if (physical.isEmpty()) {
        image_ = QImage();
    } else {
        image_ = QImage(physical, QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr_);
        image_.fill(toQColor(background_));
    }
    updateMapping();
}

void ImageSurface::setScale(float x0, float y0, float x1, float y1)
{
    flushRun(); // the run is mapped with the old scale
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    updateMapping();
}

void ImageSurface::updateMapping()
{
    const double spanX = double(x1_) - double(x0_);
    const double spanY = double(y1_) - double(y0_);
    kx_ = image_.width() / spanX;
    ky_ = image_.height() / spanY;
    if (!std::isfinite(kx_))
        kx_ = 0.0;
    if (!std::isfinite(ky_))
        ky_ = 0.0;
    const long long device = std::llround(deviceWidth(width_));
    snapOffset_ = (device % 2 == 1) ? 0.5 : 0.0;
}

qreal ImageSurface::deviceWidth(int width) const
{
    return std::max(qreal(1), width * dpr_);
}

QPointF ImageSurface::toDevice(float x, float y) const
{
    // Whole pixels, then to the pixel centre for odd widths: a one-pixel
    // horizontal line fills one row instead of half-covering two.
    const double dx = clampToDevice(std::round((double(x) - x0_) * kx_)) + snapOffset_;
    const double dy = clampToDevice(std::round((double(y) - y0_) * ky_)) + snapOffset_;
    return QPointF(dx, dy);
}

void ImageSurface::setLineWidth(int pixels)
{
    width_ = std::clamp(pixels, 1, kMaxLineWidth);
    updateMapping();
}

void ImageSurface::setLineStyle(LineStyle style)
{
    style_ = style;
}

void ImageSurface::setPoint(float x, float y, Colour c)
{
    flushRun();
    if (beginPainting()) {
        const QPointF centre = toDevice(x, y);
        const qreal side = deviceWidth(width_);
        painter_.fillRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
                          toQColor(c));
    }
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void ImageSurface::lineTo(float x, float y, Colour c)
{
    const PenKey key{c, width_, style_};
    if (!run_.empty() && !(key == runPen_))
        flushRun();
    if (run_.empty())
        startRun(toDevice(currentX_, currentY_), c);
    run_.push_back(toDevice(x, y));
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void ImageSurface::line(float x1, float y1, float x2, float y2, Colour c)
{
    // A line opens a run of its own, which following lineTo calls with the
    // same pen continue (the axis letter z is drawn that way).
    flushRun();
    startRun(toDevice(x1, y1), c);
    run_.push_back(toDevice(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    afterOperation();
}

void ImageSurface::circle(float x, float y, float r)
{
    flushRun();
    if (beginPainting()) {
        const PenKey key{foreground_, width_, style_};
        const qreal width = deviceWidth(width_);
        if (width > 1.0 && style_ != LineStyle::Solid) {
            // The cached pen of a wide pattern is solid (runs are cut into
            // dashes here); a circle lets the painter apply the pattern.
            QPen pen = penFor(key);
            pen.setDashPattern(patternOf(style_));
            painter_.setPen(pen);
            penSet_ = false;
        } else {
            usePen(key);
        }
        const qreal radius = std::abs(double(r) * kx_);
        if (radius <= kDeviceLimit) // also false for NaN
            painter_.drawEllipse(toDevice(x, y), radius, radius);
    }
    currentX_ = x;
    currentY_ = y;
    afterOperation();
}

void ImageSurface::clear()
{
    run_.clear(); // hidden by the fill anyway
    if (beginPainting())
        painter_.fillRect(QRectF(0, 0, image_.width(), image_.height()), toQColor(background_));
    currentX_ = 0.0f;
    currentY_ = 0.0f;
    afterOperation();
}

void ImageSurface::setRetained(bool on)
{
    if (on) {
        retained_ = true;
        return;
    }
    flushRun();
    endPainting();
    retained_ = false;
    if (frameFinished_)
        frameFinished_();
}

void ImageSurface::afterOperation()
{
    if (!retained_) {
        flushRun();
        endPainting();
    }
}

bool ImageSurface::beginPainting()
{
    if (painter_.isActive())
        return true;
    if (image_.isNull() || !painter_.begin(&image_))
        return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    // Undo the painter's scaling by the pixel ratio: every coordinate and
    // pen width here is in device pixels, which keeps the rasteriser on its
    // fast untransformed paths.
    painter_.setWorldTransform(QTransform::fromScale(1.0 / dpr_, 1.0 / dpr_));
    painter_.setBrush(Qt::NoBrush);
    penSet_ = false;
    return true;
}

void ImageSurface::endPainting()
{
    if (painter_.isActive())
        painter_.end();
}

void ImageSurface::startRun(QPointF from, Colour c)
{
    runPen_ = PenKey{c, width_, style_};
    run_.push_back(from);
}

void ImageSurface::flushRun()
{
    if (run_.size() >= 2 && beginPainting()) {
        usePen(runPen_);
        const int count = static_cast<int>(run_.size());
        if (deviceWidth(runPen_.width) <= 1.0) {
            // One-pixel pens go to the cosmetic stroker, which carries the
            // dash pattern on from segment to segment of the polyline.
            painter_.drawPolyline(run_.data(), count);
        } else {
            // Wider pens: separate solid segments are rasterised directly,
            // where a polyline would go through the general path stroker.
            lines_.clear();
            if (runPen_.style == LineStyle::Solid) {
                for (int i = 1; i < count; ++i)
                    lines_.emplace_back(run_[i - 1], run_[i]);
            } else {
                const qreal width = deviceWidth(runPen_.width);
                const QRectF visible = QRectF(image_.rect()).adjusted(-width, -width, width, width);
                DashWalker walker(patternOf(runPen_.style), width);
                for (int i = 1; i < count; ++i)
                    walker.addSegment(run_[i - 1], run_[i], visible, lines_);
            }
            if (!lines_.empty())
                painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        }
    }
    run_.clear();
}

void ImageSurface::usePen(const PenKey &key)
{
    if (penSet_ && key == painterPen_)
        return;
    painter_.setPen(penFor(key));
    painterPen_ = key;
    penSet_ = true;
}

const QPen &ImageSurface::penFor(const PenKey &key)
{
    for (const CachedPen &cached : pens_) {
        if (cached.key == key)
            return cached.pen;
    }
    if (pens_.size() >= 64)
        pens_.clear(); // a program that keeps changing colours; start over

    const qreal width = deviceWidth(key.width);
    QPen pen(toQColor(key.colour), width);
    // Cosmetic: the width is in device pixels whatever the transformation.
    pen.setCosmetic(true);
    if (width > 1.0 && key.style != LineStyle::Solid) {
        // Runs of wide patterned pens arrive already cut into dashes, which
        // keep their exact length with flat caps.
        pen.setCapStyle(Qt::FlatCap);
    } else {
        // Square caps close the joins of a wide solid run drawn as separate
        // segments.
        pen.setCapStyle(Qt::SquareCap);
        if (key.style != LineStyle::Solid)
            pen.setDashPattern(patternOf(key.style));
    }
    pen.setJoinStyle(Qt::MiterJoin);
    pens_.push_back(CachedPen{key, pen});
    return pens_.back().pen;
}
