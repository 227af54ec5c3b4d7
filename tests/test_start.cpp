// How the program starts, on every platform: the argument text of a whole
// command line, the window id as hosts write it, the one grammar (the "/c"
// rule, a host's window in XSCREENSAVER_WINDOW on X11 or after "/p" on
// Windows) and its one error line.
#include "SceneFixture.h"
#include "startup/Main.h"
#include "startup/PageStart.h"
#include "startup/Start.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using scene_test::caseName;
using startup::HostNaming;
using startup::SaverPlace;
using startup::StartMode;

// --- The argument text of a command line (Windows) --------------------------

struct TextCase {
    // Each case is named so that caseName, the name generator given to the instantiation, can
    // label it. gtest accepts only letters, digits and underscores in these names.
    const char *name;
    const wchar_t *commandLine;
    const wchar_t *argumentText;
};

class CommandLineText : public testing::TestWithParam<TextCase> {};

TEST_P(CommandLineText, IsTheCommandLineLessTheProgramsName)
{
    // argumentText works on the whole wide command line. The cases show it drops the program name,
    // quoted or not, together with the blanks and tabs after it, but keeps any trailing blanks.
    EXPECT_EQ(startup::argumentText(std::wstring_view(GetParam().commandLine)), GetParam().argumentText);
}

// A closing quote ends the name even with no blank after it, so "\"C:\\a b\\tirel.scr\"/c" gives
// "/c". An unclosed quote takes in the rest of the line, so nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineText,
    testing::Values(TextCase{"Settings", L"tirel.scr /c", L"/c"},
                    TextCase{"Preview", L"C:\\Windows\\System32\\tirel.scr /p 65814", L"/p 65814"},
                    TextCase{"QuotedNameWithBlanks", L"\"C:\\Program Files\\tirel\\tirel.scr\" /s", L"/s"},
                    TextCase{"ArgumentRightAfterTheQuote", L"\"C:\\a b\\tirel.scr\"/c", L"/c"},
                    TextCase{"BlanksAndTabsBeforeTheArgumentsGo", L"tirel.scr \t  /c", L"/c"},
                    TextCase{"BlanksAfterTheArgumentsStay", L"tirel.scr /c  ", L"/c  "},
                    TextCase{"NameOnly", L"tirel.scr", L""}, TextCase{"NameAndBlanksOnly", L"tirel.scr   ", L""},
                    TextCase{"UnclosedQuote", L"\"C:\\a b\\tirel.scr /c", L""}, TextCase{"Empty", L"", L""}),
    caseName<TextCase>);

// --- A window id as hosts write it ------------------------------------------

struct IdCase {
    const char *name;
    std::string text;
    // nullopt marks the texts windowId must refuse.
    std::optional<std::uint32_t> id;
};

class WindowIdText : public ::testing::TestWithParam<IdCase> {};

TEST_P(WindowIdText, ReadsAsTheHostsWriteIt)
{
    EXPECT_EQ(startup::windowId(GetParam().text), GetParam().id);
}

// Accepted forms are decimal, or hexadecimal after 0x or 0X, with blanks, tabs or newlines around
// the number, up to 0xffffffff. Refused: zero in either base, a sign, trailing text, hex digits
// without the prefix, a blank inside, and anything past 32 bits. For example, 0x100000000 is just
// one past the largest.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowIdText,
    ::testing::Values(IdCase{"Hex", "0x4a00007", 0x4a00007}, IdCase{"HexUpperCase", "0X4A00007", 0x4a00007},
                      IdCase{"Decimal", "77594631", 77594631}, IdCase{"BlanksAround", " \t0x400001\n", 0x400001},
                      IdCase{"LargestId", "0xffffffff", 0xffffffffu}, IdCase{"Empty", "", std::nullopt},
                      IdCase{"BlanksOnly", "  ", std::nullopt}, IdCase{"HexPrefixOnly", "0x", std::nullopt},
                      IdCase{"Zero", "0", std::nullopt}, IdCase{"HexZero", "0x0", std::nullopt},
                      IdCase{"Negative", "-5", std::nullopt}, IdCase{"Plus", "+5", std::nullopt},
                      IdCase{"TrailingText", "123abc", std::nullopt},
                      IdCase{"HexDigitsWithoutPrefix", "4a00007", std::nullopt},
                      IdCase{"NotHexDigit", "0x40000g", std::nullopt}, IdCase{"BlankInside", "0x40 0001", std::nullopt},
                      IdCase{"MoreThan32Bits", "0x100000000", std::nullopt},
                      IdCase{"FarMoreThan32Bits", "99999999999999999999999", std::nullopt}),
    caseName<IdCase>);

