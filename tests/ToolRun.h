#pragma once

// Runs one of the built tools to its end, for the tests of the tools; the
// files the tools cannot write, with the reason each must give; the targets
// that are not plain files (a FIFO, a device, a symbolic link, standard
// output) and what must arrive there; and the options a tool's --help and
// its manual page list.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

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
        // A file that may not be written is not replaced either, though its
        // folder would allow a new file beside it.
        {"ReadOnlyFileInOpenFolder", "open/read-only",
         [](const QDir &d) {
             d.mkdir(QStringLiteral("open"));
             QFile::setPermissions(d.filePath(QStringLiteral("open")),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                       QFile::ExeOther);
             QFile file(d.filePath(QStringLiteral("open/read-only")));
             file.open(QIODevice::WriteOnly);
             file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "Permission denied", true},
        // As cp: no file is made where only a link pointed.
        {"DanglingSymbolicLink", "link",
         [](const QDir &d) { QFile::link(QStringLiteral("nowhere"), d.filePath(QStringLiteral("link"))); },
         "not writing through a dangling symbolic link"},
        // A socket opens for nothing; it must stay a socket, not become a
        // file.
        {"Socket", "socket",
         [](const QDir &d) {
             const QByteArray path = d.filePath(QStringLiteral("socket")).toLocal8Bit();
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             if (fd >= 0) {
                 (void)::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
                 ::close(fd);
             }
         },
         "No such device or address"},
    };
    return cases;
}

