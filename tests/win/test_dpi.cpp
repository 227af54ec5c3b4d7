// The program's windows at the screen's dots per inch, in-process, and as
// they hear of a new one (WM_DPICHANGED): run by
// tests/win/dpi.sh in a Wine prefix whose logical resolution it sets (120,
// 144, 192), and at 96 in the tests' own. The drawing area is drawn at a
// device pixel ratio of dpi / 96, pixel for pixel as the core draws it at
// that ratio (and as the Linux program and tirel-frame --dpr draw it); the
// panel's torsion box shows its stored text whole. Prints the sizes of the
// area, the panel and the Info window. Needs a display.

#include "startup/Main.h"
#include "program/ControlsPanel.h"
#include "program/MovieObserver.h"
#include "program/Program.h"
#include "raster/Picture.h"
#include "render/Scene.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"
#include "win/DrawingArea.h"
#include "win/EventLoop.h"
#include "win/Gdi.h"
#include "win/Toolkit.h"
#include "win/Window.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// As tirel.scr's manifest asks: the process sees its monitor's real dots
// per inch, unscaled.
const bool kPerMonitorAware = [] {
    using SetContext = BOOL(WINAPI *)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; on one monitor, a
    // process aware of the system's resolution sees the same.
    return (set && set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) || SetProcessDPIAware();
}();

// Ends the event loop at the movie's first pause.
class FirstPause : public program::MovieObserver {
public:
    void frameDrawn() override { ++frames; }
    void waitScheduled(std::chrono::milliseconds wait) override
    {
        if (wait.count() >= 3000 && !seen) {
            seen = true;
            PostQuitMessage(0);
        }
    }
    void areaPainted() override {}
    bool seen = false;
    int frames = 0;
};

