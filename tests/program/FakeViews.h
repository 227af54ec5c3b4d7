#pragma once

// Views that keep what the program's models tell them, for testing the
// windows' behaviour without a toolkit: a screen of 1024 x 768 pixels at 15
// twips per pixel, a window manager that adds a frame of its own, and a
// drawing area that draws into pixels of its own. Each fake records what it
// was told and lets the test report what a user did.

#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "program/OutputWindow.h"
#include "program/Program.h"
#include "program/Views.h"
#include "raster/Picture.h"
#include "render/AreaLook.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace fake {

using namespace program;

// What the window manager adds round every window.
inline constexpr PixelSize kDecorations{8, 30};

// The place and state of a top-level window, as a window system keeps them.
template <typename View> class Window : public View {
public:
    explicit Window(ScreenMetrics screen)
        : screen_(screen)
    {}

    void dispose() override
    {
        disposed = true;
        ++disposals;
    }
    void setTitleBar(const TitleBar &bar) override
    {
        caption = std::string(bar.caption);
        minimiseBox = bar.minimiseBox;
        titledWhileVisible = visible;
        ++titleBars;
    }
    ScreenMetrics screenMetrics() const override { return screen_; }
    PixelRect frame() const override
    {
        return PixelRect{place.x, place.y, client.width + decorations_.width, client.height + decorations_.height};
    }
    PixelSize decorations() const override { return decorations_; }
    void setFrame(const PixelRect &outer) override
    {
        askedFrame = outer;
        place = PixelRect{outer.x, outer.y, 0, 0};
        resizeClient(PixelSize{outer.width - decorations_.width, outer.height - decorations_.height});
    }
    void moveTo(int x, int y) override
    {
        place.x = x;
        place.y = y;
        ++moves;
    }
    void setClientSize(PixelSize size) override { resizeClient(size); }
    WindowState state() const override { return state_; }
    void setNormalState() override { state_ = WindowState::Normal; }
    void showInFront() override
    {
        visible = true;
        ++fronts;
    }
    bool isVisible() const override { return visible; }
    void close() override
    {
        visible = false;
        closed = true;
    }

    // The window manager frames the window: from now on it adds its frame.
    void frameBy(PixelSize decorations) { decorations_ = decorations; }
    void setState(WindowState s) { state_ = s; }

    PixelRect place;  // the outer top-left corner; width and height unused
    PixelSize client; // the window's own size
    PixelRect askedFrame; // what setFrame was last asked for
    std::string caption;
    bool minimiseBox = false;
    bool titledWhileVisible = false;
    int titleBars = 0;
    bool visible = false;
    bool closed = false;
    bool disposed = false;
    int disposals = 0;
    int moves = 0;
    int fronts = 0;

protected:
    virtual void resizeClient(PixelSize size) { client = size; }

    ScreenMetrics screen_;
    PixelSize decorations_{0, 0};
    WindowState state_ = WindowState::Normal;
};

inline constexpr int kMenuHeight = 20;

class OutputView : public Window<program::OutputView> {
public:
    OutputView(OutputWindow &owner, ScreenMetrics screen)
        : Window(screen)
        , model(owner)
    {}

    int innerHeight() const override { return client.height - kMenuHeight; }
    void setAreaPlace(const PixelRect &p) override { areaAt = p; }
    PixelRect areaPlace() const override { return areaAt; }
    void repaintNow() override { ++repaints; }
    AreaColours systemColours() const override
    {
        ++colourReads;
        return colours;
    }
    raster::Picture &prepareFrame(PixelSize seen) override
    {
        // Pixels for the part the model asks for, as a toolkit gives them.
        seenPart = seen;
        area.setAreaSize(seen.width, seen.height, 1.0, areaAt.width, areaAt.height);
        return area;
    }
    // A toolkit reports every show of the window (unless the test holds
    // the report back).
    void showInFront() override
    {
        Window::showInFront();
        if (!holdShows)
            model.shown();
    }
    void finishFrame() override
    {
        ++frames;
        area.forgetChanged();
    }

    // A user or window manager resizes the window: the model hears of it
    // as the toolkit reports it.
    void userResize(PixelSize size)
    {
        client = size;
        model.Form_Resize();
    }
    void userSetState(WindowState s)
    {
        state_ = s;
        model.stateChanged();
    }

