#pragma once

#include "render/DrawingSurface.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <algorithm>
#include <cstdint>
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
// Consecutive lineTo calls with the same colour, width and style form one
// run, along which a dash pattern runs on instead of starting afresh at
// every one of the many short segments of a curve.
//
// Everything is rasterised here, straight into the image's pixels, with
// antialiased edges: a frame is a few hundred short lines, and a general
// painter spends far more on setting up each call and blending each pixel
// than on the pixels themselves. A clear refills only what was drawn since
// the last one. Drawing allocates nothing once the area has its size.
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

    void setForeground(Colour c) { foreground_ = c; }
    Colour foreground() const { return foreground_; }
    void setBackground(Colour c) { background_ = c; }
    Colour background() const { return background_; }

    // Called once each time a frame is finished (retained image switched
    // off), so the owner can schedule exactly one repaint.
    void setFrameFinished(std::function<void()> callback) { frameFinished_ = std::move(callback); }
    // During the frame-finished callback: the part of the area, in logical
    // pixels, whose pixels may differ from the frame finished before (what
    // the clear erased and what was drawn since), as blocks of a few rows by
    // a few dozen pixels; empty when the frame erased and drew nothing.
    // Repainting only this saves copying the whole image to the screen for
    // every frame: a frame of the movie changes about a tenth of the area.
    QRegion changedRegion() const;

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
    struct Pen {
        Colour colour;
        int width;
        LineStyle style;
        bool operator==(const Pen &) const = default;
    };
    // A dash pattern in device pixels: dashes on [0, end1) and
    // [start2, end2) of every cycle.
    struct Dashes {
        double cycle = 0.0;
        double end1 = 0.0;
        double start2 = 0.0;
        double end2 = 0.0;
    };
    // The pixels of the image while drawing.
    struct Target {
        std::uint32_t *bits = nullptr;
        qsizetype stride = 0; // pixels per row
        int width = 0;
        int height = 0;
    };
    // The direction of a line of a run, with what its bands share: unit
    // vector, its inverses (0 for a zero component) and how far coverage
    // reaches across it (half width and half a pixel of filter).
    struct Direction {
        double ux, uy;
        double invUx, invUy;
        double reachN;
    };
    // One line of a run, or one dash of it: its middle and how far coverage
    // reaches along it (half length and caps, plus half a pixel of filter
    // unless its ends are sharp).
    struct Band {
        double mx, my;
        double reachT;
    };
    // Pixels of row y from x0 to x1 that the run has covered.
    struct Span {
        int y, x0, x1;
    };
    // Which pixels of a row were drawn on, in blocks of 1 << chunkShift_
    // pixels: bit k stands for the pixels from k << chunkShift_ on.
    using Chunks = std::uint64_t;

    void updateMapping();
    QPointF toDevice(float x, float y) const;
    double deviceWidth(int width) const;
    Target target();

    void startRun(Colour c);
    void endRun();
    // Outside a retained frame every operation goes straight into the image.
    void afterOperation();
    // One segment of the current run, in device pixels.
    void drawRunSegment(QPointF a, QPointF b);
    template <bool Masked>
    void drawSegment(QPointF a, QPointF b);
    template <bool Masked>
    void coverDashes(QPointF a, QPointF b);
    Direction directionOf(double dx, double dy, double length) const;
    template <bool SharpEnds, bool Masked>
    void coverBand(const Direction &d, const Band &b);
    template <bool Masked>
    void coverSmall(const Direction &d, const Band &b, double ex, double ey);

    void fillRect(const Target &t, double x0, double y0, double x1, double y1, std::uint32_t pixel);
    void strokeRing(const Target &t, QPointF centre, double radius, double width, std::uint32_t pixel);
    void fillAll();
    // Pixels xa to xb of row y (within the image, xa <= xb) were drawn on.
    void markDrawn(int y, int xa, int xb)
    {
        const int first = xa >> chunkShift_, last = xb >> chunkShift_;
        drawn_[std::size_t(y)] |= (~Chunks{0} >> (63 - (last - first))) << first;
    }

    QImage image_;
    QSize logicalSize_;
    QSizeF areaPhysical_; // the whole area in device pixels, for the user scale
    qreal dpr_ = 1.0;

    float x0_ = 0.0f, y0_ = 0.0f, x1_ = 1.0f, y1_ = 1.0f;
    // Device pixels per user unit.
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

    // The run that a following lineTo with the same pen continues.
    bool runOpen_ = false;
    Pen runPen_{};
    Target runTarget_;
    std::uint32_t runPixel_ = 0;
    double runWidth_ = 1.0; // device pixels, also the unit of its pattern
    bool runDashed_ = false;
    Dashes runDashes_;
    double runPosition_ = 0.0; // in the pattern, at the current point
    double runLead_ = 0.0;     // how far the first dash reaches back
    // The run's first segment waits for a second one: a run of one
    // segment (most lines of the tetrahedron and axes) needs no coverage
    // record and is painted directly when the run ends.
    int runSegments_ = 0;
    QPointF firstFrom_, firstTo_;
    // The coverage a run of several segments has given each pixel so far
    // (255 full); all zero outside such a run. Where the run's lines
    // overlap, at every joint of a curve and where a dash goes round a
    // corner, a pixel is painted up to the larger coverage instead of being
    // blended twice, which would make the joints of a curve darker than the
    // curve.
    std::vector<std::uint8_t> mask_;
    std::vector<Span> spans_;
    // What the last clear left behind: the image was filled with this
    // pixel, and since then each row was drawn on only in the blocks marked
    // here. A clear refills just those blocks. The blocks are at least 16
    // pixels wide, and wide enough that 64 of them span the image.
    std::uint32_t filledWith_ = 0;
    int chunkShift_ = 4;
    std::vector<Chunks> drawn_;
    std::vector<Chunks> changed_; // since the last frame-finished callback
    mutable std::vector<QRect> regionRects_; // reused by changedRegion()

    std::function<void()> frameFinished_;
};
