// Saver mode in-process: how the program reads the host's window variable,
// the saver's screen on a host window that keeps what is put on it in an
// image, and the program playing the movie there on the test's own timers.
#include "FakeTime.h"
#include "app/Main.h"
#include "app/SaverStart.h"
#include "scene/SceneState.h"
#include "ui/HostWindow.h"
#include "ui/Program.h"
#include "ui/SaverScreen.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace {

// --- The host's window variable ---------------------------------------------

struct IdCase {
    const char *name;
    std::string text;
    std::optional<std::uint32_t> id;
};

void PrintTo(const IdCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowIdText : public ::testing::TestWithParam<IdCase> {};

TEST_P(WindowIdText, ReadsAsTheHostsWriteIt)
{
    EXPECT_EQ(fnWindowId(GetParam().text), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowIdText,
    ::testing::Values(IdCase{"Hex", "0x4a00007", 0x4a00007}, IdCase{"HexUpperCase", "0X4A00007", 0x4a00007},
                      IdCase{"Decimal", "77594631", 77594631}, IdCase{"BlanksAround", " \t0x400001\n", 0x400001},
                      IdCase{"LargestId", "0xffffffff", 0xffffffffu}, IdCase{"Empty", "", std::nullopt},
                      IdCase{"BlanksOnly", "  ", std::nullopt}, IdCase{"HexPrefixOnly", "0x", std::nullopt},
                      IdCase{"Zero", "0", std::nullopt}, IdCase{"HexZero", "0x0", std::nullopt},
                      IdCase{"Negative", "-5", std::nullopt}, IdCase{"Plus", "+5", std::nullopt},
                      IdCase{"TrailingText", "123abc", std::nullopt},
                      IdCase{"HexDigitsWithoutPrefix", "4a00007", std::nullopt},
                      IdCase{"NotHexDigit", "0x40000g", std::nullopt}, IdCase{"BlankInside", "0x40 0001", std::nullopt},
                      IdCase{"MoreThan32Bits", "0x100000000", std::nullopt},
                      IdCase{"FarMoreThan32Bits", "99999999999999999999999", std::nullopt}),
    [](const ::testing::TestParamInfo<IdCase> &param) { return std::string(param.param.name); });

TEST(Start, SlashCWinsWhateverTheEnvironment)
{
    EXPECT_EQ(fnStart("/c", nullptr).mode, StartMode::EndAtOnce);
    EXPECT_EQ(fnStart("/c", "0x400001").mode, StartMode::EndAtOnce);
    EXPECT_EQ(fnStart("/c", "nonsense").mode, StartMode::EndAtOnce);
}

TEST(Start, TheVariableChoosesTheMode)
{
    EXPECT_EQ(fnStart("", nullptr).mode, StartMode::Windows);
    EXPECT_EQ(fnStart("/s", nullptr).mode, StartMode::Windows);
    const Start saver = fnStart("--root", "0x400001");
    EXPECT_EQ(saver.mode, StartMode::Saver);
    EXPECT_EQ(saver.window, 0x400001u);
    EXPECT_EQ(fnStart("", "").mode, StartMode::BadHostWindow);
    EXPECT_EQ(fnStart("", "root").mode, StartMode::BadHostWindow);
}

TEST(Start, TheMessageIsOneLineNamingTheValue)
{
    EXPECT_EQ(fnSaverError("abc", "not a window id"), "tirel: XSCREENSAVER_WINDOW=\"abc\": not a window id");
    EXPECT_EQ(fnSaverError("a\nb\"\\\xff", "why\n"), "tirel: XSCREENSAVER_WINDOW=\"a\\x0Ab\\x22\\x5C\\xFF\": why\\x0A");
}

// --- The saver's screen -----------------------------------------------------

// A host window that keeps what is put on it, starting in a colour the
// program never draws.
class RecordingHostWindow : public HostWindow {
public:
    static constexpr QRgb kUnpainted = 0xFFFF00FF;

    explicit RecordingHostWindow(QSize size) { resize(size); }

    void resize(QSize size)
    {
        QImage bigger(size, QImage::Format_RGB32);
        bigger.fill(kUnpainted);
        QPainter(&bigger).drawImage(0, 0, pixels);
        pixels = bigger;
    }

    QSize size() const override { return pixels.size(); }
    void put(const QImage &image, const QRect &from, QPoint to) override
    {
        ++puts;
        putPixels += qint64(from.width()) * from.height();
        EXPECT_TRUE(image.rect().contains(from));
        EXPECT_TRUE(pixels.rect().contains(QRect(to, from.size())));
        QPainter painter(&pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(to, image, from);
    }
    void fill(const QRect &rect, Colour colour) override
    {
        EXPECT_TRUE(pixels.rect().contains(rect));
        QPainter(&pixels).fillRect(rect, QColor::fromRgb(colour));
    }
    void flush() override { ++flushes; }
    bool gone() const override { return isGone; }

    QImage pixels;
    int puts = 0;
    qint64 putPixels = 0;
    int flushes = 0;
    bool isGone = false;
};

struct Layout {
    const char *name;
    QSize window;
    QRect area;
};

void PrintTo(const Layout &l, std::ostream *os)
{
    *os << l.name;
}

class SaverScreenLayout : public ::testing::TestWithParam<Layout> {};

// The square as large as the smaller side, centred; the rest in the area's
// background colour; nothing left unpainted.
TEST_P(SaverScreenLayout, CentresTheSquareAndFillsTheRest)
{
    RecordingHostWindow window(GetParam().window);
    SaverScreen screen(window);
    SceneState s;
    ASSERT_TRUE(Main(s, ""));
    s.flgCurve = 1;
    Program program(s);
    program.playOn(screen);

    EXPECT_EQ(screen.areaRect(), GetParam().area);
    EXPECT_EQ(screen.surface().image().size(), GetParam().area.size());
    const QImage &window_ = window.pixels;
    for (int y = 0; y < window_.height(); ++y)
        for (int x = 0; x < window_.width(); ++x) {
            const QRgb p = window_.pixel(x, y);
            ASSERT_NE(p, RecordingHostWindow::kUnpainted) << x << ", " << y;
            if (!GetParam().area.contains(x, y)) {
                ASSERT_EQ(p & 0xFFFFFF, SaverScreen::kBackground) << x << ", " << y;
            }
        }
    EXPECT_EQ(window_.copy(GetParam().area), screen.surface().image().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Windows, SaverScreenLayout,
                         ::testing::Values(Layout{"FullScreen", {1024, 768}, {128, 0, 768, 768}},
                                           Layout{"Portrait", {200, 300}, {0, 50, 200, 200}},
                                           Layout{"Square", {250, 250}, {0, 0, 250, 250}},
                                           Layout{"OddMargins", {101, 50}, {25, 0, 50, 50}},
                                           Layout{"OnePixelHigh", {80, 1}, {39, 0, 1, 1}}),
                         [](const ::testing::TestParamInfo<Layout> &param) { return std::string(param.param.name); });

// The program in saver mode on a recording host window, with the test's
// timers and clock.
class SaverMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Main(s, ""));
        ProgramParts parts;
        parts.clock = &time;
        parts.timers = &time;
        parts.beep = [this] { ++beeps; };
        program = std::make_unique<Program>(s, std::move(parts));
        screen.setPainted([this] { ++paints; });
    }

    // What the host's window shows of the area is the finished frame.
    void expectTheFrameOnTheWindow()
    {
        EXPECT_EQ(window.pixels.copy(screen.areaRect()),
                  screen.surface().image().convertToFormat(QImage::Format_RGB32));
    }

    SceneState s;
    FakeTime time;
    RecordingHostWindow window{QSize(400, 300)};
    SaverScreen screen{window};
    std::unique_ptr<Program> program;
    int beeps = 0;
    int paints = 0;
};

TEST_F(SaverMode, PlaysAutomaticModeWithoutAWindowAPanelOrABeep)
{
    program->playOn(screen);
    EXPECT_TRUE(program->saverMode());
    EXPECT_EQ(s.ControlMode, kModeAutomatic);
    EXPECT_EQ(paints, 1) << "the first, empty redraw";
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1 && paints > 40; }));
    EXPECT_TRUE(program->movie().running());
    EXPECT_EQ(beeps, 0) << "a saver that beeps wakes the room";
    EXPECT_EQ(program->controls(), nullptr);
    program->subShowInfo();
    EXPECT_EQ(program->info(), nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    expectTheFrameOnTheWindow();
}

