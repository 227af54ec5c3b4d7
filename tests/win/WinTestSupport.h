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

} // namespace win_test
