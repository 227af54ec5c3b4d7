#include "startup/Main.h"

#include "geometry/Geometry.h"
#include "scene/SceneState.h"

#include <numbers>

namespace startup {

namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

std::string argumentText(int argc, const char *const argv[])
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

std::wstring_view argumentText(std::wstring_view commandLine)
{
    std::size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        // A quoted name ends at the next quote (it holds no escapes), and
        // the arguments may follow without a blank.
        const std::size_t close = commandLine.find(L'"', 1);
        i = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !isBlank(commandLine[i]))
            ++i;
    }
    while (i < commandLine.size() && isBlank(commandLine[i]))
        ++i;
    return commandLine.substr(i);
}

bool endsAtOnce(std::string_view argumentText)
{
    return argumentText == "/c";
}

bool Main(SceneState &s, std::string_view argumentText)
{
    if (endsAtOnce(argumentText))
        return false;
    s.Pi = std::numbers::pi; // 3.141592653589793, the nearest 64-bit float
    subDefaults(s);
    subBuildCurve(s, s.Twist);
    return true;
}

} // namespace startup
