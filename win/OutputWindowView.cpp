#include "win/OutputWindowView.h"

#include "program/OutputWindow.h"
#include "render/AreaLook.h"
#include "win/Gdi.h"

namespace win {

namespace {

HMENU makeMenu()
{
    const HMENU bar = CreateMenu();
    const HMENU mnuControl = CreatePopupMenu();
    AppendMenuW(mnuControl, MF_STRING, kManualCommandId, wide(program::kMenuManual).c_str());
    AppendMenuW(mnuControl, MF_STRING, kAutomaticCommandId, wide(program::kMenuAutomatic).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(mnuControl), wide(program::kMenuControl).c_str());
    return bar;
}

} // namespace

OutputWindowView::OutputWindowView(program::OutputWindow &model)
    : model_(model)
{
    // The client area around the drawing area is light grey (the class's
    // brush, kept for the process). The model gives the window its title
    // bar and places it before it is shown.
    static const HBRUSH grey = CreateSolidBrush(toColorRef(kOutputWindowColour));
    if (!registerClass(kOutputClass, grey) ||
        !create(kOutputClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, nullptr))
        return;
    SetMenu(hwnd(), makeMenu());
    // Without its drawing area the window is not made: it could show no
    // frame.
    if (!picBeeld_.make(hwnd()))
        return;
    made_ = true;
}

int OutputWindowView::innerHeight() const
{
    // The menu bar lies outside the client area.
    RECT client{};
    GetClientRect(hwnd(), &client);
    return client.bottom;
}

void OutputWindowView::setAreaPlace(const program::PixelRect &place)
{
    // What the area uncovers, the window repaints in its grey.
    SetWindowPos(picBeeld_.hwnd(), nullptr, place.x, place.y, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

program::PixelRect OutputWindowView::areaPlace() const
{
    RECT r{};
    GetWindowRect(picBeeld_.hwnd(), &r);
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT *>(&r), 2);
    return program::PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void OutputWindowView::repaintNow()
{
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

program::AreaColours OutputWindowView::systemColours() const
{
    return program::AreaColours{toColour(GetSysColor(COLOR_WINDOWTEXT)), toColour(GetSysColor(COLOR_MENU))};
}

raster::Picture &OutputWindowView::prepareFrame(program::PixelSize visible)
{
    return picBeeld_.prepareFrame(visible);
}

void OutputWindowView::finishFrame()
{
    picBeeld_.finishFrame();
}

LRESULT OutputWindowView::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    case WM_SIZE:
        onSize(wParam);
        return 0;
    case WM_MOVE:
        if (reports())
            model_.moved();
        return 0;
    case WM_SHOWWINDOW:
        onShowWindow(wParam != FALSE);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(*reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DESTROY:
        onDestroy();
        return 0;
    default:
        return Window::onMessage(message, wParam, lParam);
    }
}

void OutputWindowView::onCommand(UINT id)
{
    if (!reports())
        return;
    if (id == kManualCommandId)
        model_.mnuManual_Click();
    else if (id == kAutomaticCommandId)
        model_.mnuAutomatic_Click();
}

void OutputWindowView::onSize(WPARAM kind)
{
    if (!reports())
        return;
    // Minimising or maximising is a change of state, which the model
    // answers with a resize; any other new size is a resize.
    if (kind == SIZE_MINIMIZED || kind == SIZE_MAXIMIZED)
        model_.stateChanged();
    else
        model_.Form_Resize();
}

void OutputWindowView::onShowWindow(bool shown)
{
    if (shown && reports())
        model_.shown();
}

void OutputWindowView::onDpiChanged(const RECT &suggested)
{
    // Moved to a monitor of another scale: the size Windows suggests for
    // it, which the model hears of as a resize.
    RECT before{};
    GetClientRect(hwnd(), &before);
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The same size at another scale: the lines' widths change all the
    // same, and the model redraws as for a resize.
    RECT after{};
    GetClientRect(hwnd(), &after);
    if (after.right == before.right && after.bottom == before.bottom && reports())
        model_.Form_Resize();
}

void OutputWindowView::userClosed()
{
    if (made_)
        model_.closing();
}

void OutputWindowView::onDestroy()
{
    // Destroyed without a close (the session ends): the same end.
    if (reports())
        model_.closing();
}

} // namespace win
