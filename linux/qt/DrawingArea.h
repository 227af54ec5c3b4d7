#pragma once

// qt::DrawingArea: the drawing area picBeeld, for qt::OutputWindowView's program::OutputView.

#include "raster/Picture.h"
#include "linux/qt/PictureImage.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace qt {

// picBeeld: the square drawing area of the output window. Frames are drawn
// into a raster::Picture, which owns the pixels; the widget paints them
// through an image that shares them, only ever the frame last finished, and
// repaints only the part a new frame changed.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit DrawingArea(QWidget *parent = nullptr);

    const raster::Picture &picture() const { return picture_; }
    // The picture as the widget paints it: the frame last finished, shared
    // with the picture (copy() it to keep it past the next frame).
    const QImage &image() const { return image_; }
    // Matches the picture to the widget's size and pixel ratio before a
    // frame, with pixels for its part `visible` (logical pixels from its
    // top-left corner).
    raster::Picture &prepareFrame(QSize visible);
    // The frame is drawn: what it changed is repainted.
    void finishFrame();
    // Called after every paint; may be empty.
    void setPainted(std::function<void()> painted) { painted_ = std::move(painted); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    raster::Picture picture_;
    // The picture's pixels as Qt paints them, made again when the picture
    // changes size.
    QImage image_;
    ChangedRegion changed_;
    std::function<void()> painted_;
};

} // namespace qt
