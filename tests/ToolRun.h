#pragma once

// Runs one of the built tools to its end, for the tests of the tools, and
// the files the tools cannot write, with the reason each must give.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <vector>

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

// A file a tool cannot write: `file`, in a fresh folder that `prepare`
// fills, and the reason the tool's one line must end with, in the system's
// words. A case about permission bits, which do not stop root, runs the
// tool as the user nobody when the tests run as root.
struct UnwritableCase {
    const char *name;
    const char *file;
    void (*prepare)(const QDir &);
    const char *reason;
    bool aboutPermissions = false;
};

inline void PrintTo(const UnwritableCase &c, std::ostream *os)
{
    *os << c.name;
}

inline const std::vector<UnwritableCase> &unwritableCases()
{
    static const std::vector<UnwritableCase> cases{
        {"MissingFolder", "missing/out", [](const QDir &) {}, "No such file or directory"},
        {"FolderGivenAsFile", "folder", [](const QDir &d) { d.mkdir(QStringLiteral("folder")); }, "Is a directory"},
        {"FileGivenAsFolder", "file/out",
         [](const QDir &d) {
             QFile file(d.filePath(QStringLiteral("file")));
             file.open(QIODevice::WriteOnly);
         },
         "Not a directory"},
        {"FolderWithoutWritePermission", "locked/out",
         [](const QDir &d) {
             d.mkdir(QStringLiteral("locked"));
             QFile::setPermissions(d.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner |
                                                                             QFile::ReadGroup | QFile::ExeGroup |
                                                                             QFile::ReadOther | QFile::ExeOther);
         },
         "Permission denied", true},
    };
    return cases;
}

// Whether permission bits stop this process from creating a file in
// `folder`; they do not stop root.
inline bool permissionsStopUs(const QDir &folder)
{
    QFile probe(folder.filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

// Runs the tool as the user nobody through setpriv (util-linux), for a case
// about permission bits when the tests run as root. Gives nothing when
// setpriv is missing or cannot start the tool as nobody, and says why in
// `why`.
inline std::optional<ToolRun> runToolAsNobody(const char *tool, const QStringList &args, QString &why)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        why = QStringLiteral("setpriv is not installed");
        return std::nullopt;
    }
    QStringList all{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                    QString::fromUtf8(tool)};
    all << args;
    ToolRun run = runTool(setpriv.toUtf8().constData(), all);
    if (run.err.startsWith("setpriv:")) {
        why = QString::fromUtf8(run.err.trimmed());
        return std::nullopt;
    }
    return run;
}

// Every path under `folder`, relative to it, sorted.
inline QStringList entriesUnder(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// A run of a tool on the file of an unwritable case: the line the tool
// must print, and what the case's folder holds before and after the run.
struct UnwritableRun {
    ToolRun run;
    QByteArray expectedErr;
    QStringList before;
    QStringList after;
    QString skipped; // why the case could not be run, if it was not
};

// Runs `tool` with `args`, where "@" stands for the case's file.
inline UnwritableRun runOnUnwritable(const char *tool, const UnwritableCase &c, const QStringList &args)
{
    UnwritableRun result;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.skipped = QStringLiteral("no temporary folder");
        return result;
    }
    const QDir folder(dir.path());
    c.prepare(folder);
    const QString path = folder.filePath(QString::fromUtf8(c.file));
    QStringList withFile;
    for (const QString &a : args)
        withFile << (a == QLatin1String("@") ? path : a);
    result.expectedErr = QFileInfo(QString::fromUtf8(tool)).fileName().toUtf8() + ": cannot write '" + path.toUtf8() +
                         "': " + c.reason + "\n";
    result.before = entriesUnder(dir.path());
    if (c.aboutPermissions && !permissionsStopUs(QFileInfo(path).dir())) {
        // The folder of the case open to nobody, so that only the bits
        // under test stop the tool.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QString why;
        const std::optional<ToolRun> run = runToolAsNobody(tool, withFile, why);
        if (!run) {
            result.skipped = QStringLiteral("permission bits do not stop this user (root) and the tool cannot run "
                                            "as nobody: ") +
                             why;
            return result;
        }
        result.run = *run;
    } else {
        result.run = runTool(tool, withFile);
    }
    result.after = entriesUnder(dir.path());
    return result;
}

} // namespace tool_test