// --- The grammar ------------------------------------------------------------

TEST(Start, SlashCWinsWhateverTheEnvironment)
{
    // "/c" ends at once whether the variable is unset, valid or nonsense, so a bad variable never
    // turns it into an error.
    EXPECT_EQ(startup::start("/c", HostNaming::Variable, nullptr).mode, StartMode::EndAtOnce);
    EXPECT_EQ(startup::start("/c", HostNaming::Variable, "0x400001").mode, StartMode::EndAtOnce);
    EXPECT_EQ(startup::start("/c", HostNaming::Variable, "nonsense").mode, StartMode::EndAtOnce);
    // No variable is passed here, as the preview-switch naming does not read one.
    EXPECT_EQ(startup::start("/c", HostNaming::PreviewSwitch).mode, StartMode::EndAtOnce);
}

// How the mode and the saver's place on X11 follow from the command line and
// the host's variable.
struct X11Case {
    const char *name;
    std::string text;
    const char *variable; // XSCREENSAVER_WINDOW, null when not set
    StartMode mode;
    // place is checked only when the mode is Saver, and window only for HostWindow. Rows that do
    // not use them keep these defaults.
    SaverPlace place = SaverPlace::HostWindow;
    std::uint32_t window = 0;
    std::string error = {}; // BadSaverWindow: the line
};

class OnX11 : public testing::TestWithParam<X11Case> {};

TEST_P(OnX11, TheCommandLineAndTheVariableChooseTheMode)
{
    const X11Case &c = GetParam();
    const startup::Start start = startup::start(c.text, HostNaming::Variable, c.variable);
    EXPECT_EQ(start.mode, c.mode);
    if (c.mode == StartMode::Saver) {
        EXPECT_EQ(start.place, c.place);
        if (c.place == SaverPlace::HostWindow) {
            EXPECT_EQ(start.window, c.window);
        }
    }
    if (c.mode == StartMode::BadSaverWindow) {
        // startError combines the start with a reason. notAWindowReason picks the reason for this
        // start, so the expected line names the source of the value, the value, and why it was
        // refused.
        EXPECT_EQ(startup::startError(start, startup::notAWindowReason(start)), c.error);
    }
}

// This is the reason for any value windowId refuses. A missing value gets a different reason, as
// OptionWithoutItsValue shows.
const std::string kNotAnId = "not a window id (decimal, or hexadecimal after 0x)";

// Traced rules: a window-id option, with one or two dashes, beats the variable in both directions,
// good or bad. An empty variable counts as unset. Of -root and -window, the later one wins, but a
// host window from the variable beats -window. Control bytes in a value are printed as upper-case
// \xHH.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnX11,
    testing::Values(
        X11Case{"Nothing", "", nullptr, StartMode::OwnWindows},
        X11Case{"ShowSwitch", "/s", nullptr, StartMode::OwnWindows},
        // "/p" names no window on X11: any text but "/c" is ignored.
        X11Case{"PreviewSwitch", "/p 123", nullptr, StartMode::OwnWindows},
        X11Case{"OptionsAloneOpenNoSaver", "--dark -fps -display :0", nullptr, StartMode::OwnWindows},
        X11Case{"EmptyVariableIsNotSet", "", "", StartMode::OwnWindows},
        X11Case{"Variable", "--root", "0x400001", StartMode::Saver, SaverPlace::HostWindow, 0x400001},
        X11Case{"VariableBad",
                "",
                "root",
                StartMode::BadSaverWindow,
                {},
                0,
                "tirel: XSCREENSAVER_WINDOW=\"root\": " + kNotAnId},
        X11Case{"OptionHex", "--window-id 0x4a00007", nullptr, StartMode::Saver, SaverPlace::HostWindow, 0x4a00007},
        X11Case{"OptionDecimalOneDash", "-window-id 77594631", nullptr, StartMode::Saver, SaverPlace::HostWindow,
                77594631},
        X11Case{"OptionBeatsTheVariable", "--root --window-id 0x500002", "0x400001", StartMode::Saver,
                SaverPlace::HostWindow, 0x500002},
        X11Case{"GoodOptionBeatsABadVariable", "-window-id 12", "junk", StartMode::Saver, SaverPlace::HostWindow, 12},
        X11Case{"OptionBad",
                "--window-id 0x12g --dark",
                nullptr,
                StartMode::BadSaverWindow,
                {},
                0,
                "tirel: --window-id \"0x12g\": " + kNotAnId},
        X11Case{"BadOptionBeatsAGoodVariable",
                "-window-id 0",
                "0x400001",
                StartMode::BadSaverWindow,
                {},
                0,
                "tirel: -window-id \"0\": " + kNotAnId},
        X11Case{"OptionWithoutItsValue",
                "--dark --window-id",
                nullptr,
                StartMode::BadSaverWindow,
                {},
                0,
                "tirel: --window-id \"\": a window id must follow (decimal, or hexadecimal after 0x)"},
        X11Case{"OptionValueEscaped",
                "--window-id \x1b[2J",
                nullptr,
                StartMode::BadSaverWindow,
                {},
                0,
                "tirel: --window-id \"\\x1B[2J\": " + kNotAnId},
        X11Case{"Root", "-root", nullptr, StartMode::Saver, SaverPlace::RootWindow},
        X11Case{"NewWindow", "--window --fps", nullptr, StartMode::Saver, SaverPlace::NewWindow},
        X11Case{"TheLaterOfRootAndWindow", "-window --root", nullptr, StartMode::Saver, SaverPlace::RootWindow},
        X11Case{"AHostWindowBeforeANewOne", "--window", "0x400001", StartMode::Saver, SaverPlace::HostWindow,
                0x400001}),
    caseName<X11Case>);

