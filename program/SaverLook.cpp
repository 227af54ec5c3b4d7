#include "program/SaverLook.h"

#include "program/MovieCore.h"
#include "program/SaverScreen.h"
#include "program/Trace.h"
#include "render/AreaLook.h"

namespace program {

SaverLook::SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground)
    : scheme_(scheme)
    , foreground_(scheme == startup::SaverScheme::Dark ? kDarkInk : lightForeground)
    , background_(scheme == startup::SaverScheme::Dark ? kDarkBackground : lightBackground)
{}

void SaverLook::showFrameRate(const SaverScreen &screen, const MovieClock *clock,
                              std::function<long long()> cpuMicroseconds)
{
    if (!cpuMicroseconds)
        cpuMicroseconds = standardTraceOutput().cpuMicroseconds;
    frameRate_ = std::make_unique<FrameRateSurface>(
        clock ? *clock : steadyClock(), std::move(cpuMicroseconds), foreground_,
        [&screen] { return screen.areaRect().width; }, kAutomaticScale);
}

std::function<DrawingSurface &(DrawingSurface &)> SaverLook::drawThrough()
{
    if (scheme_ != startup::SaverScheme::Dark && !frameRate_)
        return {};
    return [this](DrawingSurface &area) -> DrawingSurface & {
        DrawingSurface *next = &area;
        if (frameRate_) {
            frameRate_->setTarget(*next);
            next = frameRate_.get();
        }
        if (scheme_ == startup::SaverScheme::Dark) {
            recolouring_.setTarget(*next);
            next = &recolouring_;
        }
        return *next;
    };
}

} // namespace program
