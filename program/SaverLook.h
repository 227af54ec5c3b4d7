#pragma once

#include "program/FrameRate.h"
#include "program/MovieTimer.h"
#include "program/Views.h"
#include "render/DrawingSurface.h"
#include "render/RecolouringSurface.h"
#include "startup/SaverStart.h"

#include <functional>
#include <memory>
#include <optional>

namespace program {

class SaverScreen;

// What a platform reports for the saver's look.
struct SaverPlatform {
    // The drawing area's colours as the windowed program shows them here:
    // the light scheme's.
    AreaColours area;
    // Whether the platform's hosts hand the saver its options (X11's hosts
    // and the page's query do). Windows' hosts give a switch alone: the
    // saver then shows the output window's look, the light scheme, without
    // the frame rate.
    bool takesOptions = true;
};

// The saver's scheme and colours, decided for every platform from the
// options and what the platform reports: the scheme asked for where the
// hosts pass options, light where they do not; light is the platform's
// area colours, dark the model on black.
struct SaverColours {
    startup::SaverScheme scheme = startup::SaverScheme::Light;
    Colour foreground = 0;
    Colour background = 0;
    bool showFrameRate = false;
};
SaverColours saverColours(const startup::SaverOptions &options, const SaverPlatform &platform);

// How the saver's screen looks in a scheme: the area's colours, and what
// every redraw's drawing calls pass through on their way to the area (the
// dark scheme's inks, the frame-rate corner).
class SaverLook {
public:
    // `lightForeground`, `lightBackground`: the light scheme's colours, the
    // area's as the windowed program shows it on this platform.
    SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground);
    explicit SaverLook(const SaverColours &colours);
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
    const FrameRateCorner *frameRate() const { return frameRate_.get(); }

    // For MovieParts::drawThrough: empty in the light scheme without the
    // frame rate, where the calls go straight to the area.
    std::function<DrawingSurface &(DrawingSurface &)> drawThrough();

private:
    startup::SaverScheme scheme_;
    Colour foreground_;
    Colour background_;
    RecolouringSurface recolouring_;
    std::unique_ptr<FrameRateCorner> frameRate_;
    // The corner's surface of the frame being drawn.
    std::optional<FrameRateSurface> frameRateSurface_;
};

} // namespace program
