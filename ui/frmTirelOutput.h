#pragma once

#include "animation/Movie.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QTimer;
class PictureArea;
class Program;

// The output window: the square drawing area picBeeld, the mode menu and the
// timer tmrOne whose tick starts the movie. Automatic mode spans the screen
// width with a 350-unit area; manual mode shrinks the area to 80 % of the
// inner height with a 300-unit area and shows the Controls panel.
class frmTirelOutput : public QMainWindow, private MovieHost {
    Q_OBJECT
public:
    explicit frmTirelOutput(Program &program, QWidget *parent = nullptr);
    ~frmTirelOutput() override;

    PictureArea &picBeeld() { return *picBeeld_; }
    QMenu *mnuControl() const { return mnuControl_; }
    QAction *mnuManual() const { return mnuManual_; }
    QAction *mnuAutomatic() const { return mnuAutomatic_; }

    void mnuAutomatic_Click();
    void mnuManual_Click();
    void Form_Resize();

    bool tmrOneEnabled() const { return tmrOneEnabled_; }
    const MoviePlayer &movie() const { return player_; }
    // The edge of the drawing area's user square: 350 automatic, 300 manual.
    float areaScale() const { return areaScale_; }

    // Test hook: runs at once what the movie's next timer would run, the
    // wake of a waiting movie or else the tick of an enabled tmrOne. False
    // when neither is due.
    bool stepMovieForTest();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void subGrootForm();
    void subPicboxVergroot();
    void setNormalState();
    void setAreaSide(double side, float scale);
    void setTmrOneEnabled(bool enabled);
    void tmrOne_Timer();
    void schedule(std::optional<MoviePlayer::Duration> wait);
    void movieWake();
    void syncTimers();

    // MovieHost
    void beep() override;
    void refresh() override;
    bool outputClosed() const override;

    Program &program_;
    PictureArea *picBeeld_ = nullptr;
    QMenu *mnuControl_ = nullptr;
    QAction *mnuManual_ = nullptr;
    QAction *mnuAutomatic_ = nullptr;
    QTimer *tmrOne_ = nullptr;
    QTimer *movieWake_ = nullptr;
    bool tmrOneEnabled_ = false;
    bool shownBefore_ = false;
    float areaScale_ = 350.0f;
    MoviePlayer player_;
};
