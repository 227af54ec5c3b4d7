#include "ui/frmTirelOutput.h"

#include "scene/SceneState.h"
#include "ui/PictureArea.h"
#include "ui/Twips.h"
#include "ui/frmControls.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

namespace {

constexpr double kAutomaticSide = 0.95; // of the window's outer height
constexpr double kManualSide = 0.8;     // of the window's inner height
constexpr float kManualScale = 300.0f;

int toPixels(double value)
{
    return static_cast<int>(std::lround(value));
}

// Tells of every paint of the widget it watches.
class PaintWatcher : public QObject {
public:
    PaintWatcher(std::function<void()> painted, QObject *parent)
        : QObject(parent)
        , painted_(std::move(painted))
    {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

} // namespace

frmTirelOutput::frmTirelOutput(SceneState &s, OutputCalls calls, QWidget *parent)
    : QMainWindow(parent)
    , s_(s)
    , calls_(std::move(calls))
{
    // The window shows no title. An empty one is not enough: the toolkit
    // then names the window after the application, and some window managers
    // show "Unnamed Window" for a window without a name. A blank shows
    // nothing everywhere.
    setWindowTitle(QStringLiteral(" "));
    auto *client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    client->setPalette(grey);
    setCentralWidget(client);

    picBeeld_ = new PictureArea(client);
    picBeeld_->setObjectName(QStringLiteral("picBeeld"));
    if (calls_.areaPainted)
        picBeeld_->installEventFilter(new PaintWatcher(calls_.areaPainted, picBeeld_));

    mnuControl_ = menuBar()->addMenu(tr("&control"));
    mnuManual_ = mnuControl_->addAction(tr("&manual"));
    mnuAutomatic_ = mnuControl_->addAction(tr("&Automatic"));
    connect(mnuManual_, &QAction::triggered, this, &frmTirelOutput::mnuManual_Click);
    connect(mnuAutomatic_, &QAction::triggered, this, &frmTirelOutput::mnuAutomatic_Click);

    Form_Load();
}

frmTirelOutput::~frmTirelOutput() = default;

void frmTirelOutput::setNormalState()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void frmTirelOutput::Form_Load()
{
    mnuAutomatic_Click();
}

void frmTirelOutput::mnuAutomatic_Click()
{
    s_.ControlMode = kModeAutomatic;
    subGrootForm();
    subPicboxVergroot();
    calls_.setTmrOneEnabled(true);
}

void frmTirelOutput::mnuManual_Click()
{
    s_.ControlMode = kModeManual;
    calls_.setTmrOneEnabled(false);
    setNormalState();
    const float side = static_cast<float>(kManualSide * centralWidget()->height());
    setAreaSide(side, kManualScale);
    repaint();
    calls_.refresh();

    frmControls *panel = calls_.controls();
    if (!panel)
        return;
    // Tick the boxes of the layers that are on; a box that changes runs its
    // procedure. A box whose layer is off is left as it is, not cleared.
    for (const LayerInfo &layer : kLayers) {
        if (s_.*layer.flag == 1)
            panel->layerBox(layer.layer)->setChecked(true);
    }
    const QScreen *scr = screen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
    const double top = 0.1 * Twips::fromPixelsY(screenRect.height(), scr);
    const double left = 0.75 * Twips::fromPixelsX(screenRect.width(), scr);
    panel->move(screenRect.left() + Twips::toPixelsX(left, scr), screenRect.top() + Twips::toPixelsY(top, scr));
    // A non-modal show that brings the panel to the front, also when it is
    // open already but covered.
    panel->show();
    panel->raise();
    panel->activateWindow();
}

void frmTirelOutput::subGrootForm()
{
    s_.flgResizing = 1;
    const QScreen *scr = screen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
    // Outer size: the frame around the client area is what the window
    // system adds; without a window manager there is none.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    laidOutFrame_ = frameExtra;
    const int outerWidth = screenRect.width();
    const int outerHeight = toPixels(0.95 * screenRect.height());
    resize(qMax(1, outerWidth - frameExtra.width()), qMax(1, outerHeight - frameExtra.height()));
    move(screenRect.topLeft());
    s_.flgResizing = 0;
}

void frmTirelOutput::subPicboxVergroot()
{
    setNormalState();
    const QScreen *scr = screen();
    const double outerHeightTwips = Twips::fromPixelsY(frameGeometry().height(), scr);
    // The horizontal twips-per-pixel factor, also for this height.
    const float side = static_cast<float>(outerHeightTwips * kAutomaticSide / Twips::perPixelX(scr));
    setAreaSide(side, kAutomaticScale);
}

void frmTirelOutput::setAreaSide(double side, float scale)
{
    const int pixels = qMax(0, toPixels(side));
    picBeeld_->resize(picBeeld_->width(), pixels);
    picBeeld_->resize(picBeeld_->height(), picBeeld_->height());
    picBeeld_->move(0, 0);
    areaScale_ = scale;
    picBeeld_->surface().setScale(0.0f, 0.0f, scale, scale);
}

void frmTirelOutput::Form_Resize()
{
    if (s_.flgResizing != 0 || closed_)
        return;
    repaint();
    subPicboxVergroot();
    calls_.refresh();
}

void frmTirelOutput::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmTirelOutput::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Minimising or maximising counts as a resize, which sets the window
    // back to the normal state; the change back to normal is not one.
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        Form_Resize();
}

void frmTirelOutput::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // A window manager frames the window only after it has appeared, and
    // moves it to do so: in automatic mode the outer frame, decorations
    // included, is laid out again to span the screen. A move by the user
    // leaves the frame as it was and changes nothing.
    if (s_.ControlMode == kModeAutomatic && !closed_ && frameGeometry().size() - geometry().size() != laidOutFrame_) {
        subGrootForm();
        subPicboxVergroot();
    }
}

void frmTirelOutput::closeEvent(QCloseEvent *event)
{
    closed_ = true;
    calls_.closing();
    event->accept();
}

DrawingSurface &frmTirelOutput::prepareFrame()
{
    picBeeld_->prepareFrame();
    return picBeeld_->surface();
}

void frmTirelOutput::finishFrame()
{
    // The surface has asked the drawing area to repaint what the frame
    // changed.
}
