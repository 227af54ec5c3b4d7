// The Windows program's command line: the argument text a host's switches
// arrive in, and how the program starts from it.

#include "SceneFixture.h"
#include "win/Arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One command line and the argument text that fnArgumentText must leave of it; name labels each
// instantiated case.
struct TextCase {
    const char *name;
    const wchar_t *commandLine;
    const wchar_t *argumentText;
};

class ArgumentText : public testing::TestWithParam<TextCase> {};

TEST_P(ArgumentText, IsTheCommandLineLessTheProgramsName)
{
    // The program's name, quoted or bare, is dropped together with the blanks and tabs after it,
    // while blanks at the end stay.
    EXPECT_EQ(win::fnArgumentText(GetParam().commandLine), GetParam().argumentText);
}

// A quoted name may hold blanks and may end right before the switch, so "C:\a b\tirel.scr"/c gives
// /c; a quote that is never closed leaves nothing, as does a name on its own.
INSTANTIATE_TEST_SUITE_P(
    Win, ArgumentText,
    testing::Values(TextCase{"Settings", L"tirel.scr /c", L"/c"},
                    TextCase{"Preview", L"C:\\Windows\\System32\\tirel.scr /p 65814", L"/p 65814"},
                    TextCase{"QuotedNameWithBlanks", L"\"C:\\Program Files\\tirel\\tirel.scr\" /s", L"/s"},
                    TextCase{"ArgumentRightAfterTheQuote", L"\"C:\\a b\\tirel.scr\"/c", L"/c"},
                    TextCase{"BlanksAndTabsBeforeTheArgumentsGo", L"tirel.scr \t  /c", L"/c"},
                    TextCase{"BlanksAfterTheArgumentsStay", L"tirel.scr /c  ", L"/c  "},
                    TextCase{"NameOnly", L"tirel.scr", L""}, TextCase{"NameAndBlanksOnly", L"tirel.scr   ", L""},
                    TextCase{"UnclosedQuote", L"\"C:\\a b\\tirel.scr /c", L""}, TextCase{"Empty", L"", L""}),
    scene_test::caseName<TextCase>);

// window is the handle that fnStart should read from a preview's text, and 0 for every other kind.
struct StartCase {
    const char *name;
    const wchar_t *argumentText;
    win::StartKind kind;
    std::uint32_t window;
};

class Start : public testing::TestWithParam<StartCase> {};

TEST_P(Start, FollowsTheArgumentText)
{
    const win::Start start = win::fnStart(GetParam().argumentText);
    // Both the kind and the window handle must match the case.
    EXPECT_EQ(start.kind, GetParam().kind);
    EXPECT_EQ(start.window, GetParam().window);
}

using win::StartKind;
// Lower-case /p, then blanks or tabs, then a single unsigned decimal or 0x-hexadecimal number from
// 1 to 4294967295 gives Preview, so /p 0x1F gives 31. A value that is missing, zero, signed, too
// large, followed by letters, doubled or written in full-width digits gives BadPreview, and /p123
// and /P are not the switch at all.
INSTANTIATE_TEST_SUITE_P(Win, Start,
                         testing::Values(
                             // Only "/c" exactly ends at once.
                             StartCase{"SettingsSwitch", L"/c", StartKind::EndAtOnce, 0},
                             StartCase{"SettingsSwitchInUpperCase", L"/C", StartKind::Windows, 0},
                             StartCase{"SettingsSwitchWithItsWindow", L"/c:1234", StartKind::Windows, 0},
                             StartCase{"SettingsSwitchAndABlank", L"/c ", StartKind::Windows, 0},
                             StartCase{"SettingsSwitchAfterABlank", L" /c", StartKind::Windows, 0},
                             StartCase{"ShowSwitch", L"/s", StartKind::Windows, 0},
                             StartCase{"NoArgument", L"", StartKind::Windows, 0},
                             StartCase{"OtherWords", L"hello world", StartKind::Windows, 0},
                             // "/p" as the first word: the rest is the pane's handle.
                             StartCase{"PreviewDecimal", L"/p 65814", StartKind::Preview, 65814},
                             StartCase{"PreviewHexadecimal", L"/p 0x1F", StartKind::Preview, 31},
                             StartCase{"PreviewBlanksAround", L"/p\t 42 \t", StartKind::Preview, 42},
                             StartCase{"PreviewLargest", L"/p 4294967295", StartKind::Preview, 4294967295u},
                             StartCase{"PreviewSwitchGluedToANumber", L"/p123", StartKind::Windows, 0},
                             StartCase{"PreviewSwitchInUpperCase", L"/P 123", StartKind::Windows, 0},
                             StartCase{"PreviewWithoutAHandle", L"/p", StartKind::BadPreview, 0},
                             StartCase{"PreviewWithBlanksOnly", L"/p   ", StartKind::BadPreview, 0},
                             StartCase{"PreviewZero", L"/p 0", StartKind::BadPreview, 0},
                             StartCase{"PreviewNegative", L"/p -5", StartKind::BadPreview, 0},
                             StartCase{"PreviewSigned", L"/p +5", StartKind::BadPreview, 0},
                             StartCase{"PreviewPast32Bits", L"/p 4294967296", StartKind::BadPreview, 0},
                             StartCase{"PreviewTrailingLetters", L"/p 12a", StartKind::BadPreview, 0},
                             StartCase{"PreviewTwoNumbers", L"/p 1 2", StartKind::BadPreview, 0},
                             StartCase{"PreviewWideDigits", L"/p \xFF11\xFF12", StartKind::BadPreview, 0}),
                         scene_test::caseName<StartCase>);

TEST(Start, KeepsThePreviewValueForTheErrorLine)
{
    // value is everything after /p, blanks included, so the error line can name what the host
    // wrote.
    EXPECT_EQ(win::fnStart(L"/p  12a ").value, L"  12a ");
    EXPECT_EQ(win::fnStart(L"/p 42").value, L" 42");
}

TEST(PreviewError, IsOneLineOfPrintableTextNamingTheValue)
{
    struct Case {
        const wchar_t *value;
        const char *line;
    };
    const Case cases[] = {
        {L" 12a", "tirel: /p \"12a\": not a number"},
        {L"", "tirel: /p \"\": not a number"},
        {L" a\"b\\c", "tirel: /p \"a\\u0022b\\u005Cc\": not a number"},
        {L" x\ny\r\t", "tirel: /p \"x\\u000Ay\\u000D\\u0009\": not a number"},
        {L" caf\xE9 \x20AC", "tirel: /p \"caf\\u00E9 \\u20AC\": not a number"},
    };
    for (const Case &c : cases) {
        // The reason is passed in and ends the line after the quoted value.
        const std::string line = win::fnPreviewError(c.value, "not a number");
        EXPECT_EQ(line, c.line);
        // Every byte of the line must be printable ASCII, from blank to tilde.
        for (char ch : line)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << line;
    }
}

} // namespace