// Options other than the window choice travel in start.options: -light sets the scheme, -fps turns
// on the frame rate, and -display takes the next word as the display.
TEST(Start, TheSaversOptionsComeWithTheStartOnX11)
{
    const startup::Start start = startup::start("-root -light -fps -display :3", HostNaming::Variable, nullptr);
    EXPECT_EQ(start.options.scheme, startup::SaverScheme::Light);
    EXPECT_TRUE(start.options.showFrameRate);
    EXPECT_EQ(start.options.display, ":3");
}

struct SwitchCase {
    const char *name;
    const char *argumentText;
    StartMode mode;
    // window is compared in every row, so every start that is not a Saver must leave it at 0.
    std::uint32_t window;
};

class PreviewSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(PreviewSwitch, ChoosesTheModeOnWindows)
{
    const startup::Start start = startup::start(GetParam().argumentText, HostNaming::PreviewSwitch);
    EXPECT_EQ(start.mode, GetParam().mode);
    EXPECT_EQ(start.window, GetParam().window);
}

// Only the exact lowercase "/c" and "/p" count. "/p" must be its own word, followed by one decimal
// or 0x number, with blanks or tabs allowed around it. "/p123" and "/P" are not the switch at all
// and fall through to OwnWindows. "/p" with a missing, zero, signed, too large or trailing-text
// value gives BadSaverWindow. 4294967295 passes, and one more fails.
INSTANTIATE_TEST_SUITE_P(Cases, PreviewSwitch,
                         testing::Values(
                             // Only "/c" exactly ends at once.
                             SwitchCase{"SettingsSwitch", "/c", StartMode::EndAtOnce, 0},
                             SwitchCase{"SettingsSwitchInUpperCase", "/C", StartMode::OwnWindows, 0},
                             SwitchCase{"SettingsSwitchWithItsWindow", "/c:1234", StartMode::OwnWindows, 0},
                             SwitchCase{"SettingsSwitchAndABlank", "/c ", StartMode::OwnWindows, 0},
                             SwitchCase{"SettingsSwitchAfterABlank", " /c", StartMode::OwnWindows, 0},
                             SwitchCase{"ShowSwitch", "/s", StartMode::OwnWindows, 0},
                             SwitchCase{"NoArgument", "", StartMode::OwnWindows, 0},
                             SwitchCase{"OtherWords", "hello world", StartMode::OwnWindows, 0},
                             // "/p" as the first word: the rest is the pane's handle.
                             SwitchCase{"PreviewDecimal", "/p 65814", StartMode::Saver, 65814},
                             SwitchCase{"PreviewHexadecimal", "/p 0x1F", StartMode::Saver, 31},
                             SwitchCase{"PreviewBlanksAround", "/p\t 42 \t", StartMode::Saver, 42},
                             SwitchCase{"PreviewLargest", "/p 4294967295", StartMode::Saver, 4294967295u},
                             SwitchCase{"PreviewSwitchGluedToANumber", "/p123", StartMode::OwnWindows, 0},
                             SwitchCase{"PreviewSwitchInUpperCase", "/P 123", StartMode::OwnWindows, 0},
                             SwitchCase{"PreviewWithoutAHandle", "/p", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewWithBlanksOnly", "/p   ", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewZero", "/p 0", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewNegative", "/p -5", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewSigned", "/p +5", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewPast32Bits", "/p 4294967296", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewTrailingLetters", "/p 12a", StartMode::BadSaverWindow, 0},
                             SwitchCase{"PreviewTwoNumbers", "/p 1 2", StartMode::BadSaverWindow, 0},
                             // Fullwidth digits, as UTF-8.
                             SwitchCase{"PreviewWideDigits", "/p \xEF\xBC\x91\xEF\xBC\x92", StartMode::BadSaverWindow,
                                        0}),
                         caseName<SwitchCase>);

