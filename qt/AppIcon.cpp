/*
 * Draws the model icon once per listed pixel size into a fresh surface and gathers the results in
 * one QIcon.
 */
#include "qt/AppIcon.h"

#include "render/AreaLook.h"
#include "render/Icon.h"
#include "surface/ImageSurface.h"

#include <QIcon>
#include <QPixmap>

namespace qt {

QIcon modelIcon()
{
    QIcon icon;
    for (const int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        ImageSurface area;
        area.setForeground(kAreaForeground);
        area.setBackground(kAreaBackground);
        const int logical = pixels / static_cast<int>(kIconPixelRatio);
        area.setAreaSize(QSize(logical, logical), kIconPixelRatio);
        drawIcon(area);
        QImage image = area.image().copy();
        // The copy is marked ratio 1 so each pixmap counts at its full pixel size.
        image.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace qt
