// tirel-frame: draws one frame of the atom model, as the program draws it
// after start-up, for chosen layers and view angles, and prints the drawing
// calls (--ops) or writes the picture (--png) or both.

#include "app/Main.h"
#include "scene/SceneState.h"
#include "render/ControlsLabels.h"
#include "render/RecordingSurface.h"
#include "render/Scene.h"
#include "ui/ImageSurface.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr const char *kProgram = "tirel-frame";
constexpr int kMaxSide = 8192; // physical pixels of the picture
constexpr double kMaxDpr = 8.0;

constexpr std::string_view kUsage = R"(Usage: tirel-frame [options]
Draws one frame of the atom model as the program draws it after start-up
and prints the drawing calls, writes the picture, or both.

  --layers LIST       layers to switch on, comma-separated, from: tetrahedron,
                      curve, petals, enhanced, axes, orbitals; all others are
                      off (default: none)
  --inclination DEG   eye inclination Zinclin (default 150)
  --rotation DEG      eye rotation Zrotat (default -70)
  --twist DEG         twist of the spirals (default -35)
  --torsion F         torsion factor Torsie (default 1.6)
  --scale S           the area's user scale is the square (0,0)-(S,S)
                      (default 350)
  --ops               print every call on the drawing area, one per line
  --png FILE          write the frame as a PNG picture
  --size PX           side of the picture in logical pixels (default 693)
  --dpr R             device pixel ratio of the picture (default 1)
  --help              show this text

Options take their value as "--opt value" or "--opt=value".
Exit status: 0 done, 1 the picture could not be written, 2 bad usage.
)";

constexpr std::string_view kOptionList =
    "--layers, --inclination, --rotation, --twist, --torsion, --scale, --ops, --png, --size, "
    "--dpr, --help";
constexpr std::string_view kLayerList = "tetrahedron, curve, petals, enhanced, axes, orbitals";

struct UsageError {
    std::string message;
};

struct Options {
    std::vector<std::string> layers;
    std::optional<float> inclination;
    std::optional<float> rotation;
    std::optional<float> twist;
    std::optional<float> torsion;
    float scale = 350.0f;
    bool ops = false;
    std::optional<std::string> png;
    int size = 693;
    double dpr = 1.0;
    bool help = false;
};

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// The whole text must be the number, written with '.' whatever the locale.
template <typename T>
T parseNumber(std::string_view option, std::string_view text, std::string_view expected)
{
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw UsageError{std::string(option) + ": " + quoted(text) + " is out of range; expected " +
                         std::string(expected)};
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw UsageError{std::string(option) + ": " + quoted(text) + " is not a number; expected " +
                         std::string(expected)};
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            throw UsageError{std::string(option) + ": " + quoted(text) +
                             " is not finite; expected " + std::string(expected)};
    }
    return value;
}

float parseAngle(std::string_view option, std::string_view text)
{
    return parseNumber<float>(option, text, "a finite number that fits a 32-bit float");
}

std::vector<std::string> parseLayers(std::string_view text)
{
    std::vector<std::string> layers;
    const std::string_view whole = text;
    if (text.empty())
        return layers;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name.empty())
            throw UsageError{"--layers: empty layer name in " + quoted(whole) + "; choose from " +
                             std::string(kLayerList)};
        if (name != "tetrahedron" && name != "curve" && name != "petals" && name != "enhanced" &&
            name != "axes" && name != "orbitals")
            throw UsageError{"--layers: unknown layer " + quoted(name) + "; choose from " +
                             std::string(kLayerList)};
        layers.emplace_back(name);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return layers;
}

