#pragma once

// qt::Window: what every Qt top-level window does as a program::WindowView.

#include "program/Views.h"
#include "linux/qt/Screen.h"

#include <QWidget>

namespace qt {

// What every Qt top-level window of the program does as a view: its screen,
// its frame and decorations, its place, size and state, showing in front,
// closing and being freed. `Widget` is the Qt window class (QWidget,
// QMainWindow), `View` the view it implements. A window the program has
// closed or let go of reports nothing more: `reporting()` says whether it
// still does.
template <typename Widget, typename View> class Window : public Widget, public View {
public:
    using Widget::Widget;

    void dispose() override
    {
        closed_ = true;
        this->hide();
        // Possibly from inside one of the window's own events.
        this->deleteLater();
    }
    void setTitleBar(const program::TitleBar &bar) override
    {
        // The toolkit names a window with an empty title after the
        // application.
        this->setWindowTitle(QString::fromStdString(program::titleText(bar.caption, true)));
        // Before the window is first shown: a change of flags would hide a
        // shown one.
        if (this->windowFlags().testFlag(Qt::WindowMinimizeButtonHint) != bar.minimiseBox)
            this->setWindowFlag(Qt::WindowMinimizeButtonHint, bar.minimiseBox);
    }
    program::ScreenMetrics screenMetrics() const override { return qt::screenMetrics(*this); }
    program::PixelRect frame() const override
    {
        const QRect r = this->frameGeometry();
        return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
    }
    program::PixelSize decorations() const override
    {
        const QSize extra = this->frameGeometry().size() - this->geometry().size();
        return program::PixelSize{extra.width(), extra.height()};
    }
    void setFrame(const program::PixelRect &outer) override
    {
        // Qt sizes a window without its decorations and places it with them.
        const program::PixelSize extra = decorations();
        this->resize(outer.width - extra.width, outer.height - extra.height);
        this->move(outer.x, outer.y);
    }
    void moveTo(int x, int y) override { this->move(x, y); }
    void setClientSize(program::PixelSize size) override { this->resize(size.width, size.height); }
    program::WindowState state() const override
    {
        const Qt::WindowStates s = this->windowState();
        if (s & Qt::WindowMinimized)
            return program::WindowState::Minimised;
        if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
            return program::WindowState::Maximised;
        return program::WindowState::Normal;
    }
    void setNormalState() override
    {
        this->setWindowState(this->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    void showInFront() override
    {
        // A non-modal show that brings the window to the front, also when
        // it is open already but covered.
        this->show();
        this->raise();
        this->activateWindow();
    }
    bool isVisible() const override { return Widget::isVisible(); }
    void close() override
    {
        closed_ = true;
        Widget::close();
    }

protected:
    bool reporting() const { return !closed_; }
    // The user closes the window: reported once.
    bool closedByUser()
    {
        if (closed_)
            return false;
        closed_ = true;
        return true;
    }

private:
    bool closed_ = false;
};

} // namespace qt
