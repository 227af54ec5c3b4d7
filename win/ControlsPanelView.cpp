#include "win/ControlsPanelView.h"

#include "program/ControlsPanel.h"
#include "win/Gdi.h"
#include "win/Window.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

using program::ControlKind;
using program::ControlPlace;
using program::PanelControl;

namespace win {

namespace {

constexpr wchar_t kClassName[] = L"TirelControlsPanel";
// A control's id is this plus its PanelControl value.
constexpr int kFirstId = 100;

int idOf(PanelControl control)
{
    return kFirstId + static_cast<int>(control);
}

class ControlsPanelView final : public win::TopLevel<program::PanelView> {
public:
    explicit ControlsPanelView(program::ControlsPanel &model)
        : model_(model)
    {}

    bool create(HWND owner);

    void setText(PanelControl control, const std::string &text) override;
    void setChecked(PanelControl control, bool checked) override;

private:
    ~ControlsPanelView() override = default;

    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool onDialogKey(const MSG &msg) override;
    void userClosed() override { model_.windowClosed(); }
    void onCommand(WPARAM wParam);
    LRESULT onActivate(WPARAM wParam, LPARAM lParam);
    void onSetFocus();
    void onNextControl(WPARAM wParam, LPARAM lParam);
    void onDpiChanged(const RECT &suggested);

    void makeControls();
    // Places the controls at the window's DPI, in the font that fits.
    void layOut();
    bool captionsFit(HFONT font) const;
    // Whether the torsion box's stored text fits in it whole in `font`,
    // without margins.
    bool textFits(HWND box, HFONT font) const;
    // The width a control's caption may take, in pixels.
    int captionRoom(const ControlPlace &p, HDC dc) const;
    HWND control(PanelControl id) const { return controls_[static_cast<std::size_t>(id)]; }

    program::ControlsPanel &model_;
    std::array<HWND, program::kPanelControls> controls_{};
    win::Font font_;
    // The torsion box's, where the panel's is too large for it.
    win::Font boxFont_;
    // The control with the focus while the window is not active.
    HWND focus_ = nullptr;
    // The program sets the torsion box's text: not the user's typing.
    bool settingText_ = false;
};

bool ControlsPanelView::create(HWND owner)
{
    // The form's colour, the system's button face.
    if (!registerClass(kClassName, GetSysColorBrush(COLOR_BTNFACE)))
        return false;
    // An ordinary sizable window; the model gives it its title bar and its
    // client size.
    if (!Window::create(kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner))
        return false;
    makeControls();
    layOut();
    enableDialogKeys();
    return true;
}

void ControlsPanelView::makeControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlPlace &p : program::kPanelTable) {
        const wchar_t *className = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        DWORD exStyle = 0;
        switch (p.kind) {
        case ControlKind::Label:
            className = L"STATIC";
            style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
            break;
        case ControlKind::OptionButton:
            // Not automatic: the panel's model selects one and clears the
            // others.
            style |= BS_RADIOBUTTON;
            break;
        case ControlKind::CommandButton:
            style |= BS_PUSHBUTTON;
            break;
        case ControlKind::TextBox:
            className = L"EDIT";
            style |= ES_LEFT | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
            break;
        case ControlKind::CheckBox:
            // Not automatic: the model ticks the box when it takes the
            // change.
            style |= BS_CHECKBOX;
            break;
        }
        controls_[static_cast<std::size_t>(p.id)] =
            CreateWindowExW(exStyle, className, win::wide(p.caption).c_str(), style, 0, 0, 0, 0, hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(p.id))), instance, nullptr);
    }

    // The tab order is the z-order. A group of option buttons starts with
    // WS_GROUP, and the control after it starts the next group: the arrow
    // keys move within the group.
    const std::vector<PanelControl> order = program::tabOrder();
    HWND previous = HWND_TOP;
    ControlKind previousKind = ControlKind::Label;
    for (PanelControl id : order) {
        const HWND c = control(id);
        if (!c)
            continue;
        const ControlKind kind = program::controlPlace(id).kind;
        if ((kind == ControlKind::OptionButton) != (previousKind == ControlKind::OptionButton)) {
            const LONG_PTR style = GetWindowLongPtrW(c, GWL_STYLE);
            SetWindowLongPtrW(c, GWL_STYLE, style | WS_GROUP);
        }
        SetWindowPos(c, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = c;
        previousKind = kind;
    }
    // The window opens with the focus on the first control in tab order.
    focus_ = control(order.front());
}

