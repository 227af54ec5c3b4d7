// The real tirel as a screen saver on X11 (run under Xvfb by CTest): started
// with XSCREENSAVER_WINDOW (or --window-id) naming a window, it plays the
// movie in that window and in no window of its own, follows the window's
// size, and ends with status 0 when its host stops it (SIGTERM, SIGINT,
// SIGHUP) or destroys the window; with --window it plays in a window of its
// own. A value that names no window ends it with status 1 and one line on
// standard error. test_saver_xscreensaver.cpp runs tirel under Debian's
// XScreenSaver daemon itself.
//
// TIREL_SAVER_SHOTS=<folder> keeps what the tests saw there as PNG files.
#include "SaverHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Polls the window until it shows the movie; false (with what it showed)
// when it does not within the patience.
bool waitForTheMovie(SaverWindow &window, std::string &why, Scheme scheme = kDark)
{
    return pollFor([&] { return showsTheMovie(window.grab(), why, scheme); }, patience());
}

// Standard error's lines that the program wrote itself (not the trace).
std::vector<std::string> messages(const std::string &errors)
{
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("tirel:", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Whether the X server has the MIT-SHM extension.
bool serverOffersSharedMemory(xcb_connection_t *c)
{
    const char name[] = "MIT-SHM";
    xcb_query_extension_reply_t *reply =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

// Whether a process has a System V shared-memory segment mapped.
bool attachesSharedMemory(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/SYSV") != std::string::npos)
            return true;
    return false;
}

Changes saverOn(const SaverWindow &window)
{
    return {{"XSCREENSAVER_WINDOW", window.idText()}, {"TIREL_TRACE", "1"}};
}

class SaverInAPreview : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "no X display"; }

    XConnection &x = display();
    SaverWindow preview{40, 30, 320, 200};
};

TEST_F(SaverInAPreview, PlaysTheMovieCentredInTheHostsWindowAndOpensNoWindowOfItsOwn)
{
    SaverProcess tirel(saverOn(preview));
    ASSERT_TRUE(tirel.started());
    std::string why;
    EXPECT_TRUE(waitForTheMovie(preview, why)) << why;
    keepShot(preview.grab(), "preview");
    EXPECT_TRUE(x.windowsOf(tirel.pid()).empty()) << "a window of its own";
    EXPECT_TRUE(tirel.running()) << Tirel::describe(tirel.waitForExit(0ms));
    // The frames go through shared memory where the server offers it (and
    // in the requests where it does not: the same test runs on a server
    // without it).
    EXPECT_EQ(attachesSharedMemory(tirel.pid()), serverOffersSharedMemory(preview.connection()));
    // No beep and no message: the standard error holds the trace only.
    EXPECT_EQ(tirel.errors().find("tirel:"), std::string::npos) << tirel.errors();
}

// The options of the host's command line: --light puts the movie on the
// window's grey; a word the saver does not know is named in one line and
// ignored, and the movie plays all the same.
TEST_F(SaverInAPreview, TakesTheLightSchemeAndIgnoresAnUnknownOptionInOneLine)
{
    SaverProcess tirel(saverOn(preview), {"--root", "--light", "--drak"});
    ASSERT_TRUE(tirel.started());
    std::string why;
    EXPECT_TRUE(waitForTheMovie(preview, why, kLight)) << why;
    keepShot(preview.grab(), "preview-light");
    EXPECT_TRUE(tirel.running()) << Tirel::describe(tirel.waitForExit(0ms));
    const std::vector<std::string> lines = messages(tirel.errors());
    ASSERT_EQ(lines.size(), 1u) << tirel.errors();
    EXPECT_EQ(lines[0].rfind("tirel: unknown option \"--drak\" ignored", 0), 0u) << lines[0];
}

// XScreenSaver's settings dialog starts its preview with the classic hacks'
// options: the window in --window-id, which wins over the variable, and
// options such as -install and -visual that the saver takes and ignores,
// without a word.
TEST_F(SaverInAPreview, TakesTheWindowFromTheOptionOverTheVariable)
{
    SaverWindow other{400, 30, 160, 100};
    SaverProcess tirel({{"XSCREENSAVER_WINDOW", other.idText()}, {"TIREL_TRACE", "1"}},
                       {"--root", "-install", "-visual", "default", "--window-id", preview.idText(), "-fps"});
    ASSERT_TRUE(tirel.started());
    std::string why;
    EXPECT_TRUE(waitForTheMovie(preview, why)) << why;
    keepShot(preview.grab(), "preview-window-id");
    const QImage untouched = other.grab();
    ASSERT_FALSE(untouched.isNull());
    EXPECT_EQ(untouched.pixel(80, 50) & 0xFFFFFF, SaverWindow::kUnpainted) << "drawn in the variable's window";
    EXPECT_TRUE(tirel.running()) << Tirel::describe(tirel.waitForExit(0ms));
    EXPECT_TRUE(messages(tirel.errors()).empty()) << tirel.errors();
}

// -fps: the area's bottom-left corner shows the frame rate and the frame's
// CPU time in the dark scheme's light grey, blanks at first, figures (more
// strokes) once the first second is measured.
TEST_F(SaverInAPreview, ShowsTheFrameRateInTheCorner)
{
    SaverProcess tirel(traced(), {"-window-id", std::to_string(preview.id()), "-fps"});
    ASSERT_TRUE(tirel.started());
    const auto cornerInk = [&] {
        const QImage image = preview.grab();
        int ink = 0;
        // The area is 200 pixels square at x = 60; the text one pixel to
        // the cell, 17 pixels high, 2 from the edges.
        for (int row = 200 - 20; row < 200; ++row)
            for (int column = 60; column < 60 + 70 && !image.isNull(); ++column)
                ink += (image.pixel(column, row) & 0xFFFFFF) == 0xC0C0C0;
        return ink;
    };
    int blanks = 0;
    ASSERT_TRUE(pollFor([&] { return (blanks = cornerInk()) > 60; }, patience())) << blanks << " grey pixels";
    EXPECT_TRUE(pollFor([&] { return cornerInk() > blanks + 30; }, patience())) << cornerInk() << " grey pixels";
    keepShot(preview.grab(), "preview-fps");
    std::string why;
    EXPECT_TRUE(showsTheMovie(preview.grab(), why)) << why;
}

// --window: a window of its own, named for the window manager, showing the
// saver as a host's window would; closed by the window manager, the saver
// ends with status 0.
TEST_F(SaverInAPreview, PlaysInAWindowOfItsOwnWithWindow)
{
    SaverProcess tirel(traced(), {"--window"});
    ASSERT_TRUE(tirel.started());
    std::optional<XWindow> own;
    ASSERT_TRUE(pollFor([&] { return (own = x.windowOf(tirel.pid(), "Tirel")).has_value(); }, patience()))
        << "no window titled Tirel";
    std::string why;
    EXPECT_TRUE(pollFor([&] { return showsTheMovie(SaverWindow::grabDrawable(preview.connection(), own->id), why); },
                        patience()))
        << why;
    keepShot(SaverWindow::grabDrawable(preview.connection(), own->id), "own-window");
    EXPECT_TRUE(messages(tirel.errors()).empty()) << tirel.errors();

    x.askToClose(own->id);
    const auto status = tirel.waitForExit(patience());
    EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
}

// The preview in a host's settings dialog may be resized; during the movie
// the next frame follows the new size, during a pause the program redraws
// at once, with no frame of the movie in between.
TEST_F(SaverInAPreview, FollowsTheWindowsSizeAlsoDuringAPause)
{
    SaverProcess tirel(saverOn(preview));
    ASSERT_TRUE(tirel.started());
    std::string why;
    ASSERT_TRUE(waitForTheMovie(preview, why)) << why;

    preview.resize(480, 260);
    EXPECT_TRUE(waitForTheMovie(preview, why)) << why;
    keepShot(preview.grab(), "preview-wider");

    ASSERT_TRUE(pollFor([&] { return tirel.lastWait() >= 1000; }, patience())) << "no pause";
    const int frames = tirel.traced("frame");
    preview.resize(200, 300);
    EXPECT_TRUE(waitForTheMovie(preview, why)) << why;
    keepShot(preview.grab(), "preview-taller-in-a-pause");
    EXPECT_EQ(tirel.traced("frame"), frames) << "the pause was over before the new size was followed";
    EXPECT_TRUE(tirel.running());
}

// A window passing over the preview and going (a menu, a notice) leaves
// the preview to be painted again: during a pause the program repaints it
// at once from what it last drew, with no frame of the movie in between.
TEST_F(SaverInAPreview, RepaintsWhatAWindowPassingOverItUncoversDuringAPause)
{
    SaverProcess tirel(saverOn(preview));
    ASSERT_TRUE(tirel.started());
    std::string why;
    ASSERT_TRUE(waitForTheMovie(preview, why)) << why;
    ASSERT_TRUE(pollFor([&] { return tirel.lastWait() >= 1000; }, patience())) << "no pause";
    const int frames = tirel.traced("frame");

    // An override-redirect window in a colour of its own over the whole
    // preview, mapped and unmapped: the server fills what it uncovers with
    // the preview's background (the unpainted colour) and sends Expose.
    constexpr std::uint32_t kCover = 0x00FF00;
    xcb_connection_t *c = preview.connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t cover = xcb_generate_id(c);
    const std::uint32_t values[] = {kCover, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, screen->root, 30, 20, 340, 220, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, cover);
    const QImage covered = SaverWindow::grabDrawable(c, cover);
    ASSERT_FALSE(covered.isNull());
    EXPECT_EQ(covered.pixel(170, 110) & 0xFFFFFF, kCover) << "the cover was not drawn";
    xcb_unmap_window(c, cover);
    xcb_destroy_window(c, cover);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    EXPECT_TRUE(waitForTheMovie(preview, why)) << why;
    keepShot(preview.grab(), "preview-uncovered-in-a-pause");
    EXPECT_EQ(tirel.traced("frame"), frames) << "the uncovered preview waited for the next frame";
    EXPECT_TRUE(tirel.running());
}

struct Stop {
    const char *name;
    int signal;
    bool inAPause; // else while frames follow each other
};

void PrintTo(const Stop &s, std::ostream *os)
{
    *os << s.name;
}

class StoppedByItsHost : public SaverInAPreview, public ::testing::WithParamInterface<Stop> {};

// The end comes at once, not at the end of the pause: no frame is drawn
// after the signal.
TEST_P(StoppedByItsHost, EndsAtOnceWithStatusZero)
{
    SaverProcess tirel(saverOn(preview));
    ASSERT_TRUE(tirel.started());
    if (GetParam().inAPause) {
        ASSERT_TRUE(pollFor([&] { return tirel.lastWait() >= 1000; }, patience())) << "no pause";
    } else {
        ASSERT_TRUE(pollFor([&] { return tirel.traced("frame") >= 3; }, patience())) << "no frames";
    }
    const int frames = tirel.traced("frame");
    const auto sent = std::chrono::steady_clock::now();
    tirel.signal(GetParam().signal);
    const auto status = tirel.waitForExit(patience());
    EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
    if (GetParam().inAPause) {
        EXPECT_EQ(tirel.traced("frame"), frames) << "it waited for the pause to end";
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 2500ms) << "it waited for the pause to end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedByItsHost,
    ::testing::Values(Stop{"TermDuringFrames", SIGTERM, false}, Stop{"TermInAPause", SIGTERM, true},
                      Stop{"InterruptDuringFrames", SIGINT, false}, Stop{"InterruptInAPause", SIGINT, true},
                      Stop{"HangUpDuringFrames", SIGHUP, false}, Stop{"HangUpInAPause", SIGHUP, true}),
    [](const ::testing::TestParamInfo<Stop> &param) { return std::string(param.param.name); });

TEST_F(SaverInAPreview, EndsWithStatusZeroWhenTheHostDestroysItsWindow)
{
    SaverProcess tirel(saverOn(preview));
    ASSERT_TRUE(tirel.started());
    std::string why;
    ASSERT_TRUE(waitForTheMovie(preview, why)) << why;
    preview.destroy();
    const auto status = tirel.waitForExit(patience());
    EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
}

// "/c" ends the program at once whatever the environment: nothing drawn,
// nothing said.
TEST_F(SaverInAPreview, SlashCStillEndsAtOnce)
{
    for (const std::string &value : {preview.idText(), std::string("not a window")}) {
        SCOPED_TRACE(value);
        SaverProcess tirel({{"XSCREENSAVER_WINDOW", value}}, {"/c"});
        ASSERT_TRUE(tirel.started());
        const auto status = tirel.waitForExit(patience());
        EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
        EXPECT_EQ(tirel.errors(), "");
    }
    const QImage untouched = preview.grab();
    ASSERT_FALSE(untouched.isNull());
    EXPECT_EQ(untouched.pixel(10, 10) & 0xFFFFFF, SaverWindow::kUnpainted);
}

struct BadHost {
    const char *name;
    std::string value;
    std::string reason; // in the message
    bool noDisplay = false;
};

void PrintTo(const BadHost &b, std::ostream *os)
{
    *os << b.name;
}

const std::string kNotAnId = "not a window id";

class BadHostWindow : public ::testing::TestWithParam<BadHost> {};

// One line on standard error naming the value (bytes that are not printable
// written as \xNN) and the reason, status 1, and no window at any time.
TEST_P(BadHostWindow, EndsWithStatusOneAndOneLineNamingTheValue)
{
    XConnection &x = display();
    ASSERT_TRUE(x.ok()) << "no X display";
    const BadHost &bad = GetParam();
    Changes changes{{"XSCREENSAVER_WINDOW", bad.value}};
    if (bad.noDisplay) {
        changes["DISPLAY"] = std::nullopt;
        changes["WAYLAND_DISPLAY"] = std::string("wayland-0");
    }
    SaverProcess tirel(changes);
    ASSERT_TRUE(tirel.started());
    bool windowSeen = false;
    pollFor(
        [&] {
            windowSeen = windowSeen || !x.windowsOf(tirel.pid()).empty();
            return !tirel.running();
        },
        patience());
    const auto status = tirel.waitForExit(0ms);
    ASSERT_TRUE(status && WIFEXITED(*status)) << Tirel::describe(status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_FALSE(windowSeen);

    const std::string errors = tirel.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    std::string shown;
    for (unsigned char c : bad.value) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, c < 0x20 || c >= 0x7F || c == '"' || c == '\\' ? "\\x%02X" : "%c", c);
        shown += escaped;
    }
    EXPECT_EQ(errors.rfind("tirel: XSCREENSAVER_WINDOW=\"" + shown + "\": ", 0), 0u) << errors;
    EXPECT_NE(errors.find(bad.reason), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(Values, BadHostWindow,
                         ::testing::Values(BadHost{"Words", "the root window", kNotAnId},
                                           BadHost{"HexPrefixOnly", "0x", kNotAnId}, BadHost{"Zero", "0", kNotAnId},
                                           BadHost{"Negative", "-4194305", kNotAnId},
                                           BadHost{"TrailingText", "4194305x", kNotAnId},
                                           BadHost{"NotHexDigits", "0x40000g", kNotAnId},
                                           BadHost{"MoreThan32Bits", "0x100000001", kNotAnId},
                                           BadHost{"LineBreakInside", "0x4\n00001", kNotAnId},
                                           BadHost{"NoSuchWindow", "0x1fffff0", "no such window"},
                                           BadHost{"NoX11Display", "0x400001", "set DISPLAY to the X11 display", true}),
                         [](const ::testing::TestParamInfo<BadHost> &param) { return std::string(param.param.name); });

} // namespace
