#pragma once

#include "raster/Canvas.h"
#include "render/DrawingSurface.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <vector>

// The drawing area picBeeld as an off-screen image: the rasteriser's canvas
// drawing into the pixels of a QImage. The owner sets the area's size in
// logical pixels and the screen's device pixel ratio; the drawers work in
// the user units of the square set by setScale. A frame is drawn between
// setRetained(true) and setRetained(false); the owner then takes what the
// frame changed with changedRegion() and forgetChanged().
//
// The colours are the area's (render/AreaLook.h) until the owner sets others.
class ImageSurface : public DrawingSurface {
public:
    ImageSurface();
    ~ImageSurface() override;

    ImageSurface(const ImageSurface &) = delete;
    ImageSurface &operator=(const ImageSurface &) = delete;

    // The image is physical = logical * devicePixelRatio pixels and is
    // re-created only when that size or the ratio changes.
    // `visible`, when given, is the part of the area that can be seen (from
    // its top-left corner): only that part gets an image, while the user
    // scale still spans the whole area. A window far larger than the screen
    // then costs no more memory than the screen.
    void setAreaSize(QSize logicalPixels, qreal devicePixelRatio, QSize visible = QSize());
    QSize areaSize() const { return logicalSize_; }
    qreal devicePixelRatio() const { return dpr_; }

    void setForeground(Colour c) { canvas_.setForeground(c); }
    Colour foreground() const { return canvas_.foreground(); }
    void setBackground(Colour c) { canvas_.setBackground(c); }
    Colour background() const { return canvas_.background(); }

    // After a frame: the part of the area, in logical pixels, whose pixels
    // may differ from what the owner last took (what the clears erased and
    // what was drawn since), as rectangles of a few dozen rows by a few
    // dozen pixels; empty when nothing was erased or drawn. Repainting only
    // this saves copying the whole image to the screen for every frame: a
    // frame of the movie changes about a third of the area.
    QRegion changedRegion() const;
    // The owner has taken the changed region: nothing changed since.
    void forgetChanged() { canvas_.forgetChanged(); }

    // The picture as last finished; between setRetained(true) and
    // setRetained(false) it holds a frame in the making. Paint from this
    // reference: a copy kept across frames makes the next frame copy the
    // whole image before drawing into it.
    const QImage &image() const { return image_; }
    bool isRetained() const { return canvas_.isRetained(); }
    float currentX() const { return canvas_.currentX(); }
    float currentY() const { return canvas_.currentY(); }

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
    // Before an operation outside a frame (setRetained(true) included): the
    // image copies its pixels first if someone holds a copy of it, so a
    // picture handed out never changes under its holder.
    void preparePixels();
    raster::Target pixels();

    QImage image_;
    QSize logicalSize_;
    QSizeF areaPhysical_; // the whole area in device pixels, for the user scale
    qreal dpr_ = 1.0;
    raster::Canvas canvas_;
    mutable std::vector<raster::Rect> blockRects_; // reused by changedRegion()
    mutable std::vector<QRect> regionRects_;
};
