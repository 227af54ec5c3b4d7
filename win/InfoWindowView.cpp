#include "win/InfoWindowView.h"

#include "program/InfoWindow.h"
#include "win/Gdi.h"
#include "win/Window.h"

#include <string>
#include <utility>

namespace win {

namespace {

constexpr wchar_t kClassName[] = L"TirelInfoWindow";
constexpr int kTextBoxId = 100;
constexpr double kFontPoints = 8.0;

class InfoWindowView final : public win::TopLevel<program::InfoView> {
public:
    explicit InfoWindowView(program::InfoWindow &model)
        : model_(model)
    {}

    bool create(HWND owner);

    void setText(const std::string &text) override;
    program::PixelSize clientSize() const override;
    void setTextBoxPlace(const program::PixelRect &place) override;

private:
    ~InfoWindowView() override = default;

    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void userClosed() override { model_.windowClosed(); }
    void onSize();
    LRESULT onColourStatic(HDC dc, HWND control);
    void onDpiChanged(const RECT &suggested);
    void setFont();

    program::InfoWindow &model_;
    HWND txtInfo_ = nullptr;
    win::Font font_;
};

bool InfoWindowView::create(HWND owner)
{
    // The class's brush, kept for the process.
    static const HBRUSH background = CreateSolidBrush(toColorRef(program::kInfoWindowColour));
    if (!registerClass(kClassName, background))
        return false;
    // An ordinary sizable window; the model gives it its title bar.
    if (!Window::create(kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner))
        return false;
    // Read-only, but the text can be selected; both scroll bars, so no line
    // is wrapped.
    txtInfo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_LEFT | ES_MULTILINE |
                                   ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                               0, 0, 0, 0, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextBoxId)),
                               GetModuleHandleW(nullptr), nullptr);
    if (!txtInfo_)
        return false;
    setFont();
    return true;
}

void InfoWindowView::setFont()
{
    // The font the box had goes once it has the new one.
    win::Font font = win::dialogFont(kFontPoints, win::windowDpi(hwnd()));
    SendMessageW(txtInfo_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);
}

void InfoWindowView::setText(const std::string &text)
{
    SetWindowTextW(txtInfo_, win::wide(text).c_str());
    // Back to the beginning of the text.
    SendMessageW(txtInfo_, EM_SETSEL, 0, 0);
    SendMessageW(txtInfo_, EM_SCROLLCARET, 0, 0);
    SendMessageW(txtInfo_, WM_VSCROLL, SB_TOP, 0);
    SendMessageW(txtInfo_, WM_HSCROLL, SB_LEFT, 0);
}

program::PixelSize InfoWindowView::clientSize() const
{
    RECT r{};
    GetClientRect(hwnd(), &r);
    return program::PixelSize{r.right, r.bottom};
}

void InfoWindowView::setTextBoxPlace(const program::PixelRect &place)
{
    MoveWindow(txtInfo_, place.x, place.y, place.width, place.height, TRUE);
}

LRESULT InfoWindowView::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        onSize();
        return 0;
    case WM_SETFOCUS:
        SetFocus(txtInfo_);
        return 0;
    case WM_ACTIVATE:
        // The focus stays in the text box, where the text can be selected.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            SetFocus(txtInfo_);
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
        return onColourStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED:
        onDpiChanged(*reinterpret_cast<const RECT *>(lParam));
        return 0;
    default:
        break;
    }
    return Window::onMessage(message, wParam, lParam);
}

void InfoWindowView::onSize()
{
    // The model lays the text box out for the new size.
    if (reporting())
        model_.Form_Resize();
}

LRESULT InfoWindowView::onColourStatic(HDC dc, HWND control)
{
    // A read-only box is grey by default; this one keeps the colours of an
    // editable box.
    if (control != txtInfo_)
        return Window::onMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

void InfoWindowView::onDpiChanged(const RECT &suggested)
{
    setFont();
    // The new size is reported (WM_SIZE), and the box follows it.
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

} // namespace

program::ViewPtr<program::InfoView> makeInfoWindowView(program::InfoWindow &info, HWND owner)
{
    auto *window = new InfoWindowView(info);
    program::ViewPtr<program::InfoView> view(window);
    if (!window->create(owner))
        return {};
    return view;
}

} // namespace win
