#pragma once

// win::SaverWindow: implements program::HostWindow in a host's preview pane.

// The window a screen-saver host gives for its preview ("/p <pane>"): a
// child window of the program's own filling the host's pane, as a
// program::HostWindow. It follows the pane's size, and reports a new size,
// lost content and its end (the host destroys the pane, and the child with
// it). The pane's thread is another process's, and may answer no message
// while it waits for the saver to end: nothing here waits for it (no
// notice to the parent when the child comes or goes, the child never
// destroyed by the program), and the end is seen however it shows first:
// the child's own end, the pane's, or a pane that is no longer a window.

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
    bool gone() const override { return hwnd() == nullptr || paneGone_; }

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void userClosed() override {}
    // The child may go without its WM_DESTROY (Wine, when another thread
    // destroys the parent).
    void onGone() override { noticeGone(); }
    void onSize();
    void onPaint();
    void onDestroy();
    // The pane or the child has gone: reported once.
    void noticeGone() const;
    // Matches the window to the pane's client area; true if its size
    // changed. A host that resizes its pane tells no other process: the
    // window follows as Windows reports the pane's new place to those who
    // watch (where it does: Wine does not) and before each frame.
    bool matchPane() const;
    static void CALLBACK paneChanged(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                     DWORD thread, DWORD time);
    static void CALLBACK paneDestroyed(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                       DWORD thread, DWORD time);

    HWND pane_;
    HWINEVENTHOOK paneHook_ = nullptr;
    HWINEVENTHOOK paneEndHook_ = nullptr;
    mutable bool paneGone_ = false;
    // The window is being matched to the pane from size(), as a frame
    // begins: that frame takes the new size, no redraw is due.
    mutable bool matching_ = false;
};

} // namespace win
