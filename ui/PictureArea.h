#pragma once

#include "ui/ImageSurface.h"

#include <QWidget>

class QRegion;

// picBeeld: the square drawing area of the output window. Frames are drawn
// into the surface's retained image; the widget only ever paints the frame
// last finished, and repaints only when a new one is finished.
class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);

    ImageSurface &surface() { return surface_; }
    // Matches the image to the widget's size and pixel ratio before a frame.
    void prepareFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // During a paint event: copies the frame's pixels of `region` straight
    // into the image the widget paints on when that is a plain image of the
    // frame's own pixel format and ratio; false when it is not, and nothing
    // was done.
    bool copyToScreenImage(const QRegion &region);

    ImageSurface surface_;
};
