#pragma once

// win::Toolkit: implements program::Toolkit on Win32.

// The program's windows on Win32: the output window made here, and the
// Controls panel and Info window, which belong to it.

#include "program/Program.h"

#include <windows.h>

#include <functional>

namespace win {

class Toolkit final : public program::Toolkit {
public:
    // The output window, once made; null before, and if Windows could not
    // make it (makeOutput then returns none).
    HWND output() const { return output_; }
    // Told of every paint of the output window's drawing area; may be empty.
    void setAreaPainted(std::function<void()> painted) { areaPainted_ = std::move(painted); }

    // program::Toolkit
    program::ViewPtr<program::OutputView> makeOutput(program::OutputWindow &window) override;
    program::ViewPtr<program::PanelView> makePanel(program::ControlsPanel &panel) override;
    program::ViewPtr<program::InfoView> makeInfo(program::InfoWindow &info) override;
    std::string decimalPoint() const override;
    void beep() override;

private:
    HWND output_ = nullptr;
    std::function<void()> areaPainted_;
};

} // namespace win
