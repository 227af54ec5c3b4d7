// The output window and the preview's window of the Win32 front end,
// in-process, with the program layer behind them: what a process of its own
// cannot read under Wine (another process's menu; a child window that
// another process draws, which Wine does not show).

#include "contract/CorePicture.h"
#include "program/MovieObserver.h"
#include "program/Program.h"
#include "program/SaverSession.h"
#include "render/AreaLook.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "startup/Main.h"
#include "win/EventLoop.h"
#include "win/Gdi.h"
#include "win/OutputWindowView.h"
#include "win/SaverWindow.h"
#include "win/Toolkit.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

Colour systemColour(int index)
{
    return win::toColour(GetSysColor(index));
}

program::MovieParts partsFor(win::EventLoop &loop, program::MovieObserver *observer = nullptr)
{
    program::MovieParts parts;
    parts.timers = &loop;
    parts.quit = [] { PostQuitMessage(0); };
    parts.observer = observer;
    return parts;
}

RECT clientRect(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// What a window's client area shows.
contract::Pixels shownIn(HWND window)
{
    const RECT client = clientRect(window);
    return contract::Pixels{client.right, client.bottom,
                            win_test::windowPixels(window, client.right, client.bottom)};
}

// What a host's window of `width` x `height` shows of the movie's frame of
// `layers` at inclination, rotation and twist: the core's picture as large
// as the smaller side, centred, on the area's background.
contract::Pixels saverPicture(int width, int height, LayerSet layers, float inclination, float rotation, float twist)
{
    const program::PixelRect area = program::saverArea(program::PixelSize{width, height});
    SceneState s;
    EXPECT_TRUE(startup::Main(s, ""));
    layers.writeTo(s);
    s.Zinclin = inclination;
    s.Zrotat = rotation;
    s.Twist = twist;
    const contract::Pixels picture = contract::corePicture(s, area.width, area.height, systemColour(COLOR_WINDOWTEXT),
                                                           systemColour(COLOR_MENU), kAutomaticScale);

    contract::Pixels pixels{width, height,
                            std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                       systemColour(COLOR_MENU))};
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            pixels.rgb[static_cast<std::size_t>(area.y + y) * width + area.x + x] = picture.at(x, y);
    }
    return pixels;
}

// The program as the command line "" starts it, on the Win32 views, its
// output window not yet shown.
class OutputWindow : public ::testing::Test {
protected:
    static SceneState started()
    {
        SceneState s;
        EXPECT_TRUE(startup::Main(s, ""));
        return s;
    }
    void show() { running->showOutput(toolkit); }

    win::EventLoop loop;
    win::Toolkit toolkit;
    SceneState s = started();
    std::unique_ptr<program::Program> running = std::make_unique<program::Program>(s, partsFor(loop));
};

// A window with the usual frame and no title. (Its grey, the menu, the
// modes, the window states and its pixels are the output window
// contract's, tests/contract/, run on Win32 in test_contract.cpp.)
TEST_F(OutputWindow, IsAnOverlappedWindowWithoutTitle)
{
    show();
    const HWND output = toolkit.output();
    ASSERT_NE(output, nullptr);

    EXPECT_EQ(GetWindowTextLengthW(output), 0);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(output, GWL_STYLE));
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
}

// A drawing area that Windows will not make (here: its class name taken by
// another window procedure) leaves the output window unmade, and the
// program's start says so, instead of a window that shows no frame.
TEST_F(OutputWindow, IsNotMadeWithoutItsDrawingArea)
{
    // An earlier test's class, if any, goes first (its windows are gone).
    UnregisterClassW(win::kPicBeeldClass, GetModuleHandleW(nullptr));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = win::kPicBeeldClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
    EXPECT_FALSE(running->showOutput(toolkit));
    EXPECT_EQ(toolkit.output(), nullptr);
    // The program has ended, as if the window had been closed.
    EXPECT_TRUE(running->closed());
    running->redraw();
    // The class is free once the program has let its windows go.
    running.reset();
    EXPECT_NE(UnregisterClassW(win::kPicBeeldClass, GetModuleHandleW(nullptr)), 0);
}

