#include "app/Main.h"
#include "app/SaverStart.h"
#include "scene/SceneState.h"
#include "ui/HostWindow.h"
#include "ui/MovieObserver.h"
#include "ui/Program.h"
#include "ui/SaverScreen.h"
#include "ui/StopSignals.h"
#include "ui/Trace.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char *kHostWindowVariable = "XSCREENSAVER_WINDOW";

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("scrsave:prjTirel20mei98"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
}

// The program's own windows: the output window, the panel and the Info
// window.
int runWindows(int toolkitArgc, char **toolkitArgv, const std::string &argumentText)
{
    QApplication app(toolkitArgc, toolkitArgv);
    nameTheApplication();

    const std::unique_ptr<MovieObserver> trace = traceFromEnvironment();
    ProgramParts parts;
    parts.observer = trace.get();

    SceneState scene;
    Main(scene, argumentText);
    Program program(scene, std::move(parts));
    program.showOutput();
    return QApplication::exec();
}

// Saver mode: the movie in the host's window. No window, widget or toolkit
// platform of the program's own: the event loop, the host's window and the
// stop signals.
int runSaver(int toolkitArgc, char **toolkitArgv, const std::string &argumentText, std::uint32_t windowId,
             const char *value)
{
    QCoreApplication app(toolkitArgc, toolkitArgv);
    nameTheApplication();
    StopSignals stopSignals([] { QCoreApplication::quit(); });

    const std::unique_ptr<MovieObserver> trace = traceFromEnvironment();
    Program *program = nullptr;
    SaverScreen *screen = nullptr;
    HostWindow::Events events;
    events.resized = [&program] { program->subRefresh(); };
    events.exposed = [&screen] { screen->putAll(); };
    events.gone = [&program] { program->outputClosing(); };
    std::string error;
    const std::unique_ptr<HostWindow> window = openHostWindow(windowId, std::move(events), error);
    if (!window) {
        std::fprintf(stderr, "%s\n", fnSaverError(value, error).c_str());
        return 1;
    }
    SaverScreen saverScreen(*window);
    if (MovieObserver *observer = trace.get())
        saverScreen.setPainted([observer] { observer->areaPainted(); });
    screen = &saverScreen;

    ProgramParts parts;
    parts.observer = trace.get();
    SceneState scene;
    Main(scene, argumentText);
    Program saver(scene, std::move(parts));
    program = &saver;
    saver.playOn(saverScreen);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // "/c" ends the program before anything else: no window, no toolkit.
    const std::string argumentText = fnArgumentText(argc, argv);
    const char *hostWindow = std::getenv(kHostWindowVariable);
    const Start start = fnStart(argumentText, hostWindow);
    if (start.mode == StartMode::EndAtOnce)
        return 0;
    if (start.mode == StartMode::BadHostWindow) {
        std::fprintf(stderr, "%s\n",
                     fnSaverError(hostWindow, "not a window id (decimal, or hexadecimal after 0x)").c_str());
        return 1;
    }

    // The argument text is the program's alone. The toolkit is given the
    // program's name only: it would act on switches such as "-platform",
    // "-display" or "-stylesheet" (and end the program on one it cannot
    // follow), where any text but "/c" is to be ignored.
    char fallbackName[] = "tirel";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    if (start.mode == StartMode::Saver)
        return runSaver(toolkitArgc, toolkitArgv, argumentText, start.window, hostWindow);
    return runWindows(toolkitArgc, toolkitArgv, argumentText);
}
