/*
 * Ties the windowed program together: it owns the output window, the Controls panel, the Info
 * window and the movie, and acts as owner for both the movie and the output window. The output
 * window is made first through the toolkit; the panel and Info window are made on demand and only
 * while the movie is not closed. Closing the output window closes the movie first, then the panel
 * and the Info window.
 */
#include "program/Program.h"

#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "scene/SceneState.h"

#include <utility>

namespace program {

Program::Program(SceneState &s, MovieParts parts)
    : s_(s)
    , movie_(s, std::move(parts), *this)
{}

Program::~Program()
{
    // The windows go before the models they report to.
    if (info_)
        info_->close();
    if (controls_)
        controls_->close();
}

bool Program::showOutput(Toolkit &toolkit)
{
    if (movie_.closed() || output_)
        return false;
    // The toolkit and screen are set before load, because load's procedures already call back into
    // setTmrOneEnabled and may call redraw and controls.
    toolkit_ = &toolkit;
    output_ = std::make_unique<OutputWindow>(s_, static_cast<OutputOwner &>(*this));
    movie_.showOn(*output_);
    // When the toolkit gives no view, load closes the output window, which closes the movie, and
    // false is returned.
    return output_->load(toolkit.makeOutput(*output_));
}

void Program::redraw()
{
    if (movie_.screenGone() || !output_)
        return;
    ControlsPanel *panel = controls();
    // Creates the panel without a window when missing, so the labels are always written before the
    // frame.
    if (!panel)
        return;
    panel->writeValueLabels();
    movie_.drawFrame();
}

ControlsPanel *Program::controls()
{
    if (movie_.closed() || !toolkit_)
        return nullptr;
    if (controlsDiscarded_ || !controls_) {
        controlsDiscarded_ = false;
        ControlsPanel::Calls calls;
        calls.refresh = [this] { redraw(); };
        calls.showInfo = [this] { subShowInfo(); };
        // Only marks the panel; the next controls call replaces it, so the panel is not destroyed
        // inside its own callback.
        calls.closed = [this] { controlsDiscarded_ = true; };
        calls.decimalPoint = toolkit_->decimalPoint();
        controls_ = std::make_unique<ControlsPanel>(s_, std::move(calls));
    }
    return controls_.get();
}

void Program::showControlsAt(int x, int y)
{
    ControlsPanel *panel = controls();
    if (!panel)
        return;
    panel->showAt(x, y, [this](ControlsPanel &p) { return toolkit_->makePanel(p); });
}

void Program::subShowInfo()
{
    if (movie_.closed() || !toolkit_)
        return;
    if (!info_)
        info_ = std::make_unique<InfoWindow>([this](InfoWindow &info) { return toolkit_->makeInfo(info); });
    info_->subShowInfo();
}

void Program::outputClosing()
{
    if (movie_.closed())
        return;
    // The movie first: closing the other windows reports nothing to it.
    movie_.close();
    if (controls_)
        controls_->close();
    if (info_)
        info_->close();
}

void Program::beep()
{
    if (toolkit_)
        toolkit_->beep();
}

} // namespace program
