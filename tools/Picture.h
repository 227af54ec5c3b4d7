#pragma once

// How the tools draw their pictures: fixed colours, so that the pictures do
// not depend on the desktop theme, and the same for every tool, so that a
// frame of the movie and the frame tool's picture of the same view are the
// same picture.

#include "raster/Picture.h"
#include "render/AreaLook.h"
#include "render/DrawingSurface.h"
#include "linux/qt/PictureImage.h"

#include <QSize>

inline constexpr Colour kPictureForeground = kAreaForeground;
inline constexpr Colour kPictureBackground = kAreaBackground;

// Any surface the tools draw a picture on (an image, or a painter on an SVG
// generator) takes the pictures' colours: the window's, or with `dark` the
// saver's dark scheme (whose black lines the drawing calls pass through a
// RecolouringSurface for).
template <typename Surface> void setPictureColours(Surface &area, bool dark = false)
{
    area.setForeground(dark ? kDarkInk : kPictureForeground);
    area.setBackground(dark ? kDarkBackground : kPictureBackground);
}

// A picture `side` logical pixels square at device pixel ratio `dpr`, in
// the pictures' colours, whose user square is (0,0)-(scale,scale).
inline void prepareImage(raster::Picture &area, int side, double dpr, float scale, bool dark = false)
{
    setPictureColours(area, dark);
    setLogicalSize(area, QSize(side, side), dpr);
    area.setScale(0.0f, 0.0f, scale, scale);
}
