#pragma once

#include "program/Views.h"
#include "qt/QtWindow.h"

#include <QWidget>

class QPlainTextEdit;

namespace program {
class InfoWindow;
}

// The Info window on Qt: white, no minimise button, one read-only text box
// with both scroll bars and no line wrapping. It reports resizes and the
// close to the Info window's model.
class QtInfoWindow : public QtWindow<QWidget, program::InfoView> {
    Q_OBJECT

public:
    QtInfoWindow(program::InfoWindow &model, QWidget *owner);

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
