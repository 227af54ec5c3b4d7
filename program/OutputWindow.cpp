#include "program/OutputWindow.h"

#include "program/ControlsPanel.h"
#include "program/Views.h"
#include "raster/Picture.h"
#include "render/AreaLook.h"
#include "render/DrawingSurface.h"
#include "scene/LayerTable.h"
#include "scene/SceneState.h"

#include <algorithm>
#include <cmath>

namespace program {

namespace {

constexpr double kAutomaticSide = 0.95; // of the window's outer height
constexpr double kManualSide = 0.8;     // of the window's inner height
constexpr double kOuterHeight = 0.95;   // of the screen's height
constexpr double kPanelTop = 0.1;       // of the screen's height
constexpr double kPanelLeft = 0.75;     // of the screen's width

int toPixels(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

PixelRect windowFrame(const PixelRect &outer, PixelSize decorations)
{
    return PixelRect{outer.x, outer.y, std::max(outer.width, std::max(decorations.width, 0) + 1),
                     std::max(outer.height, std::max(decorations.height, 0) + 1)};
}

PixelSize visiblePart(PixelSize area, const PixelRect &outer, const ScreenMetrics &screen)
{
    const auto bound = [](int seen, int side, int screenSide) {
        return std::clamp(seen, 0, std::max(0, std::min(side, 2 * screenSide)));
    };
    return PixelSize{bound(outer.width, area.width, screen.area.width),
                     bound(outer.height, area.height, screen.area.height)};
}

MenuKeyAction menuKey(const KeyPress &key, bool menuOpen)
{
    const bool character = key.key == Key::Character;
    if (character && key.alt && key.character == accessKey(kMenuControl))
        return MenuKeyAction::Open;
    if (!menuOpen)
        return MenuKeyAction::None;
    if (character && key.character == accessKey(kMenuManual))
        return MenuKeyAction::Manual;
    if (character && key.character == accessKey(kMenuAutomatic))
        return MenuKeyAction::Automatic;
    if (key.key == Key::Escape)
        return MenuKeyAction::Close;
    return MenuKeyAction::None;
}

OutputWindow::OutputWindow(SceneState &s, OutputOwner &owner)
    : s_(s)
    , owner_(owner)
    , areaScale_(kAutomaticScale)
{}

OutputWindow::~OutputWindow() = default;

bool OutputWindow::load(ViewPtr<OutputView> view)
{
    // No window to show on: the program has nothing to show the movie in,
    // as if the window had closed at once.
    if (!view) {
        closing();
        return false;
    }
    view_ = std::move(view);
    view_->setTitleBar(kOutputTitleBar);
    Form_Load();
    view_->showInFront();
    return true;
}

void OutputWindow::Form_Load()
{
    mnuAutomatic_Click();
}

void OutputWindow::mnuAutomatic_Click()
{
    if (closed_)
        return;
    s_.ControlMode = kModeAutomatic;
    subGrootForm();
    subPicboxVergroot();
    owner_.setTmrOneEnabled(true);
}

void OutputWindow::mnuManual_Click()
{
    if (closed_)
        return;
    s_.ControlMode = kModeManual;
    owner_.setTmrOneEnabled(false);
    view_->setNormalState();
    setAreaSide(kManualSide * view_->innerHeight(), kManualScale);
    view_->repaintNow();
    owner_.redraw();

    ControlsPanel *panel = owner_.controls();
    if (!panel)
        return;
    // Tick the boxes of the layers that are on; a box that changes runs its
    // procedure. A box whose layer is off is left as it is, not cleared.
    for (const LayerInfo &layer : kLayers) {
        if (s_.*layer.flag == 1)
            panel->setBoxChecked(layerBox(layer.layer), true);
    }
    const ScreenMetrics screen = view_->screenMetrics();
    const double top = kPanelTop * screen.heightTwips();
    const double left = kPanelLeft * screen.widthTwips();
    owner_.showControlsAt(screen.area.x + screen.toPixelsX(left), screen.area.y + screen.toPixelsY(top));
}

void OutputWindow::subGrootForm()
{
    s_.flgResizing = 1;
    const ScreenMetrics screen = view_->screenMetrics();
    // The outer size, decorations included: a window manager's frame is
    // part of it, and without one there is none.
    laidOutDecorations_ = view_->decorations();
    const int outerHeight = toPixels(kOuterHeight * screen.area.height);
    view_->setFrame(windowFrame(PixelRect{screen.area.x, screen.area.y, screen.area.width, outerHeight},
                                laidOutDecorations_));
    s_.flgResizing = 0;
}

void OutputWindow::subPicboxVergroot()
{
    view_->setNormalState();
    const ScreenMetrics screen = view_->screenMetrics();
    const double outerHeightTwips = view_->frame().height * screen.twipsPerPixelY;
    // The horizontal twips-per-pixel factor, also for this height.
    const float side = static_cast<float>(outerHeightTwips * kAutomaticSide / screen.twipsPerPixelX);
    setAreaSide(side, kAutomaticScale);
}

void OutputWindow::setAreaSide(double side, float scale)
{
    // Never wider than the window's inside, so that the model is seen whole
    // across on a screen taller than wide; on a wider screen the height
    // rule alone decides.
    const PixelRect outer = view_->frame();
    const int innerWidth = std::max(0, outer.width - std::max(0, view_->decorations().width));
    const int pixels = std::clamp(toPixels(side), 0, innerWidth);
    view_->setAreaPlace(PixelRect{0, 0, pixels, pixels});
    areaScale_ = scale;
    // Every change of the window's size lays the area out again.
    visible_ = visiblePart(PixelSize{pixels, pixels}, view_->frame(), view_->screenMetrics());
}

void OutputWindow::shown()
{
    // The window's first appearance counts as a resize: it makes the first
    // redraw, on every window system alike, whether or not showing a window
    // also brings a resize there.
    if (shown_ || closed_)
        return;
    shown_ = true;
    Form_Resize();
}

void OutputWindow::Form_Resize()
{
    // A window that has not appeared yet has nothing to redraw: its first
    // appearance is its first resize.
    if (s_.flgResizing != 0 || closed_ || !shown_)
        return;
    view_->repaintNow();
    subPicboxVergroot();
    owner_.redraw();
}

void OutputWindow::stateChanged()
{
    // Minimising or maximising counts as a resize, which sets the window
    // back to the normal state; the change back to normal is not one.
    if (!closed_ && view_->state() != WindowState::Normal)
        Form_Resize();
}

void OutputWindow::moved()
{
    // A window manager frames the window only after it has appeared, and
    // moves it to do so: in automatic mode the outer frame, decorations
    // included, is laid out again to span the screen. A move by the user
    // leaves the decorations as they were and changes nothing.
    if (s_.ControlMode == kModeAutomatic && !closed_ && !(view_->decorations() == laidOutDecorations_)) {
        subGrootForm();
        subPicboxVergroot();
    }
}

void OutputWindow::closing()
{
    if (closed_)
        return;
    closed_ = true;
    owner_.outputClosing();
}

DrawingSurface &OutputWindow::prepareFrame()
{
    raster::Picture &area = view_->prepareFrame(visible_);
    // The system's colours as they are at this frame: the user may change
    // them while the program runs.
    const AreaColours colours = view_->systemColours();
    area.setLook(colours.foreground, colours.background, areaScale_);
    return area;
}

void OutputWindow::finishFrame()
{
    view_->finishFrame();
}

} // namespace program
