/*
 * Defines the options of the tirel-frame tool and turns a parsed command line into an Options
 * value. frameOptions builds the table that CommandLine registers and that usage prints through
 * optionHelp. parseOptions runs line.parse, then checks each value in turn, throwing a UsageError
 * that names the option. After the single values come the rules across options: at most one writer
 * on standard output, size times dpr within kMaxSide for a picture, and something to do unless
 * --help is given.
 */
#include "tools/FrameOptions.h"

#include <cmath>
#include <string_view>

namespace frame_tool {

namespace {

// Bounds --size, and also the physical side lround(size * dpr) of a written picture.
constexpr int kMaxSide = 8192; // physical pixels of the picture
constexpr double kMaxDpr = 8.0;

// The names of the layers in `set` (default: all of them), in the order of
// the table of layers.
std::string layerList(LayerSet set = LayerSet::all(), std::string_view separator = ", ")
{
    std::string list;
    // Names come in kLayers order, whatever order the set was built in.
    for (const LayerInfo &info : kLayers) {
        if (set.has(info.layer))
            list += (list.empty() ? "" : std::string(separator)) + std::string(info.name);
    }
    return list;
}

float parseAngle(std::string_view option, std::string_view text)
{
    // Also serves --torsion, which counts quarter turns, so the expected text names no unit.
    // parseNumber refuses "inf" and "nan" as not finite.
    return parseNumber<float>(option, text, "a finite number that fits a 32-bit float");
}

LayerSet parseLayers(std::string_view text)
{
    // "none" returns this set with nothing added to it.
    LayerSet layers;
    const std::string_view whole = text;
    // An empty list is more likely an unset variable than a wish for an
    // empty frame, which "none" asks for.
    if (text.empty())
        throw UsageError{"--layers: empty list; choose from " + layerList() + ", or none"};
    if (text == "none")
        return layers;
    // Splits on commas. "a,,b" has an empty middle name, and a trailing comma leaves an empty last
    // name; both are refused. The whole list stays in whole for the message.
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

} // namespace

std::vector<ToolOption> frameOptions()
{
    // Each '\n' in these help texts becomes a new line indented by optionHelp.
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

Options parseOptions(CommandLine &line, int argc, char *argv[])
{
    // maxPositional stays 0, so any argument that is not an option is refused.
    line.parse(argc, argv);
    Options o;
    // --help is only recorded here; a bad value alongside it is still refused below.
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
        // The negated test refuses 0, -0 and any negative number.
        if (!(o.scale > 0.0f))
            throw UsageError{"--scale: " + quoted(*v) + " is not positive; expected " + std::string(expected)};
    }
    if (const auto v = line.value("png")) {
        // "--png=" gives an empty value, which would otherwise pass as a file name.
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
    // Checked only when a picture is written. "--size 4096 --dpr 2.5" gives 10240 and is refused.
    // "--size 693 --dpr 8" gives 5544 and passes.
    if (!o.help && (o.png || o.svg) && std::lround(o.size * o.dpr) > kMaxSide)
        throw UsageError{"--size times --dpr gives more than " + std::to_string(kMaxSide) +
                         " pixels; choose a smaller --size or --dpr"};
    // A run with --help alone skips this, so usage can print.
    if (!o.help && !o.ops && !o.png && !o.svg)
        throw UsageError{"nothing to do; give --ops, --png FILE, --svg FILE or more of them"};
    return o;
}

} // namespace frame_tool
