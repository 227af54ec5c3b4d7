#include "app/SaverStart.h"

#include "app/Main.h"

#include <cstdio>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int digitValue(char c, int base)
{
    int v = 99;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v < base ? v : -1;
}

} // namespace

std::optional<std::uint32_t> fnWindowId(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > UINT32_MAX)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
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
