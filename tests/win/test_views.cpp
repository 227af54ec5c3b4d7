// The Win32 Controls panel and Info window, in-process, read back through
// Win32 itself: their controls, places, captions, font, tab order and
// focus, what a click or a key reaches in the models, and closing. Needs a
// display (under Wine: a virtual X display).
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "scene/SceneState.h"
#include "win/Window.h"
#include "win/InfoWindowView.h"
#include "win/ControlsPanelView.h"

#include "WinTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using program::ControlKind;
using program::ControlPlace;
using program::PanelControl;
using C = program::PanelControl;

namespace {

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

LONG_PTR styleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

// A child's place in its parent's client area.
RECT placeOf(HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&r), 2);
    return r;
}

RECT clientOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

bool sameRect(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string shown(const RECT &r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// The screen as the test process sees it: twips to pixels at its logical
// dots per inch.
program::ScreenMetrics screen()
{
    const HDC dc = GetDC(nullptr);
    program::ScreenMetrics m;
    m.twipsPerPixelX = program::twipsPerPixel(GetDeviceCaps(dc, LOGPIXELSX));
    m.twipsPerPixelY = program::twipsPerPixel(GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(nullptr, dc);
    return m;
}

// The thread's visible top-level windows with this caption.
std::vector<HWND> windowsCaptioned(const std::wstring &caption)
{
    struct Search {
        std::wstring caption;
        std::vector<HWND> found;
    } search{caption, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            if (IsWindowVisible(window) && textOf(window) == s->caption)
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// --- The Controls panel ----------------------------------------------------

// A panel on the default scene state, shown as manual mode shows it, with
// what it calls counted.
struct OpenPanel {
    explicit OpenPanel(HWND owner = nullptr)
    {
        subDefaults(s);
        program::ControlsPanel::Calls calls;
        calls.refresh = [this] { ++refreshes; };
        calls.showInfo = [this] { ++infos; };
        calls.closed = [this] { ++closes; };
        panel = std::make_unique<program::ControlsPanel>(s, std::move(calls));
        panel->showAt(100, 50, [owner](program::ControlsPanel &p) { return win::makeControlsPanelView(p, owner); });
        if (panel->view())
            window = win::windowOf(*panel->view());
    }

    HWND control(PanelControl id) const { return GetDlgItem(window, 100 + static_cast<int>(id)); }
    bool checked(PanelControl id) const { return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void click(PanelControl id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }

    SceneState s;
    std::unique_ptr<program::ControlsPanel> panel;
    HWND window = nullptr;
    int refreshes = 0;
    int infos = 0;
    int closes = 0;
};

// The panel as it opens: one window for the checks that change nothing.
// (Under Wine without a window manager, a window that goes costs two
// seconds.)
class PanelLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { open = std::make_unique<OpenPanel>(); }
    static void TearDownTestSuite() { open.reset(); }
    void SetUp() override { ASSERT_NE(open->window, nullptr); }

    static HWND control(PanelControl id) { return open->control(id); }

    static inline std::unique_ptr<OpenPanel> open;
    const HWND &window = open->window;
};

// A panel of its own for each test that uses it.
class PanelWindowTest : public ::testing::Test, protected OpenPanel {
protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }
};

TEST_F(PanelLayoutTest, IsAWindowCaptionedControlsWithThePanelsClientSize)
{
    EXPECT_EQ(textOf(window), L"Controls");
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(styleOf(window) & WS_CHILD, 0);
    // An ordinary top-level window: it can be minimised.
    EXPECT_NE(styleOf(window) & WS_MINIMIZEBOX, 0);
    const program::ScreenMetrics m = screen();
    EXPECT_TRUE(sameRect(clientOf(window),
                         RECT{0, 0, m.toPixelsX(program::kPanelClientWidth), m.toPixelsY(program::kPanelClientHeight)}))
        << shown(clientOf(window));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
}

TEST_F(PanelLayoutTest, HasOneControlPerTableEntryWithItsClassCaptionAndPlace)
{
    struct Kind {
        ControlKind kind;
        const wchar_t *className;
        LONG_PTR type; // the button type, or the styles a control must have
        LONG_PTR mask;
    };
    const Kind kinds[] = {
        {ControlKind::Label, L"Static", SS_LEFT | SS_NOPREFIX, SS_TYPEMASK | SS_NOPREFIX},
        {ControlKind::OptionButton, L"Button", BS_RADIOBUTTON, BS_TYPEMASK},
        {ControlKind::CommandButton, L"Button", BS_PUSHBUTTON, BS_TYPEMASK},
        {ControlKind::TextBox, L"Edit", ES_AUTOHSCROLL, ES_AUTOHSCROLL | ES_MULTILINE},
        {ControlKind::CheckBox, L"Button", BS_CHECKBOX, BS_TYPEMASK},
    };
    int children = 0;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        ++children;
    EXPECT_EQ(children, static_cast<int>(program::kPanelTable.size()));

    const program::ScreenMetrics m = screen();
    for (const ControlPlace &p : program::kPanelTable) {
        SCOPED_TRACE(std::string(p.name));
        const HWND c = control(p.id);
        ASSERT_NE(c, nullptr);
        const Kind &kind = kinds[static_cast<int>(p.kind)];
        ASSERT_EQ(kind.kind, p.kind);
        EXPECT_EQ(_wcsicmp(classOf(c).c_str(), kind.className), 0) << win::utf8(classOf(c));
        EXPECT_EQ(styleOf(c) & kind.mask, kind.type);
        EXPECT_EQ(win::utf8(textOf(c)), p.caption);
        const RECT expected{m.toPixelsX(p.left), m.toPixelsY(p.top), m.toPixelsX(p.left) + m.toPixelsX(p.width),
                            m.toPixelsY(p.top) + m.toPixelsY(p.height)};
        EXPECT_TRUE(sameRect(placeOf(c), expected)) << shown(placeOf(c)) << " not " << shown(expected);
        // Focusable exactly when the table gives a tab index.
        EXPECT_EQ((styleOf(c) & WS_TABSTOP) != 0, p.tab >= 0);
    }
    EXPECT_NE(styleOf(control(PanelControl::optPresets0)) & WS_GROUP, 0);
    EXPECT_NE(GetWindowLongPtrW(control(PanelControl::txtTorsie), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(PanelLayoutTest, TabsThroughTheControlsInTabOrderFromTheCurveBox)
{
    const std::vector<PanelControl> order = program::tabOrder();
    EXPECT_EQ(GetFocus(), control(PanelControl::chkCurve));
    EXPECT_EQ(GetForegroundWindow(), window);
    ASSERT_EQ(order.front(), PanelControl::chkCurve);

    std::vector<HWND> expected, walked;
    for (PanelControl id : order)
        expected.push_back(control(id));
    HWND c = expected.front();
    do {
        walked.push_back(c);
        c = GetNextDlgTabItem(window, c, FALSE);
    } while (c && c != expected.front() && walked.size() <= expected.size());
    EXPECT_EQ(walked, expected);
}

TEST_F(PanelWindowTest, KeysMoveTheFocusAsInADialog)
{
    const struct {
        const char *name;
        PanelControl from;
        WPARAM key;
        PanelControl to;
    } cases[] = {
        {"tab", C::chkCurve, VK_TAB, C::chkPetals},
        {"tabIntoThePresets", C::cmdInfo, VK_TAB, C::optPresets0},
        {"tabFromTheLast", C::txtTorsie, VK_TAB, C::chkCurve},
        {"downToTheNextBox", C::chkCurve, VK_DOWN, C::chkPetals},
        {"downInThePresets", C::optPresets0, VK_DOWN, C::optPresets3},
        {"upRoundThePresets", C::optPresets0, VK_UP, C::optPresets2},
        {"downFromTheLastPreset", C::optPresets2, VK_DOWN, C::optPresets0},
    };
    for (const auto &c : cases) {
        SetFocus(control(c.from));
        // As the event loop hands a key over.
        MSG key{GetFocus(), WM_KEYDOWN, c.key, 0, 0, {}};
        EXPECT_TRUE(win::dialogMessage(key)) << c.name;
        EXPECT_EQ(GetFocus(), control(c.to)) << c.name;
    }

    // Space ticks the box with the focus.
    SetFocus(control(C::chkCurve));
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG space{GetFocus(), message, VK_SPACE, 0, 0, {}};
        win::dialogMessage(space);
    }
    EXPECT_TRUE(checked(C::chkCurve));
    EXPECT_EQ(s.flgCurve, 1);
}

// Keys pressed on the keyboard (SendInput), each handled as the event loop
// handles it, the dialog manager first.
void pressKeys(std::initializer_list<WORD> keys)
{
    for (const WORD key : keys) {
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = key;
            in.ki.dwFlags = up;
            SendInput(1, &in, sizeof in);
        }
        const DWORD end = GetTickCount() + 200;
        while (GetTickCount() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (win::dialogMessage(msg))
                    continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
}

TEST_F(PanelWindowTest, ArrowKeysInThePresetsChooseTheNextAndWrap)
{
    // The presets' angles: vortelix, aum, alfa-omega, kumba.
    SceneState presets[4];
    for (int i = 0; i < 4; ++i) {
        subDefaults(presets[i]);
        program::ControlsPanel::Calls calls;
        calls.refresh = [] {};
        program::ControlsPanel(presets[i], std::move(calls)).optPresets_Click(static_cast<std::int16_t>(i));
    }
    const auto showing = [&](int preset) {
        for (int i = 0; i < 4; ++i) {
            if (checked(static_cast<PanelControl>(static_cast<int>(C::optPresets0) + i)) != (i == preset))
                return false;
        }
        return GetFocus() == control(static_cast<PanelControl>(static_cast<int>(C::optPresets0) + preset)) &&
               s.Zinclin == presets[preset].Zinclin && s.Zrotat == presets[preset].Zrotat &&
               s.Twist == presets[preset].Twist;
    };

    SetForegroundWindow(window);
    SetFocus(control(C::cmdInfo));
    ASSERT_EQ(GetForegroundWindow(), window);
    // Tab goes into the group and chooses nothing.
    pressKeys({VK_TAB});
    EXPECT_EQ(GetFocus(), control(C::optPresets0));
    EXPECT_EQ(refreshes, 0);
    // Down and Right go on in tab order (vortelix, kumba, aum, alfa-omega),
    // Up and Left back, round the ends; each chooses with one redraw.
    const struct {
        WORD key;
        int preset;
    } steps[] = {{VK_DOWN, 3}, {VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_LEFT, 1}};
    int expectedRefreshes = 0;
    for (const auto &step : steps) {
        pressKeys({step.key});
        ++expectedRefreshes;
        EXPECT_TRUE(showing(step.preset)) << "key " << step.key << " to preset " << step.preset;
        EXPECT_EQ(refreshes, expectedRefreshes) << "key " << step.key;
    }
    // Space chooses the preset with the focus again; Tab leaves the group.
    pressKeys({VK_SPACE});
    EXPECT_TRUE(showing(1));
    EXPECT_EQ(refreshes, expectedRefreshes + 1);
    pressKeys({VK_TAB});
    EXPECT_EQ(GetFocus(), control(C::Command1_2));
    EXPECT_EQ(refreshes, expectedRefreshes + 1);
}

// What the panel may change in the scene state.
auto watched(const SceneState &s)
{
    return std::make_tuple(s.Zinclin, s.Zrotat, s.Twist, s.Torsie, s.flgCurve, s.flgEnhance, s.flgTetrah, s.flgAssen,
                           s.flgPetals, s.flgOrbitals);
}

// What clicks on the panel's controls reach in the model: the redraws and
// the Info windows asked for, the boxes and option buttons ticked
// afterwards (all others clear), and the change to the default scene state.
struct ClickCase {
    const char *name;
    std::vector<PanelControl> clicks;
    int refreshes;
    int infos;
    std::vector<PanelControl> ticked;
    void (*change)(SceneState &s);
};

// clang-format off
const ClickCase kClickCases[] = {
    {"ZinclPlus", {C::Command1_2}, 1, 0, {}, [](SceneState &s) { s.Zinclin += s.ZinclStep; }},
    {"TwistMinus", {C::Command1_5}, 1, 0, {}, [](SceneState &s) { s.Twist -= static_cast<float>(s.TwistStep); }},
    {"Preset", {C::optPresets2}, 1, 0, {C::optPresets2}, [](SceneState &s) { s.Zinclin = -90, s.Zrotat = 30; }},
    {"AnotherPreset", {C::optPresets2, C::optPresets3}, 2, 0, {C::optPresets3},
                      [](SceneState &s) { s.Zinclin = 90, s.Zrotat = 10, s.Twist = -15; }},
    {"LayerBox", {C::chkTetrah}, 1, 0, {C::chkTetrah}, [](SceneState &s) { s.flgTetrah = 1; }},
    {"LayerBoxTwice", {C::chkTetrah, C::chkTetrah}, 2, 0, {}, [](SceneState &s) { s.flgTetrah = -1; }},
    {"TorsionUp", {C::cmdTorsieUp}, 1, 0, {}, [](SceneState &s) { s.Torsie = 1.65f; }},
    {"Info", {C::cmdInfo}, 0, 1, {}, [](SceneState &) {}},
    {"InertButtons", {C::cmdStop, C::cmdHelp, C::cmdParam}, 0, 0, {}, [](SceneState &) {}},
};
// clang-format on

class PanelClickTest : public PanelWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PanelClickTest, ReachesTheModel)
{
    const ClickCase &c = GetParam();
    for (PanelControl id : c.clicks)
        click(id);
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(infos, c.infos);
    SceneState expected;
    subDefaults(expected);
    c.change(expected);
    EXPECT_EQ(watched(s), watched(expected));
    for (const ControlPlace &p : program::kPanelTable) {
        if (p.kind == ControlKind::CheckBox || p.kind == ControlKind::OptionButton) {
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), p.id) != c.ticked.end();
            EXPECT_EQ(checked(p.id), ticked) << p.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase> &param) {
                             return std::string(param.param.name);
                         });

TEST_F(PanelWindowTest, TorsionBoxShowsTheNewTorsionAndKeepsWhatIsTyped)
{
    const HWND box = control(PanelControl::txtTorsie);
    EXPECT_EQ(textOf(box), L"Text1");
    click(PanelControl::cmdTorsieUp);
    EXPECT_EQ(textOf(box), L"1.65");
    EXPECT_EQ(panel->text(PanelControl::txtTorsie), "1.65");

    // Typing reaches the model's text, and nothing else.
    SendMessageW(box, EM_SETSEL, 4, 4);
    SendMessageW(box, WM_CHAR, L'7', 0);
    EXPECT_EQ(textOf(box), L"1.657");
    EXPECT_EQ(panel->text(PanelControl::txtTorsie), "1.657");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(PanelWindowTest, ValueLabelsShowWhatTheRedrawWrites)
{
    s.Zinclin = 45.0f;
    s.Zrotat = -15.0f;
    s.Twist = -35.5f;
    panel->writeValueLabels();
    const struct {
        PanelControl control;
        const char *text;
    } cases[] = {
        {PanelControl::lblZinclin1, " 45"},
        {PanelControl::lblZrotat1, "-15"},
        {PanelControl::lblTwist1, "-35.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(win::utf8(textOf(control(c.control))), c.text);
}

TEST_F(PanelLayoutTest, EveryCaptionFitsInTheDialogFont)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control(PanelControl::chkCurve), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logFont{};
    ASSERT_NE(GetObjectW(font, sizeof logFont, &logFont), 0);
    EXPECT_STREQ(logFont.lfFaceName, L"MS Shell Dlg 2");

    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    std::cout << "panel font: " << win::utf8(logFont.lfFaceName) << " (" << win::utf8(face) << "), "
              << -logFont.lfHeight << " px at " << win_test::screenDpi() << " dpi" << std::endl;
    EXPECT_EQ(-logFont.lfHeight, std::lround(8.0 * win_test::screenDpi() / 72.0));

    SIZE digit{};
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    for (const ControlPlace &p : program::kPanelTable) {
        const HWND c = control(p.id);
        SCOPED_TRACE(std::string(p.name));
        // The narrow torsion box may take a smaller size of the same face,
        // so that its stored text shows whole.
        const auto own = reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0));
        if (p.kind == ControlKind::TextBox && own != font) {
            LOGFONTW boxFont{};
            ASSERT_NE(GetObjectW(own, sizeof boxFont, &boxFont), 0);
            EXPECT_STREQ(boxFont.lfFaceName, logFont.lfFaceName);
            EXPECT_LT(-boxFont.lfHeight, -logFont.lfHeight);
        } else {
            EXPECT_EQ(own, font);
        }
        if (p.kind == ControlKind::TextBox || p.id == PanelControl::lblZinclin1 || p.id == PanelControl::lblZrotat1 ||
            p.id == PanelControl::lblTwist1)
            continue;
        // The width the caption has: a box's less the box and a gap, a
        // button's less its edges.
        int room = clientOf(c).right;
        if (p.kind == ControlKind::CheckBox || p.kind == ControlKind::OptionButton)
            room -= GetSystemMetrics(SM_CXMENUCHECK) + digit.cx / 2;
        else if (p.kind == ControlKind::CommandButton)
            room -= 4 * GetSystemMetrics(SM_CXEDGE);
        const std::wstring caption = textOf(c);
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        EXPECT_LE(size.cx, room) << win::utf8(caption);
        EXPECT_LE(size.cy, clientOf(c).bottom) << win::utf8(caption);
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
}

TEST_F(PanelWindowTest, ClosingByTheUserIsReportedOnce)
{
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panel->view(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(PanelWindowTest, ClosingByTheProgramIsNotReported)
{
    panel->close();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(IsWindow(window));
}

// --- The Info window ---------------------------------------------------------

class InfoWindowTest : public ::testing::Test {
protected:
    void SetUp() override { show(); }

    void show()
    {
        info.subShowInfo();
        ASSERT_NE(info.view(), nullptr);
        window = win::windowOf(*info.view());
        ASSERT_NE(window, nullptr);
        box = GetWindow(window, GW_CHILD);
        ASSERT_NE(box, nullptr);
    }

    program::InfoWindow info{[](program::InfoWindow &i) { return win::makeInfoWindowView(i, nullptr); }};
    HWND window = nullptr;
    HWND box = nullptr;
};

TEST_F(InfoWindowTest, ShowsTheInfoTextReadOnlyWithBothScrollBars)
{
    EXPECT_EQ(textOf(window), L"InfoText");
    EXPECT_EQ(_wcsicmp(classOf(box).c_str(), L"Edit"), 0);
    EXPECT_EQ(win::utf8(textOf(box)), program::infoText());
    const LONG_PTR style = styleOf(box);
    for (LONG_PTR wanted : {LONG_PTR{ES_MULTILINE}, LONG_PTR{ES_READONLY}, LONG_PTR{WS_HSCROLL}, LONG_PTR{WS_VSCROLL},
                            LONG_PTR{ES_AUTOHSCROLL}})
        EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;

    // Typing changes nothing.
    SendMessageW(box, WM_CHAR, L'x', 0);
    EXPECT_EQ(win::utf8(textOf(box)), program::infoText());
}

TEST_F(InfoWindowTest, IsWhiteWithoutAMinimiseButtonInItsStoredPlace)
{
    const LONG_PTR style = styleOf(window);
    EXPECT_EQ(style & WS_MINIMIZEBOX, 0);
    EXPECT_NE(style & WS_MAXIMIZEBOX, 0);
    EXPECT_NE(style & WS_THICKFRAME, 0);
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));

    const program::ScreenMetrics m = screen();
    EXPECT_TRUE(sameRect(clientOf(window),
                         RECT{0, 0, m.toPixelsX(program::kInfoClientWidth), m.toPixelsY(program::kInfoClientHeight)}))
        << shown(clientOf(window));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.left, m.toPixelsX(program::kInfoLeft));
    EXPECT_EQ(outer.top, m.toPixelsY(program::kInfoTop));
}

TEST_F(InfoWindowTest, TheBoxFillsTheClientAreaAtEverySize)
{
    const struct {
        const char *name;
        int width, height;
    } sizes[] = {{"wide", 1000, 150}, {"narrow", 130, 500}, {"high", 300, 700}, {"low", 500, 60}};
    for (const auto &size : sizes) {
        SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(sameRect(placeOf(box), clientOf(window)))
            << size.name << ": " << shown(placeOf(box)) << " in " << shown(clientOf(window));
    }
}

TEST_F(InfoWindowTest, ShowingAgainKeepsTheOneWindowAndReturnsToTheStart)
{
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageW(box, EM_SETSEL, 100, 100);
    ASSERT_GT(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    const HWND first = window;
    for (int i = 0; i < 3; ++i)
        show();
    EXPECT_EQ(window, first);
    EXPECT_EQ(windowsCaptioned(L"InfoText"), std::vector<HWND>{first});
    EXPECT_EQ(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    DWORD from = 1, to = 1;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 0u);
}

TEST_F(InfoWindowTest, ClosingIsReportedOnceAndTheNextShowMakesANewWindow)
{
    const HWND first = window;
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(info.view(), nullptr);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(windowsCaptioned(L"InfoText").empty());

    show();
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(windowsCaptioned(L"InfoText"), std::vector<HWND>{window});
    EXPECT_EQ(win::utf8(textOf(box)), program::infoText());
}

// --- Both windows -------------------------------------------------------------

TEST(OwnedWindows, StayWithTheirOwnerAndGoWithIt)
{
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    OpenPanel open(owner);
    ASSERT_NE(open.window, nullptr);
    program::InfoWindow info([owner](program::InfoWindow &i) { return win::makeInfoWindowView(i, owner); });
    info.subShowInfo();
    ASSERT_NE(info.view(), nullptr);
    const HWND infoWindow = win::windowOf(*info.view());
    EXPECT_EQ(GetWindow(open.window, GW_OWNER), owner);
    EXPECT_EQ(GetWindow(infoWindow, GW_OWNER), owner);

    // Windows destroys them with their owner; they report nothing, and the
    // program lets go of them afterwards.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(open.window));
    EXPECT_FALSE(IsWindow(infoWindow));
    EXPECT_EQ(open.closes, 0);
    EXPECT_FALSE(open.panel->isShown());
    open.panel->close();
    info.close();
    EXPECT_EQ(open.closes, 0);
}

} // namespace
