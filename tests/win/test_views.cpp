// The Win32 Controls panel and Info window, in-process, read back through
// Win32 itself, as only Win32 shows them: the controls' window classes and
// styles, the dialog font, keys from the keyboard through the event loop,
// and windows owned by the output window. What every front end's panel and
// Info window must do the same is the view contracts' (tests/contract/, run
// on Win32 in test_contract.cpp). Needs a display (under Wine: a virtual X
// display).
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

using win_test::classOf;
using win_test::clientOf;
using win_test::placeOf;
using win_test::styleOf;
using win_test::textOf;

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

// A window of its own, in front, with the keyboard. (Its caption, client
// size and place, the controls' places and texts, the tab order and what
// clicks and keys reach are the panel contract's, tests/contract/, run on
// Win32 in test_contract.cpp.)
TEST_F(PanelLayoutTest, IsATopLevelWindowInFront)
{
    EXPECT_EQ(styleOf(window) & WS_CHILD, 0);
    // An ordinary top-level window: it can be minimised.
    EXPECT_NE(styleOf(window) & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(PanelLayoutTest, HasOneControlPerTableEntryWithItsClassAndStyle)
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

    for (const ControlPlace &p : program::kPanelTable) {
        SCOPED_TRACE(std::string(p.name));
        const HWND c = control(p.id);
        ASSERT_NE(c, nullptr);
        const Kind &kind = kinds[static_cast<int>(p.kind)];
        ASSERT_EQ(kind.kind, p.kind);
        EXPECT_EQ(_wcsicmp(classOf(c).c_str(), kind.className), 0) << win::utf8(classOf(c));
        EXPECT_EQ(styleOf(c) & kind.mask, kind.type);
    }
    EXPECT_NE(styleOf(control(PanelControl::optPresets0)) & WS_GROUP, 0);
    EXPECT_NE(GetWindowLongPtrW(control(PanelControl::txtTorsie), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

// An arrow key on a check box moves the focus to the next control, as in
// a dialog.
TEST_F(PanelWindowTest, AnArrowOnABoxMovesTheFocusAsInADialog)
{
    SetFocus(control(C::chkCurve));
    // As the event loop hands a key over.
    MSG key{GetFocus(), WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(win::dialogMessage(key));
    EXPECT_EQ(GetFocus(), control(C::chkPetals));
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

// Its text box is an edit control. (What the window shows and does is the
// Info contract's, tests/contract/.)
TEST_F(InfoWindowTest, TheTextBoxIsAnEditControl)
{
    EXPECT_EQ(_wcsicmp(classOf(box).c_str(), L"Edit"), 0);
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