RECT clientRect(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

RECT windowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

void pumpFor(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

HWND threadWindowTitled(const wchar_t *title)
{
    struct Search {
        const wchar_t *title;
        HWND found;
    } search{title, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM l) -> BOOL {
            auto *s = reinterpret_cast<Search *>(l);
            wchar_t text[64] = {};
            GetWindowTextW(w, text, 64);
            if (IsWindowVisible(w) && std::wstring(text) == s->title)
                s->found = w;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(Dpi, TheAreaIsDrawnAtTheScreensScaleAndThePanelShowsItsTextsWhole)
{
    if (GetEnvironmentVariableW(L"DISPLAY", nullptr, 0) == 0 &&
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        GTEST_SKIP() << "Wine needs an X display; run the tests under xvfb-run";
    ASSERT_TRUE(kPerMonitorAware);
    const int dpi = win_test::screenDpi();
    const double ratio = dpi / 96.0;

    win::EventLoop loop;
    win::Toolkit toolkit;
    int paints = 0;
    toolkit.setAreaPainted([&paints] { ++paints; });
    FirstPause pause;
    SceneState s;
    EXPECT_TRUE(startup::Main(s, ""));
    program::MovieParts parts;
    parts.timers = &loop;
    parts.quit = [] { PostQuitMessage(0); };
    parts.observer = &pause;
    program::Program running(s, parts);
    running.showOutput(toolkit);
    const HWND output = toolkit.output();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(win::windowDpi(output), static_cast<UINT>(dpi));
    loop.run();
    ASSERT_TRUE(pause.seen);

    // The first pause's frame: the curve alone at inclination 125, rotation
    // -14, twist -15, on automatic mode's user square, at the ratio.
    const HWND area = FindWindowExW(output, nullptr, win::kPicBeeldClass, nullptr);
    ASSERT_NE(area, nullptr);
    const int side = clientRect(area).right;
    ASSERT_EQ(clientRect(area).bottom, side);
    raster::Picture expected;
    expected.setForeground(win::toColour(GetSysColor(COLOR_WINDOWTEXT)));
    expected.setBackground(win::toColour(GetSysColor(COLOR_MENU)));
    expected.setAreaSize(side, side, ratio);
    expected.setScale(0.0f, 0.0f, 350.0f, 350.0f);
    SceneState core;
    EXPECT_TRUE(startup::Main(core, ""));
    LayerSet{Layer::Curve}.writeTo(core);
    core.Zinclin = 125.0f;
    core.Zrotat = -14.0f;
    core.Twist = -15.0f;
    subRefresh(core, expected);
    // The part of the square the client area shows.
    const int shownRows = std::min(side, static_cast<int>(clientRect(output).bottom));
    const std::vector<std::uint32_t> shown = win_test::windowPixels(area, side, shownRows);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(side) * static_cast<std::size_t>(shownRows));
    long long differing = 0;
    long long ink = 0;
    for (int y = 0; y < shownRows; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t want = expected.pixels().row(y)[x] & 0xFFFFFF;
            differing += shown[static_cast<std::size_t>(y) * side + x] != want;
            ink += want != (expected.background() & 0xFFFFFF);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 0);

    // Manual mode opens the panel; Info opens the Info window.
    SendMessageW(output, WM_COMMAND, MAKEWPARAM(GetMenuItemID(GetSubMenu(GetMenu(output), 0), 0), 0), 0);
    pumpFor(300);
    const HWND panel = threadWindowTitled(L"Controls");
    ASSERT_NE(panel, nullptr);
    const auto control = [&](program::PanelControl id) { return GetDlgItem(panel, 100 + static_cast<int>(id)); };
    SendMessageW(control(program::PanelControl::cmdInfo), BM_CLICK, 0, 0);
    pumpFor(300);
    const HWND info = threadWindowTitled(L"InfoText");
    ASSERT_NE(info, nullptr);

    // The torsion box shows "Text1" whole: its text in its font within the
    // box, less the margins the box keeps.
    const HWND box = control(program::PanelControl::txtTorsie);
    ASSERT_NE(box, nullptr);
    SetWindowTextW(box, L"Text1");
    const auto margins = static_cast<DWORD>(SendMessageW(box, EM_GETMARGINS, 0, 0));
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32W(dc, L"Text1", 5, &text);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    const int room = static_cast<int>(clientRect(box).right) - LOWORD(margins) - HIWORD(margins);
    EXPECT_LE(text.cx, room) << "\"Text1\" is " << text.cx << " pixels wide in a box of " << room;

    const RECT panelClient = clientRect(panel);
    const RECT infoFrame = windowRect(info);
    std::printf("dpi %d (ratio %.2f): area %dx%d, panel client %ldx%ld, Info window %ldx%ld, \"Text1\" %ld of %d "
                "pixels, %lld pixels differ\n",
                dpi, ratio, side, side, panelClient.right, panelClient.bottom, infoFrame.right - infoFrame.left,
                infoFrame.bottom - infoFrame.top, text.cx, room, differing);

    // Moved to a monitor of another scale, as Windows tells it: each
    // window takes the rectangle suggested and draws itself anew, the
    // output window's area at once even when only its place changes.
    for (const HWND window : {output, panel, info}) {
        // (Larger than the screen-wide window would be more than Windows
        // lets a window grow.)
        for (const int grow : {0, -24}) {
            const RECT was = windowRect(window);
            const RECT suggested{was.left + 8, was.top + 6, was.right + 8 + grow, was.bottom + 6 + grow};
            const int paintsBefore = paints;
            ValidateRect(window, nullptr);
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            const RECT now = windowRect(window);
            EXPECT_TRUE(EqualRect(&suggested, &now)) << "grown by " << grow;
            if (window == output) {
                EXPECT_GT(paints, paintsBefore) << "grown by " << grow;
            } else {
                RECT dirty{};
                EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE)) << "grown by " << grow;
            }
            pumpFor(100);
        }
    }

    SendMessageW(output, WM_CLOSE, 0, 0);
    EXPECT_EQ(loop.run(), 0);
}

} // namespace
