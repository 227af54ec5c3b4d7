// Platforms without X11: no screen-saver host gives the program a window.
#include "ui/HostWindow.h"

std::unique_ptr<HostWindow> openHostWindow(std::uint32_t, HostWindow::Events, std::string &error)
{
    error = "saver mode needs X11, and this platform is not X11";
    return nullptr;
}
