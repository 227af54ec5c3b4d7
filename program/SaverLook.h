#pragma once

#include "program/FrameRate.h"
#include "program/MovieTimer.h"
#include "render/DrawingSurface.h"
#include "render/RecolouringSurface.h"
#include "startup/SaverStart.h"

#include <functional>
#include <memory>

namespace program {

class SaverScreen;

// How the saver's screen looks in a scheme: the area's colours, and what
// every redraw's drawing calls pass through on their way to the area (the
// dark scheme's inks, the frame-rate corner).
class SaverLook {
public:
    // `lightForeground`, `lightBackground`: the light scheme's colours, the
    // area's as the windowed program shows it on this platform.
    SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground);
    SaverLook(const SaverLook &) = delete;
    SaverLook &operator=(const SaverLook &) = delete;

    Colour foreground() const { return foreground_; }
    Colour background() const { return background_; }

    // Every frame on `screen` ends with the frame rate and each frame's
    // processor time in the area's bottom-left corner, in the foreground
    // colour. `clock` null: the system's monotonic clock; `cpuMicroseconds`
    // empty: the process's processor time as the C library reads it. Comes
    // before drawThrough().
    void showFrameRate(const SaverScreen &screen, const MovieClock *clock = nullptr,
                       std::function<long long()> cpuMicroseconds = {});
    const FrameRateSurface *frameRate() const { return frameRate_.get(); }

    // For ProgramParts::drawThrough: empty in the light scheme without the
    // frame rate, where the calls go straight to the area.
    std::function<DrawingSurface &(DrawingSurface &)> drawThrough();

private:
    startup::SaverScheme scheme_;
    Colour foreground_;
    Colour background_;
    RecolouringSurface recolouring_;
    std::unique_ptr<FrameRateSurface> frameRate_;
};

} // namespace program
