#include "ui/PictureArea.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    // The frame covers the whole area: Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPalette palette = QGuiApplication::palette();
    surface_.setForeground(palette.color(QPalette::WindowText).rgb() & 0xFFFFFFu);
    surface_.setBackground(palette.color(QPalette::Button).rgb() & 0xFFFFFFu);
    surface_.setFrameFinished([this] { update(); });
}

void PictureArea::prepareFrame()
{
    surface_.setAreaSize(size(), devicePixelRatioF());
}

void PictureArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &image = surface_.image();
    if (image.isNull() || image.deviceIndependentSize().toSize() != size())
        painter.fillRect(event->rect(), QColor::fromRgb(surface_.background()));
    if (!image.isNull())
        painter.drawImage(QPointF(0, 0), image);
}
