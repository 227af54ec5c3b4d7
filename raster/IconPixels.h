#pragma once

#include "raster/Target.h"

namespace raster {

// The program's icon drawn into `square`, `square.width` pixels on a side,
// in the pictures' colours at the icon's pixel ratio for that size: the
// pixels of every icon a front end shows or writes.
void drawIconPixels(const Target &square);

} // namespace raster
