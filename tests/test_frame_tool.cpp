// Runs the built tirel-frame: its drawing-call logs against the logs checked
// in under golden/, its exit status on bad input, the pictures it writes and
// where it writes them (what it does as tirel-movie does is test_tools.cpp's).

#include "Contrast.h"
#include "InkCompare.h"
#include "SceneFixture.h"
#include "ToolRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using tool_test::runTool;
using tool_test::ToolRun;

QByteArray readGolden(const char *name)
{
    QFile file(QStringLiteral(TIREL_GOLDEN_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The first line where two logs part, for a readable failure.
std::string firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = i < want.size() ? want[i] : QByteArray("<end>");
        const QByteArray g = i < got.size() ? got[i] : QByteArray("<end>");
        if (w != g)
            return "line " + std::to_string(i + 1) + ": expected \"" + w.toStdString() + "\", got \"" +
                   g.toStdString() + "\"";
    }
    return {};
}

struct GoldenCase {
    const char *name;
    const char *golden;
    std::vector<const char *> args;
};

void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name;
}

class FrameToolGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(FrameToolGolden, OpsMatchCheckedInLog)
{
    const GoldenCase &c = GetParam();
    const QByteArray expected = readGolden(c.golden);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden/" << c.golden;

    QStringList args;
    for (const char *a : c.args)
        args << QString::fromUtf8(a);
    const ToolRun run = runTool(TIREL_FRAME_TOOL, args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out == expected) << firstDifference(expected, run.out)
                                     << "\nIf the change is intended, regenerate with: "
                                     << "tirel-frame " << args.join(' ').toStdString() << " > tests/golden/"
                                     << c.golden;
}

const char *const kAllLayers = "tetrahedron,curve,petals,enhanced,axes,orbitals";

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameToolGolden,
    testing::Values(GoldenCase{"NoLayers", "none.ops", {"--ops", "--layers", "none"}},
                    GoldenCase{"Axes", "axes.ops", {"--ops", "--layers", "axes"}},
                    GoldenCase{"Tetrahedron", "tetrahedron.ops", {"--ops", "--layers", "tetrahedron"}},
                    GoldenCase{"AllLayers", "all.ops", {"--ops", "--layers", kAllLayers}},
                    // Layer order in the list and the default view given explicitly
                    // change nothing.
                    GoldenCase{"AllLayersExplicitDefaults",
                               "all.ops",
                               {"--ops", "--layers=orbitals,axes,petals,enhanced,curve,tetrahedron",
                                "--inclination=150", "--rotation", "-70", "--twist=-35", "--torsion", "1.6",
                                "--scale=350"}},
                    GoldenCase{"VortelixManualScale",
                               "vortelix-300.ops",
                               {"--ops", "--layers", "curve,tetrahedron,axes,orbitals,petals", "--inclination", "180",
                                "--rotation", "-45", "--twist", "-35", "--scale", "300"}}),
    scene_test::caseName<GoldenCase>);

// Without --layers the frame shows the layers of the README's first
// picture, never an empty frame.
TEST(FrameTool, DrawsTheReadmePicturesLayersByDefault)
{
    const ToolRun byDefault = runTool(TIREL_FRAME_TOOL, {QStringLiteral("--ops")});
    const ToolRun named = runTool(
        TIREL_FRAME_TOOL, {QStringLiteral("--ops"), QStringLiteral("--layers=curve,tetrahedron,axes,orbitals")});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err.toStdString();
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(byDefault.out == named.out);
    EXPECT_FALSE(byDefault.out == readGolden("none.ops"));
}

