/*
 * Reads a screen-saver host's command line into SaverOptions, picks the start mode from those
 * options and the host window variable, and formats the one-line messages for a bad window or
 * unknown options. fnStart tests for "/c" before parsing anything. A named host window, the option
 * taking precedence over the variable, is parsed by fnWindowId and settles the mode on its own;
 * only without one do -root and -window choose saver mode. Outside text that reaches a message
 * passes through appendEscaped.
 */
#include "app/SaverStart.h"

#include "app/Main.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace {

bool isBlank(char c)
{
    // Used only to trim a window id; words() splits at the space alone.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Printable ASCII as it is, every other byte as \xNN; in a quoted text also
// the quote and the backslash.
void appendEscaped(std::string &line, std::string_view text, bool quoted)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || (quoted && (c == '"' || c == '\\'))) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
}

std::string quoted(std::string_view text)
{
    std::string line = "\"";
    appendEscaped(line, text, true);
    return line + '"';
}

// The words of the argument text, split at blanks.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    while (true) {
        // Only the space separates words, as fnArgumentText joins them, and runs of spaces give no
        // empty words; the views point into the argument text.
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return found;
        text.remove_prefix(start);
        // find gives npos for the last word, and min turns that into the length that remains.
        const std::size_t end = std::min(text.find(' '), text.size());
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// An option's name without its one or two dashes; empty for a word that is
// no option.
std::string_view optionName(std::string_view word)
{
    // Tested before the single dash, so "--dark" gives "dark"; a lone "-" or "--" gives an empty
    // name, which ends up in unknown.
    if (word.starts_with("--"))
        return word.substr(2);
    if (word.starts_with("-"))
        return word.substr(1);
    return {};
}

constexpr const char *kNotAnId = "not a window id (decimal, or hexadecimal after 0x)";

} // namespace

std::optional<std::uint32_t> fnWindowId(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    int base = 10;
    // Only 0x or 0X switches the base; "012" stays decimal 12, and "0x" alone leaves empty text
    // and is refused.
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
    // Zero is refused as no window, and trailing text fails the stop test. For example,
    // "0x1A00003" gives 27262979.
    if (error != std::errc{} || stop != end || value == 0)
        return std::nullopt;
    return value;
}

SaverOptions fnSaverOptions(std::string_view argumentText)
{
    SaverOptions options;
    const std::vector<std::string_view> all = words(argumentText);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view word = all[i];
        const std::string_view name = optionName(word);
        // Only the options that take a value read this, so an option last on the line can be told
        // apart.
        const bool valueFollows = i + 1 < all.size();
        if (name == "dark") {
            options.scheme = SaverScheme::Dark;
        } else if (name == "light") {
            options.scheme = SaverScheme::Light;
        } else if (name == "root") {
            options.place = SaverPlace::RootWindow;
        } else if (name == "window") {
            options.place = SaverPlace::OwnWindow;
        } else if (name == "fps") {
            options.showFrameRate = true;
        } else if (name == "install") {
            // The host's colour map: the saver draws in true colour only.
        } else if (name == "window-id") {
            options.windowIdOption = word;
            // The next word is taken whatever it is, even one with a dash; an empty value at the
            // end lets fnStart report it missing.
            options.windowIdValue = valueFollows ? all[++i] : std::string_view{};
        } else if ((name == "display" || name == "visual") && valueFollows) {
            // The visual is the window's: the saver draws in whatever true
            // colour visual the window has.
            if (name == "display")
                options.display = all[i + 1];
            // Skips the value; -display or -visual last on the line fails valueFollows and is kept
            // as unknown.
            ++i;
        } else {
            options.unknown.emplace_back(word);
        }
    }
    return options;
}

Start fnStart(std::string_view argumentText, const char *hostWindow)
{
    Start start;
    // Checked first, so "/c" ends the program whatever else the line or the environment holds.
    if (fnEndsAtOnce(argumentText)) {
        start.mode = StartMode::EndAtOnce;
        return start;
    }
    start.options = fnSaverOptions(argumentText);
    const SaverOptions &options = start.options;

    // The host's window: the option, else the variable.
    std::string_view value;
    // The option counts even with no value after it, and then the variable is never looked at.
    if (!options.windowIdOption.empty()) {
        value = options.windowIdValue;
        // For example, -window-id "0x1A", with the value escaped by quoted.
        start.named = options.windowIdOption + " " + quoted(value);
    } else if (hostWindow && *hostWindow) {
        value = hostWindow;
        start.named = "XSCREENSAVER_WINDOW=" + quoted(value);
    }
    if (!start.named.empty()) {
        if (const auto id = fnWindowId(value)) {
            start.mode = StartMode::Saver;
            start.window = *id;
        } else {
            start.mode = StartMode::BadHostWindow;
            // The missing-value reason applies only to the option; an empty variable never gets
            // here, since it counts as unset.
            start.error = fnSaverError(start, value.empty() && !options.windowIdOption.empty()
                                                  ? "a window id must follow (decimal, or hexadecimal after 0x)"
                                                  : kNotAnId);
        }
        return start;
    }
    // Reached only when no host window was named, so -root and -window give way to one.
    if (options.place) {
        start.mode = StartMode::Saver;
        start.place = *options.place;
        start.named = *options.place == SaverPlace::RootWindow ? "the root window" : "its own window";
    }
    return start;
}

std::string fnSaverError(const Start &start, std::string_view reason)
{
    std::string line = "tirel: " + start.named + ": ";
    // The reason is escaped without the quote rule, since it is not quoted; named already has its
    // value escaped.
    appendEscaped(line, reason, false);
    return line;
}

std::string fnUnknownOptionsLine(const std::vector<std::string> &unknown)
{
    // Singular or plural follows the count; each word is quoted and escaped, and they are joined
    // by commas.
    std::string line = unknown.size() == 1 ? "tirel: unknown option " : "tirel: unknown options ";
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += quoted(unknown[i]);
    }
    line += " ignored (known: --dark, --light, --fps, --root, --window, --window-id ID, --display NAME)";
    return line;
}
