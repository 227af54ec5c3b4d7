#include "win/MovieWindow.h"

#include "win/EventLoop.h"
#include "win/Gdi.h"

#include <algorithm>
#include <cmath>

namespace win {

namespace {

constexpr wchar_t kClassName[] = L"TirelMovieWindow";
// The area's user square in automatic mode.
constexpr float kAutomaticScale = 350.0f;
// The output window's client area around the drawing area.
constexpr Colour kOutputWindowColour = 0xC0C0C0;
// Rows a put covers at most: fewer, larger puts cost less than many small.
constexpr int kBandRows = 32;
// While Windows moves or sizes a window it runs a loop of its own; this
// timer lets the movie's timers run meanwhile.
constexpr UINT_PTR kModalLoopTimer = 1;
constexpr UINT kModalLoopInterval = 10; // ms

int width(const RECT &r)
{
    return r.right - r.left;
}

int height(const RECT &r)
{
    return r.bottom - r.top;
}

} // namespace

bool MovieWindow::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // No background brush and no CS_HREDRAW/CS_VREDRAW: the window paints
    // every pixel itself and repaints what a new size uncovers.
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

MovieWindow::MovieWindow(HINSTANCE instance, Placement placement, HWND pane, EventLoop &loop)
    : placement_(placement)
    , pane_(pane)
    , loop_(loop)
{
    // The area's colours are the system's window-text and menu colours.
    picture_.setForeground(fnColour(GetSysColor(COLOR_WINDOWTEXT)));
    picture_.setBackground(fnColour(GetSysColor(COLOR_MENU)));
    margin_ = placement == Placement::Output ? kOutputWindowColour : picture_.background();

    if (placement == Placement::Output) {
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        const int windowHeight = static_cast<int>(std::lround(0.95 * screenHeight));
        // No title text.
        CreateWindowExW(0, kClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, screenWidth, windowHeight, nullptr, nullptr,
                        instance, this);
    } else {
        RECT paneClient{};
        GetClientRect(pane, &paneClient);
        CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width(paneClient), height(paneClient), pane,
                        nullptr, instance, this);
    }
}

MovieWindow::~MovieWindow()
{
    if (hwnd_) {
        // Destroyed by its owner: no reports any more.
        resized = nullptr;
        destroyed = nullptr;
        painted = nullptr;
        DestroyWindow(hwnd_);
    }
}

void MovieWindow::show()
{
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        UpdateWindow(hwnd_);
    }
}

LRESULT CALLBACK MovieWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<MovieWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<MovieWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->onMessage(message, wParam, lParam);
}

LRESULT MovieWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        onSize();
        return 0;
    case WM_ERASEBKGND:
        return 1; // onPaint paints every pixel
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ENTERSIZEMOVE:
        onEnterSizeMove();
        return 0;
    case WM_EXITSIZEMOVE:
        onExitSizeMove();
        return 0;
    case WM_TIMER:
        onTimer(wParam);
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    case WM_NCDESTROY: {
        // The window's last message: from here on it is gone.
        const HWND window = hwnd_;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

RECT MovieWindow::areaFor() const
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (placement_ == Placement::Output) {
        RECT outer{};
        GetWindowRect(hwnd_, &outer);
        const int side = std::max(0, static_cast<int>(std::lround(0.95 * height(outer))));
        return RECT{0, 0, side, side};
    }
    const int side = std::max(0, std::min(width(client), height(client)));
    const int x = (width(client) - side) / 2;
    const int y = (height(client) - side) / 2;
    return RECT{x, y, x + side, y + side};
}

void MovieWindow::onSize()
{
    if (IsIconic(hwnd_))
        return;
    const RECT area = areaFor();
    const bool newSize = width(area) != picture_.width() || height(area) != picture_.height();
    area_ = area;
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (newSize) {
        picture_.setAreaSize(width(area), height(area));
        picture_.setScale(0.0f, 0.0f, kAutomaticScale, kAutomaticScale);
        if (resized)
            resized();
    }
}

void MovieWindow::paintMargins(HDC dc, const RECT &client) const
{
    const RECT &a = area_;
    fnFill(dc, RECT{client.left, client.top, a.left, client.bottom}, margin_);
    fnFill(dc, RECT{a.right, client.top, client.right, client.bottom}, margin_);
    fnFill(dc, RECT{a.left, client.top, a.right, a.top}, margin_);
    fnFill(dc, RECT{a.left, a.bottom, a.right, client.bottom}, margin_);
}

void MovieWindow::onPaint()
{
    const PaintDc dc(hwnd_);
    RECT client{};
    GetClientRect(hwnd_, &client);
    paintMargins(dc.get(), client);
    // The part of the area to paint, in the picture's pixels.
    RECT dirty{};
    if (IntersectRect(&dirty, &dc.dirty(), &area_)) {
        const raster::Rect from{dirty.left - area_.left, dirty.top - area_.top, dirty.right - area_.left,
                                dirty.bottom - area_.top};
        fnPut(dc.get(), picture_.pixels(), from, dirty.left, dirty.top);
    }
    tellPainted();
}

DrawingSurface &MovieWindow::prepareFrame()
{
    if (placement_ == Placement::Preview && hwnd_) {
        // The host may resize its pane: the window follows it (its new size
        // lays the area out again).
        RECT paneClient{}, client{};
        GetClientRect(pane_, &paneClient);
        GetClientRect(hwnd_, &client);
        if (width(paneClient) != width(client) || height(paneClient) != height(client))
            SetWindowPos(hwnd_, nullptr, 0, 0, width(paneClient), height(paneClient), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return picture_;
}

void MovieWindow::finishFrame()
{
    picture_.changedRects(kBandRows, changed_);
    picture_.forgetChanged();
    if (!hwnd_)
        return;
    const WindowDc dc(hwnd_);
    for (const raster::Rect &part : changed_)
        fnPut(dc.get(), picture_.pixels(), part, area_.left + part.x0, area_.top + part.y0);
    tellPainted();
}

void MovieWindow::tellPainted() const
{
    if (painted)
        painted();
}

void MovieWindow::onEnterSizeMove()
{
    SetTimer(hwnd_, kModalLoopTimer, kModalLoopInterval, nullptr);
}

void MovieWindow::onExitSizeMove()
{
    KillTimer(hwnd_, kModalLoopTimer);
}

void MovieWindow::onTimer(WPARAM id)
{
    if (id == kModalLoopTimer)
        loop_.runDueTimers();
}

void MovieWindow::onDestroy()
{
    KillTimer(hwnd_, kModalLoopTimer);
    if (destroyed)
        destroyed();
    // The window the movie is shown in has gone: the program ends.
    PostQuitMessage(0);
}

} // namespace win
