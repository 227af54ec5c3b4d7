#include "qt/DrawingArea.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace qt {

DrawingArea::DrawingArea(QWidget *parent)
    : QWidget(parent)
{
    // The frame covers the whole area: Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The area's colours are the system's: window text on the menu colour.
    // The menu palette holds the system's menu colour as its button colour
    // where the platform has one, and otherwise the application's.
    surface_.setForeground(QApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu);
    surface_.setBackground(QApplication::palette("QMenu").color(QPalette::Button).rgb() & 0xFFFFFFu);
}

ImageSurface &DrawingArea::prepareFrame()
{
    // Only the part inside the window can ever be seen (the square may reach
    // past the window's bottom), and no more than twice the screen of it
    // however large the window is made: the image stays within reason.
    QSize visible = window()->size();
    if (const QScreen *scr = screen())
        visible = visible.boundedTo(2 * scr->geometry().size());
    surface_.setAreaSize(size(), devicePixelRatioF(), visible);
    return surface_;
}

void DrawingArea::finishFrame()
{
    // Only what the frame changed goes to the screen.
    update(surface_.changedRegion());
    surface_.forgetChanged();
}

void DrawingArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &image = surface_.image();
    if (image.isNull() || image.deviceIndependentSize().toSize() != size())
        painter.fillRect(event->rect(), QColor::fromRgb(surface_.background()));
    // A rectangle at a time: under a clip of several rectangles the painter
    // hands the copy to worker threads and waits for them, which costs more
    // than the copy itself.
    for (const QRect &part : image.isNull() ? QRegion() : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(QPointF(0, 0), image);
    }
    if (painted_)
        painted_();
}

} // namespace qt
