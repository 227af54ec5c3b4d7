#include "ui/frmTirelOutput.h"

#include "scene/SceneState.h"
#include "ui/PictureArea.h"
#include "ui/Program.h"
#include "ui/Twips.h"
#include "ui/frmControls.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kAutomaticSide = 0.95; // of the window's outer height
constexpr double kManualSide = 0.8;     // of the window's inner height
constexpr float kAutomaticScale = 350.0f;
constexpr float kManualScale = 300.0f;
constexpr int kTmrOneInterval = 1; // milliseconds

int toPixels(double value)
{
    return static_cast<int>(std::lround(value));
}

// TIREL_TRACE set: the movie's frames and waits and the drawing area's
// paints go to stderr as "tirel-trace <wall-clock microseconds> <process CPU
// microseconds> <event>", for measuring the running program. Off, it costs
// one test of a flag.
bool tracing()
{
    static const bool on = qEnvironmentVariableIsSet("TIREL_TRACE");
    return on;
}

void trace(const char *event, long long value = -1)
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Processor time of the whole process (all threads) where the C
    // library measures it so, as on Linux.
    const long long cpuUs = static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
    if (value < 0)
        std::fprintf(stderr, "tirel-trace %lld %lld %s\n", static_cast<long long>(now.count()), cpuUs, event);
    else
        std::fprintf(stderr, "tirel-trace %lld %lld %s %lld\n", static_cast<long long>(now.count()), cpuUs, event,
                     value);
}

class PaintTracer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            trace("paint");
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

frmTirelOutput::frmTirelOutput(Program &program, QWidget *parent)
    : QMainWindow(parent), program_(program), player_(program.state(), *this, program.clock())
{
    setWindowTitle(QString());
    auto *client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    client->setPalette(grey);
    setCentralWidget(client);

    picBeeld_ = new PictureArea(client);
    picBeeld_->setObjectName(QStringLiteral("picBeeld"));
    if (tracing())
        picBeeld_->installEventFilter(new PaintTracer(picBeeld_));

    mnuControl_ = menuBar()->addMenu(tr("&control"));
    mnuManual_ = mnuControl_->addAction(tr("&manual"));
    mnuAutomatic_ = mnuControl_->addAction(tr("&Automatic"));
    connect(mnuManual_, &QAction::triggered, this, &frmTirelOutput::mnuManual_Click);
    connect(mnuAutomatic_, &QAction::triggered, this, &frmTirelOutput::mnuAutomatic_Click);

    tmrOne_ = new QTimer(this);
    tmrOne_->setInterval(kTmrOneInterval);
    connect(tmrOne_, &QTimer::timeout, this, &frmTirelOutput::tmrOne_Timer);

    movieWake_ = new QTimer(this);
    movieWake_->setSingleShot(true);
    movieWake_->setTimerType(Qt::PreciseTimer);
    connect(movieWake_, &QTimer::timeout, this, &frmTirelOutput::movieWake);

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
    SceneState &s = program_.state();
    s.ControlMode = kModeAutomatic;
    subGrootForm();
    subPicboxVergroot();
    setTmrOneEnabled(true);
}

void frmTirelOutput::mnuManual_Click()
{
    SceneState &s = program_.state();
    s.ControlMode = kModeManual;
    setTmrOneEnabled(false);
    setNormalState();
    const float side = static_cast<float>(kManualSide * centralWidget()->height());
    setAreaSide(side, kManualScale);
    repaint();
    program_.subRefresh();

    frmControls *panel = program_.controls();
    if (!panel)
        return;
    // Tick the boxes of the layers that are on; a box that changes runs its
    // procedure. A box whose layer is off is left as it is, not cleared.
    for (const LayerInfo &layer : kLayers) {
        if (s.*layer.flag == 1)
            panel->layerBox(layer.layer)->setChecked(true);
    }
    const QScreen *scr = screen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
    const double top = 0.1 * Twips::fromPixelsY(screenRect.height(), scr);
    const double left = 0.75 * Twips::fromPixelsX(screenRect.width(), scr);
    panel->move(screenRect.left() + Twips::toPixelsX(left, scr), screenRect.top() + Twips::toPixelsY(top, scr));
    panel->show();
}

void frmTirelOutput::subGrootForm()
{
    SceneState &s = program_.state();
    s.flgResizing = 1;
    const QScreen *scr = screen();
    const QRect screenRect = scr ? scr->geometry() : QRect(0, 0, 1024, 768);
    // Outer size: the frame around the client area is what the window
    // system adds; without a window manager there is none.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    const int outerWidth = screenRect.width();
    const int outerHeight = toPixels(0.95 * screenRect.height());
    resize(qMax(1, outerWidth - frameExtra.width()), qMax(1, outerHeight - frameExtra.height()));
    move(screenRect.topLeft());
    s.flgResizing = 0;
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
    if (program_.state().flgResizing != 0 || program_.closed())
        return;
    repaint();
    subPicboxVergroot();
    program_.subRefresh();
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

void frmTirelOutput::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window's frame is known only once it is on screen: lay the window
    // out again so its outer size, frame included, spans the screen.
    if (!shownBefore_ && program_.state().ControlMode == kModeAutomatic) {
        shownBefore_ = true;
        subGrootForm();
        subPicboxVergroot();
    }
}

void frmTirelOutput::closeEvent(QCloseEvent *event)
{
    movieWake_->stop();
    tmrOne_->stop();
    player_.stop();
    program_.outputClosing();
    event->accept();
}

void frmTirelOutput::setTmrOneEnabled(bool enabled)
{
    tmrOneEnabled_ = enabled;
    syncTimers();
}

// tmrOne only runs while it is enabled and no movie is running: its ticks
// during a movie would start nothing, so they are not taken at all.
void frmTirelOutput::syncTimers()
{
    const bool tick = tmrOneEnabled_ && !player_.running() && !program_.closed();
    if (tick && !tmrOne_->isActive())
        tmrOne_->start();
    else if (!tick)
        tmrOne_->stop();
}

void frmTirelOutput::tmrOne_Timer()
{
    tmrOne_->stop();
    schedule(player_.tick());
}

bool frmTirelOutput::stepMovieForTest()
{
    if (movieWake_->isActive()) {
        movieWake_->stop();
        movieWake();
        return true;
    }
    if (tmrOne_->isActive()) {
        tmrOne_Timer();
        return true;
    }
    return false;
}

void frmTirelOutput::movieWake()
{
    schedule(player_.resume());
}

void frmTirelOutput::schedule(std::optional<MoviePlayer::Duration> wait)
{
    if (wait && player_.running() && !program_.closed()) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait);
        if (tracing())
            trace("wait", ms.count());
        movieWake_->start(static_cast<int>(ms.count()));
    } else {
        movieWake_->stop();
    }
    syncTimers();
}

void frmTirelOutput::beep()
{
    if (program_.beep)
        program_.beep();
}

void frmTirelOutput::refresh()
{
    program_.subRefresh();
    if (tracing())
        trace("frame");
}

bool frmTirelOutput::outputClosed() const
{
    return program_.closed();
}