TEST(Start, KeepsTheValueForTheErrorLine)
{
    // value is the text after "/p" and the blanks that follow it, with trailing blanks kept, so
    // "/p  12a " gives "12a ". For the variable, the text is kept whole, blanks included.
    EXPECT_EQ(startup::start("/p  12a ", HostNaming::PreviewSwitch).value, "12a ");
    EXPECT_EQ(startup::start("/p 42", HostNaming::PreviewSwitch).value, "42");
    EXPECT_EQ(startup::start("", HostNaming::Variable, " x ").value, " x ");
}

// --- The one error line -----------------------------------------------------

TEST(StartError, IsOneLineOfPrintableTextNamingHowAndTheValue)
{
    struct Case {
        HostNaming naming;
        const char *variable;
        const char *argumentText;
        const char *reason;
        const char *line;
    };
    // The reason is escaped just like the value, so "why\n" becomes "why\x0A". An option is named
    // even when the variable is also set. -root is named as "the root window", with no value.
    const Case cases[] = {
        {HostNaming::Variable, "abc", "", "not a window id", "tirel: XSCREENSAVER_WINDOW=\"abc\": not a window id"},
        {HostNaming::Variable, "0x400001", "-window-id 42", "why\n", "tirel: -window-id \"42\": why\\x0A"},
        {HostNaming::Variable, nullptr, "-root", "no such window", "tirel: the root window: no such window"},
        {HostNaming::Variable, "a\nb\"\\\xff", "", "why\n",
         "tirel: XSCREENSAVER_WINDOW=\"a\\x0Ab\\x22\\x5C\\xFF\": why\\x0A"},
        {HostNaming::PreviewSwitch, nullptr, "/p 12a", "not a number", "tirel: /p \"12a\": not a number"},
        {HostNaming::PreviewSwitch, nullptr, "/p", "not a number", "tirel: /p \"\": not a number"},
        {HostNaming::PreviewSwitch, nullptr, "/p a\"b\\c", "not a number", "tirel: /p \"a\\x22b\\x5Cc\": not a number"},
        {HostNaming::PreviewSwitch, nullptr, "/p x\ny\r\t", "not a number",
         "tirel: /p \"x\\x0Ay\\x0D\\x09\": not a number"},
        {HostNaming::PreviewSwitch, nullptr, "/p caf\xC3\xA9 \xE2\x82\xAC", "not a number",
         "tirel: /p \"caf\\xC3\\xA9 \\xE2\\x82\\xAC\": not a number"},
    };
    for (const Case &c : cases) {
        const startup::Start start = startup::start(c.argumentText, c.naming, c.variable);
        const std::string line = startup::startError(start, c.reason);
        EXPECT_EQ(line, c.line);
        // Every byte must be printable ASCII. Quotes, backslashes, control bytes and non-ASCII
        // bytes all appear as \xHH, which keeps the message on one line.
        for (char ch : line)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << line;
    }
}

} // namespace