void ControlsPanelView::layOut()
{
    const program::ScreenMetrics screen = screenMetrics();
    for (const ControlPlace &p : program::kPanelTable) {
        if (const HWND c = control(p.id)) {
            MoveWindow(c, screen.toPixelsX(p.left), screen.toPixelsY(p.top), screen.toPixelsX(p.width),
                       screen.toPixelsY(p.height), TRUE);
        }
    }
    const UINT dpi = win::windowDpi(hwnd());
    // The panel's first family, the dialog font, which Windows always has.
    const std::wstring face = win::wide(program::kPanelFonts.front());
    const auto panelFont = [&](double size) { return win::makeFont(face.c_str(), size, dpi); };
    const double points = program::fittedPoints([&](double size) { return captionsFit(panelFont(size).get()); });
    // The fonts the controls had go once they have the new ones.
    win::Font font = panelFont(points);
    const HWND box = control(PanelControl::txtTorsie);
    for (const HWND c : controls_) {
        if (c && c != box)
            SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    // The torsion box, narrow, shows its stored text whole: no margins
    // inside its edge, and by the same rule a font of its own where the
    // panel's is too large for it.
    const double boxPoints = program::fittedPoints(
        [&](double size) { return size <= points && textFits(box, panelFont(size).get()); });
    win::Font boxFont = boxPoints < points ? panelFont(boxPoints) : win::Font();
    if (box) {
        SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(boxFont ? boxFont.get() : font.get()), TRUE);
        // After the font, which sets the margins again.
        SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
    font_ = std::move(font);
    boxFont_ = std::move(boxFont);
}

bool ControlsPanelView::textFits(HWND box, HFONT font) const
{
    if (!box || !font)
        return false;
    const win::WindowDc dc(box);
    const win::Selected selected(dc.get(), font);
    const std::wstring text = win::wide(program::controlPlace(PanelControl::txtTorsie).caption);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    RECT client{};
    GetClientRect(box, &client);
    // The caret, one pixel, takes its place after the text.
    return size.cx + 1 <= client.right && size.cy <= client.bottom;
}

bool ControlsPanelView::captionsFit(HFONT font) const
{
    if (!font)
        return false;
    const win::WindowDc dc(hwnd());
    const win::Selected selected(dc.get(), font);
    for (const ControlPlace &p : program::kPanelTable) {
        if (!program::captionMustFit(p))
            continue;
        const std::wstring caption = win::wide(p.caption);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &size);
        if (size.cx > captionRoom(p, dc.get()))
            return false;
    }
    return true;
}

int ControlsPanelView::captionRoom(const ControlPlace &p, HDC dc) const
{
    RECT r{};
    GetClientRect(control(p.id), &r);
    const UINT dpi = win::windowDpi(hwnd());
    switch (p.kind) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
        // The box, and the gap before the text: half a digit's width, as
        // the button draws it.
        SIZE digit{};
        GetTextExtentPoint32W(dc, L"0", 1, &digit);
        return r.right - win::systemMetric(SM_CXMENUCHECK, dpi) - digit.cx / 2;
    }
    case ControlKind::CommandButton:
        // The raised edge and the focus rectangle inside it, both sides.
        return r.right - 4 * win::systemMetric(SM_CXEDGE, dpi);
    case ControlKind::Label:
    case ControlKind::TextBox:
        break;
    }
    return r.right;
}

void ControlsPanelView::setText(PanelControl id, const std::string &text)
{
    const HWND c = control(id);
    if (!c)
        return;
    const std::wstring wide = win::wide(text);
    if (program::controlPlace(id).kind == ControlKind::TextBox) {
        settingText_ = true;
        SetWindowTextW(c, wide.c_str());
        settingText_ = false;
        // The narrow box shows the number's start.
        SendMessageW(c, EM_SETSEL, 0, 0);
        SendMessageW(c, EM_SCROLLCARET, 0, 0);
    } else {
        SetWindowTextW(c, wide.c_str());
    }
}

