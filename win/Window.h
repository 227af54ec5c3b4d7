#pragma once

// win::Window, win::TopLevel: what every Win32 top-level window does as a
// program::WindowView.

// What the program's Win32 windows share: text between the program's UTF-8
// and Windows' UTF-16, the window's dots per inch, the dialog font, the
// keyboard navigation of a window of controls, and the plumbing of a
// top-level window as a view of the program (its place, size and state,
// showing in front, closing, and being freed after its last message).

#include "program/Views.h"
#include "win/Screen.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view wide);

// A font, deleted with its owner.
class Font {
public:
    Font() = default;
    explicit Font(HFONT font)
        : font_(font)
    {}
    ~Font() { reset(); }
    Font(Font &&other) noexcept
        : font_(other.font_)
    {
        other.font_ = nullptr;
    }
    Font &operator=(Font &&other) noexcept
    {
        if (this != &other) {
            reset();
            font_ = other.font_;
            other.font_ = nullptr;
        }
        return *this;
    }
    Font(const Font &) = delete;
    Font &operator=(const Font &) = delete;

    HFONT get() const { return font_; }
    explicit operator bool() const { return font_ != nullptr; }

private:
    void reset()
    {
        if (font_)
            DeleteObject(font_);
        font_ = nullptr;
    }

    HFONT font_ = nullptr;
};

// The font `face` at `points` (halves too) on a screen of `dpi`.
Font makeFont(const wchar_t *face, double points, UINT dpi);
// The system's dialog font ("MS Shell Dlg 2", which Windows maps to its
// dialog face, Tahoma).
Font dialogFont(double points, UINT dpi);

// A GDI object selected into a device context for the while.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object)
        : dc_(dc)
        , old_(SelectObject(dc, object))
    {}
    ~Selected() { SelectObject(dc_, old_); }
    Selected(const Selected &) = delete;
    Selected &operator=(const Selected &) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Keyboard navigation (Tab, Shift+Tab, the arrow keys in a group, Space on
// a button) in the windows of controls that asked for it: the event loop
// hands every message to it before translating and dispatching; true when
// it has dispatched the message itself (IsDialogMessage).
bool dialogMessage(MSG &msg);

// A top-level window and its lifetime. Its window procedure dispatches the
// messages to onMessage(). The C++ object is freed when the program has let
// go of it (dispose()) and the window is gone, once no message of the
// window is being handled any more: dispose() may come from inside one of
// the window's own reports, and a window destroyed with its owner waits for
// the program's dispose().
class Window {
public:
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // Null once the window is gone.
    HWND hwnd() const { return hwnd_; }

    // What a program::WindowView does, for TopLevel below.
    void disposeWindow();
    void setTitleBar(const program::TitleBar &bar);
    program::ScreenMetrics screenMetrics() const { return win::screenMetrics(hwnd_); }
    // The outer frame as the user sees it: where the desktop window
    // manager answers (DWMWA_EXTENDED_FRAME_BOUNDS), without the invisible
    // resize borders of Windows 10 and 11, so that a window placed at the
    // screen's edges spans it exactly; else GetWindowRect. setFrame,
    // moveTo and decorations go by the same frame.
    program::PixelRect frame() const;
    program::PixelSize decorations() const;
    void setFrame(const program::PixelRect &outer);
    void moveTo(int x, int y);
    // The outer size for a client area of `size` at the window's DPI, with
    // its styles and menu.
    void setClientSize(program::PixelSize size);
    program::WindowState state() const;
    void setNormalState();
    void showInFront();
    bool isVisible() const;
    // Hidden, and reporting nothing more; the program disposes it.
    void closeWindow();

protected:
    Window() = default;
    virtual ~Window();

    // Registers the window class `name` for this procedure, with its
    // background, class styles and the program's icon (resource 1, where
    // there is one); true also when it is registered already.
    static bool registerClass(const wchar_t *name, HBRUSH background, UINT style = 0);
    // Creates the window, hidden, owned by `owner` (which keeps it above
    // itself; a top-level window when null) and on the owner's monitor.
    bool create(const wchar_t *className, const wchar_t *caption, DWORD style, DWORD exStyle, HWND owner);

    // The window's messages; what it does not handle goes to
    // DefWindowProc. WM_CLOSE comes as userClosed(), once.
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The user closes the window: the view tells its model.
    virtual void userClosed() = 0;
    // The window's last message (WM_NCDESTROY) has come: hwnd() is null.
    virtual void onGone() {}
    // Whether the view still reports to its model: not once the program
    // has closed or disposed it, or the user has closed it.
    bool reporting() const { return hwnd_ && !closed_ && !disposed_; }
    // Takes part in dialogMessage.
    void enableDialogKeys();
    // Lets go of the window without destroying it: a child of another
    // process's window, which DestroyWindow would have to tell its parent's
    // thread of, and wait for. The process's end takes it away.
    void abandon();
    // A key message for one of the window's controls, before the dialog
    // manager sees it; true when the window has handled it.
    virtual bool onDialogKey(const MSG &msg);

private:
    friend bool dialogMessage(MSG &msg);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onClose();
    void onNcDestroy();

    HWND hwnd_ = nullptr;
    // Messages of this window being handled now (nested ones included).
    int depth_ = 0;
    bool disposed_ = false;
    bool closed_ = false;
};

// A Window as the view `View` of the program.
template <typename View> class TopLevel : public View, public Window {
public:
    void dispose() override { disposeWindow(); }
    void setTitleBar(const program::TitleBar &bar) override { Window::setTitleBar(bar); }
    program::ScreenMetrics screenMetrics() const override { return Window::screenMetrics(); }
    program::PixelRect frame() const override { return Window::frame(); }
    program::PixelSize decorations() const override { return Window::decorations(); }
    void setFrame(const program::PixelRect &outer) override { Window::setFrame(outer); }
    void moveTo(int x, int y) override { Window::moveTo(x, y); }
    void setClientSize(program::PixelSize size) override { Window::setClientSize(size); }
    program::WindowState state() const override { return Window::state(); }
    void setNormalState() override { Window::setNormalState(); }
    void showInFront() override { Window::showInFront(); }
    bool isVisible() const override { return Window::isVisible(); }
    void close() override { closeWindow(); }

protected:
    TopLevel() = default;
    ~TopLevel() override = default;
};

// The window of a view made by this front end; null for another view.
HWND windowOf(const program::WindowView &view);

} // namespace win
