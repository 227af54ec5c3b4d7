#pragma once

// Runs one of the built tools to its end, for the tests of the tools.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tool_test {

// What a run of a tool gave. exitCode stays -1 when the tool crashed or did
// not end in time.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolRun runTool(const char *tool, const QStringList &args, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QString::fromUtf8(tool), args);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace tool_test
