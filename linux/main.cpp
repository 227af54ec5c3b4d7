// Start-up on Linux: the program's own windows on Qt, or in saver mode the
// movie in a screen-saver host's window on X11.
#include "startup/Main.h"
#include "startup/SaverStart.h"
#include "startup/Start.h"
#include "program/MovieObserver.h"
#include "program/Program.h"
#include "program/SaverSession.h"
#include "program/Trace.h"
#include "qt/AppIcon.h"
#include "qt/EventLoop.h"
#include "qt/Toolkit.h"
#include "render/AreaLook.h"
#include "scene/SceneState.h"
#include "x11/StopSignals.h"
#include "x11/SaverWindow.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

constexpr const char *kHostWindowVariable = "XSCREENSAVER_WINDOW";
constexpr const char *kNotAWindow = "not a window id (decimal, or hexadecimal after 0x)";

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
    std::fprintf(stderr, "tirel: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the desktop to "
                         "show the program on\n");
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
    nameTheApplication();
    const QtMessageHandler previous = qInstallMessageHandler(whileConnecting);
    QApplication app(toolkitArgc, toolkitArgv);
    qt::EventLoop loop;
    qInstallMessageHandler(previous);
    for (const QString &message : std::exchange(g_whileConnecting, {}))
        qWarning().noquote() << message;
    QApplication::setWindowIcon(qt::modelIcon());

    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment();
    qt::Toolkit toolkit;
    if (program::MovieObserver *observer = trace.get())
        toolkit.setAreaPainted([observer] { observer->areaPainted(); });

    SceneState scene;
    startup::Main(scene, argumentText);
    int status = 0;
    {
        program::Program running(scene, movieParts(loop, trace.get()));
        if (!running.hasTimers())
            return noTimers();
        running.showOutput(toolkit);
        status = QApplication::exec();
    }
    // The windows the program let go of are freed later, by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

// Saver mode: the movie in the host's window. No window, widget or toolkit
// platform of the program's own: the event loop, the host's window and the
// stop signals.
int runSaver(int toolkitArgc, char **toolkitArgv, const std::string &argumentText, const startup::Start &start)
{
    nameTheApplication();
    QCoreApplication app(toolkitArgc, toolkitArgv);
    qt::EventLoop loop;
    x11::StopSignals stopSignals([] { QCoreApplication::quit(); });

    std::string error;
    const std::unique_ptr<program::HostWindow> window = x11::openSaverWindow(start.window, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", startup::startError(start, error).c_str());
        return 1;
    }
    // The options of the host's command line; a word the saver does not
    // know must not leave the screen blank.
    const startup::SaverOptions options = startup::saverOptions(argumentText);
    if (!options.unknown.empty())
        std::fprintf(stderr, "%s\n", startup::unknownOptionsLine(options.unknown).c_str());

    const std::unique_ptr<program::MovieObserver> trace = program::traceFromEnvironment();
    SceneState scene;
    startup::Main(scene, argumentText);
    // Light: the output window's colours, as the toolkit's default palette
    // gives them.
    program::SaverSession session(scene, *window, options.scheme, kAreaForeground, kToolkitMenuColour,
                                  movieParts(loop, trace.get()));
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
        std::fprintf(stderr, "%s\n", startup::startError(start, kNotAWindow).c_str());
        return 1;
    }

    // The argument text is the program's alone. The toolkit is given the
    // program's name only: it would act on switches such as "-platform",
    // "-display" or "-stylesheet" (and end the program on one it cannot
    // follow), where any text but "/c" is to be ignored.
    char fallbackName[] = "tirel";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    if (start.mode == startup::StartMode::Saver)
        return runSaver(toolkitArgc, toolkitArgv, argumentText, start);
    return runWindows(toolkitArgc, toolkitArgv, argumentText);
}
