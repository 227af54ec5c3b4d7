#include "app/Main.h"
#include "app/SceneState.h"
#include "ui/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // "/c" ends the program before anything else: no window, no toolkit.
    const std::string argumentText = fnArgumentText(argc, argv);
    if (fnEndsAtOnce(argumentText))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("scrsave:prjTirel20mei98"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));

    SceneState scene;
    Main(scene, argumentText);
    Program program(scene);
    program.showOutput();
    return QApplication::exec();
}
