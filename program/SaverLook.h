#pragma once

#include "startup/SaverStart.h"
#include "render/DrawingSurface.h"
#include "render/RecolouringSurface.h"

#include <functional>

namespace program {

// How the saver's screen looks in a scheme: the area's colours, and what
// every redraw's drawing calls pass through on their way to the area.
class SaverLook {
public:
    // `lightForeground`, `lightBackground`: the light scheme's colours, the
    // area's as the windowed program shows it on this platform.
    SaverLook(startup::SaverScheme scheme, Colour lightForeground, Colour lightBackground);
    SaverLook(const SaverLook &) = delete;
    SaverLook &operator=(const SaverLook &) = delete;

    Colour foreground() const { return foreground_; }
    Colour background() const { return background_; }
    // For ProgramParts::drawThrough: empty in the light scheme, where the
    // calls go straight to the area.
    std::function<DrawingSurface &(DrawingSurface &)> drawThrough();

private:
    startup::SaverScheme scheme_;
    Colour foreground_;
    Colour background_;
    RecolouringSurface recolouring_;
};

} // namespace program
