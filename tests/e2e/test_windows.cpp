// The program's windows as the user sees them on an X display, bare and
// under a window manager that decorates windows (CTest runs this program
// both ways): the output window's outer frame at start, its empty title, the
// panel's first focus, manual mode raising a covered panel, where the panel
// and the Info window open, and the two belonging to the output window.
// Input goes through xdotool; what the screen shows is read back from the
// display, and the program's trace says when the movie has moved on.
#include "XSession.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace e2e;

namespace {

bool xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return runTool(arguments);
}

// The whole screen as an image, from the display itself.
QImage screenshot(int width, int height)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QImage shot;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_get_image_reply_t *image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, std::uint16_t(width),
                                              std::uint16_t(height), ~0u),
                                nullptr);
        if (image && image->depth == 24 && xcb_get_image_data_length(image) >= width * height * 4)
            shot = QImage(xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32).copy();
        std::free(image);
    }
    xcb_disconnect(c);
    // Saved for a look when asked for.
    if (const char *dir = std::getenv("TIREL_E2E_SHOTS"); dir && !shot.isNull()) {
        static int n = 0;
        const char *wm = std::getenv("TIREL_E2E_WINDOW_MANAGER");
        shot.save(QString::asprintf("%s/%s-%02d.png", dir, wm ? wm : "bare", n++));
    }
    return shot;
}

int countColour(const QImage &image, const QRect &inside, QRgb colour)
{
    int n = 0;
    const QRect r = inside.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == colour;
    return n;
}

std::string outerFrame(const std::optional<XWindow> &window)
{
    if (!window)
        return "no window";
    return "outer frame " + std::to_string(window->outerX()) + "," + std::to_string(window->outerY()) + " " +
           std::to_string(window->outerWidth()) + "x" + std::to_string(window->outerHeight());
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << "no X display";
        if (std::getenv("TIREL_E2E_WINDOW_MANAGER")) {
            ASSERT_TRUE(x.hasWindowManager()) << "the window manager is not running";
        }
        ASSERT_TRUE(tirel.started());
        // Under a window manager the window is ready once it is framed.
        ASSERT_TRUE(pollFor(
            [&] {
                output = x.widestWindowOf(tirel.pid());
                return !tirel.running() || (output && (!x.hasWindowManager() || output->frameTop > 0));
            },
            patience()))
            << "no window appeared";
        ASSERT_TRUE(output.has_value()) << Tirel::describe(tirel.waitForExit(0ms));
    }

    std::optional<XWindow> waitForWindow(const char *title)
    {
        std::optional<XWindow> w;
        pollFor([&] { return !tirel.running() || (w = x.windowOf(tirel.pid(), title)); }, patience());
        return w;
    }

    // The mode menu "&control" from the keyboard: Alt+C, then the item's
    // letter.
    void chooseFromMenu(const std::string &letter)
    {
        ASSERT_TRUE(focus(output->id));
        ASSERT_TRUE(xdotool({"key", "--delay", "150", "alt+c", letter}));
    }

    // Gives a window the keyboard focus the way the display allows: through
    // the window manager when one runs.
    bool focus(xcb_window_t w)
    {
        if (x.hasWindowManager())
            return xdotool({"windowactivate", "--sync", std::to_string(w)});
        return xdotool({"windowfocus", "--sync", std::to_string(w)});
    }

    // Whether `upper` is stacked above `lower`.
    bool above(xcb_window_t upper, xcb_window_t lower)
    {
        const std::vector<xcb_window_t> stack = x.stackingOrder();
        std::ptrdiff_t up = -1, low = -1;
        for (std::size_t i = 0; i < stack.size(); ++i) {
            if (stack[i] == upper)
                up = std::ptrdiff_t(i);
            if (stack[i] == lower)
                low = std::ptrdiff_t(i);
        }
        return low >= 0 && up > low;
    }

    // The drawing area: the square in the output window's top left corner,
    // left of where the panel opens.
    QRect pictureArea() const { return QRect(output->x, output->y, output->height * 95 / 100, output->height); }

    // A click at (dx, dy) in a window's client area. The server takes the
    // move before the click; waiting for the move (--sync) would wait for
    // ever when the pointer is there already.
    void clickIn(const XWindow &w, int dx, int dy)
    {
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(w.x + dx), std::to_string(w.y + dy), "click", "1"}));
    }

    // A click on the panel's "Info" button (at 210, 5145 twips, 510 by 375).
    void clickInfo(const XWindow &panel)
    {
        const double perTwip = double(panel.width) / 2370;
        clickIn(panel, int((210 + 255) * perTwip), int((5145 + 187) * perTwip));
    }

    XConnection &x = display();
    WatchedTirel tirel{traced()};
    std::optional<XWindow> output;
};

