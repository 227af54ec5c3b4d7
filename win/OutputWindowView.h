#pragma once

// win::OutputWindowView: implements program::OutputView on Win32.

// The output window on Win32: a sizable top-level window without title
// text, light grey, with the menu "&control" and, in its client area, the
// drawing area picBeeld, a child window showing a raster::Picture in the
// system's window-text colour on its menu colour. It shows what the output
// window's model decides and reports the menu, resizes, state changes,
// moves and the close to it.

#include "win/DrawingArea.h"
#include "win/Window.h"

namespace program {
class OutputWindow;
}

namespace win {

// The menu items' command ids.
inline constexpr UINT kManualCommandId = 101;
inline constexpr UINT kAutomaticCommandId = 102;

// The window classes, as other programs (and the tests) find them.
inline constexpr wchar_t kOutputClass[] = L"TirelOutput";

class OutputWindowView final : public TopLevel<program::OutputView> {
public:
    // The window is made hidden, with its drawing area; made() is false if
    // Windows could not make them.
    explicit OutputWindowView(program::OutputWindow &model);
    bool made() const { return made_; }

    DrawingArea &picBeeld() { return picBeeld_; }

    // program::OutputView
    int innerHeight() const override;
    void setAreaPlace(const program::PixelRect &place) override;
    program::PixelRect areaPlace() const override;
    void repaintNow() override;
    program::AreaColours systemColours() const override;
    raster::Picture &prepareFrame(program::PixelSize visible) override;
    void finishFrame() override;

private:
    ~OutputWindowView() override = default;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void userClosed() override;
    bool reports() const { return made_ && reporting(); }
    void onCommand(UINT id);
    void onSize(WPARAM kind);
    void onShowWindow(bool shown);
    void onDpiChanged(const RECT &suggested);
    void onDestroy();

    program::OutputWindow &model_;
    DrawingArea picBeeld_;
    // Made: Windows' own messages while it makes the window are not
    // reported (the model has no view yet).
    bool made_ = false;
};

} // namespace win
