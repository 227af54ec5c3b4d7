#pragma once

// web::Toolkit: implements program::Toolkit on the page: makes the output window, the
// Controls panel and the Info window as window-like panels, gives the
// page language's decimal separator and the beep.

#include "program/Program.h"

namespace web {

class Toolkit final : public program::Toolkit {
public:
    program::ViewPtr<program::OutputView> makeOutput(program::OutputWindow &window) override;
    program::ViewPtr<program::PanelView> makePanel(program::ControlsPanel &panel) override;
    program::ViewPtr<program::InfoView> makeInfo(program::InfoWindow &info) override;
    std::string decimalPoint() const override;
    void beep() override;
};

} // namespace web
