// Platforms without X11: no screen-saver host gives the program a window.
#include "x11/X11HostWindow.h"

std::unique_ptr<program::HostWindow> openX11Place(const X11Place &, HostEvents, X11Problem &problem)
{
    problem.reason = "saver mode needs X11, and this platform is not X11";
    return nullptr;
}
