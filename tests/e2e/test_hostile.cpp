// Hostile command lines against the real binary on an X display (run under
// Xvfb by CTest). Only the exact argument text "/c" ends the program at once;
// every other command line starts it with its window, and closing that
// window ends it cleanly. Nothing crashes.
#include "XSession.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

struct CommandLine {
    const char *name;
    std::vector<std::string> arguments;
    bool endsAtOnce = false;
    std::string argv0 = tirelPath();
};

void PrintTo(const CommandLine &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<std::string> repeated(std::size_t count, const std::string &argument)
{
    return std::vector<std::string>(count, argument);
}

// The kernel passes no single argument longer than 128 KiB less one byte;
// a megabyte of argument text comes in several.
constexpr std::size_t kLongestArgument = 128 * 1024 - 1;

const CommandLine kCommandLines[] = {
    {"SlashC", {"/c"}, true},
    {"SlashCUnderAnEmptyName", {"/c"}, true, ""},
    {"NoArguments", {}},
    {"EmptyArgument", {""}},
    {"UpperCase", {"/C"}},
    {"TrailingBlank", {"/c "}},
    {"SlashCThenAnEmptyArgument", {"/c", ""}},
    {"SlashCTwice", {"/c", "/c"}},
    {"WithAWindowNumber", {"/c:123"}},
    {"DashC", {"-c"}},
    {"LineBreakAfter", {"/c\n"}},
    {"Show", {"/s"}},
    {"Preview", {"/p", "123"}},
    {"NotUtf8", {"\377\376"}},
    {"NotUtf8AfterTheSwitch", {"/c\377"}},
    {"LongestSingleArgument", {std::string(kLongestArgument, 'c')}},
    {"AMegabyteOfText", repeated(16, std::string(64 * 1024, '/'))},
    {"TwoThousandArguments", repeated(2000, "/c")},
    // Switches the toolkit would act on: they are text like any other.
    {"ToolkitPlatformSwitch", {"-platform", "nowhere"}},
    {"ToolkitDisplaySwitch", {"-display", ":77"}},
    {"ToolkitGeometrySwitch", {"-qwindowgeometry", "1x1+5+5"}},
    {"ToolkitStyleSheetSwitch", {"-stylesheet", "/nonexistent"}},
};

class HostileCommandLine : public ::testing::TestWithParam<CommandLine> {
protected:
    XConnection &x = display();
};

TEST_P(HostileCommandLine, OnlyTheExactSwitchEndsAtOnceAndNothingCrashes)
{
    ASSERT_TRUE(x.ok()) << "no X display";
    const CommandLine &c = GetParam();
    WatchedTirel tirel(traced(), c.arguments, c.argv0);
    ASSERT_TRUE(tirel.started());

    if (c.endsAtOnce) {
        // Watched all along: no window appears before the end.
        bool windowSeen = false;
        pollFor(
            [&] {
                windowSeen = windowSeen || !x.windowsOf(tirel.pid()).empty();
                return !tirel.running();
            },
            patience());
        const auto status = tirel.waitForExit(0ms);
        EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
        EXPECT_FALSE(windowSeen);
        return;
    }

    // It starts: its window appears and spans the screen, and the movie
    // plays on in it.
    std::optional<XWindow> window;
    ASSERT_TRUE(pollFor([&] { return !tirel.running() || (window = x.widestWindowOf(tirel.pid())); }, patience()))
        << "no window appeared";
    ASSERT_TRUE(window.has_value()) << "it ended: " << Tirel::describe(tirel.waitForExit(0ms));
    // A window manager frames it a moment after it appears.
    EXPECT_TRUE(
        pollFor([&] { return (window = x.widestWindowOf(tirel.pid())) && window->outerWidth() == x.screenWidth(); },
                patience()));
    EXPECT_TRUE(tirel.waitForTrace("frame", 5)) << "no movie: " << Tirel::describe(tirel.waitForExit(0ms));
    EXPECT_TRUE(tirel.running()) << Tirel::describe(tirel.waitForExit(0ms));

    // Closing the window ends the program through the end of main.
    x.askToClose(window->id);
    const auto status = tirel.waitForExit(patience());
    EXPECT_TRUE(Tirel::cleanExit(status)) << Tirel::describe(status);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, HostileCommandLine, ::testing::ValuesIn(kCommandLines),
                         [](const ::testing::TestParamInfo<CommandLine> &param) {
                             return std::string(param.param.name);
                         });

} // namespace
