#pragma once

#include "render/DrawingSurface.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QSize>

#include <functional>
#include <vector>

// The drawing area picBeeld as an off-screen image. The owner sets the area's
// size in logical pixels and the screen's device pixel ratio; the drawers
// work in the user units of the square set by setScale. A frame is drawn
// between setRetained(true) and setRetained(false); the latter hands the
// finished image to the owner through the frame-finished callback.
//
// Line widths are logical pixels whatever the user scale: a two-pixel curve
// stays two pixels wide when the area grows. Points are snapped to the pixel
// grid, so horizontal and vertical lines are crisp and a line drawn from a
// dot starts exactly on it.
//
// Consecutive lineTo calls with the same colour, width and style are drawn
// as one polyline, so a dash pattern runs on along a curve made of many
// short segments instead of starting afresh at every one.
class ImageSurface : public DrawingSurface {
public:
    ImageSurface();
    ~ImageSurface() override;

    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;

    // The image is physical = logical * devicePixelRatio pixels and is
    // re-created only when that size or the ratio changes.
    void setAreaSize(QSize logicalPixels, qreal devicePixelRatio);
    QSize areaSize() const { return logicalSize_; }
    qreal devicePixelRatio() const { return dpr_; }

    void setForeground(Colour c) { foreground_ = c; }
    Colour foreground() const { return foreground_; }
    void setBackground(Colour c) { background_ = c; }
    Colour background() const { return background_; }

    // Called once each time a frame is finished (retained image switched
    // off), so the owner can schedule exactly one repaint.
    void setFrameFinished(std::function<void()> callback) { frameFinished_ = std::move(callback); }

    // The picture as last finished; between setRetained(true) and
    // setRetained(false) it holds a frame in the making. Paint from this
    // reference: a copy kept across frames makes the next frame copy the
    // whole image before drawing into it.
    const QImage &image() const { return image_; }
    bool isRetained() const { return retained_; }
    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }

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
    struct PenKey {
        Colour colour;
        int width;
        LineStyle style;
        bool operator==(const PenKey &) const = default;
    };
    struct CachedPen {
        PenKey key;
        QPen pen;
    };

    bool beginPainting();
    void endPainting();
    // Outside a retained frame every operation goes straight into the image.
    void afterOperation();
    void flushRun();
    void startRun(QPointF from, Colour c);
    void usePen(const PenKey &key);
    const QPen &penFor(const PenKey &key);
    void updateMapping();
    QPointF toDevice(float x, float y) const;
    qreal deviceWidth(int width) const;

    QImage image_;
    QPainter painter_;
    QSize logicalSize_;
    qreal dpr_ = 1.0;

    float x0_ = 0.0f, y0_ = 0.0f, x1_ = 1.0f, y1_ = 1.0f;
    // Device pixels per user unit, and where user (0, 0) lies.
    double kx_ = 0.0, ky_ = 0.0;
    // Half a pixel for odd physical widths, so a line covers whole pixels.
    double snapOffset_ = 0.5;

    int width_ = 1;
    LineStyle style_ = LineStyle::Solid;
    Colour foreground_ = 0x000000;
    Colour background_ = 0xF0F0F0;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    bool retained_ = false;

    // The run of lineTo calls not yet drawn, in device pixels, and its pen.
    std::vector<QPointF> run_;
    PenKey runPen_{};
    std::vector<QLineF> lines_;
    bool penSet_ = false;
    PenKey painterPen_{};
    std::vector<CachedPen> pens_;

    std::function<void()> frameFinished_;
};