// On a portrait monitor (run so by win_portrait, on a display of 1080 x
// 1920) the drawing area is never wider than the output window's client
// area, in either mode, and the panel opens on the screen.
TEST_F(OutputWindow, OnAPortraitScreenTheAreaFitsTheWidthAndThePanelTheScreen)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    if (width >= height)
        GTEST_SKIP() << "a landscape screen, " << width << " x " << height;
    show();
    const HWND output = toolkit.output();
    ASSERT_NE(output, nullptr);
    const HWND area = FindWindowExW(output, nullptr, win::kPicBeeldClass, nullptr);
    ASSERT_NE(area, nullptr);
    const auto areaWidth = [&] { return win_test::placeOf(area).right - win_test::placeOf(area).left; };
    const LONG inside = win_test::clientOf(output).right;
    EXPECT_GT(areaWidth(), inside / 2);
    EXPECT_LE(areaWidth(), inside);

    running->output()->mnuManual_Click();
    EXPECT_LE(areaWidth(), win_test::clientOf(output).right);
    const std::vector<HWND> panels = win_test::windowsCaptioned(L"Controls");
    ASSERT_EQ(panels.size(), 1u);
    RECT panel{};
    GetWindowRect(panels.front(), &panel);
    EXPECT_GE(panel.left, 0);
    EXPECT_LE(panel.right, width);
    EXPECT_LE(panel.bottom, height);
}

// The user's close ends the program's event loop.
TEST_F(OutputWindow, ItsCloseEndsTheEventLoop)
{
    show();
    const HWND output = toolkit.output();
    ASSERT_NE(output, nullptr);
    SendMessageW(output, WM_CLOSE, 0, 0);
    EXPECT_TRUE(running->closed());
    EXPECT_EQ(loop.run(), 0);
}

// Calls `frame` after each frame of the movie.
class FrameWatch : public program::MovieObserver {
public:
    void frameDrawn() override
    {
        if (frame)
            frame();
    }
    void waitScheduled(std::chrono::milliseconds) override {}
    void areaPainted() override {}
    std::function<void()> frame;
};

using win_test::Pane;

TEST(Preview, PlaysTheMovieInAChildOfThePaneUntilThePaneGoes)
{
    Pane pane;
    ASSERT_NE(pane.get(), nullptr);
    win::EventLoop loop;
    win::SaverWindow window(pane.get());
    ASSERT_NE(window.hwnd(), nullptr);
    // The loop returns after each frame.
    FrameWatch watch;
    watch.frame = [] { PostQuitMessage(0); };
    SceneState s;
    EXPECT_TRUE(startup::Main(s, ""));
    program::SaverSession running(s, window, startup::SaverScheme::Light, systemColour(COLOR_WINDOWTEXT),
                                  systemColour(COLOR_MENU), partsFor(loop, &watch));
    running.start();

    // The first frame: the curve alone at inclination 90, rotation 40, twist
    // -15, in a square as high as the pane, centred.
    ASSERT_EQ(loop.run(), 0);
    const RECT pane240 = clientRect(pane.get());
    RECT child = clientRect(window.hwnd());
    ASSERT_TRUE(EqualRect(&child, &pane240));
    EXPECT_TRUE(contract::samePixels(shownIn(window.hwnd()), saverPicture(240, 180, LayerSet{Layer::Curve}, 90, 40, -15)));

    // Its content lost, the window puts it all again when it repaints.
    {
        const HDC dc = GetDC(window.hwnd());
        win::fillRect(dc, RECT{0, 0, 240, 180}, 0xFF0000);
        ReleaseDC(window.hwnd(), dc);
    }
    RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(contract::samePixels(shownIn(window.hwnd()), saverPicture(240, 180, LayerSet{Layer::Curve}, 90, 40, -15)));

    // The host makes the pane wider: the window follows it, and the next
    // frame (inclination 95) lies centred in it.
    SetWindowPos(pane.get(), nullptr, 0, 0, 300, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(loop.run(), 0);
    child = clientRect(window.hwnd());
    EXPECT_EQ(child.right, 300);
    EXPECT_EQ(child.bottom, 160);
    EXPECT_TRUE(contract::samePixels(shownIn(window.hwnd()), saverPicture(300, 160, LayerSet{Layer::Curve}, 95, 40, -15)));

    // The host destroys the pane: the program ends its movie and the loop.
    watch.frame = nullptr;
    DestroyWindow(pane.get());
    EXPECT_EQ(window.hwnd(), nullptr);
    EXPECT_TRUE(running.closed());
    EXPECT_EQ(loop.run(), 0);
}

} // namespace