// Each frame puts on the window only what it changed, and the window shows
// every finished frame exactly.
TEST_F(SaverMode, PutsOnlyWhatEachFrameChanged)
{
    program->playOn(screen);
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    const qint64 area = qint64(screen.areaRect().width()) * screen.areaRect().height();
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        const int before = paints;
        window.putPixels = 0;
        ASSERT_TRUE(time.runUntil([&] { return paints > before; }));
        expectTheFrameOnTheWindow();
        EXPECT_LT(window.putPixels, area / 2);
    }
}

// The host resized its window: the next redraw (which the resize brings at
// once) lays the area out for the new size.
TEST_F(SaverMode, FollowsANewWindowSize)
{
    program->playOn(screen);
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    for (const QSize size : {QSize(300, 500), QSize(640, 200), QSize(120, 120)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        program->subRefresh();
        const int side = std::min(size.width(), size.height());
        EXPECT_EQ(screen.areaRect(), QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side));
        const QPoint margin = size.width() > side ? QPoint(0, size.height() / 2) : QPoint(size.width() / 2, 0);
        if (size.width() != size.height()) {
            EXPECT_EQ(window.pixels.pixel(margin) & 0xFFFFFF, SaverScreen::kBackground);
        }
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_NE(window.pixels.pixel(x, y), RecordingHostWindow::kUnpainted) << x << ", " << y;
        expectTheFrameOnTheWindow();
    }
}

// The host covered and uncovered its window: the whole picture goes again.
TEST_F(SaverMode, PutsEverythingAgainWhenExposed)
{
    program->playOn(screen);
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    window.pixels.fill(RecordingHostWindow::kUnpainted);
    screen.putAll();
    expectTheFrameOnTheWindow();
    EXPECT_EQ(window.pixels.pixel(0, 0) & 0xFFFFFF, SaverScreen::kBackground);
}

// The host destroyed its window: the movie ends at its next step and draws
// nothing more, and no timer is left.
TEST_F(SaverMode, EndsWhenTheWindowIsGone)
{
    program->playOn(screen);
    ASSERT_TRUE(time.runUntil([&] { return s.flgCurve == 1; }));
    window.isGone = true;
    const int puts = window.puts;
    EXPECT_TRUE(time.runUntil([&] { return !program->movie().running(); }));
    program->subRefresh();
    time.advance(5s);
    EXPECT_EQ(window.puts, puts);
    EXPECT_EQ(time.activeTimers(), 0);

    program->outputClosing(); // as the window's end reports it
    EXPECT_TRUE(program->closed());
}

} // namespace

int main(int argc, char **argv)
{
    // Headless unless told otherwise (also when CTest lists the tests).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