Options parseOptions(int argc, char *argv[])
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, 2) != "--")
            throw UsageError{"unexpected argument " + quoted(arg) + "; options are " +
                             std::string(kOptionList)};
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        if (name == "--ops" || name == "--help") {
            if (inlineValue)
                throw UsageError{std::string(name) + " takes no value"};
            (name == "--ops" ? o.ops : o.help) = true;
            continue;
        }

        const bool known = name == "--layers" || name == "--inclination" || name == "--rotation" ||
                           name == "--twist" || name == "--torsion" || name == "--scale" ||
                           name == "--png" || name == "--size" || name == "--dpr";
        if (!known)
            throw UsageError{"unknown option " + quoted(name) + "; options are " +
                             std::string(kOptionList)};
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= argc)
                throw UsageError{std::string(name) + " needs a value"};
            value = argv[++i];
        }

        if (name == "--layers") {
            o.layers = parseLayers(value);
        } else if (name == "--inclination") {
            o.inclination = parseAngle(name, value);
        } else if (name == "--rotation") {
            o.rotation = parseAngle(name, value);
        } else if (name == "--twist") {
            o.twist = parseAngle(name, value);
        } else if (name == "--torsion") {
            o.torsion = parseAngle(name, value);
        } else if (name == "--scale") {
            constexpr std::string_view expected = "a positive finite number";
            o.scale = parseNumber<float>(name, value, expected);
            if (!(o.scale > 0.0f))
                throw UsageError{"--scale: " + quoted(value) + " is not positive; expected " +
                                 std::string(expected)};
        } else if (name == "--png") {
            if (value.empty())
                throw UsageError{"--png needs a file name"};
            o.png = std::string(value);
        } else if (name == "--size") {
            const std::string expected = "a whole number of pixels from 1 to " + std::to_string(kMaxSide);
            o.size = parseNumber<int>(name, value, expected);
            if (o.size < 1 || o.size > kMaxSide)
                throw UsageError{"--size: " + quoted(value) + " is out of range; expected " + expected};
        } else if (name == "--dpr") {
            constexpr std::string_view expected = "a number above 0 and at most 8";
            o.dpr = parseNumber<double>(name, value, expected);
            if (!(o.dpr > 0.0) || o.dpr > kMaxDpr)
                throw UsageError{"--dpr: " + quoted(value) + " is out of range; expected " +
                                 std::string(expected)};
        }
    }
    if (!o.help && o.png && std::lround(o.size * o.dpr) > kMaxSide)
        throw UsageError{"--size times --dpr gives more than " + std::to_string(kMaxSide) +
                         " pixels; choose a smaller --size or --dpr"};
    if (!o.help && !o.ops && !o.png)
        throw UsageError{"nothing to do; give --ops, --png FILE or both"};
    return o;
}

std::int16_t flag(const std::vector<std::string> &layers, std::string_view name)
{
    for (const std::string &layer : layers) {
        if (layer == name)
            return 1;
    }
    return -1;
}

SceneState sceneFor(const Options &o)
{
    SceneState s;
    Main(s, "");
    s.flgTetrah = flag(o.layers, "tetrahedron");
    s.flgCurve = flag(o.layers, "curve");
    s.flgPetals = flag(o.layers, "petals");
    s.flgEnhance = flag(o.layers, "enhanced");
    s.flgAssen = flag(o.layers, "axes");
    s.flgOrbitals = flag(o.layers, "orbitals");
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

void printOps(SceneState s, float scale)
{
    RecordingSurface area;
    NoLabels panel;
    area.setScale(0.0f, 0.0f, scale, scale);
    subRefresh(s, panel, area);
    for (const std::string &op : area.ops()) {
        std::fwrite(op.data(), 1, op.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

bool writePng(SceneState s, const Options &o)
{
    ImageSurface area;
    // Fixed colours, so the picture does not depend on the desktop theme.
    area.setForeground(0x000000);
    area.setBackground(0xF0F0F0);
    area.setAreaSize(QSize(o.size, o.size), o.dpr);
    area.setScale(0.0f, 0.0f, o.scale, o.scale);
    NoLabels panel;
    subRefresh(s, panel, area);
    return area.image().save(QString::fromStdString(*o.png), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    Options o;
    try {
        o = parseOptions(argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.message.c_str());
        return 2;
    }
    if (o.help) {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return 0;
    }

    // Painting into an image and writing a PNG need no GUI application.
    const SceneState start = sceneFor(o);
    if (o.ops)
        printOps(start, o.scale);
    if (o.png && !writePng(start, o)) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, quoted(*o.png).c_str());
        return 1;
    }
    return 0;
}
