#include "program/SaverLook.h"

#include "render/AreaLook.h"

namespace program {

SaverLook::SaverLook(SaverScheme scheme, Colour lightBackground)
    : scheme_(scheme)
    , foreground_(scheme == SaverScheme::Dark ? kDarkInk : kAreaForeground)
    , background_(scheme == SaverScheme::Dark ? kDarkBackground : lightBackground)
    , recolouring_(Palette::kBlack, kDarkInk)
{}

std::function<DrawingSurface &(DrawingSurface &)> SaverLook::drawThrough()
{
    if (scheme_ != SaverScheme::Dark)
        return {};
    return [this](DrawingSurface &area) -> DrawingSurface & {
        recolouring_.setTarget(area);
        return recolouring_;
    };
}

} // namespace program
