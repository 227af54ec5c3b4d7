#pragma once

// The windowed program with its Qt windows, as the Qt tests drive it: the
// movie's timers and clock are the test's (FakeTime), the beep is counted
// instead of sounded, and every redraw (on its way to the drawing area) and
// every paint of the drawing area is counted. The windows are the real Qt
// widgets.

#include "FakeTime.h"
#include "startup/Main.h"
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "program/Program.h"
#include "linux/qt/ControlsPanelView.h"
#include "linux/qt/InfoWindowView.h"
#include "linux/qt/OutputWindowView.h"
#include "linux/qt/Toolkit.h"
#include "render/DrawingSurface.h"
#include "scene/SceneState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <memory>
#include <utility>

namespace qt_test {

using qt::ControlsPanelView;
using qt::DrawingArea;
using qt::InfoWindowView;
using qt::OutputWindowView;

// The Qt windows with a beep that only counts.
class CountingToolkit : public qt::Toolkit {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Frees the widgets the program let go of, as the event loop would.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Windows of one kind that exist, shown or hidden.
template <typename W> int countTopLevels()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<W *>(w) ? 1 : 0;
    return n;
}

// The program on `s`, started as the command line "" starts it, its output
// window shown (automatic mode; no timer has run yet). `drawThrough`, when
// given, is the surface every redraw draws through.
class QtProgram {
public:
    explicit QtProgram(SceneState &s, std::function<DrawingSurface &(DrawingSurface &)> drawThrough = {})
    {
        EXPECT_TRUE(startup::Main(s, ""));
        program::MovieParts parts;
        parts.timers = &time;
        parts.clock = &time;
        parts.drawThrough = [this, through = std::move(drawThrough)](DrawingSurface &area) -> DrawingSurface & {
            ++redraws;
            return through ? through(area) : area;
        };
        program = std::make_unique<program::Program>(s, std::move(parts));
        toolkit.setAreaPainted([this] { ++paints; });
        program->showOutput(toolkit);
    }
    ~QtProgram()
    {
        program.reset();
        flushDeletes();
    }
    QtProgram(const QtProgram &) = delete;
    QtProgram &operator=(const QtProgram &) = delete;

    OutputWindowView &output() const { return static_cast<OutputWindowView &>(program->output()->view()); }

    // The panel's model; null until the first redraw.
    program::ControlsPanel *controls() const { return program->existingControls(); }
    // The panel's window; null until the panel is first shown.
    ControlsPanelView *panel() const
    {
        program::ControlsPanel *model = controls();
        return model && model->view() ? static_cast<ControlsPanelView *>(model->view()) : nullptr;
    }
    // The Info window; null while it is not open.
    InfoWindowView *info() const
    {
        program::InfoWindow *model = program->info();
        return model && model->view() ? static_cast<InfoWindowView *>(model->view()) : nullptr;
    }

    // Manual mode from the menu: the panel shows. Counts no redraw.
    ControlsPanelView *showPanel()
    {
        output().mnuManual()->trigger();
        redraws = 0;
        return panel();
    }

    FakeTime time;
    CountingToolkit toolkit;
    std::unique_ptr<program::Program> program;
    int redraws = 0;
    // Paints of the drawing area.
    int paints = 0;
};

} // namespace qt_test
