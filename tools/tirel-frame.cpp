// tirel-frame: draws one frame of the atom model, as the program draws it
// after start-up, for chosen layers and view angles, and prints the drawing
// calls (--ops), writes the picture (--png), writes it as a vector picture
// (--svg), or any of them together.

#include "startup/Main.h"
#include "render/AreaLook.h"
#include "render/RecolouringSurface.h"
#include "render/RecordingSurface.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "linux/qt/PainterSurface.h"
#include "tools/CommandLine.h"
#include "tools/FrameOptions.h"
#include "tools/Picture.h"
#include "tools/ResultFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QSvgGenerator>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *kProgram = "tirel-frame";

using frame_tool::frameOptions;
using frame_tool::Options;
using frame_tool::parseOptions;
using frame_tool::usage;

SceneState sceneFor(const Options &o)
{
    SceneState s;
    static_cast<void>(startup::Main(s, "")); // the empty argument text always starts
    o.layers.writeTo(s);
    if (o.inclination)
        s.Zinclin = *o.inclination;
    if (o.rotation)
        s.Zrotat = *o.rotation;
    if (o.twist)
        s.Twist = *o.twist;
    if (o.torsion)
        s.Torsie = *o.torsion;
    return s;
}

// The drawing calls of a frame go to `area`, through the dark scheme's
// recolouring where asked for.
void drawFrame(SceneState s, bool dark, DrawingSurface &area)
{
    RecolouringSurface recoloured(Palette::kBlack, kDarkInk);
    recoloured.setTarget(area);
    subRefresh(s, dark ? static_cast<DrawingSurface &>(recoloured) : area);
}

// The log goes to standard output through the same writer as a picture
// would, so that a full disk or a closed pipe is a failure there too.
bool printOps(SceneState s, const Options &o)
{
    RecordingSurface area;
    area.setScale(0.0f, 0.0f, o.scale, o.scale);
    drawFrame(s, o.dark, area);
    std::string log;
    for (const std::string &op : area.ops())
        log += op + '\n';
    return writeResult(kProgram, "-", log);
}

// The frame as a PNG file's bytes; empty if the encoder fails.
QByteArray pngOf(SceneState s, const Options &o)
{
    raster::Picture area;
    prepareImage(area, o.size, o.dpr, o.scale, o.dark);
    drawFrame(s, o.dark, area);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imageOf(area).save(&buffer, "PNG"))
        return {};
    return png;
}

// Qt's SVG generator gives the picture's size in millimetres, to six
// digits: readers then round it to a pixel more or less. The size in
// pixels, exactly.
QByteArray withSizeInPixels(QByteArray svg, int pixels)
{
    const QByteArray size = QByteArray::number(pixels) + "px";
    for (const QByteArray &attribute : {QByteArray(" width=\""), QByteArray(" height=\"")}) {
        const qsizetype start = svg.indexOf(attribute);
        const qsizetype valueStart = start + attribute.size();
        const qsizetype end = start < 0 ? -1 : svg.indexOf('"', valueStart);
        if (end > 0 && svg.indexOf("<svg") < start)
            svg.replace(valueStart, end - valueStart, size);
    }
    return svg;
}

// The same drawing calls through a painter on an SVG generator, as the SVG
// file's bytes; empty if the painter fails. The view box is the picture's
// logical pixels; its size is R times that at --dpr R.
QByteArray svgOf(SceneState s, const Options &o)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const int side = static_cast<int>(std::lround(o.size * o.dpr));
    svg.setSize(QSize(side, side));
    svg.setViewBox(QRectF(0, 0, o.size, o.size));
    svg.setTitle(QStringLiteral("tirel"));
    svg.setDescription(QStringLiteral("One frame of the sp3 carbon atom model"));
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    // Nothing is written as text, but every group names the painter's font;
    // a font of a real size keeps those attributes valid.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(12);
    painter.setFont(font);
    {
        PainterSurface area(painter, QSizeF(o.size, o.size), o.dpr);
        setPictureColours(area, o.dark);
        area.setScale(0.0f, 0.0f, o.scale, o.scale);
        drawFrame(s, o.dark, area);
    }
    if (!painter.end())
        return {};
    return withSizeInPixels(buffer.data(), side);
}

// Encodes the picture with `encode` and writes it to `path`; says why on
// standard error when either fails.
template <typename Encode> bool writePicture(const std::string &path, const char *format, Encode &&encode)
{
    const QByteArray bytes = encode();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "%s: cannot encode the %s picture\n", kProgram, format);
        return false;
    }
    return writeResult(kProgram, path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine line(frameOptions());
    Options o;
    if (const std::optional<int> status = parseOrFinish(kProgram, line, argc, argv, parseOptions, usage, o))
        return *status;

    // Painting into an image or an SVG generator needs no GUI application.
    const SceneState start = sceneFor(o);
    if (o.ops && !printOps(start, o))
        return 1;
    if (o.png && !writePicture(*o.png, "PNG", [&] { return pngOf(start, o); }))
        return 1;
    if (o.svg && !writePicture(*o.svg, "SVG", [&] { return svgOf(start, o); }))
        return 1;
    return 0;
}
