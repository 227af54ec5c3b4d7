#pragma once

// web::OutputWindowView: implements program::OutputView on the page: a window-like panel with a
// title bar (its close button ends the program), the menu "control" and a
// light grey client area holding the drawing area picBeeld in its top-left
// corner. It shows what the output window's model decides and reports the
// menu, the close and the moves to it.

#include "program/Views.h"
#include "web/DrawingArea.h"
#include "web/Window.h"

#include <string>

namespace program {
class OutputWindow;
}

namespace web {

class OutputWindowView final : public Window<program::OutputView> {
public:
    explicit OutputWindowView(program::OutputWindow &model);

    DrawingArea &picBeeld() { return picBeeld_; }

    // program::OutputView
    int innerHeight() const override;
    void setAreaPlace(const program::PixelRect &place) override;
    program::PixelRect areaPlace() const override { return place_; }
    // The page shows the grey and the area's canvas as they are.
    void repaintNow() override {}
    void showInFront() override;
    program::AreaColours systemColours() const override;
    raster::Picture &prepareFrame(program::PixelSize visible) override;
    void finishFrame() override;

private:
    void userClosed() override;
    void moved() override;
    void onReport(Report event, int a, int b) override;
    // The menu's keys, as the program's menu rule decides.
    bool onKey(const program::KeyPress &key, int control) override;
    // Gives the page the drawing area's picture in words when they change:
    // in manual mode with each change of the view, in automatic mode once,
    // not with each frame of the movie.
    void describeArea();

    program::OutputWindow &model_;
    DrawingArea picBeeld_;
    program::PixelRect place_;
    std::string described_;
};

} // namespace web
