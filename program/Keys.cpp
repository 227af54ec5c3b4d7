/*
 * Finds a caption's access key: the character after its first '&', lowered if an ASCII capital.
 */
#include "program/Keys.h"

namespace program {

char32_t accessKey(std::string_view caption)
{
    const std::size_t at = caption.find('&');
    if (at == std::string_view::npos || at + 1 >= caption.size())
        return 0;
    const char c = caption[at + 1];
    return static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

} // namespace program