TEST_F(Windows, TheOuterFrameSpansTheScreenWidthFromTheStart)
{
    // A window manager frames the window only once it has appeared; the
    // program lays it out again as soon as it learns of the frame.
    const long height = std::lround(0.95 * x.screenHeight());
    const auto spansTheScreen = [&](const XWindow &w) {
        return w.outerX() == 0 && w.outerY() == 0 && w.outerWidth() == x.screenWidth() &&
               std::abs(w.outerHeight() - height) <= 1;
    };
    std::optional<XWindow> w;
    EXPECT_TRUE(pollFor([&] { return (w = x.widestWindowOf(tirel.pid())) && spansTheScreen(*w); }, 2s))
        << outerFrame(w);
    // And it stays so while the movie runs.
    ASSERT_TRUE(tirel.waitForTrace("frame", 10, WatchedTirel::now())) << "the movie did not run";
    w = x.widestWindowOf(tirel.pid());
    ASSERT_TRUE(w.has_value());
    EXPECT_TRUE(spansTheScreen(*w)) << outerFrame(w);
}

// No text in the title bar: a blank name, not the application's, and not
// an empty one, which a window manager may replace with a text of its own.
TEST_F(Windows, TheOutputWindowHasNoTitle)
{
    EXPECT_EQ(output->title, " ");
}

TEST_F(Windows, ThePanelOpensWithTheFocusOnTheCurveBoxAndAtItsPlace)
{
    // The movie's first layer set shows the curve alone.
    ASSERT_TRUE(pollFor(
        [&] { return countColour(screenshot(x.screenWidth(), x.screenHeight()), pictureArea(), 0x0000FF) > 20; },
        patience()))
        << "the curve did not appear";

    chooseFromMenu("m");
    const std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";
    EXPECT_EQ(panel->outerX(), std::lround(0.75 * x.screenWidth()));
    EXPECT_NEAR(panel->outerY(), 0.1 * x.screenHeight(), 1.0);

    // Space on the new panel goes to its first control, the Curve box: the
    // curve, the only layer on, goes.
    ASSERT_TRUE(focus(panel->id));
    ASSERT_TRUE(xdotool({"key", "space"}));
    EXPECT_TRUE(pollFor(
        [&] { return countColour(screenshot(x.screenWidth(), x.screenHeight()), pictureArea(), 0x0000FF) == 0; },
        patience()))
        << "Space on the new panel did not switch the curve off";

    // "Info" (Alt-free: a click in its middle) opens the help text at its
    // stored place and size: 960, 4350 twips; client area 6585 by 1605.
    ASSERT_NO_FATAL_FAILURE(clickInfo(*panel));
    const std::optional<XWindow> info = waitForWindow("InfoText");
    ASSERT_TRUE(info.has_value()) << "a click on Info opened nothing";
    EXPECT_EQ(info->outerX(), 960 / 15);
    EXPECT_EQ(info->outerY(), 4350 / 15);
    EXPECT_EQ(info->width, 6585 / 15);
    EXPECT_EQ(info->height, 1605 / 15);
}

// On a screen taller than wide (a portrait monitor, 1080 x 1920) the
// output window spans the screen's width, the curve appears inside it, and
// the panel opens where all of it can be reached. Run on such a screen by
// its own test entry; on a landscape screen the tests above hold.
TEST_F(Windows, OnAPortraitScreenTheModelAndThePanelStayOnTheScreen)
{
    if (x.screenWidth() >= x.screenHeight())
        GTEST_SKIP() << "a landscape screen";
    // Framed, the window is laid out again to the frame's width; read it
    // once it has been.
    EXPECT_TRUE(pollFor(
        [&] {
            std::optional<XWindow> w = x.widestWindowOf(tirel.pid());
            if (w)
                output = w;
            return output->outerX() == 0 && output->outerWidth() == x.screenWidth();
        },
        patience()))
        << outerFrame(output);
    const QRect inside(output->x, output->y, output->width, output->width);
    ASSERT_TRUE(pollFor(
        [&] { return countColour(screenshot(x.screenWidth(), x.screenHeight()), inside, 0x0000FF) > 20; },
        patience()))
        << "the curve did not appear in the window's width";
    // The model's centre, the middle of its four arms, is the square's: in
    // the middle of the window's width, not beyond it.
    const QImage screen = screenshot(x.screenWidth(), x.screenHeight());
    int left = screen.width(), right = -1;
    for (int py = inside.top(); py <= inside.bottom() && py < screen.height(); ++py) {
        for (int px = inside.left(); px <= inside.right() && px < screen.width(); ++px) {
            const QRgb c = screen.pixel(px, py) & 0xFFFFFFu;
            if (c == 0x0000FF || c == 0xFFFF00) {
                left = std::min(left, px);
                right = std::max(right, px);
            }
        }
    }
    ASSERT_GE(right, left) << "no curve";
    EXPECT_NEAR((left + right) / 2.0, output->x + output->width / 2.0, 0.15 * output->width)
        << "the curve spans " << left << " to " << right;

    chooseFromMenu("m");
    const std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";
    EXPECT_GE(panel->outerX(), 0);
    EXPECT_LE(panel->outerX() + panel->outerWidth(), x.screenWidth()) << outerFrame(panel);
    EXPECT_LE(panel->outerY() + panel->outerHeight(), x.screenHeight()) << outerFrame(panel);
    // Where it fits, the panel keeps its place.
    if (std::lround(0.75 * x.screenWidth()) + panel->outerWidth() <= x.screenWidth()) {
        EXPECT_EQ(panel->outerX(), std::lround(0.75 * x.screenWidth()));
    }
    EXPECT_TRUE(pollFor(
        [&] { return countColour(screenshot(x.screenWidth(), x.screenHeight()), inside, 0x0000FF) > 20; },
        patience()))
        << "the curve is not seen in manual mode";
}

