#pragma once

// What every fuzz target asserts with: a property that does not hold
// prints what failed, with the input's bytes escaped, and aborts, which
// libFuzzer reports as a crash and saves the input for.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// The bytes as a C string literal's body would write them.
inline std::string escaped(std::string_view bytes)
{
    std::string text;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        } else {
            text += c;
        }
    }
    return text;
}

[[noreturn]] inline void fail(const char *property, std::string_view detail, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n  detail: \"%s\"\n", file, line, property,
                 escaped(detail).c_str());
    std::abort();
}

// Whether a message a user reads is one line of printable text.
inline bool isOneLine(std::string_view text)
{
    return text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos;
}

// Whether every byte is printable ASCII.
inline bool isPrintable(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                                             \
    do {                                                                                                          \
        if (!(condition))                                                                                         \
            ::fuzz::fail(#condition, (detail), __FILE__, __LINE__);                                               \
    } while (false)
