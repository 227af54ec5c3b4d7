#pragma once

// web::Window: what every window-like panel of the page (the output
// window, the Controls panel, the Info window) does as a
// program::WindowView: its place, size and state on the page, which stands
// for the screen, showing in front, closing and being freed.

#include "program/Views.h"
#include "web/Dom.h"
#include "web/Screen.h"

#include <array>
#include <string>

namespace web {

// The page's windows are made by their views and taken off the page when
// closed or disposed. `View` is the view the window implements. Its title
// bar is the same on each: the page moves the window by it and reports the
// end of a drag as moved(), and its close button as userClosed(), once;
// every other report comes to onReport(), and keys to onKey(). A window
// the program has closed or let go of reports nothing more.
template <typename View> class Window : public View, public Reports {
public:
    // Without a caption until the program gives it its title bar.
    explicit Window(WindowKind kind)
        : handle_(web_window_make(static_cast<int>(kind), "", static_cast<Reports *>(this)))
    {}

    void dispose() override
    {
        takeOff();
        // Possibly from inside one of the window's own reports.
        freeLater();
    }
    // A page's window has no minimise box: the page cannot minimise it.
    void setTitleBar(const program::TitleBar &bar) override
    {
        // An empty title shows as none.
        web_window_title(handle_, program::titleText(bar.caption, false).c_str());
    }
    program::ScreenMetrics screenMetrics() const override { return web::screenMetrics(); }
    program::PixelRect frame() const override
    {
        std::array<int, 4> r{};
        web_window_frame(handle_, r.data());
        return program::PixelRect{r[0], r[1], r[2], r[3]};
    }
    program::PixelSize decorations() const override
    {
        std::array<int, 2> d{};
        web_window_decorations(handle_, d.data());
        return program::PixelSize{d[0], d[1]};
    }
    void setFrame(const program::PixelRect &outer) override
    {
        web_window_set_frame(handle_, outer.x, outer.y, outer.width, outer.height);
    }
    void moveTo(int x, int y) override { web_window_move(handle_, x, y); }
    void setClientSize(program::PixelSize size) override
    {
        web_window_set_client_size(handle_, size.width, size.height);
    }
    // A page's panel is never minimised or maximised.
    program::WindowState state() const override { return program::WindowState::Normal; }
    void setNormalState() override {}
    void showInFront() override { web_window_show(handle_); }
    bool isVisible() const override { return !closed_ && web_window_visible(handle_) != 0; }
    void close() override { takeOff(); }

    // Reports
    void report(Report event, int a, int b) final
    {
        if (!reporting())
            return;
        switch (event) {
        case Report::Close:
            // Off the page at once: nothing more comes from it.
            takeOff();
            return userClosed();
        case Report::Moved:
            return moved();
        default:
            return onReport(event, a, b);
        }
    }
    bool key(const program::KeyPress &key, int control) final { return reporting() && onKey(key, control); }

protected:
    int handle() const { return handle_; }
    bool reporting() const { return !closed_; }

    // The user closes the window by its close button: the view tells its
    // model.
    virtual void userClosed() = 0;
    // The user has moved the window by its title bar.
    virtual void moved() {}
    // The window's other reports, while it reports.
    virtual void onReport(Report, int, int) {}
    // A key, while the window reports: whether the view takes it.
    virtual bool onKey(const program::KeyPress &, int) { return false; }

private:
    void takeOff()
    {
        if (closed_)
            return;
        closed_ = true;
        web_window_remove(handle_);
    }

    int handle_;
    bool closed_ = false;
};

} // namespace web
