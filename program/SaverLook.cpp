/*
 * Chooses the saver's colours from the user's options and the platform, and builds the chain every
 * saver frame draws through. A platform that takes no options always gets the light scheme in its
 * own area colours, with no frame-rate corner. In the dark scheme drawing passes through a
 * recolouring surface; with the frame rate shown, through a surface that adds the frame-rate
 * corner; with neither, drawThrough gives nothing and frames draw straight into the area.
 */
#include "program/SaverLook.h"

#include "program/MovieCore.h"
#include "program/SaverScreen.h"
#include "program/Trace.h"
#include "render/AreaLook.h"

namespace program {

SaverColours saverColours(const startup::SaverOptions &options, const SaverPlatform &platform)
{
    SaverColours colours;
    colours.scheme = platform.takesOptions ? options.scheme : startup::SaverScheme::Light;
    const bool dark = colours.scheme == startup::SaverScheme::Dark;
    // Dark uses its own fixed ink and background; light uses the platform's area colours.
    colours.foreground = dark ? kDarkInk : platform.area.foreground;
    colours.background = dark ? kDarkBackground : platform.area.background;
    colours.showFrameRate = platform.takesOptions && options.showFrameRate;
    return colours;
}

namespace {

SaverColours inScheme(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground)
{
    startup::SaverOptions options;
    options.scheme = scheme;
    // Marked as taking options, so the given scheme is honoured rather than forced to light.
    return saverColours(options, SaverPlatform{AreaColours{lightForeground, lightBackground}, true});
}

} // namespace

SaverLook::SaverLook(const SaverColours &colours)
    : scheme_(colours.scheme)
    , foreground_(colours.foreground)
    , background_(colours.background)
{}

SaverLook::SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground)
    : SaverLook(inScheme(scheme, lightForeground, lightBackground))
{}

void SaverLook::showFrameRate(const SaverScreen &screen, const MovieClock *clock,
                              std::function<long long()> cpuMicroseconds)
{
    if (!cpuMicroseconds)
        cpuMicroseconds = standardTraceOutput().cpuMicroseconds;
    frameRate_ = std::make_unique<FrameRateCorner>(
        clock ? *clock : steadyClock(), std::move(cpuMicroseconds), foreground_,
        [&screen] { return screen.areaRect().width; }, kAutomaticScale);
}

std::function<DrawingSurface &(DrawingSurface &)> SaverLook::drawThrough()
{
    // Decided when drawThrough is called: showFrameRate must come first for the corner to be
    // drawn.
    if (scheme_ != startup::SaverScheme::Dark && !frameRate_)
        return {};
    return [this](DrawingSurface &area) -> DrawingSurface & {
        DrawingSurface *next = &area;
        if (frameRate_) {
            // Made afresh round this frame's area each time; the recolouring wraps it, so each
            // call passes recolouring, then the frame-rate corner, then the area.
            next = &frameRateSurface_.emplace(*frameRate_, *next);
        }
        if (scheme_ == startup::SaverScheme::Dark) {
            recolouring_.setTarget(*next);
            next = &recolouring_;
        }
        return *next;
    };
}

} // namespace program