namespace {

// --- No display -------------------------------------------------------------

// The one line when no display answers: the advice to set one only when
// none is set, otherwise the display tried, named.
struct NoDisplayCase {
    const char *name;
    // The values of DISPLAY, WAYLAND_DISPLAY and the platform choice; null means unset.
    const char *display;
    const char *wayland;
    const char *platform;
    std::string expected;
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, NamesTheDisplayOrAdvises)
{
    const NoDisplayCase &c = GetParam();
    EXPECT_EQ(startup::noDisplayLine(c.display, c.wayland, c.platform), c.expected);
}

const std::string kSetADisplay =
    "tirel: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the desktop to show the program on";

// An empty value counts as unset. DISPLAY is named ahead of WAYLAND_DISPLAY unless the platform is
// "wayland" or "wayland-egl". In that case the Wayland display is named, or "wayland-0" when it is
// unset. A single quote is escaped as \x27 because the display is shown inside single quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoDisplay,
    testing::Values(
        NoDisplayCase{"NeitherSet", nullptr, nullptr, nullptr, kSetADisplay},
        NoDisplayCase{"BothEmpty", "", "", "xcb", kSetADisplay},
        NoDisplayCase{"X11", ":77", nullptr, nullptr, "tirel: cannot open display ':77'"},
        NoDisplayCase{"X11BeforeWayland", "host:3.0", "wayland-1", "xcb", "tirel: cannot open display 'host:3.0'"},
        NoDisplayCase{"WaylandOnly", "", "wayland-9", nullptr, "tirel: cannot open display 'wayland-9'"},
        NoDisplayCase{"WaylandAskedFor", ":0", "wayland-2", "wayland-egl", "tirel: cannot open display 'wayland-2'"},
        NoDisplayCase{"WaylandAskedForUnnamed", ":0", nullptr, "wayland", "tirel: cannot open display 'wayland-0'"},
        NoDisplayCase{"Escaped", ":7\n'", nullptr, nullptr, "tirel: cannot open display ':7\\x0A\\x27'"}),
    caseName<NoDisplayCase>);

// --- The page's query -------------------------------------------------------

struct QueryCase {
    const char *name;
    const char *query;
    bool saver;
    const char *saverOptions;
    // Unknown names are listed in query order first, followed by the scheme words that were
    // dropped for lack of a saver. So "?zoom=2&dark&x" gives zoom, x, dark.
    std::vector<std::string> unknown;
};

class PageQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(PageQuery, ChoosesTheSaverAndItsOptionsAndNamesTheRest)
{
    // pageStart accepts the query with or without its leading "?".
    const startup::PageStart start = startup::pageStart(GetParam().query);
    EXPECT_EQ(start.saver, GetParam().saver);
    EXPECT_EQ(start.saverOptions, GetParam().saverOptions);
    EXPECT_EQ(start.unknown, GetParam().unknown);
}

// Parameters split on "&", and any value after "=" is ignored. Empty parameters and empty names
// are skipped, and names are case-sensitive. dark and light turn into "--dark" and "--light" in
// query order, but only when saver appears somewhere in the query, even after them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageQuery,
    testing::Values(QueryCase{"None", "", false, "", {}}, QueryCase{"QuestionMarkOnly", "?", false, "", {}},
                    QueryCase{"Saver", "?saver", true, "", {}},
                    // A value is ignored: "?saver=1" is the saver too.
                    QueryCase{"SaverWithAValue", "?saver=1", true, "", {}},
                    QueryCase{"WithoutTheQuestionMark", "saver&dark", true, "--dark", {}},
                    QueryCase{"SaverDark", "?saver&dark", true, "--dark", {}},
                    QueryCase{"SchemeBeforeSaver", "?light&saver", true, "--light", {}},
                    QueryCase{"BothSchemesInOrder", "?saver&dark&light", true, "--dark --light", {}},
                    // The windowed program has no scheme.
                    QueryCase{"SchemeWithoutSaver", "?dark", false, "", {"dark"}},
                    QueryCase{"UnknownFirstThenSchemes", "?zoom=2&dark&x", false, "", {"zoom", "x", "dark"}},
                    QueryCase{"EmptyParameters", "?&&saver&", true, "", {}},
                    QueryCase{"EmptyName", "?=5&saver", true, "", {}},
                    QueryCase{"CaseMatters", "?Saver", false, "", {"Saver"}}),
    caseName<QueryCase>);

TEST(PageQuery, TheIgnoredNamesAreOneLineOfPrintableText)
{
    // One name gives "parameter" and several give "parameters". The names are quoted, escaped and
    // joined by ", ".
    EXPECT_EQ(startup::unknownQueryLine({"zoom"}),
              "tirel: unknown query parameter \"zoom\" ignored (known: saver, and with it dark or light)");
    EXPECT_EQ(startup::unknownQueryLine({"a\nb", "c\"d"}),
              "tirel: unknown query parameters \"a\\x0Ab\", \"c\\x22d\" ignored (known: saver, and with it dark or light)");
}

} // namespace
