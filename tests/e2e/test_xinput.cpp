// The real program under synthetic keyboard and mouse input on an X display
// (run under Xvfb by CTest, input through xdotool): the mode menu from the
// keyboard by its mnemonics, a run of clicks on every control of the panel,
// the output window resized, the panel and the Info window closed and opened
// again, and finally the output window closed, after which the program ends
// with status 0. The program's trace (its paints of the drawing area) says
// when it has caught up with the input.
#include "XSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace e2e;

namespace {

bool xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "xdotool");
    return runTool(arguments);
}

// A control of the panel: its place as stored, in twips.
struct Control {
    const char *name;
    int left, top, width, height;
};

constexpr int kPanelWidthTwips = 2370;
constexpr int kPanelHeightTwips = 5595;

// Everything a click can reach, "Info" apart.
const Control kControls[] = {
    {"vortelix", 390, 840, 1170, 255},
    {"aum", 390, 1080, 855, 255},
    {"alfa-omega", 390, 1320, 1275, 255},
    {"kumba", 390, 1560, 855, 255},
    {"Zincl+", 510, 1920, 615, 255},
    {"ZRot-", 150, 2160, 735, 255},
    {"ZRot+", 870, 2160, 735, 255},
    {"Zincl-", 510, 2400, 615, 255},
    {"Twist-", 150, 2760, 735, 255},
    {"Twist+", 870, 2760, 735, 255},
    {"More Parameters", 150, 3120, 1455, 255},
    {"torUp", 1785, 3570, 540, 330},
    {"Curve", 390, 3600, 975, 195},
    {"Enhanced", 390, 3840, 1095, 195},
    {"torDn", 1785, 3990, 540, 330},
    {"Tetrah", 390, 4080, 855, 195},
    {"Assen", 390, 4320, 975, 195},
    {"Petals", 390, 4560, 855, 195},
    {"Orbitals", 390, 4800, 855, 195},
    {"Help", 735, 5145, 510, 375},
    {"Stop", 1260, 5145, 510, 375},
};
constexpr Control kInfo{"Info", 210, 5145, 510, 375};
constexpr Control kZinclPlus{"Zincl+", 510, 1920, 615, 255};
constexpr Control kTorsionBox{"txtTorsie", 1890, 3150, 435, 285};

class SyntheticInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.ok()) << "no X display";
        ASSERT_TRUE(tirel.started());
        ASSERT_TRUE(pollFor([&] { return !tirel.running() || (output = x.widestWindowOf(tirel.pid())); }, patience()))
            << "no window appeared";
        ASSERT_TRUE(output.has_value()) << Tirel::describe(tirel.waitForExit(0ms));
        // A window manager frames it a moment after it appears.
        ASSERT_TRUE(
            pollFor([&] { return (output = x.widestWindowOf(tirel.pid())) && output->outerWidth() == x.screenWidth(); },
                    patience()));
    }

    std::optional<XWindow> waitForWindow(const char *title)
    {
        std::optional<XWindow> w;
        pollFor([&] { return !tirel.running() || (w = x.windowOf(tirel.pid(), title)); }, patience());
        return w;
    }

    bool waitUntilGone(const char *title)
    {
        return pollFor([&] { return !x.windowOf(tirel.pid(), title); }, patience());
    }

    // The mode menu "&control" from the keyboard: Alt+C, then the item's
    // letter.
    void chooseFromMenu(const std::string &letter)
    {
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(output->id)}));
        ASSERT_TRUE(xdotool({"key", "--delay", "150", "alt+c", letter}));
    }

    // Where a click hits the middle of a control, in screen pixels. The
    // panel's client area is 2370 by 5595 twips; its size on the screen
    // gives the pixels per twip.
    std::pair<int, int> centreOf(const XWindow &panel, const Control &c) const
    {
        const double perTwipX = double(panel.width) / kPanelWidthTwips;
        const double perTwipY = double(panel.height) / kPanelHeightTwips;
        return {panel.x + int((c.left + c.width / 2.0) * perTwipX), panel.y + int((c.top + c.height / 2.0) * perTwipY)};
    }

    void click(const XWindow &panel, const Control &c)
    {
        const auto [px, py] = centreOf(panel, c);
        // No --sync: it would wait for ever for a move to where the pointer
        // is already; the server takes the move before the click anyway.
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(px), std::to_string(py), "click", "1"})) << c.name;
    }

    // The output window as the display has it now.
    std::optional<XWindow> outputNow()
    {
        for (const XWindow &w : x.windowsOf(tirel.pid()))
            if (w.id == output->id)
                return w;
        return std::nullopt;
    }

    // The client area's width, and the outer width with the frame a window
    // manager adds.
    int widthOfOutput()
    {
        const std::optional<XWindow> w = x.widestWindowOf(tirel.pid());
        return w ? w->width : -1;
    }
    int outerWidthOfOutput()
    {
        const std::optional<XWindow> w = x.widestWindowOf(tirel.pid());
        return w ? w->outerWidth() : -1;
    }

    void expectRunning(const char *after)
    {
        EXPECT_TRUE(tirel.running()) << "after " << after << ": " << Tirel::describe(tirel.waitForExit(0ms));
    }

    // Lets the program catch up with the input sent so far: a click on a
    // view button redraws the drawing area, and the test waits for a paint
    // after the click.
    void catchUp(const XWindow &panel)
    {
        const std::int64_t since = WatchedTirel::now();
        click(panel, kZinclPlus);
        EXPECT_TRUE(tirel.waitForTrace("paint", 1, since)) << "no paint after a click on Zincl+";
    }

    XConnection &x = display();
    WatchedTirel tirel{traced()};
    std::optional<XWindow> output;
};