void ControlsPanelView::setChecked(PanelControl id, bool checked)
{
    // BM_SETCHECK sends no notification.
    if (const HWND c = control(id))
        SendMessageW(c, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

LRESULT ControlsPanelView::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(wParam);
        return 0;
    case WM_ACTIVATE:
        return onActivate(wParam, lParam);
    case WM_SETFOCUS:
        onSetFocus();
        return 0;
    case WM_NEXTDLGCTL:
        onNextControl(wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(*reinterpret_cast<const RECT *>(lParam));
        return 0;
    default:
        return Window::onMessage(message, wParam, lParam);
    }
}

bool ControlsPanelView::onDialogKey(const MSG &msg)
{
    // An arrow key in the group of presets moves to the next one, wrapping,
    // and chooses it, as a click would. (The dialog manager would only move
    // the focus: the buttons are not automatic.)
    if (msg.message != WM_KEYDOWN || !reporting())
        return false;
    program::Key arrow{};
    switch (msg.wParam) {
    case VK_UP:
        arrow = program::Key::Up;
        break;
    case VK_DOWN:
        arrow = program::Key::Down;
        break;
    case VK_LEFT:
        arrow = program::Key::Left;
        break;
    case VK_RIGHT:
        arrow = program::Key::Right;
        break;
    default:
        return false;
    }
    const int id = GetDlgCtrlID(msg.hwnd);
    if (GetParent(msg.hwnd) != hwnd() || id < kFirstId || id >= kFirstId + static_cast<int>(program::kPanelControls))
        return false;
    const auto from = static_cast<PanelControl>(id - kFirstId);
    // The button that takes the focus is checked already, and reports no
    // click of its own.
    const std::optional<PanelControl> next = model_.arrowKey(from, arrow);
    if (!next)
        return false;
    if (const HWND c = control(*next))
        SetFocus(c);
    return true;
}

void ControlsPanelView::onCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (!reporting() || id < kFirstId || id >= kFirstId + static_cast<int>(program::kPanelControls))
        return;
    const auto control = static_cast<PanelControl>(id - kFirstId);
    switch (program::controlPlace(control).kind) {
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
        if (code == BN_CLICKED)
            model_.clicked(control);
        break;
    case ControlKind::CheckBox:
        if (code == BN_CLICKED) {
            // The click asks for the other state; the model ticks the box
            // when it takes it.
            const bool checked = SendMessageW(this->control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
            model_.boxChanged(control, !checked);
        }
        break;
    case ControlKind::TextBox:
        if (code == EN_CHANGE && !settingText_) {
            const HWND box = this->control(control);
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
            model_.textEdited(control, win::utf8(text));
        }
        break;
    case ControlKind::Label:
        break;
    }
}

LRESULT ControlsPanelView::onActivate(WPARAM wParam, LPARAM lParam)
{
    // As a dialog does: the focus leaves with the window and comes back to
    // the same control.
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus))
            focus_ = focus;
        return 0;
    }
    if (HIWORD(wParam) != 0 || !focus_) // minimised
        return Window::onMessage(WM_ACTIVATE, wParam, lParam);
    SetFocus(focus_);
    return 0;
}

void ControlsPanelView::onSetFocus()
{
    if (focus_)
        SetFocus(focus_);
}

void ControlsPanelView::onNextControl(WPARAM wParam, LPARAM lParam)
{
    // What the dialog manager asks of a dialog (the arrow keys between
    // buttons come this way): the control named, or the next or previous
    // one in tab order.
    const HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(hwnd(), GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (next && IsChild(hwnd(), next))
        SetFocus(next);
}

void ControlsPanelView::onDpiChanged(const RECT &suggested)
{
    // On a monitor of another DPI: the controls and the font follow it.
    // The controls and the font first; the window then takes the
    // rectangle Windows suggests, which is the client size at the new scale
    // with the frame's.
    layOut();
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

} // namespace

program::ViewPtr<program::PanelView> makeControlsPanelView(program::ControlsPanel &panel, HWND owner)
{
    auto *window = new ControlsPanelView(panel);
    program::ViewPtr<program::PanelView> view(window);
    if (!window->create(owner))
        return {};
    return view;
}

} // namespace win
