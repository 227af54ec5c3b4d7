#include "linux/qt/DrawingArea.h"

#include <QPaintEvent>
#include <QPainter>

namespace qt {

DrawingArea::DrawingArea(QWidget *parent)
    : QWidget(parent)
{
    // The frame covers the whole area: Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

raster::Picture &DrawingArea::prepareFrame(QSize visible)
{
    const raster::Pixel *before = picture_.pixels().pixels;
    const int width = picture_.width();
    const int height = picture_.height();
    setLogicalSize(picture_, size(), devicePixelRatioF(), visible);
    if (picture_.pixels().pixels != before || picture_.width() != width || picture_.height() != height ||
        image_.devicePixelRatio() != picture_.ratio())
        image_ = imageOf(picture_);
    return picture_;
}

void DrawingArea::finishFrame()
{
    // Only what the frame changed goes to the screen.
    update(changed_.of(picture_));
    picture_.forgetChanged();
}

void DrawingArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (image_.isNull() || image_.deviceIndependentSize().toSize() != size())
        painter.fillRect(event->rect(), QColor::fromRgb(picture_.background()));
    // A rectangle at a time: under a clip of several rectangles the painter
    // hands the copy to worker threads and waits for them, which costs more
    // than the copy itself.
    for (const QRect &part : image_.isNull() ? QRegion() : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(QPointF(0, 0), image_);
    }
    if (painted_)
        painted_();
}

} // namespace qt
