#pragma once

// How the Windows program starts, from its command line. Plain C++: the
// window handle is checked by the caller (IsWindow).

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

// The argument text as the program sees it: the command line less the
// program's name and the blanks that follow it. The name is quoted ("...",
// and the arguments may follow the closing quote at once) or runs to the
// first blank, as the C runtime reads it.
std::wstring_view fnArgumentText(std::wstring_view commandLine);

enum class StartKind {
    EndAtOnce,  // "/c": a host's settings switch; there are no settings
    Windows,    // everything else: the program's own windows
    Preview,    // "/p <window>": the movie in a host's preview pane
    BadPreview, // "/p" followed by anything that is not a window handle
};

struct Start {
    StartKind kind = StartKind::Windows;
    std::uint32_t window = 0; // Preview: the pane's handle
    std::wstring_view value;  // Preview, BadPreview: the text after "/p"
};

// "/c" exactly (case and blanks count) ends at once. "/p" as the first word
// (followed by blanks, or nothing) asks for the preview; the rest of the
// text, blanks around it ignored, is the pane's window handle: decimal, as
// hosts write it, or hexadecimal after 0x, not zero and within 32 bits.
Start fnStart(std::wstring_view argumentText);

// The one line (without its line end) on standard error when the preview
// cannot start: names the value, escaped so that the line stays one line
// of printable ASCII, and the reason.
std::string fnPreviewError(std::wstring_view value, std::string_view reason);

} // namespace win
