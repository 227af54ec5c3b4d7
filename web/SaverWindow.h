#pragma once

// web::SaverWindow: implements program::HostWindow for the saver page
// (?saver): one canvas filling the viewport, in device pixels, on which the
// saver's screen puts its square and margins; a click or a key makes it
// full-screen. Its only event is a new size.

#include "program/HostWindow.h"
#include "web/Dom.h"
#include "web/DrawingArea.h"

namespace web {

class SaverWindow final : public program::HostWindow, public Reports {
public:
    SaverWindow();

    program::PixelSize size() const override;
    void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) override;
    void fill(const program::PixelRect &rect, Colour colour) override;
    // One put of all that was put and filled since the last.
    void flush() override;
    // The page's canvas stays as long as the page.
    bool gone() const override { return false; }

    // Reports
    void report(Report event, int a, int b) override;

private:
    // The canvas's pixels; they take the canvas's size whenever the host's
    // is read.
    mutable CanvasPixels canvas_;
};

} // namespace web
