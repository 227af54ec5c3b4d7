// The tools' command lines as their parsing reads them, in-process: what a
// list of arguments gives, the options or the one-line usage error. Here
// are the arguments no process can be handed through Qt (bytes that are
// not UTF-8); tests/test_frame_tool.cpp and test_movie_tool.cpp run the
// tools themselves.
#include "SceneFixture.h"
#include "tools/FrameOptions.h"
#include "tools/MovieOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParseCase {
    const char *name;
    std::vector<std::string> args; // after the tool's name
    // The file written, or the usage error's message (whole).
    std::string file;
    std::string error;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

template <typename Options>
std::string parse(const char *tool, std::vector<ToolOption> (*table)(), Options (*parseOptions)(CommandLine &, int, char *[]),
                  std::vector<std::string> args, Options &options)
{
    args.insert(args.begin(), tool);
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CommandLine line(table());
    try {
        options = parseOptions(line, int(args.size()), argv.data());
    } catch (const UsageError &e) {
        return e.message;
    }
    return {};
}

class MovieCommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(MovieCommandLine, GivesTheFileOrOneLine)
{
    const ParseCase &c = GetParam();
    movie_tool::Options o;
    EXPECT_EQ(parse("tirel-movie", movie_tool::movieOptions, movie_tool::parseOptions, c.args, o), c.error);
    if (c.error.empty()) {
        EXPECT_EQ(o.file, c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, MovieCommandLine,
    testing::Values(ParseCase{"Plain", {"m.webp"}, "m.webp", ""},
                    // A name in another encoding than UTF-8 is the file's
                    // name all the same, byte for byte.
                    ParseCase{"NameNotUtf8", {"movi\xD2.webp"}, "movi\xD2.webp", ""},
                    ParseCase{"NameInUtf8", {"\xC3\xA9t\xC3\xA9.webp"}, "\xC3\xA9t\xC3\xA9.webp", ""},
                    ParseCase{"NameNotUtf8AfterOptions", {"--size=8", "\xFF"}, "\xFF", ""},
                    ParseCase{"LineBreakInASecondFile",
                              {"m.webp", "a\nb"},
                              "",
                              "unexpected argument 'a\\x0Ab'; options are --size, --cycles, --help"}),
    scene_test::caseName<ParseCase>);

class FrameCommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(FrameCommandLine, GivesThePngOrOneLine)
{
    const ParseCase &c = GetParam();
    frame_tool::Options o;
    EXPECT_EQ(parse("tirel-frame", frame_tool::frameOptions, frame_tool::parseOptions, c.args, o), c.error);
    if (c.error.empty()) {
        EXPECT_EQ(o.png.value_or(""), c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, FrameCommandLine,
    testing::Values(ParseCase{"NameNotUtf8", {"--png", "a\xFF.png"}, "a\xFF.png", ""},
                    ParseCase{"NameNotUtf8AfterEquals", {"--png=\xE9t\xE9.png"}, "\xE9t\xE9.png", ""},
                    // Control characters are written out, so that the
                    // message stays one line and a terminal only shows it.
                    ParseCase{"CarriageReturnInAnUnknownOption",
                              {"-\rops", "extra"},
                              "",
                              "unknown option '-\\x0Dops'; options are --layers, --inclination, --rotation, --twist, "
                              "--torsion, --scale, --dark, --ops, --png, --svg, --size, --dpr, --help"},
                    ParseCase{"EscapeInANumber",
                              {"--ops", "--size", "\x1B[2J"},
                              "",
                              "--size: '\\x1B[2J' is not a number; expected a whole number of pixels from 1 to 8192"},
                    ParseCase{"LineBreakInALayer",
                              {"--ops", "--layers", "curve\naxes"},
                              "",
                              "--layers: unknown layer 'curve\\x0Aaxes'; choose from tetrahedron, curve, petals, "
                              "axes, orbitals, enhanced"}),
    scene_test::caseName<ParseCase>);

} // namespace
