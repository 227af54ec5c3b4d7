// What the two tools, tirel-frame and tirel-movie, do alike, in one table
// over both: --help, the manual page that lists its options, and a target
// that is not a plain file (a FIFO, a device, a symbolic link, standard
// output).

#include "ToolRun.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using tool_test::ToolRun;

struct Tool {
    const char *name;
    const char *program;
    const char *manPage; // under the manual pages' folder
    const char *usage;   // how --help begins
    const char *option;  // an option --help names among others
    // A small picture or movie written to "@".
    QStringList writeArgs;
};

const Tool kFrame{"Frame", TIREL_FRAME_TOOL, "tirel-frame.1", "Usage: tirel-frame", "dark",
                  {QStringLiteral("--png"), QStringLiteral("@"), QStringLiteral("--size=32")}};
const Tool kFrameSvg{"FrameSvg", TIREL_FRAME_TOOL, "tirel-frame.1", "Usage: tirel-frame", "dark",
                     {QStringLiteral("--svg"), QStringLiteral("@"), QStringLiteral("--size=32")}};
const Tool kMovie{"Movie", TIREL_MOVIE_TOOL, "tirel-movie.1", "Usage: tirel-movie", "help",
                  {QStringLiteral("@"), QStringLiteral("--size=8")}};

// A movie takes minutes in a sanitizer build.
ToolRun runTool(const Tool &tool, const QStringList &args)
{
    return tool_test::runTool(tool.program, args, 600000);
}

class ToolHelp : public testing::TestWithParam<const Tool *> {};

TEST_P(ToolHelp, ExitsZeroAndFitsEightyColumns)
{
    const Tool &tool = *GetParam();
    const ToolRun run = runTool(tool, {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(tool.usage));
    EXPECT_TRUE(run.err.isEmpty());
    for (const QByteArray &line : run.out.split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// The manual page's synopsis and its list of options name every option
// --help names, in the same order.
TEST_P(ToolHelp, ManualPageListsEveryOption)
{
    const Tool &tool = *GetParam();
    const ToolRun help = runTool(tool, {QStringLiteral("--help")});
    const QStringList options = tool_test::helpOptions(help.out);
    ASSERT_TRUE(options.contains(QString::fromUtf8(tool.option)));
    const QString page = QStringLiteral(TIREL_MAN_DIR "/") + QString::fromUtf8(tool.manPage);
    const std::string expected = options.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(tool_test::manPageOptions(page, QStringLiteral("synopsis")).join(QLatin1Char(' ')).toStdString(),
              expected);
    EXPECT_EQ(tool_test::manPageOptions(page, QStringLiteral("options")).join(QLatin1Char(' ')).toStdString(),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolHelp, testing::Values(&kFrame, &kMovie),
                         [](const testing::TestParamInfo<const Tool *> &row) { return std::string(row.param->name); });

// A FIFO, a device, a symbolic link, standard output: the picture or the
// movie arrives as it would in a plain file, and the target stays what it
// was.
class ToolTarget : public testing::TestWithParam<std::tuple<tool_test::TargetCase, const Tool *>> {};

TEST_P(ToolTarget, WritesAsToAPlainFileAndKeepsTheTarget)
{
    const auto &[c, tool] = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QStringList plainArgs = tool->writeArgs;
    for (QString &arg : plainArgs) {
        if (arg == QStringLiteral("@"))
            arg = plain;
    }
    ASSERT_EQ(runTool(*tool, plainArgs).exitCode, 0);
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    const QByteArray expected = plainFile.readAll();
    ASSERT_FALSE(expected.isEmpty());

    const tool_test::TargetRun r = tool_test::runOnTarget(tool->program, c, tool->writeArgs);
    if (!r.skipped.isEmpty())
        GTEST_SKIP() << r.skipped.toStdString();
    tool_test::expectDelivered(r, c, expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, ToolTarget,
                         testing::Combine(testing::ValuesIn(tool_test::targetCases()),
                                          testing::Values(&kFrame, &kFrameSvg, &kMovie)),
                         [](const testing::TestParamInfo<ToolTarget::ParamType> &row) {
                             return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param)->name;
                         });

} // namespace
