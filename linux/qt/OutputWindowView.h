#pragma once

// qt::OutputWindowView: implements program::OutputView on Qt.

#include "program/Views.h"
#include "linux/qt/Window.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace program {
class OutputWindow;
}

namespace qt {

class DrawingArea;

// The output window on Qt: a main window with the menu "&control", a grey
// client area and the drawing area in its top-left corner. It shows what
// the output window's model decides and reports the menu, resizes, state
// changes, moves and the close to it.
class OutputWindowView : public Window<QMainWindow, program::OutputView> {
    Q_OBJECT
public:
    explicit OutputWindowView(program::OutputWindow &model);

    DrawingArea &picBeeld() { return *picBeeld_; }
    QMenu *mnuControl() const { return mnuControl_; }
    QAction *mnuManual() const { return mnuManual_; }
    QAction *mnuAutomatic() const { return mnuAutomatic_; }

    // program::OutputView
    int innerHeight() const override;
    void setAreaPlace(const program::PixelRect &place) override;
    program::PixelRect areaPlace() const override;
    void repaintNow() override { repaint(); }
    program::AreaColours systemColours() const override;
    raster::Picture &prepareFrame(program::PixelSize visible) override;
    void finishFrame() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    program::OutputWindow &model_;
    DrawingArea *picBeeld_ = nullptr;
    QMenu *mnuControl_ = nullptr;
    QAction *mnuManual_ = nullptr;
    QAction *mnuAutomatic_ = nullptr;
};

} // namespace qt
