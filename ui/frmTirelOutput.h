#pragma once

#include "ui/MovieScreen.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QMenu;
class PictureArea;
class frmControls;
struct SceneState;

// What the output window needs of the program around it.
struct OutputCalls {
    // The one redraw.
    std::function<void()> refresh;
    // The Controls panel, created hidden when it does not exist; null once
    // the window has closed.
    std::function<frmControls *()> controls;
    // Enables or disables tmrOne, whose tick starts the movie.
    std::function<void(bool)> setTmrOneEnabled;
    // The window is closing: the movie and the program end.
    std::function<void()> closing;
    // After every paint of the drawing area; may be empty.
    std::function<void()> areaPainted;
};

// The output window: the square drawing area picBeeld and the mode menu.
// Automatic mode spans the screen width with a 350-unit area and enables
// tmrOne; manual mode shrinks the area to 80 % of the inner height with a
// 300-unit area and shows the Controls panel. It is where the movie is
// shown.
class frmTirelOutput : public QMainWindow, public MovieScreen {
    Q_OBJECT
public:
    explicit frmTirelOutput(SceneState &s, OutputCalls calls, QWidget *parent = nullptr);
    ~frmTirelOutput() override;

    PictureArea &picBeeld() { return *picBeeld_; }
    QMenu *mnuControl() const { return mnuControl_; }
    QAction *mnuManual() const { return mnuManual_; }
    QAction *mnuAutomatic() const { return mnuAutomatic_; }

    void mnuAutomatic_Click();
    void mnuManual_Click();
    void Form_Resize();

    // The edge of the drawing area's user square: 350 automatic, 300 manual.
    float areaScale() const { return areaScale_; }

    // MovieScreen
    DrawingSurface &prepareFrame() override;
    void finishFrame() override;
    bool screenGone() const override { return closed_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void Form_Load();
    void subGrootForm();
    void subPicboxVergroot();
    void setNormalState();
    void setAreaSide(double side, float scale);

    SceneState &s_;
    OutputCalls calls_;
    PictureArea *picBeeld_ = nullptr;
    QMenu *mnuControl_ = nullptr;
    QAction *mnuManual_ = nullptr;
    QAction *mnuAutomatic_ = nullptr;
    // The frame round the client area when the window was last laid out.
    QSize laidOutFrame_;
    bool closed_ = false;
    float areaScale_ = kAutomaticScale;
};
