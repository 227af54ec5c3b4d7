#pragma once

// How a failed contract shows the program's places and sizes.

#include "program/ControlsPanel.h"
#include "program/Screen.h"

#include <ostream>

namespace program {

inline void PrintTo(const PixelRect &r, std::ostream *os)
{
    *os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

inline void PrintTo(const PixelSize &s, std::ostream *os)
{
    *os << s.width << " x " << s.height;
}

inline void PrintTo(PanelControl c, std::ostream *os)
{
    *os << (c == PanelControl::Count ? "none" : controlPlace(c).name);
}

} // namespace program
