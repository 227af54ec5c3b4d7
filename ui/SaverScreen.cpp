/*
 * Shows the movie's square drawing surface centred in a host window. Each frame, prepareFrame
 * checks the window size, re-centres the area and marks the whole window to be put. When the
 * surface finishes a frame, its callback either puts everything through putAll or copies only the
 * changed rectangles, offset to the area's place. finishFrame flushes the window, and the painted
 * callback runs after each put.
 */
#include "ui/SaverScreen.h"

#include "ui/HostWindow.h"

#include <QRegion>

#include <algorithm>

SaverScreen::SaverScreen(HostWindow &window)
    : window_(window)
{
    surface_.setForeground(kForeground);
    surface_.setBackground(kBackground);
    surface_.setFrameFinished([this] { frameFinished(); });
}

DrawingSurface &SaverScreen::prepareFrame()
{
    const QSize size = window_.size();
    if (size != windowSize_) {
        windowSize_ = size;
        // The side is the window's smaller dimension, never negative. For example, an 800x600
        // window gives a side of 600 and an area at (100,0).
        const int side = std::max(0, std::min(size.width(), size.height()));
        areaAt_ = QPoint((size.width() - side) / 2, (size.height() - side) / 2);
        surface_.setAreaSize(QSize(side, side), 1.0);
        surface_.setScale(0.0f, 0.0f, kAutomaticScale, kAutomaticScale);
        // A new size leaves the margins and the old placement stale, so the next finished frame
        // repaints everything.
        putWhole_ = true;
    }
    return surface_;
}

void SaverScreen::frameFinished()
{
    if (putWhole_) {
        putAll();
        return;
    }
    const QImage &image = surface_.image();
    for (const QRect &part : surface_.changedRegion()) {
        // Each changed part is clipped to the image, so nothing outside the picture is put.
        const QRect from = part.intersected(image.rect());
        if (!from.isEmpty())
            window_.put(image, from, areaAt_ + from.topLeft());
    }
    if (painted_)
        painted_();
}

void SaverScreen::finishFrame()
{
    window_.flush();
}

void SaverScreen::putAll()
{
    // The flag is cleared first, so the frames after this one put only their changes.
    putWhole_ = false;
    const QRect area = areaRect();
    const QRect whole(QPoint(0, 0), windowSize_);
    const QImage &image = surface_.image();
    // The margins (left and right of the area, or above and below it), and
    // the area itself while it has no picture.
    const QRegion empty = image.isNull() ? QRegion(whole) : QRegion(whole).subtracted(area);
    for (const QRect &part : empty)
        window_.fill(part, surface_.background());
    if (!image.isNull())
        window_.put(image, image.rect(), areaAt_);
    window_.flush();
    if (painted_)
        painted_();
}

bool SaverScreen::screenGone() const
{
    return window_.gone();
}
