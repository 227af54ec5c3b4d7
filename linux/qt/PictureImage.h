#pragma once

// The drawing area's picture (raster::Picture, which owns the pixels) as Qt
// sees it: sized in logical pixels at a device pixel ratio, and its pixels
// as a QImage that shares them.

#include "raster/Picture.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

// Gives `picture` an area of `logical` pixels at `ratio` device pixels to
// the logical pixel (rounded as Qt rounds a window's device size), the user
// scale spanning all of it. `visible`, when given, is the part of the area
// that can be seen (from its top-left corner, within the area): only that
// part gets pixels.
// A ratio that is not a positive number counts as 1.
void setLogicalSize(raster::Picture &picture, QSize logical, qreal ratio, QSize visible = QSize());

// The picture's pixels as an image at its ratio, without a copy: it shows
// what the picture holds until the picture changes size; copy() it to keep
// it. Null while the picture has no pixels.
QImage imageOf(const raster::Picture &picture);

// What the picture's last frames changed, as Qt repaints it: the part of
// the area, in logical pixels, whose pixels may differ from what the owner
// last took (what the clears erased and what was drawn since), as
// rectangles of a band of rows by a few dozen pixels; empty when nothing
// was erased or drawn. Repainting only this saves copying the whole picture
// to the screen for every frame: a frame of the movie changes about a third
// of the area. The owner then forgets the picture's changes.
class ChangedRegion {
public:
    QRegion of(const raster::Picture &picture);

private:
    // Kept from frame to frame: a frame allocates nothing.
    std::vector<raster::Rect> blocks_;
    std::vector<QRect> rects_;
};
