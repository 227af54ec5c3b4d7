#pragma once

// web::ControlsPanelView: implements program::PanelView on the page: the window-like panel
// "Controls" with every control of the panel's table at its twips place,
// made in tab order. Boxes and option buttons do not tick themselves: a
// click is reported, and the model ticks what it decides.

#include "program/Views.h"
#include "web/Window.h"

namespace program {
class ControlsPanel;
}

namespace web {

class ControlsPanelView final : public Window<program::PanelView> {
public:
    explicit ControlsPanelView(program::ControlsPanel &model);

    // program::PanelView
    void setText(program::PanelControl control, const std::string &text) override;
    void setChecked(program::PanelControl control, bool checked) override;

    // Reports
    void textEdited(int control, const char *text) override;

private:
    void userClosed() override;
    void onReport(Report event, int a, int b) override;
    bool onKey(const program::KeyPress &key, int control) override;
    // Names for a screen reader the controls no caption names.
    void nameUncaptioned();
    void fitFont();

    program::ControlsPanel &model_;
};

} // namespace web
