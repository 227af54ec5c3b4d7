// The Linux front end: Qt Widgets for the program's own windows
// (linux/qt), libxcb for a screen-saver host's window (linux/x11).
//
// Implemented:
//  [x] the output window, the Controls panel and the Info window (Qt, on
//      X11 and on Wayland), the movie on the event loop's timers
//  [x] the saver in a host's window (XSCREENSAVER_WINDOW, --window-id),
//      on the root window (--root) or in a window of its own (--window)
//  [x] the saver's options: --dark and --light, --fps, --display
//  [x] the system's colours at every frame, the screen's pixel ratio
//  [x] the icon at every size, the locale's decimal separator, the beep
//  [x] the trace (TIREL_TRACE)
// Left out:
//  [ ] the saver on Wayland, which has no screen-saver hosts of this kind
//      (the program's own windows run there)
//
// Start-up: the program's own windows on Qt, or in saver mode the movie in
// a screen-saver host's window (or the root window, or a window of its
// own) on X11.
#include "startup/Main.h"
#include "program/MovieObserver.h"
#include "program/Program.h"
#include "program/SaverSession.h"
#include "program/Trace.h"
#include "linux/qt/AppIcon.h"
#include "linux/qt/EventLoop.h"
#include "linux/qt/FontConfigLoading.h"
#include "linux/qt/LateIconStyle.h"
#include "linux/qt/Toolkit.h"
#include "render/AreaLook.h"
#include "scene/SceneState.h"
#include "startup/SaverStart.h"
#include "startup/Start.h"
#include "linux/x11/SaverWindow.h"
#include "linux/x11/StopSignals.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char *kHostWindowVariable = "XSCREENSAVER_WINDOW";

// The name the windows' class and the desktop entry share (tirel.desktop,
// StartupWMClass=tirel), so that taskbars and docks show the windows under
// the entry, with its icon.
void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tirel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tirel"));
}

// While the toolkit connects to the display, a failure is fatal inside the
// toolkit (it aborts the process, after a few lines of its own). Say it in
// one line and end with status 1 instead; what the toolkit says on a
// connection that works is passed on once it has.
QStringList g_whileConnecting;

void whileConnecting(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        g_whileConnecting << message;
        return;
    }
    std::fprintf(
        stderr, "%s\n",
        startup::noDisplayLine(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"))
            .c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// The movie on the event loop, which ends once the place it is shown has
// gone.
program::MovieParts movieParts(qt::EventLoop &loop, program::MovieObserver *trace)
{
    program::MovieParts parts;
    parts.timers = &loop;
    parts.quit = [] { QCoreApplication::quit(); };
    parts.observer = trace;
    return parts;
}

int noTimers()
{
    std::fprintf(stderr, "tirel: the event loop has no timer to give\n");
    return 1;
}

// The program's own windows: the output window, the panel and the Info
// window.
int runWindows(int toolkitArgc, char **toolkitArgv, const std::string &argumentText)
{
    qt::FontConfigLoading fonts;
    nameTheApplication();
    const QtMessageHandler previous = qInstallMessageHandler(whileConnecting);
    QApplication app(toolkitArgc, toolkitArgv);
    qt::EventLoop loop;
    qInstallMessageHandler(previous);
    for (const QString &message : std::exchange(g_whileConnecting, {}))
        qWarning().noquote() << message;
    QApplication::setStyle(new qt::LateIconStyle);
    // The icon, drawn at seven sizes and sent to the display with each
    // window, goes on the windows once the first frame is on screen (or
    // after a second, should the window not be painted by then): the first
    // frame does not wait for it.
    bool iconSet = false;
    const auto setIcon = [&iconSet] {
        if (!std::exchange(iconSet, true))
            QApplication::setWindowIcon(qt::modelIcon());
    };
    QTimer::singleShot(1000, &app, setIcon);

    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment();
    qt::Toolkit toolkit;
    toolkit.setAreaPainted([observer = trace.get(), &app, &iconSet, setIcon] {
        if (observer)
            observer->areaPainted();
        // After the paint, not within it.
        if (!iconSet)
            QTimer::singleShot(0, &app, setIcon);
    });

    SceneState scene;
    if (!startup::Main(scene, argumentText))
        return 0;
    int status = 0;
    {
        program::Program running(scene, movieParts(loop, trace.get()));
        if (!running.hasTimers())
            return noTimers();
        fonts.wait();
        if (!running.showOutput(toolkit)) {
            std::fprintf(stderr, "tirel: cannot create the window\n");
            return 1;
        }
        status = QApplication::exec();
    }
    // The windows the program let go of are freed later, by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

// Saver mode: the movie in the host's window (or the root window, or a
// window of its own). No window, widget or toolkit platform of the
// program's own: the event loop, the X11 window and the stop signals.
int runSaver(int toolkitArgc, char **toolkitArgv, const std::string &argumentText, const startup::Start &start)
{
    nameTheApplication();
    QCoreApplication app(toolkitArgc, toolkitArgv);
    qt::EventLoop loop;
    x11::StopSignals stopSignals([] { QCoreApplication::quit(); });

    const startup::SaverOptions &options = start.options;
    x11::Problem problem;
    const std::unique_ptr<program::HostWindow> window =
        x11::openSaverWindow({start.place, start.window, options.display}, problem);
    if (!window) {
        const std::string line = problem.unansweredDisplay.empty()
                                     ? startup::startError(start, problem.reason)
                                     : startup::cannotOpenDisplayLine(problem.unansweredDisplay);
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    // A word the saver does not know must not leave the screen blank.
    if (!options.unknown.empty())
        std::fprintf(stderr, "%s\n", startup::unknownOptionsLine(options.unknown).c_str());

    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment();
    SceneState scene;
    if (!startup::Main(scene, argumentText))
        return 0;
    // The output window's colours, as the toolkit's default palette gives
    // them: the saver has no palette to read.
    const program::SaverPlatform platform{program::AreaColours{kAreaForeground, kToolkitMenuColour}, true};
    program::SaverSession session(scene, *window, options, platform, movieParts(loop, trace.get()));
    if (!session.hasTimers())
        return noTimers();
    session.start();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // "/c" ends the program before anything else: no window, no toolkit.
    const std::string argumentText = startup::argumentText(argc, argv);
    const startup::Start start =
        startup::start(argumentText, startup::HostNaming::Variable, std::getenv(kHostWindowVariable));
    if (start.mode == startup::StartMode::EndAtOnce)
        return 0;
    if (start.mode == startup::StartMode::BadSaverWindow) {
        std::fprintf(stderr, "%s\n", startup::startError(start, startup::notAWindowReason(start)).c_str());
        return 1;
    }

    // The argument text is the program's alone. The toolkit is given the
    // program's name only: it would act on switches such as "-platform",
    // "-display" or "-stylesheet" (and end the program on one it cannot
    // follow), where any text but "/c" is to be ignored; the saver reads
    // its own options.
    char fallbackName[] = "tirel";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    if (start.mode == startup::StartMode::Saver)
        return runSaver(toolkitArgc, toolkitArgv, argumentText, start);
    return runWindows(toolkitArgc, toolkitArgv, argumentText);
}
