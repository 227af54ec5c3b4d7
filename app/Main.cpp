/*
 * Joins the arguments into one text, decides whether the program ends at once, and prepares the
 * scene state before any window opens: Pi is set first, then subDefaults runs, then the curve is
 * built for s.Twist. It also composes the one line for a display that is missing or does not
 * answer, escaping the name so that the line stays whole.
 */
#include "app/Main.h"

#include "geometry/Geometry.h"
#include "scene/SceneState.h"

#include <cstdio>
#include <numbers>

std::string fnArgumentText(int argc, const char *const argv[])
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        // Blanks go only between arguments: with no arguments the text is empty, and there is
        // never a leading or trailing blank.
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

namespace {

bool isSet(const char *variable)
{
    return variable && *variable;
}

} // namespace

std::string fnCannotOpenDisplayLine(std::string_view name)
{
    std::string line = "tirel: cannot open display '";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes, bytes above 0x7E, the backslash and the quote become \xNN, so a newline
        // gives \x0A and a quote cannot end the quoted name early.
        if (byte < 0x20 || byte >= 0x7F || c == '\\' || c == '\'') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line + "'";
}

std::string fnNoDisplayLine(const char *display, const char *waylandDisplay, const char *platform)
{
    if (!isSet(display) && !isSet(waylandDisplay))
        return "tirel: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the desktop to show the program "
               "on";
    // Any QT_QPA_PLATFORM value that begins with wayland counts, such as wayland-egl.
    const bool wayland = isSet(platform) && std::string_view(platform).starts_with("wayland");
    if (wayland || !isSet(display))
        // Without the variable a Wayland client tries "wayland-0".
        return fnCannotOpenDisplayLine(isSet(waylandDisplay) ? waylandDisplay : "wayland-0");
    return fnCannotOpenDisplayLine(display);
}
