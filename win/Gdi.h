#pragma once

// Small owners of what GDI hands out, released with them, and the two
// drawing steps the windows need: a rectangle of one colour, and pixels of
// the rasteriser put on a device context.

#include "raster/Target.h"
#include "render/DrawingSurface.h"

#include <windows.h>

namespace win {

// The device context of a window's client area, outside WM_PAINT.
class WindowDc {
public:
    explicit WindowDc(HWND window)
        : window_(window)
        , dc_(GetDC(window))
    {}
    ~WindowDc()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc &) = delete;
    WindowDc &operator=(const WindowDc &) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint, for WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window)
        : window_(window)
        , dc_(BeginPaint(window, &paint_))
    {}
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc &) = delete;
    PaintDc &operator=(const PaintDc &) = delete;

    HDC get() const { return dc_; }
    // The part of the client area to paint.
    const RECT &dirty() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

constexpr COLORREF toColorRef(Colour c)
{
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

constexpr Colour toColour(COLORREF c)
{
    return (Colour{GetRValue(c)} << 16) | (Colour{GetGValue(c)} << 8) | Colour{GetBValue(c)};
}

// Fills `rect` (device units) with `colour`, through the device context's
// own brush: no GDI object is made.
void fillRect(HDC dc, const RECT &rect, Colour colour);

// Puts the pixels `from` of `image` on `dc` with their top-left corner at
// (toX, toY). The rasteriser's pixels (0xFFRRGGBB) are a 32-bit DIB's as
// they are.
void putPixels(HDC dc, const raster::Target &image, const raster::Rect &from, int toX, int toY);

} // namespace win
