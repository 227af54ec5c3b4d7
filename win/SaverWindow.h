#pragma once

// win::SaverWindow: implements program::HostWindow in a host's preview pane.

// The window a screen-saver host gives for its preview ("/p <pane>"): a
// child window of the program's own filling the host's pane, as a
// program::HostWindow. It follows the pane's size, and reports a new size,
// lost content and its end (the host destroys the pane, and the child with
// it).

#include "program/HostWindow.h"
#include "win/Window.h"


namespace win {

inline constexpr wchar_t kSaverWindowClass[] = L"TirelPreview";

class SaverWindow final : public Window, public program::HostWindow {
public:
    // Makes the child window in `pane`, shown; hwnd() is null if Windows
    // could not make it.
    explicit SaverWindow(HWND pane);
    ~SaverWindow() override;

    // program::HostWindow
    program::PixelSize size() const override;
    void put(const raster::Target &image, const raster::Rect &from, int toX, int toY) override;
    void fill(const program::PixelRect &rect, Colour colour) override;
    void flush() override;
    bool gone() const override { return hwnd() == nullptr; }

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void userClosed() override {}
    void onSize();
    void onPaint();
    void onDestroy();
    // Matches the window to the pane's client area; true if its size
    // changed. A host that resizes its pane tells no other process: the
    // window follows as Windows reports the pane's new place to those who
    // watch (where it does: Wine does not) and before each frame.
    bool matchPane() const;
    static void CALLBACK paneChanged(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                     DWORD thread, DWORD time);

    HWND pane_;
    HWINEVENTHOOK paneHook_ = nullptr;
    // The window is being matched to the pane from size(), as a frame
    // begins: that frame takes the new size, no redraw is due.
    mutable bool matching_ = false;
};

} // namespace win
