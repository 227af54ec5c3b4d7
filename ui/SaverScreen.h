#pragma once

#include "ui/ImageSurface.h"
#include "ui/MovieScreen.h"

#include <QPoint>
#include <QSize>

#include <functional>

class HostWindow;

// The movie in a screen-saver host's window: the square drawing area as
// large as the window's smaller side, centred, with the user scale of
// automatic mode, and the rest of the window in the area's background
// colour. Each frame puts only what it changed; a new window size is
// followed at the next frame (the owner redraws at once on a resize).
class SaverScreen : public MovieScreen {
public:
    // The output window's colours, as the toolkit's default palette gives
    // them: black on light grey.
    static constexpr Colour kForeground = 0x000000;
    static constexpr Colour kBackground = 0xEFEFEF;

    explicit SaverScreen(HostWindow &window);

    DrawingSurface &prepareFrame() override;
    void finishFrame() override;
    bool screenGone() const override;

    // The host's window lost its content: puts the whole picture again.
    void putAll();
    // Called each time a frame, or the whole picture, has been put.
    void setPainted(std::function<void()> painted) { painted_ = std::move(painted); }

    // Where the area lies in the window, in its pixels.
    QRect areaRect() const { return QRect(areaAt_, surface_.areaSize()); }
    const ImageSurface &surface() const { return surface_; }

private:
    void frameFinished();

    HostWindow &window_;
    ImageSurface surface_;
    QSize windowSize_;
    QPoint areaAt_;
    // The next finished frame puts the whole window: its size changed, or
    // nothing was put yet.
    bool putWhole_ = true;
    std::function<void()> painted_;
};
