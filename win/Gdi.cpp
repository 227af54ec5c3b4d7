#include "win/Gdi.h"

namespace win {

void fillRect(HDC dc, const RECT &rect, Colour colour)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    SetDCBrushColor(dc, toColorRef(colour));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void putPixels(HDC dc, const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    const int width = from.x1 - from.x0;
    const int height = from.y1 - from.y0;
    if (image.isNull() || width <= 0 || height <= 0)
        return;
    // The DIB is just the rows put, top-down: then the source rectangle
    // spans it from its first row to its last, and no reading of the
    // source's y (which GDI counts from the bottom) comes in.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(image.stride);
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, toX, toY, static_cast<DWORD>(width), static_cast<DWORD>(height), from.x0, 0, 0,
                      static_cast<UINT>(height), image.row(from.y0), &info, DIB_RGB_COLORS);
}

} // namespace win
