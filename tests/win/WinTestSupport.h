#pragma once

// What the Windows tests share: where they run, and what a window or the
// screen shows.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win_test {

// A build on Linux names its files by paths of the Linux side, which Wine
// shows as drive Z:.
inline std::wstring windowsPath(const char *path)
{
    std::wstring wide;
    for (const char *c = path; *c; ++c)
        wide += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    if (!wide.empty() && wide[0] == L'\\')
        wide = L"Z:" + wide;
    return wide;
}

inline bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

inline int screenDpi()
{
    const HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// What `source` shows in the rectangle at (x, y) of `width` x `height`, as
// 0xRRGGBB, row by row; nothing for an empty rectangle.
inline std::vector<std::uint32_t> grabPixels(HDC source, int x, int y, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HDC memory = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
        GdiFlush();
        const auto *p = static_cast<const std::uint32_t *>(bits);
        pixels.assign(p, p + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::uint32_t &pixel : pixels)
            pixel &= 0xFFFFFF;
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return pixels;
}

// What a window shows in the top-left `width` x `height` of its client
// area (what its parent leaves of it included).
inline std::vector<std::uint32_t> windowPixels(HWND window, int width, int height)
{
    const HDC dc = GetDC(window);
    std::vector<std::uint32_t> pixels = grabPixels(dc, 0, 0, width, height);
    ReleaseDC(window, dc);
    return pixels;
}

// What the screen shows in `rect`, screen pixels.
inline std::vector<std::uint32_t> screenPixels(const RECT &rect)
{
    const HDC screen = GetDC(nullptr);
    std::vector<std::uint32_t> pixels =
        grabPixels(screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A window's caption or a control's text.
inline std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

inline LONG_PTR styleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

inline RECT clientOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// A child's place in its parent's client area.
inline RECT placeOf(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// The thread's visible top-level windows with this caption.
inline std::vector<HWND> windowsCaptioned(const std::wstring &caption)
{
    struct Search {
        std::wstring caption;
        std::vector<HWND> found;
    } search{caption, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if (IsWindowVisible(window) && textOf(window) == s->caption)
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::wstring menuText(HMENU menu, UINT position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

// A host's preview pane: a window of the test's own.
class Pane {
public:
    explicit Pane(int width = 240, int height = 180)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"TirelTestPane";
        RegisterClassW(&wc);
        window_ = CreateWindowW(L"TirelTestPane", L"preview", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, width,
                                height, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~Pane() { destroy(); }
    Pane(const Pane &) = delete;
    Pane &operator=(const Pane &) = delete;

    HWND get() const { return window_; }
    // The pane's handle as a host writes it after "/p".
    std::wstring handleText() const
    {
        return std::to_wstring(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window_)));
    }
    // The host closes its settings: the pane goes.
    void destroy()
    {
        if (window_ && IsWindow(window_))
            DestroyWindow(window_);
        window_ = nullptr;
    }

private:
    HWND window_ = nullptr;
};

} // namespace win_test
