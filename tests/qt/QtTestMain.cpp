// The one main of every Qt test executable: one QApplication for all its
// tests, on the headless platform unless the environment names another
// (also when CTest only lists the tests, which needs no display), and
// GoogleTest.

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The headless platform cannot raise or activate a window, nor pass on
    // size hints, and says so every time it is asked: the program's windows
    // ask on every show in front.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (message.startsWith(QLatin1String("This plugin does not support ")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
