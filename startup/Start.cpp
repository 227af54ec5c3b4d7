/*
 * Decides from the argument text and the host's window variable how the program starts, and builds
 * its one-line error messages for a bad window or an unreachable display. start() checks "/c"
 * first; with HostNaming::Variable it reads the saver options and prefers --window-id, then the
 * variable, then --root or --window; otherwise it reads "/p" as the first word. named() turns a
 * naming and its text into Saver or BadSaverWindow, as windowId() accepts the text or not.
 */
#include "startup/Start.h"

#include "startup/Main.h"
#include "startup/Printable.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace startup {

namespace {

bool isBlank(char c)
{
    // Every ASCII whitespace character counts here, so " 0x1a\n" trims to "0x1a".
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr std::string_view kVariable = "XSCREENSAVER_WINDOW=";
constexpr std::string_view kPreviewSwitch = "/p ";

Start named(std::string naming, std::string_view value)
{
    Start s;
    s.naming = std::move(naming);
    s.value = std::string(value);
    if (const auto id = windowId(value)) {
        s.mode = StartMode::Saver;
        s.window = *id;
    } else {
        s.mode = StartMode::BadSaverWindow;
    }
    return s;
}

} // namespace

std::optional<std::uint32_t> windowId(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    int base = 10;
    // "0x1A" parses in base 16 as 26; "0x" alone leaves nothing and is refused below.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Refuses a sign ('+' always, '-' for an unsigned type), a digit outside
    // the base and a value past 32 bits.
    const char *const end = text.data() + text.size();
    std::uint32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    // A trailing non-digit leaves stop short of end, so "12ab" in base 10 is refused; zero names
    // no window.
    if (error != std::errc{} || stop != end || value == 0)
        return std::nullopt;
    return value;
}

Start start(std::string_view argumentText, HostNaming naming, const char *hostWindow)
{
    if (endsAtOnce(argumentText)) {
        Start s;
        s.mode = StartMode::EndAtOnce;
        return s;
    }
    if (naming == HostNaming::Variable) {
        SaverOptions options = saverOptions(argumentText);
        Start s;
        if (!options.windowIdOption.empty()) {
            // The option as written plus a blank, such as "-window-id ", heads the error line;
            // with nothing after it the value is empty and the mode BadSaverWindow.
            s = named(options.windowIdOption + " ", options.windowIdValue);
        } else if (hostWindow && *hostWindow) {
            // An empty variable counts as not set and falls through to --root or --window.
            s = named(std::string(kVariable), hostWindow);
        } else if (options.place) {
            s.mode = StartMode::Saver;
            s.place = *options.place;
            s.naming = *options.place == SaverPlace::RootWindow ? "the root window" : "its own window";
        }
        // The options are kept whatever the mode, so the caller can read the scheme and report
        // options.unknown.
        s.options = std::move(options);
        return s;
    }
    // "/p" as the first word, followed by blanks or nothing; the rest, blanks
    // around it ignored, names the pane.
    if (argumentText.substr(0, 2) != "/p" ||
        (argumentText.size() > 2 && argumentText[2] != ' ' && argumentText[2] != '\t'))
        return {};
    // "/p 1234" leaves "1234"; "/p" alone leaves an empty value, which windowId refuses, giving
    // BadSaverWindow.
    std::string_view value = argumentText.substr(2);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    return named(std::string(kPreviewSwitch), value);
}

std::string startError(const Start &start, std::string_view reason)
{
    std::string line = "tirel: ";
    line += start.naming;
    // Only a window a host names has a value to quote; for the root window or a new one the naming
    // already says it all.
    if (start.place == SaverPlace::HostWindow) {
        line += '"';
        appendPrintable(line, start.value, true);
        line += '"';
    }
    line += ": ";
    appendPrintable(line, reason, false);
    return line;
}

std::string_view notAWindowReason(const Start &start)
{
    // The value is empty after --window-id only when nothing followed the option on the line.
    if (!start.options.windowIdOption.empty() && start.value.empty())
        return "a window id must follow (decimal, or hexadecimal after 0x)";
    return "not a window id (decimal, or hexadecimal after 0x)";
}

namespace {

bool isSet(const char *variable)
{
    return variable && *variable;
}

} // namespace

std::string cannotOpenDisplayLine(std::string_view name)
{
    std::string line = "tirel: cannot open display '";
    for (char c : name) {
        // This line's quote too, as the other lines escape theirs.
        if (c == '\'')
            line += "\\x27";
        else
            appendPrintable(line, std::string_view(&c, 1), true);
    }
    return line + "'";
}

std::string noDisplayLine(const char *display, const char *waylandDisplay, const char *platform)
{
    if (!isSet(display) && !isSet(waylandDisplay))
        return "tirel: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the desktop to show the program "
               "on";
    // A platform such as "wayland" or "wayland-egl" picks the Wayland display even when DISPLAY is
    // set.
    const bool wayland = isSet(platform) && std::string_view(platform).starts_with("wayland");
    if (wayland || !isSet(display))
        // Without the variable a Wayland client tries "wayland-0".
        return cannotOpenDisplayLine(isSet(waylandDisplay) ? waylandDisplay : "wayland-0");
    return cannotOpenDisplayLine(display);
}

} // namespace startup
