#pragma once

// qt::DrawingArea: the drawing area picBeeld, for qt::OutputWindowView's program::OutputView.

#include "surface/ImageSurface.h"

#include <QWidget>

#include <functional>

namespace qt {

// picBeeld: the square drawing area of the output window. Frames are drawn
// into the surface's retained image; the widget only ever paints the frame
// last finished, and repaints only the part a new frame changed.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit DrawingArea(QWidget *parent = nullptr);

    ImageSurface &surface() { return surface_; }
    // Matches the image to the widget's size and pixel ratio before a frame.
    ImageSurface &prepareFrame();
    // The frame is drawn: what it changed is repainted.
    void finishFrame();
    // Called after every paint; may be empty.
    void setPainted(std::function<void()> painted) { painted_ = std::move(painted); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageSurface surface_;
    std::function<void()> painted_;
};

} // namespace qt
