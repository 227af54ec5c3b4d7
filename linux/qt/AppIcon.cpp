#include "linux/qt/AppIcon.h"

#include "raster/Picture.h"
#include "render/AreaLook.h"
#include "render/Icon.h"
#include "linux/qt/PictureImage.h"

#include <QIcon>
#include <QPixmap>

namespace qt {

QIcon modelIcon()
{
    QIcon icon;
    for (const int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        raster::Picture area;
        area.setForeground(kAreaForeground);
        area.setBackground(kAreaBackground);
        area.setAreaSize(pixels, pixels, iconPixelRatio(pixels));
        drawIcon(area);
        QImage image = imageOf(area).copy();
        image.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace qt
