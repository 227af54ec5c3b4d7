#pragma once

class DrawingSurface;

namespace program {

// Where the movie is shown: the output window's drawing area, or the window
// a screen-saver host gives the program. The program draws every frame
// through it and never needs to know which one it is.
class MovieScreen {
public:
    virtual ~MovieScreen() = default;

    // Matches the drawing area to the place's present size before a frame
    // and returns the surface to draw the frame into.
    virtual DrawingSurface &prepareFrame() = 0;
    // The frame is drawn: what it changed goes on to the screen (a repaint
    // of that part, or the part put on the host's window).
    virtual void finishFrame() = 0;
    // The place is gone (closed, or destroyed by its host): nothing more is
    // drawn into it.
    virtual bool screenGone() const = 0;
};

} // namespace program