    OutputWindow &model;
    PixelRect areaAt;
    // The system's colours, as the user has set them.
    AreaColours colours{kAreaForeground, kAreaBackground};
    mutable int colourReads = 0;
    // The part of the area the last frame was to draw pixels for.
    PixelSize seenPart;
    raster::Picture area;
    bool holdShows = false;
    int repaints = 0;
    int frames = 0;

protected:
    void resizeClient(PixelSize size) override
    {
        const bool changed = !(size == client);
        client = size;
        // A toolkit reports the resize its program makes, too.
        if (changed)
            model.Form_Resize();
    }
};

class PanelView : public Window<program::PanelView> {
public:
    PanelView(ControlsPanel &owner, ScreenMetrics screen)
        : Window(screen)
        , model(owner)
    {
        for (const ControlPlace &p : kPanelTable)
            texts[static_cast<std::size_t>(p.id)] = std::string(p.caption);
    }

    void setText(PanelControl c, const std::string &text) override { texts[static_cast<std::size_t>(c)] = text; }
    void setChecked(PanelControl c, bool on) override { checked[static_cast<std::size_t>(c)] = on; }

    // What a user does.
    void click(PanelControl c) { model.clicked(c); }
    // The click asks for the other state; the model ticks the box when it
    // takes it.
    void toggle(PanelControl box) { model.boxChanged(box, !checked[static_cast<std::size_t>(box)]); }
    void type(PanelControl c, const std::string &text)
    {
        texts[static_cast<std::size_t>(c)] = text;
        model.textEdited(c, text);
    }
    void userClose()
    {
        visible = false;
        model.windowClosed();
    }

    const std::string &text(PanelControl c) const { return texts[static_cast<std::size_t>(c)]; }
    bool isChecked(PanelControl c) const { return checked[static_cast<std::size_t>(c)]; }

    ControlsPanel &model;
    std::array<std::string, kPanelControls> texts;
    std::array<bool, kPanelControls> checked{};
};

class InfoView : public Window<program::InfoView> {
public:
    InfoView(InfoWindow &owner, ScreenMetrics screen)
        : Window(screen)
        , model(owner)
    {}

    void setText(const std::string &t) override
    {
        text = t;
        ++texts;
        scrolledToStart = true;
    }
    PixelSize clientSize() const override { return client; }
    void setTextBoxPlace(const PixelRect &p) override { textBox = p; }

    void userResize(PixelSize size)
    {
        client = size;
        model.Form_Resize();
    }
    void userClose()
    {
        visible = false;
        model.windowClosed();
    }

    InfoWindow &model;
    std::string text;
    int texts = 0;
    bool scrolledToStart = false;
    PixelRect textBox;
};

// Makes the fakes, and keeps every one it made (disposed views stay, marked
// so, for the test to look at).
class Toolkit : public program::Toolkit {
public:
    ViewPtr<program::OutputView> makeOutput(OutputWindow &window) override
    {
        if (failOutput)
            return {};
        outputs.push_back(std::make_unique<OutputView>(window, screen));
        outputs.back()->holdShows = holdShows;
        return ViewPtr<program::OutputView>(outputs.back().get());
    }
    ViewPtr<program::PanelView> makePanel(ControlsPanel &panel) override
    {
        panels.push_back(std::make_unique<PanelView>(panel, screen));
        return ViewPtr<program::PanelView>(panels.back().get());
    }
    ViewPtr<program::InfoView> makeInfo(InfoWindow &info) override
    {
        infos.push_back(std::make_unique<InfoView>(info, screen));
        return ViewPtr<program::InfoView>(infos.back().get());
    }
    std::string decimalPoint() const override { return decimal; }
    void beep() override { ++beeps; }

    OutputView &output() { return *outputs.back(); }
    PanelView *panel() { return panels.empty() ? nullptr : panels.back().get(); }
    InfoView *info() { return infos.empty() ? nullptr : infos.back().get(); }

    ScreenMetrics screen;
    std::string decimal = ".";
    // The output window made next does not report its shows.
    bool holdShows = false;
    // The window system cannot make the output window.
    bool failOutput = false;
    int beeps = 0;
    std::vector<std::unique_ptr<OutputView>> outputs;
    std::vector<std::unique_ptr<PanelView>> panels;
    std::vector<std::unique_ptr<InfoView>> infos;
};

} // namespace fake
