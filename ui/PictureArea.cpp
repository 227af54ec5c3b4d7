#include "ui/PictureArea.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QtMath>

#include <cstring>

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    // The frame covers the whole area: Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPalette palette = QGuiApplication::palette();
    surface_.setForeground(palette.color(QPalette::WindowText).rgb() & 0xFFFFFFu);
    surface_.setBackground(palette.color(QPalette::Button).rgb() & 0xFFFFFFu);
    // Only what the frame changed goes to the screen.
    surface_.setFrameFinished([this] { update(surface_.changedRegion()); });
}

void PictureArea::prepareFrame()
{
    // Only the part inside the window can ever be seen (the square may reach
    // past the window's bottom), and no more than twice the screen of it
    // however large the window is made: the image stays within reason.
    QSize visible = window()->size();
    if (const QScreen *scr = screen())
        visible = visible.boundedTo(2 * scr->geometry().size());
    surface_.setAreaSize(size(), devicePixelRatioF(), visible);
}

void PictureArea::paintEvent(QPaintEvent *event)
{
    if (copyToScreenImage(event->region()))
        return;
    QPainter painter(this);
    const QImage &image = surface_.image();
    if (image.isNull() || image.deviceIndependentSize().toSize() != size())
        painter.fillRect(event->rect(), QColor::fromRgb(surface_.background()));
    if (image.isNull())
        return;
    // A rectangle at a time: under a clip of several rectangles the painter
    // hands the copy to worker threads and waits for them, which costs more
    // than the copy itself.
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(QPointF(0, 0), image);
    }
}

bool PictureArea::copyToScreenImage(const QRegion &region)
{
    // Painted for the screen, the widget paints into the window's image
    // (the backing store), where it sits at an offset. The frame's pixels
    // then go there row by row, without setting up a painter on the window's
    // image for every frame. Anything else (another target such as a grab,
    // a shared painter, another pixel format or ratio, an image that does
    // not cover the area) takes the painter.
    const QImage &image = surface_.image();
    QPoint redirection;
    QPaintDevice *device = sharedPainter() ? nullptr : redirected(&redirection);
    if (image.isNull() || !device || device->devType() != QInternal::Image)
        return false;
    auto *screen = static_cast<QImage *>(device);
    const qreal dpr = image.devicePixelRatio();
    const QPointF at = -QPointF(redirection) * dpr; // this widget's top left in the window's image
    const QPoint offset = at.toPoint();
    if (screen->devicePixelRatio() != dpr || QPointF(offset) != at || image.deviceIndependentSize().toSize() != size() ||
        (screen->format() != QImage::Format_RGB32 && screen->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // Where the widget may paint: its own part of the window's image.
    const QRect allowed = QRect(offset, image.size()).intersected(screen->rect());
    uchar *const to = screen->bits();
    const qsizetype toStride = screen->bytesPerLine();
    const uchar *const from = image.constBits();
    const qsizetype fromStride = image.bytesPerLine();
    for (const QRect &part : region) {
        // Logical pixels to device pixels, rounded outwards: copying a pixel
        // more of the finished frame never shows anything wrong.
        const QRect pixels(QPoint(qFloor(part.left() * dpr), qFloor(part.top() * dpr)),
                           QPoint(qCeil((part.right() + 1) * dpr) - 1, qCeil((part.bottom() + 1) * dpr) - 1));
        const QRect target = pixels.translated(offset).intersected(allowed);
        if (target.isEmpty())
            continue;
        const std::size_t bytes = std::size_t(target.width()) * 4;
        for (int y = target.top(); y <= target.bottom(); ++y)
            std::memcpy(to + y * toStride + qsizetype(target.left()) * 4,
                        from + (y - offset.y()) * fromStride + qsizetype(target.left() - offset.x()) * 4, bytes);
    }
    return true;
}
