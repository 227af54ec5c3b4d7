/*
 * Measures dots per inch, system metrics, window frames and the monitor for a window. Where
 * Windows offers a per-monitor function it is used, found at run time; otherwise the code falls
 * back to the screen device context or the plain system call. Each lookup is made once, as the
 * file's statics are set up, and a null function pointer selects the fallback.
 */
#include "win/Screen.h"

namespace win {

namespace {

// Functions of later Windows versions than the program needs, looked up
// when it runs.
template <typename Function> Function user32Function(const char *name)
{
    // Yields null when the module or the name is absent, which makes the callers fall back.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(user32, name)));
}

using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI *)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);

const auto kGetDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
const auto kGetSystemMetricsForDpi = user32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
const auto kAdjustWindowRectExForDpi = user32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");

// The screen's logical dots per inch, across and down.
POINT screenDpi()
{
    const HDC screen = GetDC(nullptr);
    const POINT dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

UINT windowDpi(HWND window)
{
    // GetDpiForWindow returns 0 for a window that is not valid, so that case falls back as well.
    if (kGetDpiForWindow && window) {
        if (const UINT dpi = kGetDpiForWindow(window))
            return dpi;
    }
    // Only the vertical logical dpi is used here.
    return static_cast<UINT>(screenDpi().y);
}

int systemMetric(int index, UINT dpi)
{
    if (kGetSystemMetricsForDpi)
        return kGetSystemMetricsForDpi(index, dpi);
    return GetSystemMetrics(index);
}

program::ScreenMetrics screenMetrics(HWND window)
{
    program::ScreenMetrics m;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // If the monitor cannot be read, the area keeps its default value.
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
        const RECT &r = info.rcMonitor;
        m.area = program::PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    // A per-window dpi is the same across and down, so both scales come from it.
    if (kGetDpiForWindow && window && kGetDpiForWindow(window)) {
        const double dpi = kGetDpiForWindow(window);
        m.twipsPerPixelX = program::twipsPerPixel(dpi);
        m.twipsPerPixelY = program::twipsPerPixel(dpi);
    } else {
        const POINT dpi = screenDpi();
        m.twipsPerPixelX = program::twipsPerPixel(dpi.x);
        m.twipsPerPixelY = program::twipsPerPixel(dpi.y);
    }
    return m;
}

void adjustWindowRect(RECT &rect, DWORD style, bool menu, DWORD exStyle, UINT dpi)
{
    if (kAdjustWindowRectExForDpi)
        kAdjustWindowRectExForDpi(&rect, style, menu, exStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, menu, exStyle);
}

} // namespace win