// Whether permission bits stop this process from writing `path`: the file
// if it is there, else a new file in its folder. They do not stop root.
inline bool permissionsStopUs(const QString &path)
{
    if (QFileInfo::exists(path)) {
        QFile file(path);
        return !file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    QFile probe(QFileInfo(path).dir().filePath(QStringLiteral("probe")));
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
    if (c.aboutPermissions && !permissionsStopUs(path)) {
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

// A target that is not a plain file in a folder, and how a tool must treat
// it: a FIFO and a device are written in place and stay what they are, a
// symbolic link's target is replaced and the link kept, "-" is standard
// output, read through a pipe.
enum class Target { Fifo, NullDevice, FullDevice, SymbolicLink, StandardOutput };

struct TargetCase {
    const char *name;
    Target target;
    int status;
    const char *reason; // the end of the one line, when status is 1
};

inline void PrintTo(const TargetCase &c, std::ostream *os)
{
    *os << c.name;
}

inline const std::vector<TargetCase> &targetCases()
{
    static const std::vector<TargetCase> cases{
        {"FifoReadByAnotherProcess", Target::Fifo, 0, nullptr},
        {"CharacterDevice", Target::NullDevice, 0, nullptr},
        // Every write fails as the disk is full: a failure, not a success.
        {"FullCharacterDevice", Target::FullDevice, 1, "No space left on device"},
        {"SymbolicLinkToFileInOtherFolder", Target::SymbolicLink, 0, nullptr},
        {"StandardOutputIntoPipe", Target::StandardOutput, 0, nullptr},
    };
    return cases;
}

struct TargetRun {
    ToolRun run;
    QByteArray expectedErr; // when status is 1
    QByteArray received;    // what came out of the FIFO, the link, the pipe
    QStringList problems;   // how the target or its folder changed
    QString skipped;
};

// A character device with the numbers of the system's null (1, 3) or full
// (1, 7) device, made in the test's own folder: the system's devices are
// never a test's target.
inline QString makeDevice(const QString &path, unsigned minor)
{
    if (::geteuid() != 0)
        return QStringLiteral("making a device needs root");
    if (::mknod(path.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return QStringLiteral("mknod: ") + QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

// Runs `tool` with `args`, where "@" stands for the case's target.
inline TargetRun runOnTarget(const char *tool, const TargetCase &c, const QStringList &args)
{
    TargetRun result;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        result.skipped = QStringLiteral("no temporary folder");
        return result;
    }
    const QDir folder(dir.path());
    QString target = QStringLiteral("-");
    const QString link = folder.filePath(QStringLiteral("links/link"));
    const QString linked = folder.filePath(QStringLiteral("files/picture"));
    switch (c.target) {
    case Target::Fifo:
        target = folder.filePath(QStringLiteral("fifo"));
        if (::mkfifo(target.toLocal8Bit().constData(), 0600) != 0) {
            result.skipped = QStringLiteral("mkfifo failed");
            return result;
        }
        break;
    case Target::NullDevice:
    case Target::FullDevice:
        target = folder.filePath(QStringLiteral("device"));
        result.skipped = makeDevice(target, c.target == Target::NullDevice ? 3 : 7);
        if (!result.skipped.isEmpty())
            return result;
        break;
    case Target::SymbolicLink: {
        // The link and its target in two folders: the temporary file goes
        // beside the target, the link stays.
        folder.mkdir(QStringLiteral("links"));
        folder.mkdir(QStringLiteral("files"));
        QFile old(linked);
        old.open(QIODevice::WriteOnly);
        old.write("the picture before");
        old.close();
        ::chmod(linked.toLocal8Bit().constData(), 0640);
        QFile::link(QStringLiteral("../files/picture"), link);
        target = link;
        break;
    }
    case Target::StandardOutput:
        break;
    }
    QStringList withTarget;
    for (const QString &a : args)
        withTarget << (a == QLatin1String("@") ? target : a);
    result.expectedErr = QFileInfo(QString::fromUtf8(tool)).fileName().toUtf8() + ": cannot write '" + target.toUtf8() +
                         "': " + (c.reason ? c.reason : "") + "\n";
    const QStringList before = entriesUnder(dir.path());

    if (c.target == Target::Fifo) {
        QProcess reader;
        reader.start(QStringLiteral("cat"), {target});
        if (!reader.waitForStarted()) {
            result.skipped = QStringLiteral("cat does not start");
            return result;
        }
        result.run = runTool(tool, withTarget);
        // A tool that never opened the FIFO leaves cat waiting for a writer:
        // one that opens it and closes it again ends cat's wait.
        const int writer = ::open(target.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        reader.waitForFinished(20000);
        result.received = reader.readAllStandardOutput();
    } else {
        result.run = runTool(tool, withTarget);
    }

    struct stat after {};
    const bool there = ::lstat(target.toLocal8Bit().constData(), &after) == 0;
    switch (c.target) {
    case Target::Fifo:
        if (!there || !S_ISFIFO(after.st_mode))
            result.problems << QStringLiteral("the FIFO is no longer a FIFO");
        break;
    case Target::NullDevice:
    case Target::FullDevice:
        if (!there || !S_ISCHR(after.st_mode) || after.st_rdev != makedev(1, c.target == Target::NullDevice ? 3 : 7))
            result.problems << QStringLiteral("the device is no longer the same device");
        break;
    case Target::SymbolicLink: {
        if (!there || !S_ISLNK(after.st_mode) || QFile::symLinkTarget(link) != linked)
            result.problems << QStringLiteral("the link is no longer a link to files/picture");
        struct stat file {};
        if (::lstat(linked.toLocal8Bit().constData(), &file) != 0 || !S_ISREG(file.st_mode) ||
            (file.st_mode & 0777) != 0640)
            result.problems << QStringLiteral("files/picture is no plain file of mode 640 any more");
        QFile written(linked);
        if (written.open(QIODevice::ReadOnly))
            result.received = written.readAll();
        break;
    }
    case Target::StandardOutput:
        result.received = result.run.out;
        break;
    }
    if (c.target != Target::StandardOutput && !result.run.out.isEmpty())
        result.problems << QStringLiteral("standard output is not empty");
    const QStringList now = entriesUnder(dir.path());
    if (now != before)
        result.problems << QStringLiteral("the folder held ") + before.join(QStringLiteral(", ")) +
                               QStringLiteral(" and now holds ") + now.join(QStringLiteral(", "));
    return result;
}

// The options, without their dashes, that a tool's --help lists, one to a
// line and each line of them starting "  --NAME".
inline QStringList helpOptions(const QByteArray &help)
{
    QStringList names;
    static const QRegularExpression option(QStringLiteral("^  --([a-z-]+)"), QRegularExpression::MultilineOption);
    for (auto it = option.globalMatch(QString::fromUtf8(help)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// The options a manual page names in its SYNOPSIS ("synopsis") or as the
// heads of its OPTIONS list ("options"), in their order, without dashes.
inline QStringList manPageOptions(const QString &page, const QString &section)
{
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral(".SH ") + section.toUpper());
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QString part = text.mid(start, end < 0 ? -1 : end - start);
    // In the options list, only an item's head: the line after ".TP".
    static const QRegularExpression inSynopsis(QStringLiteral(R"(\\-\\-([a-z-]+))"));
    static const QRegularExpression asHead(QStringLiteral(R"(\.TP\n\.BI? \\-\\-([a-z-]+))"));
    QStringList names;
    for (auto it = (section == QLatin1String("options") ? asHead : inSynopsis).globalMatch(part); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// What a run on a target must show: its status, the target and its folder
// as they were, and on success nothing said and `expected` delivered (a
// device that swallows it aside); on failure the one expected line.
inline void expectDelivered(const TargetRun &r, const TargetCase &c, const QByteArray &expected)
{
    EXPECT_EQ(r.run.exitCode, c.status) << r.run.err.toStdString();
    EXPECT_EQ(r.problems.join(QStringLiteral("; ")).toStdString(), "");
    if (c.status == 0) {
        EXPECT_TRUE(r.run.err.isEmpty()) << r.run.err.toStdString();
        if (c.target != Target::NullDevice) {
            EXPECT_TRUE(r.received == expected) << r.received.size() << " bytes, expected " << expected.size();
        }
    } else {
        EXPECT_EQ(r.run.err.toStdString(), r.expectedErr.toStdString());
    }
}

} // namespace tool_test
