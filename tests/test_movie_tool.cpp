// Runs the built tirel-movie and reads its WebP back with libwebp's
// animation decoder: the first frame against the frame tool's picture of
// the same view, the timeline of the programme's cycles, the exit status on
// bad input, and where it writes the movie (what it does as tirel-frame
// does is test_tools.cpp's).

#include "SceneFixture.h"
#include "ToolRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <webp/demux.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tool_test::ToolRun;

// A movie takes minutes in a sanitizer build.
ToolRun runTool(const char *tool, const QStringList &args)
{
    return tool_test::runTool(tool, args, 600000);
}

// The movie as libwebp decodes it: its first frame and when each frame ends.
struct Movie {
    int width = 0;
    int height = 0;
    int loopCount = -1;
    QImage first;
    std::vector<int> ends; // ms
};

bool decode(const QString &path, Movie &movie)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = MODE_BGRA;
    const WebPData data{reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                                WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return false;
    movie.width = int(info.canvas_width);
    movie.height = int(info.canvas_height);
    movie.loopCount = int(info.loop_count);
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t *pixels = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &end))
            return false;
        if (movie.ends.empty()) {
            // BGRA bytes are the ARGB32 words of a little-endian machine;
            // compare colours through QImage either way.
            QImage frame(movie.width, movie.height, QImage::Format_ARGB32);
            for (int y = 0; y < movie.height; ++y) {
                const std::uint8_t *row = pixels + std::size_t(y) * std::size_t(movie.width) * 4;
                for (int x = 0; x < movie.width; ++x)
                    frame.setPixel(x, y, qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]));
            }
            movie.first = frame;
        }
        movie.ends.push_back(end);
    }
    return true;
}

// One cycle of the programme: three layer sets, each flown through three
// segments with a pause after each, 90 frames a layer set.
constexpr int kFramesPerCycle = 270;
constexpr int kPausesPerCycle = 9;
constexpr int kFrameMs = 40;
constexpr int kPauseMs = 3000;

struct CycleCase {
    const char *name;
    int size;
    int cycles;
    // Frames in the file, where known: a frame the same as the one before
    // is merged into it. In the last segment of each layer set two runs
    // begin at the angle where the run before ended, so at 400 px six
    // frames a cycle repeat the frame before them; a small movie has more
    // neighbouring views that come out the same.
    int framesInFile; // 0: not checked
};

void PrintTo(const CycleCase &c, std::ostream *os)
{
    *os << c.name;
}

class MovieToolCycles : public testing::TestWithParam<CycleCase> {};

