#pragma once

// qt::Toolkit: implements program::Toolkit on Qt Widgets.

#include "program/Program.h"

#include <QPointer>
#include <QWidget>

namespace qt {

// The program's windows made with Qt Widgets: the output window, and the
// Controls panel and Info window, which belong to it.
class Toolkit : public program::Toolkit {
public:
    program::ViewPtr<program::OutputView> makeOutput(program::OutputWindow &window) override;
    program::ViewPtr<program::PanelView> makePanel(program::ControlsPanel &panel) override;
    program::ViewPtr<program::InfoView> makeInfo(program::InfoWindow &info) override;
    std::string decimalPoint() const override;
    void beep() override;

    // Told of every paint of the output window's drawing area; may be empty.
    void setAreaPainted(std::function<void()> painted) { areaPainted_ = std::move(painted); }

private:
    QPointer<QWidget> output_;
    std::function<void()> areaPainted_;
};

} // namespace qt
