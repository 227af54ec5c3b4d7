/*
 * Gives each view contract a driver that builds the Win32 view from its model, plays the user by
 * sending Win32 messages to the window or its controls, and reads back captions, checks, styles,
 * places, focus and pixels through Win32 calls. WinPanelDriver and WinInfoDriver keep the
 * top-level window that make finds for the view, and every later call works through that handle,
 * so make must come first. WinOutputDriver owns an event loop and a toolkit, and finds its output
 * window through the toolkit. WinHostDriver puts the preview's window in a Pane of its own.
 * Several actions end by draining the thread's queue with pumpMessages, so that posted work has
 * run before the next read.
 */
#pragma once

// The drivers through which the view contracts (tests/contract/) play the
// user on the Win32 windows and read back what they show, through Win32
// itself: a click as BM_CLICK, keys as the event loop hands them over (the
// dialog manager first), texts, ticks, places and the focus as Windows
// reports them.

#include "contract/CorePicture.h"
#include "contract/PanelViewContract.h"
#include "program/ControlsPanel.h"
#include "program/InfoWindow.h"
#include "win/ControlsPanelView.h"
#include "win/DrawingArea.h"
#include "win/EventLoop.h"
#include "win/Gdi.h"
#include "win/InfoWindowView.h"
#include "win/SaverWindow.h"
#include "win/Toolkit.h"
#include "win/Window.h"

#include "WinTestSupport.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win_test {

