/*
 * Only an empty caption on a naming system becomes one blank.
 */
#include "program/Views.h"

namespace program {

std::string titleText(std::string_view caption, bool systemNamesUntitled)
{
    if (caption.empty() && systemNamesUntitled)
        return " ";
    return std::string(caption);
}

} // namespace program
