/*
 * Reads how the program starts. fnArgumentText strips the program's name from the raw command
 * line. fnStart sorts what remains into the settings switch, a preview with its pane handle, a bad
 * preview, or an ordinary start. fnPreviewError writes the one-line message for a preview value
 * that cannot be used.
 */
#include "win/Arguments.h"

#include "app/SaverStart.h"

#include <cstdio>

namespace win {

namespace {

bool isBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

} // namespace

std::wstring_view fnArgumentText(std::wstring_view commandLine)
{
    std::size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        // A quoted name ends at the next quote (it holds no escapes), and
        // the arguments may follow without a blank.
        const std::size_t close = commandLine.find(L'"', 1);
        // A quote with no closing one makes the whole line the name, so there are no arguments.
        i = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !isBlank(commandLine[i]))
            ++i;
    }
    while (i < commandLine.size() && isBlank(commandLine[i]))
        ++i;
    return commandLine.substr(i);
}

Start fnStart(std::wstring_view argumentText)
{
    if (argumentText == L"/c")
        return {StartKind::EndAtOnce, 0, {}};
    // "/p" must be the whole first word: "/px" starts the windows, while "/p" alone or "/p 123"
    // goes on.
    if (argumentText.substr(0, 2) != L"/p" || (argumentText.size() > 2 && !isBlank(argumentText[2])))
        return {StartKind::Windows, 0, {}};

    const std::wstring_view value = argumentText.substr(2);
    // A window handle is ASCII; anything else makes the text no number.
    std::string ascii;
    for (wchar_t c : value)
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    if (const auto id = fnWindowId(ascii))
        return {StartKind::Preview, *id, value};
    return {StartKind::BadPreview, 0, value};
}

std::string fnPreviewError(std::wstring_view value, std::string_view reason)
{
    while (!value.empty() && isBlank(value.front()))
        value.remove_prefix(1);
    std::string line = "tirel: /p \"";
    for (wchar_t c : value) {
        if (c < 0x20 || c >= 0x7F || c == L'"' || c == L'\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
            line += escaped;
        } else {
            line += static_cast<char>(c);
        }
    }
    line += "\": ";
    line += reason;
    return line;
}

} // namespace win
