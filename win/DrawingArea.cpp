#include "win/DrawingArea.h"

#include "win/Gdi.h"

#include <algorithm>

namespace win {

bool DrawingArea::make(HWND parent)
{
    // No background brush: the area paints every pixel itself. A device
    // context of its own (CS_OWNDC), which each frame takes as it is,
    // instead of one made ready from the system's cache.
    return registerClass(kPicBeeldClass, nullptr, CS_OWNDC) && create(kPicBeeldClass, L"picBeeld", WS_CHILD, 0, parent);
}

raster::Picture &DrawingArea::prepareFrame(program::PixelSize visible)
{
    RECT client{};
    GetClientRect(hwnd(), &client);
    // The window's pixels are device pixels: the lines are as wide as on
    // Linux at the same scale, dpi / 96 device pixels to the logical one.
    const double ratio = windowDpi(hwnd()) / 96.0;
    const int width = visible.width;
    const int height = visible.height;
    if (width != picture_.width() || height != picture_.height() || client.right != area_.right ||
        client.bottom != area_.bottom || ratio != ratio_) {
        picture_.setAreaSize(width, height, ratio, client.right, client.bottom);
        area_ = client;
        ratio_ = ratio;
        resized_ = true;
    }
    return picture_;
}

void DrawingArea::finishFrame()
{
    picture_.changedRects(raster::kBandRows, changed_);
    picture_.forgetChanged();
    if (!hwnd())
        return;
    if (resized_) {
        resized_ = false;
        InvalidateRect(hwnd(), nullptr, FALSE);
        return;
    }
    if (changed_.empty())
        return;
    // The changed bands put at once, through one device context: no
    // invalidation of each band, no paint message and its round trip.
    {
        const WindowDc dc(hwnd());
        for (const raster::Rect &part : changed_)
            putPixels(dc.get(), picture_.pixels(), part, part.x0, part.y0);
    }
    if (painted)
        painted();
}

LRESULT DrawingArea::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // onPaint paints every pixel
    case WM_PAINT:
        onPaint();
        return 0;
    default:
        return Window::onMessage(message, wParam, lParam);
    }
}

void DrawingArea::onPaint()
{
    const PaintDc dc(hwnd());
    RECT client{};
    GetClientRect(hwnd(), &client);
    const RECT pictureRect{0, 0, picture_.width(), picture_.height()};
    RECT part{};
    if (IntersectRect(&part, &dc.dirty(), &pictureRect))
        putPixels(dc.get(), picture_.pixels(), raster::Rect{part.left, part.top, part.right, part.bottom}, part.left,
                  part.top);
    // Beyond the picture (the area grew, and no frame of the new size has
    // been drawn yet): the area's background.
    const Colour background = picture_.background();
    fillRect(dc.get(), RECT{pictureRect.right, 0, client.right, client.bottom}, background);
    fillRect(dc.get(), RECT{0, pictureRect.bottom, std::min(pictureRect.right, client.right), client.bottom},
             background);
    if (painted)
        painted();
}

} // namespace win
