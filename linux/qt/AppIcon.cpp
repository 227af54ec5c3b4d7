#include "linux/qt/AppIcon.h"

#include "raster/IconPixels.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace qt {

QIcon modelIcon()
{
    // Each size is drawn straight into the image its pixmap takes over: no
    // picture of its own and no copy. The smallest first: the sizes go on
    // the windows in this order, and readers that take only the start of
    // the list find the sizes of title bars and task lists there.
    QIcon icon;
    for (const int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(pixels, pixels, QImage::Format_RGB32);
        raster::drawIconPixels(
            raster::Target{reinterpret_cast<raster::Pixel *>(image.bits()), image.bytesPerLine() / 4, pixels, pixels});
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace qt
