// The view contracts on the fakes: they keep what they are told and report
// what the test plays, as every front end's views must. The fakes have no
// controls with places and no focus, so the contracts of real windows
// (places, keys) run on the front ends only.
#include "FakeHostWindow.h"
#include "FakeViews.h"
#include "contract/HostWindowContract.h"
#include "contract/InfoViewContract.h"
#include "contract/PanelViewContract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using program::PanelControl;

// Drives the panel contract on fake views: each make adds a view, and every action and query goes
// to the newest one, so earlier views stay in place for inspection.
class FakePanelDriver {
public:
    program::ViewPtr<program::PanelView> make(program::ControlsPanel &model)
    {
        // The vector owns each fake, so a view the model has disposed still exists for gone() and
        // the checks to read.
        views_.push_back(std::make_unique<fake::PanelView>(model, program::ScreenMetrics{}));
        return program::ViewPtr<program::PanelView>(views_.back().get());
    }

    void click(PanelControl c)
    {
        // Boxes go through toggle, which asks the model for the opposite of the current tick; the
        // box then shows ticked only if the model sets it. Every other control is a plain click.
        if (program::boxLayer(c))
            last().toggle(c);
        else
            last().click(c);
    }
    void type(PanelControl c, std::string_view text) { last().type(c, std::string(text)); }
    void userClose() { last().userClose(); }

    std::string text(PanelControl c) const { return last().text(c); }
    bool checked(PanelControl c) const { return last().isChecked(c); }
    // The fake's dispose only marks the view, and its close or userClose clears visible, so both
    // must have happened for the view to count as gone.
    bool gone() const { return last().disposed && !last().visible; }

private:
    fake::PanelView &last() const { return *views_.back(); }

    std::vector<std::unique_ptr<fake::PanelView>> views_;
};

class FakeInfoDriver {
public:
    // A fake window is any size it is given.
    static constexpr bool kAnyClientSize = true;

    program::ViewPtr<program::InfoView> make(program::InfoWindow &model)
    {
        views_.push_back(std::make_unique<fake::InfoView>(model, screen_));
        return program::ViewPtr<program::InfoView>(views_.back().get());
    }

    std::string shownText() const { return last().text; }
    program::PixelRect textBox() const { return last().textBox; }
    program::PixelSize clientSize() const { return last().client; }
    void userResize(program::PixelSize size) { last().userResize(size); }
    // Clearing the flag that every setText sets lets atStart show whether the model put its text
    // in afresh after this call.
    void scrollToEnd() { last().scrolledToStart = false; }
    bool atStart() const { return last().scrolledToStart; }
    void userClose() { last().userClose(); }
    bool gone() const { return last().disposed && !last().visible; }
    // Counts across every view ever made, so a second window opened while the first is still
    // showing would give two.
    int windows() const
    {
        int n = 0;
        for (const auto &view : views_)
            n += view->visible && !view->disposed ? 1 : 0;
        return n;
    }

private:
    fake::InfoView &last() const { return *views_.back(); }

    // 15 twips a pixel.
    program::ScreenMetrics screen_;
    std::vector<std::unique_ptr<fake::InfoView>> views_;
};

class FakeHostDriver {
public:
    // Only a raw pointer is kept while the caller takes ownership, so the host actions below
    // assume the most recently made window is still alive.
    std::unique_ptr<program::HostWindow> make(program::PixelSize size)
    {
        auto window = std::make_unique<fake::RecordingHostWindow>(size);
        window_ = window.get();
        return window;
    }
    std::vector<std::uint32_t> shown() const { return window_->pixels; }
    void hostResize(program::PixelSize size) { window_->resize(size); }
    void hostCover() { window_->lose(); }
    void hostDestroy() { window_->end(); }
    // The fake applies every host change at once, so there is nothing to wait for.
    void settle() {}

private:
    fake::RecordingHostWindow *window_ = nullptr;
};

} // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, HostWindowContract, FakeHostDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, DesktopHostWindowContract, FakeHostDriver);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, InfoViewContract, FakeInfoDriver);
// Real windows only.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PanelWindowContract);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(InfoWindowContract);
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, PanelViewContract, FakePanelDriver);
} // namespace contract
