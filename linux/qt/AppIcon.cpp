#include "linux/qt/AppIcon.h"

#include "raster/Canvas.h"
#include "render/AreaLook.h"
#include "render/Icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace qt {

QIcon modelIcon()
{
    // Each size is drawn straight into the image its pixmap takes over: no
    // picture of its own and no copy. One canvas for every size, the
    // largest first, so that its coverage record only ever shrinks.
    QIcon icon;
    raster::Canvas canvas;
    canvas.setForeground(kAreaForeground);
    canvas.setBackground(kAreaBackground);
    for (const int pixels : {256, 128, 64, 48, 32, 24, 16}) {
        QImage image(pixels, pixels, QImage::Format_RGB32);
        const raster::Target target{reinterpret_cast<raster::Pixel *>(image.bits()), image.bytesPerLine() / 4,
                                    pixels, pixels};
        canvas.setArea(target, pixels, pixels, iconPixelRatio(pixels));
        drawIcon(canvas);
        canvas.endRun();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace qt