struct StatusCase {
    const char *name;
    std::vector<const char *> args;
    int status;
    const char *message; // part of the one line on stderr
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

class FrameToolStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(FrameToolStatus, RefusesWithOneLineOnStderr)
{
    const StatusCase &c = GetParam();
    QStringList args;
    for (const char *a : c.args)
        args << QString::fromUtf8(a);
    const ToolRun run = runTool(TIREL_FRAME_TOOL, args);
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, FrameToolStatus,
    testing::Values(StatusCase{"UnknownLayer", {"--ops", "--layers", "curve,atoms"}, 2, "tetrahedron, curve"},
                    StatusCase{"EmptyLayerName", {"--ops", "--layers", "curve,"}, 2, "empty layer name"},
                    StatusCase{"NumberWithTrailingText", {"--ops", "--twist", "5deg"}, 2, "--twist"},
                    StatusCase{"CommaDecimal", {"--ops", "--inclination", "1,5"}, 2, "--inclination"},
                    StatusCase{"NotANumber", {"--ops", "--rotation=nan"}, 2, "not finite"},
                    StatusCase{"TooLargeForFloat", {"--ops", "--torsion", "1e39"}, 2, "32-bit float"},
                    StatusCase{"ZeroScale", {"--ops", "--scale", "0"}, 2, "positive"},
                    StatusCase{"NegativeScale", {"--ops", "--scale=-350"}, 2, "positive"},
                    StatusCase{"InfiniteScale", {"--ops", "--scale", "inf"}, 2, "positive finite"},
                    StatusCase{"ZeroSize", {"--png", "x.png", "--size", "0"}, 2, "1 to 8192"},
                    StatusCase{"FractionalSize", {"--png", "x.png", "--size", "10.5"}, 2, "1 to 8192"},
                    StatusCase{"SizeTimesDprTooLarge",
                               {"--png", "x.png", "--size", "4097", "--dpr", "2"},
                               2,
                               "--size times --dpr gives more than 8192 pixels"},
                    // 8192 * 1.0001 rounds to 8193 pixels.
                    StatusCase{"SizeTimesDprJustTooLargeForSvg",
                               {"--svg", "x.svg", "--size=8192", "--dpr=1.0001"},
                               2,
                               "--size times --dpr gives more than 8192 pixels"},
                    StatusCase{"ZeroDpr", {"--png", "x.png", "--dpr", "0"}, 2, "'0' is out of range"},
                    StatusCase{"DprAboveEight", {"--png", "x.png", "--dpr=9"}, 2, "'9' is out of range"},
                    StatusCase{"UnknownOption", {"--ops", "--zoom", "2"}, 2, "--layers"},
                    StatusCase{"MissingValue", {"--ops", "--scale"}, 2, "needs a value"},
                    StatusCase{"ValueOnFlag", {"--ops=yes"}, 2, "takes no value"},
                    StatusCase{"NothingToDo", {"--layers", "curve"}, 2, "--ops"},
                    StatusCase{"EmptyPngName", {"--png="}, 2, "--png needs a file name"},
                    StatusCase{"EmptySvgName", {"--svg="}, 2, "--svg needs a file name"},
                    // An empty list is refused: "none" asks for an empty frame.
                    StatusCase{"EmptyLayerList", {"--ops", "--layers="}, 2, "--layers: empty list"},
                    StatusCase{"NoneWithLayers", {"--ops", "--layers", "none,curve"}, 2, "none alone"},
                    // The parser would keep the last of each; the tool names the
                    // option, however it was written.
                    StatusCase{"RepeatedPng", {"--png", "a.png", "--png=b.png"}, 2, "--png is given more than once"},
                    StatusCase{"RepeatedSwitch", {"--ops", "-ops"}, 2, "--ops is given more than once"},
                    StatusCase{"RepeatedView",
                               {"--ops", "--twist", "5", "--layers", "curve", "--twist=6"},
                               2,
                               "--twist is given more than once"},
                    // Standard output takes one thing.
                    StatusCase{"OpsAndPngOnStandardOutput", {"--ops", "--png", "-"}, 2, "--ops and --png - both write"},
                    StatusCase{
                        "PngAndSvgOnStandardOutput", {"--png", "-", "--svg", "-"}, 2, "--png - and --svg - both write"},
                    // A name that says another format: refused before anything is
                    // drawn, naming the format written.
                    StatusCase{"GifNameForPng", {"--png", "x.gif"}, 2, "'x.gif' names the GIF format"},
                    StatusCase{"JpegNameForPng", {"--png=out/x.JPEG"}, 2, "JPEG format, but --png writes PNG"},
                    StatusCase{"WebpNameForPng", {"--png", "x.webp"}, 2, "WebP format, but --png writes PNG"},
                    StatusCase{"PngNameForSvg", {"--svg", "x.png"}, 2, "PNG format, but --svg writes SVG"},
                    StatusCase{"CompressedSvgNameForSvg", {"--svg", "x.svgz"}, 2, "--svg writes SVG"},
                    // The message stays one line whatever the arguments hold.
                    StatusCase{"LineBreakInAnUnknownOption", {"--ops", "--zo\nom"}, 2, "'--zo\\x0Aom'"},
                    StatusCase{"LineBreakInANumber", {"--ops", "--twist", "5\n6"}, 2, "--twist: '5\\x0A6'"}),
    scene_test::caseName<StatusCase>);

// A picture that cannot be written: status 1, the one line naming the file
// and the system's reason, and nothing left in its folder.
class FrameToolUnwritable : public testing::TestWithParam<std::tuple<tool_test::UnwritableCase, const char *>> {};

TEST_P(FrameToolUnwritable, SaysWhyInOneLine)
{
    const auto &[c, option] = GetParam();
    const tool_test::UnwritableRun r =
        tool_test::runOnUnwritable(TIREL_FRAME_TOOL, c,
                                   {QString::fromUtf8(option), QStringLiteral("@"), QStringLiteral("--layers=curve"),
                                    QStringLiteral("--size=32")});
    if (!r.skipped.isEmpty())
        GTEST_SKIP() << r.skipped.toStdString();
    EXPECT_EQ(r.run.exitCode, 1);
    EXPECT_TRUE(r.run.out.isEmpty()) << r.run.out.toStdString();
    EXPECT_EQ(r.run.err.toStdString(), r.expectedErr.toStdString());
    EXPECT_EQ(r.after.join(QStringLiteral(", ")).toStdString(), r.before.join(QStringLiteral(", ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, FrameToolUnwritable,
                         testing::Combine(testing::ValuesIn(tool_test::unwritableCases()),
                                          testing::Values("--png", "--svg")),
                         [](const testing::TestParamInfo<FrameToolUnwritable::ParamType> &row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    (std::string_view(std::get<1>(row.param)) == "--png" ? "Png" : "Svg");
                         });

// Names the tools take: the right extension in any case, none at all, one no
// format has, and dots elsewhere in the path.
TEST(FrameTool, WritesUnderNamesWithoutAnotherFormatsExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("v1.gif"));
    const std::vector<std::pair<const char *, const char *>> names{{"--png", "x.PNG"}, {"--png", "x"},
                                                                   {"--png", "x.v2"},  {"--png", "v1.gif/x"},
                                                                   {"--svg", "x.Svg"}, {"--svg", "x"}};
    for (const auto &[option, name] : names) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        const ToolRun run = runTool(TIREL_FRAME_TOOL, {QString::fromUtf8(option), path, QStringLiteral("--size=16")});
        EXPECT_EQ(run.exitCode, 0) << option << " " << name << ": " << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << name;
        QFile::remove(path);
    }
}

// A target that is not a plain file, --help and the manual page are tested
// over both tools, in test_tools.cpp.

// The log on standard output goes through the same writer: a full disk is a
// failure.
TEST(FrameTool, LogOnAFullDeviceFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString full = dir.filePath(QStringLiteral("full"));
    const QString why = tool_test::makeDevice(full, 7);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    QProcess process;
    process.setStandardOutputFile(full, QIODevice::Append);
    process.start(QStringLiteral(TIREL_FRAME_TOOL), {QStringLiteral("--ops")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "tirel-frame: cannot write to standard output: No space left on device\n");
}

TEST(FrameTool, PictureHasAskedSizeAndMatchesOps)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Default size, together with the log.
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    ToolRun run = runTool(TIREL_FRAME_TOOL,
                          {QStringLiteral("--ops"), QStringLiteral("--layers=axes"), QStringLiteral("--png"), plain});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out == readGolden("axes.ops"));
    QImage image(plain);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(693, 693));
    // The z axis, drawn straight down the middle at the default view.
    EXPECT_EQ(image.pixel(296, 400) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(image.pixel(297, 400) & 0xFFFFFFu, 0xFF0000u);

    // A high-density picture has size times ratio pixels.
    const QString dense = dir.filePath(QStringLiteral("dense.png"));
    run = runTool(TIREL_FRAME_TOOL, {QStringLiteral("--png=") + dense, QStringLiteral("--size=120"),
                                     QStringLiteral("--dpr"), QStringLiteral("2"), QStringLiteral("--layers=curve")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    image = QImage(dense);
    EXPECT_EQ(image.size(), QSize(240, 240));
}

// The dark scheme: every call that drew black draws the light grey, and the
// picture's background is black; nothing else changes.
TEST(FrameTool, DarkDrawsTheBlackCallsLightOnBlack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList view = {QStringLiteral("--layers=tetrahedron,axes,curve"), QStringLiteral("--ops")};
    const ToolRun light = runTool(TIREL_FRAME_TOOL, view);
    const QString png = dir.filePath(QStringLiteral("dark.png"));
    const ToolRun dark =
        runTool(TIREL_FRAME_TOOL, view + QStringList{QStringLiteral("--dark"), QStringLiteral("--png"), png});
    ASSERT_EQ(light.exitCode, 0) << light.err.toStdString();
    ASSERT_EQ(dark.exitCode, 0) << dark.err.toStdString();
    ASSERT_TRUE(light.out.contains("#000000"));
    QByteArray expected = light.out;
    // The scheme's table: black lines light grey, the light blue lighter
    // still (the palette's own is too dark on black).
    expected.replace("#000000", "#C0C0C0");
    expected.replace("#020000", "#C0C0C0");
    expected.replace("#0000FF", "#5555FF");
    expected.replace("#0000ff", "#5555ff");
    EXPECT_TRUE(dark.out.toUpper() == expected.toUpper());
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFFu, 0x000000u);
}

// Every colour the dark scheme draws, read from the frame with every layer
// on (the calls and the picture, not the scheme's table), stands out from
// the picture's black by at least 3:1; the picture shows each one as drawn.
TEST(FrameTool, EveryColourTheDarkSchemeDrawsKeepsThreeToOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("dark.png"));
    const ToolRun run = runTool(TIREL_FRAME_TOOL, {QStringLiteral("--layers=tetrahedron,curve,petals,axes,orbitals,enhanced"),
                                                  QStringLiteral("--dark"), QStringLiteral("--ops"),
                                                  QStringLiteral("--png"), png});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const Colour background = image.pixel(2, 2) & 0xFFFFFFu;
    ASSERT_EQ(background, 0x000000u);

    std::vector<Colour> inks;
    for (const QByteArray &line : run.out.split('\n')) {
        const qsizetype hash = line.lastIndexOf('#');
        if (hash < 0)
            continue;
        bool ok = false;
        const auto ink = static_cast<Colour>(line.mid(hash + 1, 6).toUInt(&ok, 16));
        ASSERT_TRUE(ok) << line.toStdString();
        if (std::find(inks.begin(), inks.end(), ink) == inks.end())
            inks.push_back(ink);
    }
    // The tetrahedron and the letters, the two arms' colours, the three axes.
    EXPECT_GE(inks.size(), 6u);
    for (Colour ink : inks) {
        EXPECT_GE(scene_test::contrast(ink, background), 3.0) << std::hex << ink;
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += (image.pixel(x, y) & 0xFFFFFFu) == ink;
        EXPECT_GT(pixels, 0) << std::hex << ink << " drawn but nowhere in the picture";
    }
}

// The SVG against the PNG of the same options, rendered by Qt's SVG
// renderer and by rsvg-convert (as browsers and desktops render it).
enum class SvgReader { Qt, Rsvg };

struct SvgCase {
    const char *name;
    std::vector<const char *> args;
    int pixels; // side of both pictures
};

void PrintTo(const SvgCase &c, std::ostream *os)
{
    *os << c.name;
}

QImage renderedByQt(const QString &svgFile, int pixels)
{
    QSvgRenderer renderer(svgFile);
    if (!renderer.isValid() || renderer.defaultSize() != QSize(pixels, pixels))
        return {};
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage renderedByRsvg(const QString &svgFile, const QString &pngFile)
{
    QProcess process;
    process.start(QStringLiteral(TIREL_RSVG_CONVERT), {svgFile, QStringLiteral("-o"), pngFile});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QImage(pngFile);
}

class FrameToolSvg : public testing::TestWithParam<std::tuple<SvgCase, SvgReader>> {};

TEST_P(FrameToolSvg, RendersLikeThePng)
{
    const auto &[c, reader] = GetParam();
#ifndef TIREL_RSVG_CONVERT
    if (reader == SvgReader::Rsvg)
        GTEST_SKIP() << "rsvg-convert is not installed";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("frame.png"));
    const QString svg = dir.filePath(QStringLiteral("frame.svg"));
    QStringList args{QStringLiteral("--png"), png, QStringLiteral("--svg"), svg};
    for (const char *a : c.args)
        args << QString::fromUtf8(a);
    const ToolRun run = runTool(TIREL_FRAME_TOOL, args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QImage expected(png);
    ASSERT_EQ(expected.size(), QSize(c.pixels, c.pixels));
    QImage actual;
    if (reader == SvgReader::Qt) {
        actual = renderedByQt(svg, c.pixels);
    } else {
#ifdef TIREL_RSVG_CONVERT
        actual = renderedByRsvg(svg, dir.filePath(QStringLiteral("rsvg.png")));
#endif
    }
    ASSERT_EQ(actual.size(), expected.size()) << "the SVG did not render at its size";

    const ink::Comparison result = ink::compare(expected, actual, qRgb(0xF0, 0xF0, 0xF0), 1);
    EXPECT_GT(result.referenceInk, 1000) << result;
    EXPECT_LE(result.missing, 0.01) << result;
    EXPECT_LE(result.extra, 0.03) << result;
    // A vector renderer spreads the dots of thin slanted lines paler over
    // several pixels, where the PNG keeps each one strong pixel.
    EXPECT_LE(result.colourMismatch, 0.1) << result;
    EXPECT_NEAR(double(result.otherInk) / result.referenceInk, 1.0, 0.2) << result;
    // The background too.
    EXPECT_EQ(actual.pixel(0, c.pixels - 1) & 0xFFFFFFu, 0xF0F0F0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FrameToolSvg,
    testing::Combine(testing::Values(SvgCase{"AllLayers", {"--layers", kAllLayers, "--size", "300"}, 300},
                                     SvgCase{"CurveAndOrbitalsAtPixelRatioTwo",
                                             {"--layers=curve,orbitals", "--inclination=120", "--rotation=-30",
                                              "--scale=300", "--size=160", "--dpr=2"},
                                             320}),
                     testing::Values(SvgReader::Qt, SvgReader::Rsvg)),
    [](const testing::TestParamInfo<FrameToolSvg::ParamType> &row) {
        return std::string(std::get<0>(row.param).name) +
               (std::get<1>(row.param) == SvgReader::Qt ? "_QtSvg" : "_RsvgConvert");
    });

} // namespace
