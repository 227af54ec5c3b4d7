#pragma once

#include "program/Keys.h"
#include "program/MovieScreen.h"
#include "program/Screen.h"
#include "program/Views.h"

#include <memory>
#include <string_view>

struct SceneState;

namespace program {

class ControlsPanel;

// The menu and its items, '&' before each one's access key (Alt+C opens
// the menu, then M or A chooses).
inline constexpr std::string_view kMenuControl = "&control";
inline constexpr std::string_view kMenuManual = "&manual";
inline constexpr std::string_view kMenuAutomatic = "&Automatic";

// What a key does to the menu, for a view that draws the menu itself (a
// toolkit's own menu applies its own rules): Alt and the menu's access key
// open it, wherever the focus is; while it is open, an item's access key
// (Alt held or not) chooses that item, which closes the menu, and Escape
// closes it. None: the key is not the menu's.
enum class MenuKeyAction { None, Open, Close, Manual, Automatic };
MenuKeyAction menuKey(const KeyPress &key, bool menuOpen);

// The window shows no title; it is an ordinary sizable window.
inline constexpr TitleBar kOutputTitleBar{"", true};

// The outer frame the output window asks its view for, to cover `outer`:
// never less than the window's decorations and one pixel of client area
// each way, however small the screen.
PixelRect windowFrame(const PixelRect &outer, PixelSize decorations);

// The part of the drawing area a frame draws pixels for, from the area's
// top-left corner: only what lies within the window's outer frame can ever
// be seen, and no more than twice the screen of it however large the window
// is made (the picture stays within reason), and never more than the area
// itself.
PixelSize visiblePart(PixelSize area, const PixelRect &outer, const ScreenMetrics &screen);

// What the output window needs of the program around it.
class OutputOwner {
public:
    virtual ~OutputOwner() = default;
    // The one redraw.
    virtual void redraw() = 0;
    // The Controls panel, created without a window when it does not exist;
    // null once the output window has closed.
    virtual ControlsPanel *controls() = 0;
    // Shows the panel at (x, y), screen pixels, creating its window if it
    // has none.
    virtual void showControlsAt(int x, int y) = 0;
    // Enables or disables tmrOne, whose tick starts the movie.
    virtual void setTmrOneEnabled(bool enabled) = 0;
    // The output window is closing: the movie and the program end.
    virtual void outputClosing() = 0;
};

// The output window, frmTirelOutput: the square drawing area picBeeld and
// the mode menu. Automatic mode spans the screen width with a 350-unit
// area and enables tmrOne; manual mode shrinks the area to 80 % of the
// inner height with a 300-unit area and shows the Controls panel at 75 % /
// 10 % of the screen. It is where the movie is shown in the windowed
// program.
class OutputWindow : public MovieScreen {
public:
    OutputWindow(SceneState &s, OutputOwner &owner);
    ~OutputWindow() override;
    OutputWindow(const OutputWindow &) = delete;
    OutputWindow &operator=(const OutputWindow &) = delete;

    // Takes the view, runs the load procedure (automatic mode) and shows
    // the window; its first appearance makes the first redraw. Without a
    // view (the toolkit could not make the window) the window is closed at
    // once, as if the user had closed it, and load returns false.
    bool load(ViewPtr<OutputView> view);
    OutputView &view() const { return *view_; }

    // Event procedures.
    void Form_Load();
    void mnuAutomatic_Click();
    void mnuManual_Click();
    void Form_Resize();

    // What the view reports besides the menu and resizes: the window has
    // been shown (each time it is); the window state changed (minimised,
    // maximised, back to normal); the window moved, or a window manager
    // framed it; the user closes the window.
    void shown();
    void stateChanged();
    void moved();
    void closing();

    // The edge of the drawing area's user square: 350 automatic, 300 manual.
    float areaScale() const { return areaScale_; }
    bool closed() const { return closed_; }
    // The scene the drawing area shows.
    const SceneState &scene() const { return s_; }

    // MovieScreen
    DrawingSurface &prepareFrame() override;
    void finishFrame() override;
    bool screenGone() const override { return closed_; }

private:
    void subGrootForm();
    void subPicboxVergroot();
    void setAreaSide(double side, float scale);

    SceneState &s_;
    OutputOwner &owner_;
    ViewPtr<OutputView> view_;
    // The decorations when the window was last laid out.
    PixelSize laidOutDecorations_{-1, -1};
    // The part of the drawing area a frame draws pixels for.
    PixelSize visible_;
    bool shown_ = false;
    bool closed_ = false;
    float areaScale_;
};

} // namespace program
