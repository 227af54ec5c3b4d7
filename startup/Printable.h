#pragma once

// Texts from the command line or the page's query written into the
// program's one-line messages.

#include <string>
#include <string_view>

namespace startup {

// Appends `text` with every byte that is not printable ASCII written as
// \xNN; in a quoted text also the quote and the backslash.
void appendPrintable(std::string &line, std::string_view text, bool quoted);

} // namespace startup
