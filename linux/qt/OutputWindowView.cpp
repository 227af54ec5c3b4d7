#include "linux/qt/OutputWindowView.h"

#include "program/OutputWindow.h"
#include "linux/qt/DrawingArea.h"
#include "linux/qt/Screen.h"
#include "render/AreaLook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWindow>

#include <algorithm>
#include <string_view>

namespace qt {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

OutputWindowView::OutputWindowView(program::OutputWindow &model)
    : model_(model)
{
    auto *client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, QColor::fromRgb(kOutputWindowColour));
    client->setPalette(grey);
    setCentralWidget(client);

    picBeeld_ = new DrawingArea(client);
    picBeeld_->setObjectName(QStringLiteral("picBeeld"));

    mnuControl_ = menuBar()->addMenu(text(program::kMenuControl));
    mnuManual_ = mnuControl_->addAction(text(program::kMenuManual));
    mnuAutomatic_ = mnuControl_->addAction(text(program::kMenuAutomatic));
    connect(mnuManual_, &QAction::triggered, this, [this] { model_.mnuManual_Click(); });
    connect(mnuAutomatic_, &QAction::triggered, this, [this] { model_.mnuAutomatic_Click(); });
}

int OutputWindowView::innerHeight() const
{
    return centralWidget()->height();
}

void OutputWindowView::setAreaPlace(const program::PixelRect &place)
{
    picBeeld_->setGeometry(place.x, place.y, place.width, place.height);
}

program::PixelRect OutputWindowView::areaPlace() const
{
    const QRect r = picBeeld_->geometry();
    return program::PixelRect{r.x(), r.y(), r.width(), r.height()};
}

program::AreaColours OutputWindowView::systemColours() const
{
    // Window text on the menu colour. The menu palette holds the system's
    // menu colour as its button colour where the platform has one, and
    // otherwise the application's.
    return program::AreaColours{QApplication::palette().color(QPalette::WindowText).rgb() & 0xFFFFFFu,
                                QApplication::palette("QMenu").color(QPalette::Button).rgb() & 0xFFFFFFu};
}

raster::Picture &OutputWindowView::prepareFrame(program::PixelSize visible)
{
    return picBeeld_->prepareFrame(QSize(visible.width, visible.height));
}

void OutputWindowView::finishFrame()
{
    picBeeld_->finishFrame();
}

void OutputWindowView::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (reporting())
        model_.Form_Resize();
}

void OutputWindowView::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && reporting())
        model_.stateChanged();
}

void OutputWindowView::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (reporting())
        model_.moved();
}

void OutputWindowView::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (reporting())
        model_.shown();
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

bool OutputWindowView::eventFilter(QObject *watched, QEvent *event)
{
    // The model lays the window out again only when the decorations differ
    // from those of its last layout.
    if (event->type() == QEvent::Expose && watched == windowHandle() && reporting())
        model_.moved();
    return QMainWindow::eventFilter(watched, event);
}

void OutputWindowView::closeEvent(QCloseEvent *event)
{
    if (closedByUser()) {
        model_.closing();
    }
    event->accept();
}

} // namespace qt
