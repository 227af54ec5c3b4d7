#pragma once

// The page's command line: its query. "?saver" runs the movie as a
// screen-saver host shows it, on the whole page, and with it "dark" or
// "light" as the desktop saver's options; anything else is named once on
// the console and ignored.

#include <string>
#include <string_view>
#include <vector>

namespace startup {

struct PageStart {
    bool saver = false;
    // The saver's options as a host's command line gives them.
    std::string saverOptions;
    // The names not known, in the order given.
    std::vector<std::string> unknown;
};

// "?saver&dark": each parameter's name, its value (if any) ignored; the
// leading '?' is optional.
PageStart pageStart(std::string_view query);

// The one line on the console that names the parameters ignored; the
// names' bytes that are not printable ASCII escaped.
std::string unknownQueryLine(const std::vector<std::string> &unknown);

} // namespace startup
