#pragma once

// win::DrawingArea: the drawing area picBeeld, for win::OutputWindowView's
// program::OutputView.

// The drawing area picBeeld on Win32: a child window of the output window
// showing a raster::Picture, drawn at the device pixel ratio of the
// window's monitor (its dots per inch / 96); a frame repaints only the
// bands it changed.

#include "raster/Picture.h"
#include "win/Window.h"

#include <functional>
#include <vector>

namespace win {

// The window class, as other programs (and the tests) find it.
inline constexpr wchar_t kPicBeeldClass[] = L"TirelPicBeeld";

// picBeeld: its pixels are the picture's; a frame repaints only what it
// changed.
class DrawingArea final : public Window {
public:
    DrawingArea() = default;
    ~DrawingArea() override = default;
    // Makes the window, a child of `parent`, hidden until it is placed.
    bool make(HWND parent);

    // The picture matched to the window's present size, with pixels for
    // its part `visible` (from its top-left corner, within the window).
    raster::Picture &prepareFrame(program::PixelSize visible);
    // Repaints what the frame changed.
    void finishFrame();

    // Called after every paint; may be empty.
    std::function<void()> painted;

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void userClosed() override {}
    void onPaint();

    raster::Picture picture_;
    // The client area the picture was last matched to.
    RECT area_{};
    double ratio_ = 1.0;
    bool resized_ = false;
    std::vector<raster::Rect> changed_;
};

} // namespace win
