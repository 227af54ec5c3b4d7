// Platforms without X11: no screen-saver host gives the program a window.
#include "linux/x11/SaverWindow.h"

namespace x11 {

std::unique_ptr<program::HostWindow> openSaverWindow(const Place &, Problem &problem)
{
    problem.reason = "saver mode needs X11, and this platform is not X11";
    return nullptr;
}

} // namespace x11