TEST_P(MovieToolCycles, FirstFrameAndTimeline)
{
    const CycleCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString webp = dir.filePath(QStringLiteral("movie.webp"));
    QStringList args{webp};
    if (c.size != 400)
        args << QStringLiteral("--size=%1").arg(c.size);
    if (c.cycles != 1)
        args << QStringLiteral("--cycles") << QString::number(c.cycles);
    const ToolRun run = runTool(TIREL_MOVIE_TOOL, args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // No progress where standard error is no terminal.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Nothing left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("movie.webp")});

    Movie movie;
    ASSERT_TRUE(decode(webp, movie));
    EXPECT_EQ(movie.width, c.size);
    EXPECT_EQ(movie.height, c.size);
    EXPECT_EQ(movie.loopCount, 0) << "loops forever";

    // The first frame: layer set 1 (the curve alone) at the first view of
    // the sweep, in the automatic mode's user scale.
    const QString png = dir.filePath(QStringLiteral("frame.png"));
    const ToolRun frame =
        runTool(TIREL_FRAME_TOOL,
                {QStringLiteral("--layers=curve"), QStringLiteral("--inclination=90"), QStringLiteral("--rotation=40"),
                 QStringLiteral("--twist=-15"), QStringLiteral("--scale=350"), QStringLiteral("--size"),
                 QString::number(c.size), QStringLiteral("--png"), png});
    ASSERT_EQ(frame.exitCode, 0) << frame.err.toStdString();
    const QImage expected = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(movie.first.size(), expected.size());
    EXPECT_TRUE(movie.first == expected) << "the first frame differs from the frame tool's picture";

    // Every frame is shown 40 ms, twice that where the frame before it was
    // the same picture, and the frame before a pause 3 s longer.
    int frameSlots = 0, holds = 0, previousEnd = 0;
    for (const int end : movie.ends) {
        int duration = end - previousEnd;
        previousEnd = end;
        if (duration >= kPauseMs) {
            ++holds;
            duration -= kPauseMs;
        }
        EXPECT_TRUE(duration == kFrameMs || duration == 2 * kFrameMs) << "a frame of " << duration << " ms";
        frameSlots += duration / kFrameMs;
    }
    EXPECT_EQ(frameSlots, kFramesPerCycle * c.cycles);
    EXPECT_EQ(holds, kPausesPerCycle * c.cycles);
    if (c.framesInFile > 0) {
        EXPECT_EQ(int(movie.ends.size()), c.framesInFile);
    }
    EXPECT_EQ(movie.ends.back(), (kFramesPerCycle * kFrameMs + kPausesPerCycle * kPauseMs) * c.cycles);
    // A cycle ends on the pause after its last frame.
    ASSERT_GE(movie.ends.size(), 2u);
    EXPECT_GE(movie.ends.back() - movie.ends[movie.ends.size() - 2], kPauseMs);

    if (c.size == 400 && c.cycles == 1) {
        const qint64 bytes = QFile(webp).size();
        EXPECT_LE(bytes, 4 * 1024 * 1024) << "one cycle at 400 px must fit in 4 MB";
        RecordProperty("webp_bytes", std::to_string(bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Movies, MovieToolCycles,
                         testing::Values(CycleCase{"OneCycleAtDefaultSize", 400, 1, kFramesPerCycle - 6},
                                         CycleCase{"TwoSmallCycles", 48, 2, 0}),
                         scene_test::caseName<CycleCase>);

struct StatusCase {
    const char *name;
    std::vector<const char *> args; // "@" stands for a file in a writable folder
    int status;
    const char *message; // part of the one line on stderr
};

void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.name;
}

class MovieToolStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(MovieToolStatus, RefusesWithOneLineOnStderr)
{
    const StatusCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList args;
    for (const char *a : c.args)
        args << (std::strcmp(a, "@") == 0 ? dir.filePath(QStringLiteral("m.webp")) : QString::fromUtf8(a));
    const ToolRun run = runTool(TIREL_MOVIE_TOOL, args);
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a refused movie leaves no file";
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, MovieToolStatus,
    testing::Values(
        StatusCase{"NoFile", {}, 2, "FILE.webp"}, StatusCase{"OnlyOptions", {"--size", "100"}, 2, "FILE.webp"},
        StatusCase{"TwoFiles", {"@", "other.webp"}, 2, "unexpected argument 'other.webp'"},
        StatusCase{"UnknownOption", {"@", "--fps", "25"}, 2, "--size, --cycles"},
        StatusCase{"ZeroSize", {"@", "--size", "0"}, 2, "1 to 4096"},
        StatusCase{"HugeSize", {"@", "--size=100000"}, 2, "1 to 4096"},
        StatusCase{"CyclesNotANumber", {"@", "--cycles", "two"}, 2, "not a number"},
        StatusCase{"MissingValue", {"@", "--cycles"}, 2, "needs a value"},
        StatusCase{"ValueOnHelp", {"@", "--help=yes"}, 2, "takes no value"},
        StatusCase{"RepeatedSize", {"@", "--size", "8", "--cycles=1", "--size=9"}, 2, "--size is given more than once"},
        StatusCase{"GifName", {"m.gif"}, 2, "'m.gif' names the GIF format, but tirel-movie writes WebP"},
        StatusCase{"PngNameAnyCase", {"out/M.Png"}, 2, "names the PNG format, but tirel-movie writes WebP"},
        // The message stays one line whatever the arguments hold.
        StatusCase{"LineBreakInASecondFile", {"@", "a\nb.webp"}, 2, "unexpected argument 'a\\x0Ab.webp'"}),
    scene_test::caseName<StatusCase>);

// A movie that cannot be written: status 1, the one line naming the file
// and the system's reason, and nothing left in its folder.
class MovieToolUnwritable : public testing::TestWithParam<tool_test::UnwritableCase> {};

TEST_P(MovieToolUnwritable, SaysWhyInOneLine)
{
    const tool_test::UnwritableCase &c = GetParam();
    const tool_test::UnwritableRun r =
        tool_test::runOnUnwritable(TIREL_MOVIE_TOOL, c, {QStringLiteral("@"), QStringLiteral("--size=16")});
    if (!r.skipped.isEmpty())
        GTEST_SKIP() << r.skipped.toStdString();
    EXPECT_EQ(r.run.exitCode, 1);
    EXPECT_TRUE(r.run.out.isEmpty()) << r.run.out.toStdString();
    EXPECT_EQ(r.run.err.toStdString(), r.expectedErr.toStdString());
    EXPECT_EQ(r.after.join(QStringLiteral(", ")).toStdString(), r.before.join(QStringLiteral(", ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Files, MovieToolUnwritable, testing::ValuesIn(tool_test::unwritableCases()),
                         scene_test::caseName<tool_test::UnwritableCase>);

// A target that is not a plain file, --help and the manual page are tested
// over both tools, in test_tools.cpp.

// The right extension in any case, or none: written.
TEST(MovieTool, WritesUnderItsOwnExtensionInAnyCaseOrNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : {"m.WebP", "m"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        const ToolRun run = runTool(TIREL_MOVIE_TOOL, {path, QStringLiteral("--size=8")});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile()) << name;
    }
}

} // namespace
