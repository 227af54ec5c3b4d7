/*
 * Provides the Win32 base of the program's top-level windows: UTF-8 and UTF-16 conversion, fonts
 * scaled to a DPI, routing of dialog keys, and the lifetime of the C++ Window object. create
 * passes `this` through CreateWindowExW, windowProc stores it in GWLP_USERDATA at WM_NCCREATE, and
 * every later message goes to the virtual handlers. The object is deleted only when disposeWindow
 * has been called, the HWND is gone and depth_ shows that no message of it is still being handled.
 * Geometry goes through visibleFrame so that positions match what the user sees.
 */
#include "win/Window.h"

#include "win/Screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace win {

namespace {

constexpr double kPointsPerInch = 72.0;

// The windows that take part in dialogMessage.
std::vector<HWND> &dialogWindows()
{
    // Made on first use; windows join in enableDialogKeys and leave in onNcDestroy.
    static std::vector<HWND> windows;
    return windows;
}

// DWMWA_EXTENDED_FRAME_BOUNDS, from dwmapi.h.
constexpr DWORD kExtendedFrameBounds = 9;
using DwmGetWindowAttributeFunction = HRESULT(WINAPI *)(HWND, DWORD, void *, DWORD);

// dwmapi.dll's DwmGetWindowAttribute, loaded on first use: Windows without
// the desktop window manager (and a build that need not link it) go on
// without it.
DwmGetWindowAttributeFunction dwmGetWindowAttribute()
{
    // The lambda runs once, and the library is not freed here, so the pointer stays usable; when
    // the DLL or its export is missing it stays null for the whole process.
    static const auto function = [] {
        const HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm ? reinterpret_cast<DwmGetWindowAttributeFunction>(
                         reinterpret_cast<void (*)()>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                   : nullptr;
    }();
    return function;
}

// The window's frame as the user sees it: the desktop window manager's
// bounds of it where it answers (Windows 10 and 11 draw the resize borders
// invisible, outside them), else the whole window's rectangle.
RECT visibleFrame(HWND window)
{
    RECT whole{};
    GetWindowRect(window, &whole);
    RECT bounds{};
    const DwmGetWindowAttributeFunction get = dwmGetWindowAttribute();
    // An empty or inverted rectangle counts as no answer, and GetWindowRect's rectangle is used
    // instead.
    if (get && SUCCEEDED(get(window, kExtendedFrameBounds, &bounds, sizeof bounds)) && bounds.right > bounds.left &&
        bounds.bottom > bounds.top)
        return bounds;
    return whole;
}

// What the whole window's rectangle has beyond its visible frame, each
// side.
RECT invisibleBorders(HWND window)
{
    RECT whole{};
    GetWindowRect(window, &whole);
    const RECT seen = visibleFrame(window);
    // Each side is an inset: a whole left of 100 and a visible left of 107 give 7, and a whole
    // right of 900 and a visible right of 893 give 7 too.
    return RECT{seen.left - whole.left, seen.top - whole.top, whole.right - seen.right, whole.bottom - seen.bottom};
}

} // namespace

std::wstring wide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call, without a buffer, returns the UTF-16 units needed; the input's length is
    // explicit, so no terminator is counted, and a failure (0) gives an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // The same two calls as wide(), counting UTF-8 bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

Font dialogFont(double points, UINT dpi)
{
    return makeFont(L"MS Shell Dlg 2", points, dpi);
}

Font makeFont(const wchar_t *face, double points, UINT dpi)
{
    LOGFONTW f{};
    // The character height, negative: a point size, not a cell height.
    f.lfHeight = -static_cast<LONG>(std::lround(points * dpi / kPointsPerInch));
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfOutPrecision = OUT_DEFAULT_PRECIS;
    f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    f.lfQuality = DEFAULT_QUALITY;
    f.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // A face name too long for lfFaceName is cut short instead of failing.
    wcsncpy_s(f.lfFaceName, LF_FACESIZE, face, _TRUNCATE);
    // When CreateFontIndirectW fails, the Font holds null and converts to false.
    return Font(CreateFontIndirectW(&f));
}

bool dialogMessage(MSG &msg)
{
    if (!msg.hwnd)
        return false;
    // A control's message is taken to its top-level window, so a key in an edit box reaches the
    // window that asked for dialog keys.
    const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    const std::vector<HWND> &windows = dialogWindows();
    if (std::find(windows.begin(), windows.end(), root) == windows.end())
        return false;
    // The window's onDialogKey goes first; IsDialogMessageW returns nonzero when it has handled
    // the message itself, and the loop must not dispatch it again.
    auto *window = reinterpret_cast<Window *>(GetWindowLongPtrW(root, GWLP_USERDATA));
    if (window && window->onDialogKey(msg))
        return true;
    return IsDialogMessageW(root, &msg) != FALSE;
}

// --- Window ----------------------------------------------------------------

Window::~Window()
{
    // Only after the window has gone; a safeguard.
    if (hwnd_) {
        // Clearing the user data first means windowProc sends the messages DestroyWindow produces
        // to DefWindowProcW instead of into this object being destroyed.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool Window::registerClass(const wchar_t *name, HBRUSH background, UINT style)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // A class already registered for this module returns true unchanged, so the first
    // registration's background and styles stand.
    if (GetClassInfoExW(instance, name, &wc))
        return true;
    wc.style = style;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

bool Window::create(const wchar_t *className, const wchar_t *caption, DWORD style, DWORD exStyle, HWND owner)
{
    // On the owner's monitor, so that the window starts at its DPI; the
    // program places and sizes it next.
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    RECT ownerRect{};
    // Only the owner's top-left corner is taken; the size stays the default.
    if (owner && GetWindowRect(owner, &ownerRect)) {
        x = ownerRect.left;
        y = ownerRect.top;
    }
    // hwnd_ is set by windowProc during this call, at WM_NCCREATE, and onNcDestroy clears it if
    // the window is destroyed, so hwnd_ tells whether creation worked.
    CreateWindowExW(exStyle, className, caption, style, x, y, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    return hwnd_ != nullptr;
}

LRESULT CALLBACK Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<Window *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE find no user data and go to DefWindowProcW below.
    if (message == WM_NCCREATE) {
        self = static_cast<Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // A handler that sends a message to its own window comes back in here, so depth_ counts the
    // nesting.
    ++self->depth_;
    LRESULT result = 0;
    switch (message) {
    case WM_CLOSE:
        self->onClose();
        break;
    case WM_NCDESTROY:
        self->onNcDestroy();
        // onNcDestroy has cleared hwnd_ by now, so the default handling uses the procedure's own
        // `window` argument.
        result = DefWindowProcW(window, message, wParam, lParam);
        break;
    default:
        result = self->onMessage(message, wParam, lParam);
        break;
    }
    // The last message of the window, or the end of the last one handled
    // when the program had let go of it already.
    if (--self->depth_ == 0 && self->disposed_ && !self->hwnd_)
        delete self;
    return result;
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void Window::onClose()
{
    // userClosed runs once at most, and not after the program has closed or disposed the window.
    if (!closed_ && !disposed_) {
        closed_ = true;
        userClosed();
    }
    // The program disposes the window; until it does, it is hidden.
    if (hwnd_ && !disposed_)
        ShowWindow(hwnd_, SW_HIDE);
}

void Window::onNcDestroy()
{
    std::vector<HWND> &windows = dialogWindows();
    // Erase-remove drops every copy of the handle from the list.
    windows.erase(std::remove(windows.begin(), windows.end(), hwnd_), windows.end());
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    // onGone sees hwnd() null already.
    onGone();
}

void Window::enableDialogKeys()
{
    if (hwnd_)
        dialogWindows().push_back(hwnd_);
}

void Window::abandon()
{
    // From now on the HWND's messages go to DefWindowProcW, and a later disposeWindow deletes the
    // object at once when no message is being handled.
    if (hwnd_)
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    onGone();
}

bool Window::onDialogKey(const MSG &)
{
    return false;
}

void Window::disposeWindow()
{
    disposed_ = true;
    // DestroyWindow sends WM_NCDESTROY before it returns, and windowProc may delete the object
    // then, so nothing after it may touch `this`.
    if (hwnd_) {
        // Its last message frees the object.
        DestroyWindow(hwnd_);
        return;
    }
    if (depth_ == 0)
        delete this;
}

void Window::setTitleBar(const program::TitleBar &bar)
{
    // An empty title shows as none.
    SetWindowTextW(hwnd_, wide(program::titleText(bar.caption, false)).c_str());
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    // Only the minimise box bit changes; the other styles are kept.
    const LONG_PTR wanted = bar.minimiseBox ? (style | WS_MINIMIZEBOX) : (style & ~LONG_PTR{WS_MINIMIZEBOX});
    if (wanted != style) {
        SetWindowLongPtrW(hwnd_, GWL_STYLE, wanted);
        // The frame is drawn afresh with its new buttons.
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

program::PixelRect Window::frame() const
{
    const RECT r = visibleFrame(hwnd_);
    return program::PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

program::PixelSize Window::decorations() const
{
    const RECT outer = visibleFrame(hwnd_);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // GetClientRect's left and top are 0, so its right and bottom are the client size: a visible
    // frame of 816 by 639 around 800 by 600 gives 16 by 39.
    return program::PixelSize{(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

void Window::setFrame(const program::PixelRect &outer)
{
    const RECT extra = invisibleBorders(hwnd_);
    // With insets of 7 left, 0 top, 7 right and 7 bottom, a frame {0, 0, 800, 600} becomes a
    // window at (-7, 0) of 814 by 607.
    SetWindowPos(hwnd_, nullptr, outer.x - extra.left, outer.y - extra.top,
                 outer.width + extra.left + extra.right, outer.height + extra.top + extra.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::moveTo(int x, int y)
{
    const RECT extra = invisibleBorders(hwnd_);
    SetWindowPos(hwnd_, nullptr, x - extra.left, y - extra.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::setClientSize(program::PixelSize size)
{
    RECT r{0, 0, size.width, size.height};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    const BOOL menu = GetMenu(hwnd_) != nullptr;
    // The outer size reached here includes the invisible borders, as SetWindowPos expects;
    // SWP_NOMOVE keeps the position.
    adjustWindowRect(r, style, menu != FALSE, exStyle, windowDpi(hwnd_));
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

program::WindowState Window::state() const
{
    if (IsIconic(hwnd_))
        return program::WindowState::Minimised;
    if (IsZoomed(hwnd_))
        return program::WindowState::Maximised;
    return program::WindowState::Normal;
}

void Window::setNormalState()
{
    if (IsIconic(hwnd_) || IsZoomed(hwnd_))
        ShowWindow(hwnd_, SW_RESTORE);
}

void Window::showInFront()
{
    if (!hwnd_)
        return;
    // Not modal; an open window that is covered comes to the front too.
    ShowWindow(hwnd_, SW_SHOW);
    BringWindowToTop(hwnd_);
    // Windows may refuse SetForegroundWindow to a process that lacks the foreground;
    // BringWindowToTop has raised the window by then anyway.
    SetForegroundWindow(hwnd_);
}

bool Window::isVisible() const
{
    return hwnd_ && IsWindowVisible(hwnd_);
}

void Window::closeWindow()
{
    // userClosed is not called here; reporting() is false from now on, and a later WM_CLOSE only
    // hides the window.
    closed_ = true;
    if (hwnd_)
        ShowWindow(hwnd_, SW_HIDE);
}

HWND windowOf(const program::WindowView &view)
{
    // TopLevel<View> derives from both View and Window, so this cross-cast finds the Window behind
    // a view; it gives null for views of other front ends.
    const auto *window = dynamic_cast<const Window *>(&view);
    return window ? window->hwnd() : nullptr;
}

} // namespace win
