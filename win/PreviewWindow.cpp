/*
 * Makes a child window that fills a screen-saver host's pane, keeps it at the pane's size and
 * tells the owner through whenResized, whenExposed and whenGone. Pane size changes reach it in two
 * ways: a WinEvent hook on the pane's thread calls paneChanged, and size() checks again before
 * each frame. Both go through matchPane. The static callback finds the window through g_preview,
 * because a WinEvent callback carries no pointer of its own.
 */
#include "win/PreviewWindow.h"

#include "win/Gdi.h"

namespace win {

namespace {

// The one preview of the process, for the pane's reports.
PreviewWindow *g_preview = nullptr;

} // namespace

PreviewWindow::PreviewWindow(HWND pane)
    : pane_(pane)
{
    // No background brush: the saver's screen paints every pixel.
    if (!registerClass(kPreviewClass, nullptr) || !create(kPreviewClass, L"", WS_CHILD, 0, pane))
        return;
    // Set only once the window exists. A second preview would replace the first here.
    g_preview = this;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(pane, &process);
    // The hook watches only the pane's process and thread. Out of context, the callback runs on
    // this thread while it pumps messages.
    paneHook_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, paneChanged, process,
                                thread, WINEVENT_OUTOFCONTEXT);
    RECT client{};
    GetClientRect(pane, &client);
    SetWindowPos(hwnd(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

PreviewWindow::~PreviewWindow()
{
    if (paneHook_)
        UnhookWinEvent(paneHook_);
    if (g_preview == this)
        g_preview = nullptr;
}

void CALLBACK PreviewWindow::paneChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    PreviewWindow *self = g_preview;
    // Only the pane's own window counts, not its child objects, and only a change of size, never a
    // plain move, reaches the owner.
    if (self && window == self->pane_ && object == OBJID_WINDOW && self->matchPane() && self->whenResized)
        self->whenResized();
}

bool PreviewWindow::matchPane() const
{
    RECT pane{}, own{};
    // With no window, or a pane whose client area cannot be read, the size stays as it is.
    if (!hwnd() || !GetClientRect(pane_, &pane))
        return false;
    GetClientRect(hwnd(), &own);
    // Example: the pane moves but stays 152 by 112, so nothing is resized and no redraw is asked
    // for.
    if (pane.right == own.right && pane.bottom == own.bottom)
        return false;
    // The flag stops onSize from reporting this resize. The caller decides whether one is due.
    matching_ = true;
    SetWindowPos(hwnd(), nullptr, 0, 0, pane.right, pane.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    matching_ = false;
    return true;
}

program::PixelSize PreviewWindow::size() const
{
    // The frame is drawn at the pane's present size, so no separate resize report is needed.
    matchPane();
    RECT client{};
    GetClientRect(hwnd(), &client);
    return program::PixelSize{client.right, client.bottom};
}

void PreviewWindow::put(const raster::Target &image, const raster::Rect &from, int toX, int toY)
{
    if (!hwnd())
        return;
    const WindowDc dc(hwnd());
    fnPut(dc.get(), image, from, toX, toY);
}

void PreviewWindow::fill(const program::PixelRect &rect, Colour colour)
{
    if (!hwnd())
        return;
    const WindowDc dc(hwnd());
    fnFill(dc.get(), RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, colour);
}

void PreviewWindow::flush()
{
    GdiFlush();
}

LRESULT PreviewWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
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

void PreviewWindow::onSize()
{
    if (!matching_ && whenResized)
        whenResized();
}

void PreviewWindow::onPaint()
{
    // What was lost is put again whole, outside the paint.
    PAINTSTRUCT paint{};
    // Validating the update region ends the WM_PAINT; whenExposed then puts the content again.
    BeginPaint(hwnd(), &paint);
    EndPaint(hwnd(), &paint);
    if (whenExposed)
        whenExposed();
}

void PreviewWindow::onDestroy()
{
    // The hook is nulled so that the destructor does not unhook it a second time.
    if (paneHook_) {
        UnhookWinEvent(paneHook_);
        paneHook_ = nullptr;
    }
    if (whenGone)
        whenGone();
}

} // namespace win
