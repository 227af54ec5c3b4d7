/*
 * Escapes each byte outside printable ASCII as \xNN in upper-case hexadecimal, so a tab becomes
 * \x09 and a message stays on one line.
 */
#include "startup/Printable.h"

#include <cstdio>

namespace startup {

void appendPrintable(std::string &line, std::string_view text, bool quoted)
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

} // namespace startup