// Turns a RECT's edges into an origin and a size: {10, 20, 110, 70} gives x 10, y 20, width 100
// and height 50.
inline program::PixelRect pixelRect(const RECT &r)
{
    return program::PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Runs every message already queued for this thread, as the event loop would, but returns as soon
// as the queue is empty instead of waiting.
inline void pumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A WM_QUIT found here is removed and dropped, so a quit posted while a test drains the
        // queue is lost rather than ending anything.
        if (msg.message == WM_QUIT)
            continue;
        // A message the dialog manager takes is already handled and must not be dispatched a
        // second time.
        if (win::dialogMessage(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Drives the controls panel. Each control is looked up afresh by its dialog ID under window_, so
// the handles stay right for as long as the panel window lives.
class WinPanelDriver {
public:
    program::ViewPtr<program::PanelView> make(program::ControlsPanel &model)
    {
        // A view that failed to build leaves window_ null, and every later control lookup then
        // finds no window.
        program::ViewPtr<program::PanelView> view = win::makeControlsPanelView(model, nullptr);
        window_ = view ? win::windowOf(*view) : nullptr;
        return view;
    }

    // BM_CLICK acts as a mouse click on the button, so the panel hears the same notification that
    // a user's click would send.
    void click(program::PanelControl c) { SendMessageW(control(c), BM_CLICK, 0, 0); }
    void type(program::PanelControl c, std::string_view text)
    {
        const HWND box = control(c);
        // Selecting the whole text first makes the typed characters replace it: a box showing 12
        // that is typed 7 ends up showing 7.
        SendMessageW(box, EM_SETSEL, 0, -1);
        // Each UTF-16 unit goes as its own WM_CHAR, so the box filters and inserts it as if it had
        // been typed.
        for (const wchar_t ch : win::wide(text))
            SendMessageW(box, WM_CHAR, ch, 0);
    }
    void userClose() { SendMessageW(window_, WM_CLOSE, 0, 0); }

    std::string text(program::PanelControl c) const { return win::utf8(textOf(control(c))); }
    bool checked(program::PanelControl c) const { return SendMessageW(control(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool gone() const { return !IsWindow(window_); }

    program::PixelRect place(program::PanelControl c) const { return pixelRect(placeOf(control(c))); }
    program::PixelSize clientSize() const
    {
        const RECT r = clientOf(window_);
        return program::PixelSize{r.right, r.bottom};
    }
    std::string title() const { return win::utf8(textOf(window_)); }
    bool shown(program::PanelControl c) const
    {
        // A control counts as shown only while it is a direct child of the panel window and is
        // visible.
        return GetParent(control(c)) == window_ && IsWindowVisible(control(c));
    }
    bool focusable(program::PanelControl c) const { return (styleOf(control(c)) & WS_TABSTOP) != 0; }
    std::optional<program::PanelControl> focus() const
    {
        const HWND focused = GetFocus();
        // Searches the panel table for the control that holds the focus; focus anywhere else, or
        // on no window at all, gives nullopt.
        for (const program::ControlPlace &p : program::kPanelTable) {
            if (focused == control(p.id))
                return p.id;
        }
        return std::nullopt;
    }
    void focusOn(program::PanelControl c) { SetFocus(control(c)); }
    // As the event loop hands a key over: the dialog manager first.
    void press(contract::ContractKey key)
    {
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            // A key message aimed at the focused window, with no repeat count or scan code in
            // lParam, sent first as a press and then as a release.
            MSG msg{GetFocus(), message, virtualKey(key), 0, 0, {}};
            // Only a message the dialog manager declines is translated, which queues any WM_CHAR,
            // and then dispatched.
            if (!win::dialogMessage(msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        // Runs what the key posted, such as the characters TranslateMessage queued, before the
        // contract reads the result.
        pumpMessages();
    }

private:
    static WPARAM virtualKey(contract::ContractKey key)
    {
        switch (key) {
        case contract::ContractKey::Tab:
            return VK_TAB;
        case contract::ContractKey::Up:
            return VK_UP;
        case contract::ContractKey::Down:
            return VK_DOWN;
        case contract::ContractKey::Left:
            return VK_LEFT;
        case contract::ContractKey::Right:
            return VK_RIGHT;
        case contract::ContractKey::Space:
            return VK_SPACE;
        }
        // A key outside the listed ones maps to 0.
        return 0;
    }
    // A control's dialog ID is 100 plus its enum value.
    HWND control(program::PanelControl c) const { return GetDlgItem(window_, 100 + static_cast<int>(c)); }

    // The panel's top-level window, set by make; it is null before that or when the view failed to
    // build.
    HWND window_ = nullptr;
};

// Drives the Info window, whose text lives in an edit box that is the window's first child.
class WinInfoDriver {
public:
    // Windows keeps a sizable window within its smallest and largest
    // tracking sizes.
    static constexpr bool kAnyClientSize = false;

    program::ViewPtr<program::InfoView> make(program::InfoWindow &model)
    {
        program::ViewPtr<program::InfoView> view = win::makeInfoWindowView(model, nullptr);
        window_ = view ? win::windowOf(*view) : nullptr;
        // The first child in z-order is taken as the text box; with no window, box_ stays null as
        // well.
        box_ = window_ ? GetWindow(window_, GW_CHILD) : nullptr;
        return view;
    }

    std::string shownText() const { return win::utf8(textOf(box_)); }
    program::PixelRect textBox() const { return pixelRect(placeOf(box_)); }
    program::PixelSize clientSize() const
    {
        const RECT r = clientOf(window_);
        return program::PixelSize{r.right, r.bottom};
    }
    // The outer size for that client area, with the window's styles.
    void userResize(program::PixelSize size)
    {
        RECT outer{0, 0, size.width, size.height};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(styleOf(window_)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void scrollToEnd()
    {
        SendMessageW(box_, WM_VSCROLL, SB_BOTTOM, 0);
        // Moves the caret to character 100 of a text that long, so that atStart finds neither the
        // view nor the caret at the start.
        SendMessageW(box_, EM_SETSEL, 100, 100);
    }
    bool atStart() const
    {
        // Starting both at 1 means an edit box that fills in nothing reads as not being at the
        // start.
        DWORD from = 1, to = 1;
        SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // At the start means the first line is the top visible one and the selection is an empty
        // caret at character 0.
        return SendMessageW(box_, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 && from == 0 && to == 0;
    }
    void userClose() { SendMessageW(window_, WM_CLOSE, 0, 0); }
    bool gone() const { return !IsWindow(window_); }
    // Counts the thread's visible top-level windows captioned InfoText, so two Info windows open
    // at once count as 2.
    int windows() const { return static_cast<int>(windowsCaptioned(L"InfoText").size()); }

    std::string title() const { return win::utf8(textOf(window_)); }
    Colour background() const
    {
        LOGBRUSH brush{};
        GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(window_, GCLP_HBRBACKGROUND)), sizeof brush, &brush);
        // Packs the class brush colour's red, green and blue bytes as 0xRRGGBB: red 1, green 2 and
        // blue 3 give 0x010203.
        return static_cast<Colour>(GetRValue(brush.lbColor)) << 16 | static_cast<Colour>(GetGValue(brush.lbColor)) << 8 |
               GetBValue(brush.lbColor);
    }
    bool minimiseBox() const { return (styleOf(window_) & WS_MINIMIZEBOX) != 0; }
    bool maximiseBox() const
    {
        // A maximise box counts only on a window with a sizable frame.
        return (styleOf(window_) & WS_MAXIMIZEBOX) != 0 && (styleOf(window_) & WS_THICKFRAME) != 0;
    }
    void type(std::string_view text)
    {
        for (const wchar_t ch : win::wide(text))
            SendMessageW(box_, WM_CHAR, ch, 0);
        // A carriage return closes the typed text, as the Enter key would send it.
        SendMessageW(box_, WM_CHAR, L'\r', 0);
    }
    bool selectAll()
    {
        SendMessageW(box_, EM_SETSEL, 0, -1);
        DWORD from = 1, to = 1;
        SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // The selection must run from 0 to the text's length: a text of ten characters gives from
        // 0 and to 10.
        return from == 0 && to == static_cast<DWORD>(GetWindowTextLengthW(box_));
    }
    bool readOnly() const { return (styleOf(box_) & ES_READONLY) != 0; }
    bool bothScrollBars() const
    {
        return (styleOf(box_) & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL) &&
               (styleOf(box_) & ES_MULTILINE) != 0;
    }
    // A multi-line edit box without ES_AUTOHSCROLL wraps its lines.
    bool wraps() const { return (styleOf(box_) & ES_AUTOHSCROLL) == 0; }

private:
    // The Info window and its edit box, both set by make.
    HWND window_ = nullptr;
    HWND box_ = nullptr;
};

// The thread's visible top-level windows.
inline int visibleWindows()
{
    int n = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window))
                ++*reinterpret_cast<int *>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

inline Colour brushColour(HWND window)
{
    LOGBRUSH brush{};
    GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)), sizeof brush, &brush);
    // The same brush lookup as WinInfoDriver::background, but converted by win::toColour.
    return win::toColour(brush.lbColor);
}

// Drives the output window through an event loop and a toolkit of its own; the contract gets both,
// and the driver reads the window the toolkit made.
class WinOutputDriver {
public:
    program::Toolkit &toolkit() { return toolkit_; }
    program::MovieTimers &timers() { return loop_; }
    const program::MovieClock *clock() { return nullptr; }
    void settle() { pumpMessages(); }

    std::vector<std::string> menu() const
    {
        const HMENU bar = GetMenu(output());
        std::vector<std::string> captions;
        // Anything other than a bar of exactly one menu gives an empty list.
        if (!bar || GetMenuItemCount(bar) != 1)
            return captions;
        // The first caption is the menu's own, followed by each item's caption in order.
        captions.push_back(win::utf8(menuText(bar, 0)));
        const HMENU items = GetSubMenu(bar, 0);
        for (int i = 0; i < GetMenuItemCount(items); ++i)
            captions.push_back(win::utf8(menuText(items, static_cast<UINT>(i))));
        return captions;
    }
    void choose(int item)
    {
        const HMENU items = GetSubMenu(GetMenu(output()), 0);
        // item is a position in the first menu; its command ID is sent as WM_COMMAND with a zero
        // high word, the code that a menu choice carries.
        SendMessageW(output(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(items, item), 0), 0);
    }
    // The primary monitor and the screen's logical dots per inch.
    program::ScreenMetrics screen() const
    {
        program::ScreenMetrics m;
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // MonitorFromPoint at (0, 0) with MONITOR_DEFAULTTOPRIMARY names the primary monitor.
        EXPECT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info));
        m.area = pixelRect(info.rcMonitor);
        const HDC dc = GetDC(nullptr);
        // An inch holds 1440 twips, so 96 dots per inch gives 15 twips per pixel and 120 gives 12.
        m.twipsPerPixelX = 1440.0 / GetDeviceCaps(dc, LOGPIXELSX);
        m.twipsPerPixelY = 1440.0 / GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return m;
    }
    program::PixelRect frame() const { return frameOf(output()); }
    program::PixelRect panelFrame() const
    {
        const std::vector<HWND> panels = windowsCaptioned(win::wide(program::kPanelTitle));
        EXPECT_EQ(panels.size(), 1u);
        // Exactly one visible panel is expected. With none, the frame is empty; with several, the
        // first is used after the failure is recorded.
        return panels.empty() ? program::PixelRect{} : frameOf(panels.front());
    }
    program::PixelRect area() const { return pixelRect(placeOf(picBeeld())); }
    // What the drawing area's window shows, read from its device context.
    contract::Pixels areaPixels()
    {
        pumpMessages();
        const RECT client = clientOf(picBeeld());
        // The client rectangle's right and bottom are its width and height, because its origin is
        // (0, 0).
        return contract::Pixels{client.right, client.bottom, windowPixels(picBeeld(), client.right, client.bottom)};
    }
    program::AreaColours systemColours() const
    {
        return program::AreaColours{win::toColour(GetSysColor(COLOR_WINDOWTEXT)),
                                    win::toColour(GetSysColor(COLOR_MENU))};
    }
    program::WindowState state() const
    {
        if (IsIconic(output()))
            return program::WindowState::Minimised;
        if (IsZoomed(output()))
            return program::WindowState::Maximised;
        return program::WindowState::Normal;
    }
    int innerHeight() const { return clientOf(output()).bottom; }
    Colour background() const { return brushColour(output()); }
    void userResize(program::PixelSize outer)
    {
        // outer is the whole window's size, borders and caption included, unlike the Info driver's
        // userResize, which takes a client size.
        SetWindowPos(output(), nullptr, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpMessages();
    }
    void userSetState(program::WindowState state)
    {
        // Minimised gives SW_MINIMIZE; every other state, Normal included, gives SW_MAXIMIZE.
        ShowWindow(output(), state == program::WindowState::Minimised ? SW_MINIMIZE : SW_MAXIMIZE);
        pumpMessages();
    }
    void userClose() { SendMessageW(output(), WM_CLOSE, 0, 0); }
    int windowsShown() const { return visibleWindows(); }
    // Checks the last handle the toolkit reported, so there is still a handle to test after the
    // toolkit stops reporting one.
    bool outputGone() const { return !IsWindow(made_); }

private:
    // The frame a user sees: where the desktop window manager draws
    // borders of its own, its bounds, else the window's rectangle.
    static program::PixelRect frameOf(HWND window)
    {
        RECT r{};
        GetWindowRect(window, &r);
        using Get = HRESULT(WINAPI *)(HWND, DWORD, void *, DWORD);
        // dwmapi.dll is loaded at run time, so where it or DwmGetWindowAttribute is absent, the
        // window rectangle stands.
        if (const HMODULE dwm = LoadLibraryW(L"dwmapi.dll")) {
            RECT bounds{};
            const auto get = reinterpret_cast<Get>(reinterpret_cast<void *>(GetProcAddress(dwm, "DwmGetWindowAttribute")));
            constexpr DWORD kExtendedFrameBounds = 9;
            // The bounds replace the rectangle only when the call succeeds and gives a non-empty
            // rectangle.
            if (get && SUCCEEDED(get(window, kExtendedFrameBounds, &bounds, sizeof bounds)) && bounds.right > bounds.left &&
                bounds.bottom > bounds.top)
                r = bounds;
            // The library is loaded and freed again on each call.
            FreeLibrary(dwm);
        }
        return pixelRect(r);
    }
    HWND picBeeld() const
    {
        const HWND a = FindWindowExW(output(), nullptr, win::kPicBeeldClass, nullptr);
        // A missing area records a failure but still returns null to the caller.
        EXPECT_NE(a, nullptr);
        return a;
    }
    HWND output() const
    {
        // The toolkit's handle is remembered whenever it has one, so made_ keeps the last window
        // even once the toolkit reports none.
        if (toolkit_.output())
            made_ = toolkit_.output();
        return made_;
    }

    win::EventLoop loop_;
    win::Toolkit toolkit_;
    // Mutable so that the const readers can update the remembered handle.
    mutable HWND made_ = nullptr;
};

// A host's preview pane, and the preview's child window in it.
class WinHostDriver {
public:
    std::unique_ptr<program::HostWindow> make(program::PixelSize size)
    {
        // A new pane replaces any earlier one, whose window the Pane destructor destroys.
        pane_ = std::make_unique<Pane>(size.width, size.height);
        auto window = std::make_unique<win::SaverWindow>(pane_->get());
        // A plain pointer to a window the caller owns; it is valid only while the caller keeps the
        // window that make returned.
        window_ = window.get();
        if (!window->hwnd())
            return nullptr;
        return window;
    }
    std::vector<std::uint32_t> shown() const
    {
        const program::PixelSize size = window_->size();
        // Reads the size from the preview's own window, not from the pane.
        return windowPixels(window_->hwnd(), size.width, size.height);
    }
    void hostResize(program::PixelSize size)
    {
        // Resizes the pane as a host would, then runs the messages this sends on to the child.
        SetWindowPos(pane_->get(), nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpMessages();
    }
    // What covered the window leaves in it, and the repaint that follows.
    void hostCover()
    {
        if (const HWND child = window_->hwnd()) {
            const HDC dc = GetDC(child);
            // Paints a rectangle far larger than any test's preview straight onto the child's
            // device context, which clips the drawing to the child window.
            win::fillRect(dc, RECT{0, 0, 1000, 1000}, 0xFF0000);
            ReleaseDC(child, dc);
            // Invalidating and updating at once makes the child repaint before the pump, so shown
            // then reads the repaint and not the cover.
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        pumpMessages();
    }
    void hostDestroy()
    {
        // Destroying the pane takes its child, the preview's window, with it; the Pane's own
        // destroy later finds the handle no longer a window.
        DestroyWindow(pane_->get());
        pumpMessages();
    }
    void settle() { pumpMessages(); }

private:
    std::unique_ptr<Pane> pane_;
    win::SaverWindow *window_ = nullptr;
};

} // namespace win_test
