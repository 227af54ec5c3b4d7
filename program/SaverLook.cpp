#include "program/SaverLook.h"

#include "render/AreaLook.h"

namespace program {

SaverLook::SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground)
    : scheme_(scheme)
    , foreground_(scheme == startup::SaverScheme::Dark ? kDarkInk : lightForeground)
    , background_(scheme == startup::SaverScheme::Dark ? kDarkBackground : lightBackground)
    , recolouring_(Palette::kBlack, kDarkInk)
{}

std::function<DrawingSurface &(DrawingSurface &)> SaverLook::drawThrough()
{
    if (scheme_ != startup::SaverScheme::Dark)
        return {};
    return [this](DrawingSurface &area) -> DrawingSurface & {
        recolouring_.setTarget(area);
        return recolouring_;
    };
}

} // namespace program
