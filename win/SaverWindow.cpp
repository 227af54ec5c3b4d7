#include "win/SaverWindow.h"

#include "win/Gdi.h"

namespace win {

namespace {

// The one preview of the process, for the pane's reports.
SaverWindow *g_preview = nullptr;

} // namespace

SaverWindow::SaverWindow(HWND pane)
    : pane_(pane)
{
    // No background brush: the saver's screen paints every pixel.
    // WS_EX_NOPARENTNOTIFY: no WM_PARENTNOTIFY sent to the pane's thread
    // (and waited for) as the child is made or destroyed.
    if (!registerClass(kSaverWindowClass, nullptr) ||
        !create(kSaverWindowClass, L"", WS_CHILD, WS_EX_NOPARENTNOTIFY, pane))
        return;
    g_preview = this;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(pane, &process);
    // Both reach this thread as its own messages, whatever the pane's
    // thread does.
    paneHook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, paneChanged, process,
                                thread, WINEVENT_OUTOFCONTEXT);
    paneEndHook_ = SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_DESTROY, nullptr, paneDestroyed, process, thread,
                                   WINEVENT_OUTOFCONTEXT);
    RECT client{};
    GetClientRect(pane, &client);
    SetWindowPos(hwnd(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

SaverWindow::~SaverWindow()
{
    if (paneHook_)
        UnhookWinEvent(paneHook_);
    if (paneEndHook_)
        UnhookWinEvent(paneEndHook_);
    if (g_preview == this)
        g_preview = nullptr;
    // Never DestroyWindow: the child's parent is the host's.
    abandon();
}

void CALLBACK SaverWindow::paneDestroyed(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    SaverWindow *self = g_preview;
    if (self && (window == self->pane_ || window == self->hwnd()) && object == OBJID_WINDOW)
        self->noticeGone();
}

void SaverWindow::noticeGone() const
{
    if (paneGone_)
        return;
    paneGone_ = true;
    reportGone();
}

void CALLBACK SaverWindow::paneChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    SaverWindow *self = g_preview;
    if (self && window == self->pane_ && object == OBJID_WINDOW && self->matchPane())
        self->reportResized();
}

bool SaverWindow::matchPane() const
{
    RECT pane{}, own{};
    if (!hwnd() || paneGone_)
        return false;
    if (!IsWindow(pane_) || !GetClientRect(pane_, &pane)) {
        noticeGone();
        return false;
    }
    GetClientRect(hwnd(), &own);
    if (pane.right == own.right && pane.bottom == own.bottom)
        return false;
    matching_ = true;
    SetWindowPos(hwnd(), nullptr, 0, 0, pane.right, pane.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    matching_ = false;
    return true;
}

program::PixelSize SaverWindow::size() const
{
    matchPane();
    RECT client{};
    GetClientRect(hwnd(), &client);
    return program::PixelSize{client.right, client.bottom};
}

void SaverWindow::put(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    if (gone())
        return;
    const WindowDc dc(hwnd());
    putPixels(dc.get(), image, from, toX, toY);
}

void SaverWindow::fill(const program::PixelRect &rect, Colour colour)
{
    if (gone())
        return;
    const WindowDc dc(hwnd());
    fillRect(dc.get(), RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, colour);
}

void SaverWindow::flush()
{
    GdiFlush();
}

LRESULT SaverWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        onSize();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the saver's screen paints every pixel
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return Window::onMessage(message, wParam, lParam);
    }
}

void SaverWindow::onSize()
{
    if (!matching_)
        reportResized();
}

void SaverWindow::onPaint()
{
    // What was lost is put again whole, outside the paint.
    PAINTSTRUCT paint{};
    BeginPaint(hwnd(), &paint);
    EndPaint(hwnd(), &paint);
    reportExposed();
}

void SaverWindow::onDestroy()
{
    noticeGone();
}

} // namespace win
