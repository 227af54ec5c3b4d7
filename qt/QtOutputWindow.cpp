#include "qt/QtOutputWindow.h"

#include "program/OutputWindow.h"
#include "qt/PictureArea.h"
#include "qt/QtScreen.h"
#include "render/AreaLook.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>

QtOutputWindow::QtOutputWindow(program::OutputWindow &model)
    : model_(model)
{
    // The window shows no title. An empty one is not enough: the toolkit
    // then names the window after the application, and some window managers
    // show "Unnamed Window" for a window without a name. A blank shows
    // nothing everywhere.
    setWindowTitle(QStringLiteral(" "));
    auto *client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(kOutputWindowColour));
    client->setPalette(grey);
    setCentralWidget(client);

    picBeeld_ = new PictureArea(client);
    picBeeld_->setObjectName(QStringLiteral("picBeeld"));

    mnuControl_ = menuBar()->addMenu(tr("&control"));
    mnuManual_ = mnuControl_->addAction(tr("&manual"));
    mnuAutomatic_ = mnuControl_->addAction(tr("&Automatic"));
    connect(mnuManual_, &QAction::triggered, this, [this] { model_.mnuManual_Click(); });
    connect(mnuAutomatic_, &QAction::triggered, this, [this] { model_.mnuAutomatic_Click(); });
}

int QtOutputWindow::innerHeight() const
{
    return centralWidget()->height();
}

void QtOutputWindow::setAreaPlace(const program::PixelRect &place)
{
    picBeeld_->setGeometry(place.x, place.y, place.width, place.height);
}

program::PixelRect QtOutputWindow::areaPlace() const
{
    const QRect r = picBeeld_->geometry();
    return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
}

DrawingSurface &QtOutputWindow::prepareFrame()
{
    return picBeeld_->prepareFrame();
}

void QtOutputWindow::finishFrame()
{
    picBeeld_->finishFrame();
}

void QtOutputWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (reporting())
        model_.Form_Resize();
}

void QtOutputWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && reporting())
        model_.stateChanged();
}

void QtOutputWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (reporting())
        model_.moved();
}

void QtOutputWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Where the window system frames a window without moving it (a Wayland
    // compositor), the frame is known only once the window is shown, or
    // later: a Wayland client draws its decorations itself and makes them
    // just after this event, or once the compositor has said it wants
    // them, and nothing moves. The native window's exposures tell when they
    // can have changed. (Installing the filter again is harmless; a native
    // window made afresh needs it.)
    if (QWindow *native = windowHandle())
        native->installEventFilter(this);
    if (reporting())
        model_.moved();
}

bool QtOutputWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The model lays the window out again only when the decorations differ
    // from those of its last layout.
    if (event->type() == QEvent::Expose && watched == windowHandle() && reporting())
        model_.moved();
    return QMainWindow::eventFilter(watched, event);
}

void QtOutputWindow::closeEvent(QCloseEvent *event)
{
    if (closedByUser()) {
        model_.closing();
    }
    event->accept();
}