TEST_F(SyntheticInput, MenusClicksResizesAndClosingEndCleanly)
{
    // Manual mode from the keyboard brings the panel up.
    chooseFromMenu("m");
    std::optional<XWindow> panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "Alt+C, M did not show the panel";
    // The panel's size follows its stored client area at the screen's
    // resolution: 15 twips per pixel at 96 dpi.
    EXPECT_NEAR(double(panel->height) / panel->width, double(kPanelHeightTwips) / kPanelWidthTwips, 0.02);

    // "Info" opens the help text.
    click(*panel, kInfo);
    std::optional<XWindow> info = waitForWindow("InfoText");
    ASSERT_TRUE(info.has_value()) << "a click on Info opened nothing";

    // A long run of clicks on every other control, in a fixed random order,
    // with typing into the torsion box now and then.
    std::mt19937 rng(20240607u);
    std::uniform_int_distribution<std::size_t> anyControl(0, std::size(kControls) - 1);
    for (int chunk = 0; chunk < 6 && !HasFailure(); ++chunk) {
        std::vector<std::string> chain;
        for (int i = 0; i < 25; ++i) {
            const auto [px, py] = centreOf(*panel, kControls[anyControl(rng)]);
            // Press and release: xdotool's "click" waits 100 ms after each.
            chain.insert(chain.end(), {"mousemove", std::to_string(px), std::to_string(py), "mousedown", "1", "mouseup",
                                       "1", "sleep", "0.01"});
        }
        const auto [tx, ty] = centreOf(*panel, kTorsionBox);
        chain.insert(chain.end(),
                     {"mousemove", std::to_string(tx), std::to_string(ty), "click", "1", "type", "9e9,-1"});
        ASSERT_TRUE(xdotool(chain));
        expectRunning("clicks on the panel");
    }
    // The clicks went to the panel's controls: a second "Info" still shows
    // the one help window.
    click(*panel, kInfo);
    catchUp(*panel);
    EXPECT_EQ(x.windowsOf(tirel.pid()).size(), 3u);

    // The output window at sizes from one pixel to several screens. Once
    // the window has its new size (or what the window manager allows of
    // it), a window tall enough to show the drawing area below the menu is
    // repainted at once; a smaller one has nothing to paint, and the next
    // size's paint shows the program went on.
    for (auto [w, h] : {std::pair{400, 300}, {1, 1}, {3000, 2400}, {50, 2000}, {1024, 700}}) {
        const std::optional<XWindow> before = outputNow();
        ASSERT_TRUE(before.has_value());
        const std::int64_t since = WatchedTirel::now();
        ASSERT_TRUE(xdotool({"windowsize", std::to_string(output->id), std::to_string(w), std::to_string(h)}));
        std::optional<XWindow> after;
        ASSERT_TRUE(pollFor(
            [&] {
                after = outputNow();
                return after && (after->width != before->width || after->height != before->height);
            },
            patience()))
            << "the window kept its size when resized to " << w << "x" << h;
        if (after->height >= 100) {
            EXPECT_TRUE(tirel.waitForTrace("paint", 1, since))
                << "no paint at " << after->width << "x" << after->height;
        }
        expectRunning("a resize");
    }

    // Closing the Info window and the panel, as a window manager asks.
    x.askToClose(info->id);
    EXPECT_TRUE(waitUntilGone("InfoText"));
    x.askToClose(panel->id);
    EXPECT_TRUE(waitUntilGone("Controls"));
    expectRunning("closing the panel and the Info window");

    // Automatic mode, by either case of its letter, spans the screen width
    // again and leaves the panel closed; manual mode shows a fresh one.
    for (const char *letter : {"a", "A"}) {
        ASSERT_TRUE(xdotool({"windowsize", std::to_string(output->id), "600", "400"}));
        ASSERT_TRUE(pollFor([&] { return widthOfOutput() == 600; }, patience()));
        chooseFromMenu(letter);
        EXPECT_TRUE(pollFor([&] { return outerWidthOfOutput() == x.screenWidth(); }, patience()))
            << "Alt+C, " << letter << " did not choose automatic mode";
        EXPECT_FALSE(x.windowOf(tirel.pid(), "Controls")) << "automatic mode showed the panel";
        expectRunning("automatic mode");
    }
    chooseFromMenu("m");
    panel = waitForWindow("Controls");
    ASSERT_TRUE(panel.has_value()) << "manual mode did not show the panel again";
    click(*panel, kControls[0]);

    // Closing the output window, with its menu open, ends everything
    // through the end of main.
    const std::size_t windows = x.windowsOf(tirel.pid()).size();
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(output->id)}));
    ASSERT_TRUE(xdotool({"key", "alt+c"}));
    EXPECT_TRUE(pollFor([&] { return x.windowsOf(tirel.pid()).size() > windows; }, patience()))
        << "Alt+C did not open the menu";
    x.askToClose(output->id);
    const auto status = tirel.waitForExit(patience());
    EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
}

} // namespace