TEST_F(Windows, ManualModeRaisesACoveredPanel)
{
    chooseFromMenu("m");
    const std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";

    // The Info window, raised and given the focus, covers the panel. (The
    // output window cannot: a window manager keeps the windows it owns
    // above it.)
    ASSERT_NO_FATAL_FAILURE(clickInfo(*panel));
    const std::optional<XWindow> info = waitForWindow("InfoText");
    ASSERT_TRUE(info.has_value()) << "a click on Info opened nothing";
    ASSERT_TRUE(xdotool({"windowraise", std::to_string(info->id)}));
    ASSERT_TRUE(focus(info->id));
    ASSERT_TRUE(pollFor([&] { return above(info->id, panel->id); }, patience()))
        << "the Info window could not be raised over the panel";

    // Manual mode again brings the panel to the front.
    chooseFromMenu("m");
    EXPECT_TRUE(pollFor([&] { return above(panel->id, info->id) && above(panel->id, output->id); }, patience()))
        << "manual mode left the panel covered";
    if (x.hasWindowManager()) {
        EXPECT_TRUE(pollFor([&] { return x.activeWindow() == panel->id; }, patience()))
            << "manual mode did not activate the panel";
    }
    EXPECT_TRUE(tirel.running());
}

// The panel and the Info window belong to the output window: they say so
// to the window manager (WM_TRANSIENT_FOR), and the panel stays above the
// output window when the user clicks the drawing area (a window manager
// raises the window clicked) and when automatic mode is chosen again.
TEST_F(Windows, ThePanelAndTheInfoWindowBelongToTheOutputWindow)
{
    chooseFromMenu("m");
    const std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";
    ASSERT_NO_FATAL_FAILURE(clickInfo(*panel));
    const std::optional<XWindow> info = waitForWindow("InfoText");
    ASSERT_TRUE(info.has_value()) << "a click on Info opened nothing";
    EXPECT_EQ(x.transientFor(panel->id), output->id);
    EXPECT_EQ(x.transientFor(info->id), output->id);
    EXPECT_EQ(x.transientFor(output->id), xcb_window_t(XCB_WINDOW_NONE));

    // A click in the drawing area, clear of the Info window. A window
    // manager gives the output window the focus and raises it.
    ASSERT_NO_FATAL_FAILURE(clickIn(*output, 100, 100));
    if (x.hasWindowManager()) {
        ASSERT_TRUE(pollFor([&] { return x.activeWindow() == output->id; }, patience()))
            << "the click did not activate the output window";
    }
    EXPECT_TRUE(above(panel->id, output->id)) << "a click on the drawing area covered the panel";
    EXPECT_TRUE(above(info->id, output->id)) << "a click on the drawing area covered the Info window";

    // Automatic mode from the menu: the movie starts again (more frames
    // than the one a movie may still draw after manual mode is chosen).
    const std::int64_t chosen = WatchedTirel::now();
    chooseFromMenu("a");
    ASSERT_TRUE(tirel.waitForTrace("frame", 3, chosen)) << "Alt+C, A did not start the movie";
    EXPECT_TRUE(above(panel->id, output->id)) << "automatic mode covered the panel";
    EXPECT_TRUE(x.windowOf(tirel.pid(), "Controls")) << "automatic mode closed the panel";
}

// What xprop, as a desktop's taskbar would, reads of a window: the lines
// it prints for the properties asked for.
std::string xprop(xcb_window_t w, const std::string &properties)
{
    const std::string command = "xprop -id " + std::to_string(w) + " " + properties + " 2>&1";
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// Every window carries the model's icon and the class of the desktop entry
// (tirel.desktop, StartupWMClass=tirel), so that taskbars and docks show
// the icon and group the windows under the entry.
TEST_F(Windows, EveryWindowHasTheIconAndTheDesktopEntrysClass)
{
    chooseFromMenu("m");
    const std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";
    ASSERT_NO_FATAL_FAILURE(clickInfo(*panel));
    const std::optional<XWindow> info = waitForWindow("InfoText");
    ASSERT_TRUE(info.has_value()) << "a click on Info opened nothing";
    for (const XWindow &w : {*output, *panel, *info}) {
        SCOPED_TRACE(w.title);
        const std::string props = xprop(w.id, "WM_CLASS _NET_WM_ICON");
        EXPECT_NE(props.find("WM_CLASS(STRING) = \"tirel\", \"tirel\""), std::string::npos) << props;
        // The icon's sizes, each as "Icon (W x H):" (xprop prints the small ones).
        for (const char *size : {"(16 x 16)", "(32 x 32)", "(48 x 48)"})
            EXPECT_NE(props.find(size), std::string::npos) << size << " in " << props.substr(0, 400);
    }
}

} // namespace
