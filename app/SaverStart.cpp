#include "app/SaverStart.h"

#include "app/Main.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::optional<std::uint32_t> fnWindowId(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    int base = 10;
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
    if (error != std::errc{} || stop != end || value == 0)
        return std::nullopt;
    return value;
}

Start fnStart(std::string_view argumentText, const char *hostWindow)
{
    if (fnEndsAtOnce(argumentText))
        return {StartMode::EndAtOnce};
    if (!hostWindow)
        return {StartMode::Windows};
    if (const auto id = fnWindowId(hostWindow))
        return {StartMode::Saver, *id};
    return {StartMode::BadHostWindow};
}

namespace {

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

} // namespace

std::string fnSaverError(std::string_view value, std::string_view reason)
{
    std::string line = "tirel: XSCREENSAVER_WINDOW=\"";
    appendEscaped(line, value, true);
    line += "\": ";
    appendEscaped(line, reason, false);
    return line;
}

SaverOptions fnSaverOptions(std::string_view argumentText)
{
    SaverOptions options;
    while (!argumentText.empty()) {
        const std::size_t start = argumentText.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        argumentText.remove_prefix(start);
        const std::size_t end = std::min(argumentText.find(' '), argumentText.size());
        const std::string_view word = argumentText.substr(0, end);
        argumentText.remove_prefix(end);
        if (word == "--dark" || word == "-dark")
            options.scheme = SaverScheme::Dark;
        else if (word == "--light" || word == "-light")
            options.scheme = SaverScheme::Light;
        else if (word != "--root" && word != "-root")
            options.unknown.emplace_back(word);
    }
    return options;
}

std::string fnUnknownOptionsLine(const std::vector<std::string> &unknown)
{
    std::string line = unknown.size() == 1 ? "tirel: unknown option " : "tirel: unknown options ";
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += '"';
        appendEscaped(line, unknown[i], true);
        line += '"';
    }
    line += " ignored (known: --dark, --light, --root)";
    return line;
}
