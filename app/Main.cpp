#include "app/Main.h"

#include "geometry/Geometry.h"
#include "scene/SceneState.h"

#include <numbers>

std::string fnArgumentText(int argc, const char *const argv[])
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

bool fnEndsAtOnce(std::string_view argumentText)
{
    return argumentText == "/c";
}

bool Main(SceneState &s, std::string_view argumentText)
{
    if (fnEndsAtOnce(argumentText))
        return false;
    s.Pi = std::numbers::pi; // 3.141592653589793, the nearest 64-bit float
    subDefaults(s);
    subBuildCurve(s, s.Twist);
    return true;
}
