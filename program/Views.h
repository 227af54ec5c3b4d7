#pragma once

// What the program's windows need of a toolkit. A front end (Qt on Linux,
// Win32 on Windows) implements these small views: each sets what it is
// told (a place, a caption, a ticked box) and reports what the user did to
// the window's model. No rule of the program lives behind them.

#include "program/Screen.h"
#include "render/DrawingSurface.h"

#include <memory>
#include <string>
#include <string_view>

namespace raster {
class Picture;
}

namespace program {

enum class PanelControl : int;

enum class WindowState { Normal, Minimised, Maximised };

// What a window's title bar shows: its caption (none when empty) and
// whether it has a minimise box. Its other buttons are an ordinary
// sizable window's (maximise, close).
struct TitleBar {
    std::string_view caption;
    bool minimiseBox = true;
};

// The text a window's title bar is given for `caption`. No caption shows as
// none: the empty text, or, where the window system fills an empty title
// with a name of its own (the application's name, or "Unnamed Window" on
// some window managers), a single blank.
std::string titleText(std::string_view caption, bool systemNamesUntitled);

// The drawing area's colours: the system's window-text colour on its menu
// colour.
struct AreaColours {
    Colour foreground = 0x000000;
    Colour background = 0xFFFFFF;
};

// A top-level window.
class WindowView {
public:
    // Frees the view and its window: the program calls it once, when it no
    // longer needs the window (after close(), after the user closed it, or
    // as the program ends), possibly from inside one of the view's own
    // reports; the front end frees what it must later (Qt: deleteLater).
    virtual void dispose() = 0;

    // Gives the window its title bar; the program calls it once, before it
    // first shows the window.
    virtual void setTitleBar(const TitleBar &bar) = 0;
    // The screen the window is on.
    virtual ScreenMetrics screenMetrics() const = 0;
    // The outer frame, decorations included, in screen pixels. Without a
    // window manager (or before one has framed the window) it is the
    // window's own rectangle.
    virtual PixelRect frame() const = 0;
    // What a window manager adds round the window (title bar, borders):
    // the outer frame's size less the window's own; none before the window
    // is framed.
    virtual PixelSize decorations() const = 0;
    // Places the window so that its outer frame covers `outer` as far as
    // the window system lets it. `outer` leaves at least one pixel of
    // client area each way inside the decorations.
    virtual void setFrame(const PixelRect &outer) = 0;
    // Moves the window's outer top-left corner to (x, y), screen pixels.
    virtual void moveTo(int x, int y) = 0;
    // Makes the client area `size` pixels.
    virtual void setClientSize(PixelSize size) = 0;
    virtual WindowState state() const = 0;
    virtual void setNormalState() = 0;
    // Shows the window, not modal; an open window comes to the front and
    // takes the focus.
    virtual void showInFront() = 0;
    virtual bool isVisible() const = 0;
    // Closes the window; the view reports nothing more after this.
    virtual void close() = 0;

protected:
    virtual ~WindowView() = default;
};

// A view the program holds: freed through dispose().
struct DisposeView {
    void operator()(WindowView *view) const { view->dispose(); }
};
template <typename View> using ViewPtr = std::unique_ptr<View, DisposeView>;

// The output window: the menu, the square drawing area picBeeld, and the
// grey client area around it.
class OutputView : public WindowView {
public:
    // The client area's height below the menu, in pixels.
    virtual int innerHeight() const = 0;
    // The drawing area's place in the client area, in pixels.
    virtual void setAreaPlace(const PixelRect &place) = 0;
    virtual PixelRect areaPlace() const = 0;
    // Repaints the window now (its grey and the area's last picture).
    virtual void repaintNow() = 0;

    // The drawing area's colours as the system has them now.
    virtual AreaColours systemColours() const = 0;
    // A frame of the drawing area: its picture, matched to the area's
    // present size at the screen's pixel ratio, with pixels only for the
    // part `visible` (pixels from the area's top-left corner, never more
    // than the area's place; the user scale spans the whole area), and its
    // end, which hands what the frame changed on to the screen.
    virtual raster::Picture &prepareFrame(PixelSize visible) = 0;
    virtual void finishFrame() = 0;
};

// The Controls panel's window; its controls are made from the panel's
// control table, each by its id.
class PanelView : public WindowView {
public:
    // A label's caption or the torsion box's text.
    virtual void setText(PanelControl control, const std::string &text) = 0;
    // Ticks or clears a check box, selects or clears an option button.
    // The view reports no change back for it.
    virtual void setChecked(PanelControl control, bool checked) = 0;
};

// The Info window: one read-only text box.
class InfoView : public WindowView {
public:
    // Replaces the whole text (lines joined by CR LF) and returns the view
    // to its beginning.
    virtual void setText(const std::string &text) = 0;
    // The client area's size, in pixels.
    virtual PixelSize clientSize() const = 0;
    // The text box's place in the client area, in pixels.
    virtual void setTextBoxPlace(const PixelRect &place) = 0;
};

} // namespace program
