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
constexpr int kMaxSide = 8192; // physical pixels of the picture
constexpr double kMaxDpr = 8.0;

// Without --layers: the layers of the README's first picture, the curve in
// its tetrahedron with the axes and the orbitals' outlines, so that a frame
// asked for with no more than a file name shows the model.
constexpr LayerSet kDefaultLayers{Layer::Curve, Layer::Tetrahedron, Layer::Axes, Layer::Orbitals};

// The names of the layers in `set` (default: all of them), in the order of
// the table of layers.
std::string layerList(LayerSet set = LayerSet::all(), std::string_view separator = ", ")
{
    std::string list;
    for (const LayerInfo &info : kLayers) {
        if (set.has(info.layer))
            list += (list.empty() ? "" : std::string(separator)) + std::string(info.name);
    }
    return list;
}

std::vector<ToolOption> frameOptions()
{
    return {
        {"layers", "LIST",
         "the layers to draw, comma-separated, from:\n" + layerList() +
             ";\nall others are off; none for an empty frame\n(default: " + layerList(kDefaultLayers, ",") + ")"},
        {"inclination", "DEGREES", "the eye's inclination to the z-axis, in degrees\n(default 150)"},
        {"rotation", "DEGREES", "the eye's rotation around the z-axis, in degrees\n(default -70)"},
        {"twist", "DEGREES", "the turn of the spirals about the orbital axes, in\ndegrees (default -35)"},
        {"torsion", "QUARTERS",
         "how far each spiral winds from the orbital's tip to\nthe centre, in quarter turns (default 1.6)"},
        {"scale", "UNITS",
         "the side of the square drawing area in model units:\nthe larger, the smaller the model (default 350, as\n"
         "in the movie; manual mode uses 300)"},
        {"dark", "", "the saver's dark scheme: the model's colours on black,\nits black lines light grey, its light blue lighter"},
        {"ops", "", "print every call on the drawing area, one per line"},
        {"png", "FILE", "write the frame as a PNG picture; - for standard\noutput"},
        {"svg", "FILE", "write the frame as an SVG picture: the same lines, as\nlines; - for standard output"},
        {"size", "PIXELS", "the picture's side, in logical pixels, 1 to 8192\n(default 693)"},
        {"dpr", "RATIO",
         "device pixels per logical pixel, above 0 and at most 8\n(default 1): a PNG gets RATIO times as many pixels\n"
         "a side; an SVG keeps its drawing and is RATIO times\nas large"},
        {"help", "", "show this text and end"},
    };
}

std::string usage(const CommandLine &line)
{
    return "Usage: tirel-frame [options]\n"
           "Draws one frame of the atom model as the program draws it after start-up\n"
           "and prints the drawing calls, writes the picture as a PNG or an SVG, or\n"
           "any of these together.\n\n" +
           line.optionHelp() +
           "\nOptions take their value as \"--opt value\" or \"--opt=value\", each once.\n"
           "A file is written whole or not at all; a symbolic link's target is\n"
           "replaced; a device or a FIFO is written in place.\n"
           "Exit status: 0 done, 1 the picture could not be written, 2 bad usage.\n";
}

struct Options {
    LayerSet layers = kDefaultLayers;
    std::optional<float> inclination;
    std::optional<float> rotation;
    std::optional<float> twist;
    std::optional<float> torsion;
    float scale = kAutomaticScale;
    bool dark = false;
    bool ops = false;
    std::optional<std::string> png;
    std::optional<std::string> svg;
    int size = kPictureSide;
    double dpr = 1.0;
    bool help = false;
};

float parseAngle(std::string_view option, std::string_view text)
{
    return parseNumber<float>(option, text, "a finite number that fits a 32-bit float");
}

LayerSet parseLayers(std::string_view text)
{
    LayerSet layers;
    const std::string_view whole = text;
    // An empty list is more likely an unset variable than a wish for an
    // empty frame, which "none" asks for.
    if (text.empty())
        throw UsageError{"--layers: empty list; choose from " + layerList() + ", or none"};
    if (text == "none")
        return layers;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name.empty())
            throw UsageError{"--layers: empty layer name in " + quoted(whole) + "; choose from " + layerList()};
        const LayerInfo *info = layerNamed(name);
        if (!info)
            throw UsageError{"--layers: unknown layer " + quoted(name) + "; choose from " + layerList() +
                             (name == "none" ? ", or none alone" : "")};
        layers.add(info->layer);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return layers;
}

Options parseOptions(CommandLine &line, int argc, char *argv[])
{
    line.parse(argc, argv);
    Options o;
    o.help = line.isSet("help");
    o.ops = line.isSet("ops");
    o.dark = line.isSet("dark");
    if (const auto v = line.value("layers"))
        o.layers = parseLayers(*v);
    if (const auto v = line.value("inclination"))
        o.inclination = parseAngle("--inclination", *v);
    if (const auto v = line.value("rotation"))
        o.rotation = parseAngle("--rotation", *v);
    if (const auto v = line.value("twist"))
        o.twist = parseAngle("--twist", *v);
    if (const auto v = line.value("torsion"))
        o.torsion = parseAngle("--torsion", *v);
    if (const auto v = line.value("scale")) {
        constexpr std::string_view expected = "a positive finite number";
        o.scale = parseNumber<float>("--scale", *v, expected);
        if (!(o.scale > 0.0f))
            throw UsageError{"--scale: " + quoted(*v) + " is not positive; expected " + std::string(expected)};
    }
    if (const auto v = line.value("png")) {
        if (v->empty())
            throw UsageError{"--png needs a file name"};
        checkExtension("--png", *v, "png", "PNG");
        o.png = *v;
    }
    if (const auto v = line.value("svg")) {
        if (v->empty())
            throw UsageError{"--svg needs a file name"};
        checkExtension("--svg", *v, "svg", "SVG");
        o.svg = *v;
    }
    // One thing at a time on standard output: a log and a picture, or two
    // pictures, would be one stream that no reader could take apart.
    const bool pngOut = o.png == "-", svgOut = o.svg == "-";
    if (int(o.ops) + int(pngOut) + int(svgOut) > 1)
        throw UsageError{std::string(o.ops ? "--ops" : "--png -") + " and " + (svgOut ? "--svg -" : "--png -") +
                         " both write to standard output; give a file name to one of them"};
    if (const auto v = line.value("size"))
        o.size = parseWholeNumber("--size", *v, 1, kMaxSide, "pixels");
    if (const auto v = line.value("dpr")) {
        constexpr std::string_view expected = "a number above 0 and at most 8";
        o.dpr = parseNumber<double>("--dpr", *v, expected);
        if (!(o.dpr > 0.0) || o.dpr > kMaxDpr)
            throw UsageError{"--dpr: " + quoted(*v) + " is out of range; expected " + std::string(expected)};
    }
    if (!o.help && (o.png || o.svg) && std::lround(o.size * o.dpr) > kMaxSide)
        throw UsageError{"--size times --dpr gives more than " + std::to_string(kMaxSide) +
                         " pixels; choose a smaller --size or --dpr"};
    if (!o.help && !o.ops && !o.png && !o.svg)
        throw UsageError{"nothing to do; give --ops, --png FILE, --svg FILE or more of them"};
    return o;
}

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
