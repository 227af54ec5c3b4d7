/*
 * Builds the Qt views for the program's window models and supplies the timers that run on Qt's
 * event loop. makeOutput remembers the output window it makes, and makePanel and makeInfo pass
 * whatever output window is remembered when they are called as the owner of their windows.
 * eventLoopTimers hands out a single factory, and each timer it creates wraps its own QTimer.
 */
#include "qt/QtToolkit.h"

#include "qt/PictureArea.h"
#include "qt/QtControlsPanel.h"
#include "qt/QtInfoWindow.h"
#include "qt/QtOutputWindow.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

program::ViewPtr<program::OutputView> QtToolkit::makeOutput(program::OutputWindow &window)
{
    auto *view = new QtOutputWindow(window);
    // A painted handler stored on the toolkit is passed on to the new picture area, but only when
    // one is set.
    if (areaPainted_)
        view->picBeeld().setPainted(areaPainted_);
    // This becomes the owner of every panel and info window made after it.
    output_ = view;
    return program::ViewPtr<program::OutputView>(view);
}

program::ViewPtr<program::PanelView> QtToolkit::makePanel(program::ControlsPanel &panel)
{
    return program::ViewPtr<program::PanelView>(new QtControlsPanel(panel, output_));
}

program::ViewPtr<program::InfoView> QtToolkit::makeInfo(program::InfoWindow &info)
{
    return program::ViewPtr<program::InfoView>(new QtInfoWindow(info, output_));
}

std::string QtToolkit::decimalPoint() const
{
    return QLocale().decimalPoint().toStdString();
}

void QtToolkit::beep()
{
    QApplication::beep();
}

namespace {

class EventLoopTimer : public program::MovieTimer {
public:
    explicit EventLoopTimer(std::function<void()> timeout)
    {
        // Single-shot, so each start gives exactly one timeout and a repeat needs another start;
        // the precise type keeps millisecond accuracy.
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
    }

    void start(std::chrono::milliseconds wait) override { timer_.start(wait); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class EventLoopTimers : public program::MovieTimers {
public:
    std::unique_ptr<program::MovieTimer> create(std::function<void()> timeout) override
    {
        return std::make_unique<EventLoopTimer>(std::move(timeout));
    }
};

} // namespace

program::MovieTimers &eventLoopTimers()
{
    // The factory is made on first use and lives until exit, so the references it returns stay
    // valid.
    static EventLoopTimers timers;
    return timers;
}
