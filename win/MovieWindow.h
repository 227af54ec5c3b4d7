#pragma once

// The window the movie is shown in: the program's own output window, or a
// child window filling a screen-saver host's preview pane. It holds the
// square drawing area (a raster::Picture, its own pixels) and puts what
// each frame changed on the screen; the grey around the area it paints
// itself.

#include "raster/Picture.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace win {

class EventLoop;

enum class Placement {
    // A top-level window at the top-left corner of the screen, spanning its
    // width and 0.95 of its height; the area 0.95 of the window's outer
    // height square, in the top-left corner of the client area, the rest
    // light grey.
    Output,
    // A child window filling the host's pane; the area as large as the
    // pane's smaller side, centred, the rest in the area's colour.
    Preview,
};

class MovieWindow {
public:
    // Registers the window class; once, before the first window.
    static bool registerClass(HINSTANCE instance);

    // Creates the window, hidden (Output) or shown in `pane` (Preview).
    // hwnd() is null when Windows could not create it.
    MovieWindow(HINSTANCE instance, Placement placement, HWND pane, EventLoop &loop);
    ~MovieWindow();
    MovieWindow(const MovieWindow &) = delete;
    MovieWindow &operator=(const MovieWindow &) = delete;

    HWND hwnd() const { return hwnd_; }
    void show();

    // A frame: the surface to draw it into, matched to the area's present
    // size, and its end, which puts what the frame changed on the window.
    DrawingSurface &prepareFrame();
    void finishFrame();
    // The window was destroyed (closed by the user, or with the host's
    // pane): nothing more is drawn.
    bool gone() const { return hwnd_ == nullptr; }

    // The area got a new size: the owner redraws.
    std::function<void()> resized;
    // The window is being destroyed: the owner ends the movie.
    std::function<void()> destroyed;
    // The area's pixels were put on the screen (a frame, or a repaint).
    std::function<void()> painted;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onSize();
    void onPaint();
    void onEnterSizeMove();
    void onExitSizeMove();
    void onTimer(WPARAM id);
    void onDestroy();

    // The area's place for the window's present size.
    RECT areaFor() const;
    // The margins around the area, in client coordinates.
    void paintMargins(HDC dc, const RECT &client) const;
    void tellPainted() const;

    HWND hwnd_ = nullptr;
    Placement placement_;
    HWND pane_;
    EventLoop &loop_;
    raster::Picture picture_;
    RECT area_{};
    Colour margin_;
    std::vector<raster::Rect> changed_;
};

} // namespace win
