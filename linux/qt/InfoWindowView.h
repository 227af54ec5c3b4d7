#pragma once

// qt::InfoWindowView: implements program::InfoView on Qt.

#include "program/Views.h"
#include "linux/qt/Window.h"

#include <QWidget>

class QPlainTextEdit;

namespace program {
class InfoWindow;
}

namespace qt {

// The Info window on Qt: white, in the title bar the model gives it, one
// read-only text box with both scroll bars and no line wrapping. It reports
// resizes and the close to the Info window's model.
class InfoWindowView : public Window<QWidget, program::InfoView> {
    Q_OBJECT

public:
    InfoWindowView(program::InfoWindow &model, QWidget *owner);

    QPlainTextEdit *txtInfo() const { return txtInfo_; }

    // program::InfoView
    void setText(const std::string &text) override;
    program::PixelSize clientSize() const override;
    void setTextBoxPlace(const program::PixelRect &place) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    program::InfoWindow &model_;
    QPlainTextEdit *txtInfo_ = nullptr;
};

} // namespace qt
