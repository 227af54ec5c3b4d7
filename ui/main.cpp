#include "app/Main.h"
#include "scene/SceneState.h"
#include "ui/MovieObserver.h"
#include "ui/Program.h"
#include "ui/Trace.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // "/c" ends the program before anything else: no window, no toolkit.
    const std::string argumentText = fnArgumentText(argc, argv);
    if (fnEndsAtOnce(argumentText))
        return 0;

    // The argument text is the program's alone. The toolkit is given the
    // program's name only: it would act on switches such as "-platform",
    // "-display" or "-stylesheet" (and end the program on one it cannot
    // follow), where any text but "/c" is to be ignored.
    char fallbackName[] = "tirel";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    QApplication app(toolkitArgc, toolkitArgv);
    QApplication::setApplicationName(QStringLiteral("scrsave:prjTirel20mei98"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    const std::unique_ptr<MovieObserver> trace = traceFromEnvironment();
    ProgramParts parts;
    parts.observer = trace.get();

    SceneState scene;
    Main(scene, argumentText);
    Program program(scene, std::move(parts));
    program.showOutput();
    return QApplication::exec();
}
