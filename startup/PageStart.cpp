/*
 * Splits a page query at '&' into parameter names and sorts them into the saver switch, the
 * saver's colour schemes and unknown names, then builds the console line naming the unknown ones.
 */
#include "startup/PageStart.h"

#include "startup/Printable.h"

namespace startup {

PageStart pageStart(std::string_view query)
{
    PageStart start;
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    std::vector<std::string> schemes;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        std::string_view parameter = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::string name(parameter.substr(0, parameter.find('=')));
        // A parameter with no name, such as the gap in "a&&b" or "=1", is dropped without a word.
        if (name.empty())
            continue;
        if (name == "saver")
            start.saver = true;
        else if (name == "dark" || name == "light")
            schemes.push_back(name);
        else
            start.unknown.push_back(name);
    }
    // The scheme is the saver's: the windowed program has none.
    for (const std::string &scheme : schemes) {
        // Schemes are sorted only after the whole query is read, so "dark&saver" works as
        // "saver&dark" does; "?saver&dark&light" gives "--dark --light", and without saver both go
        // to unknown.
        if (start.saver)
            start.saverOptions += (start.saverOptions.empty() ? "--" : " --") + scheme;
        else
            start.unknown.push_back(scheme);
    }
    return start;
}

std::string unknownQueryLine(const std::vector<std::string> &unknown)
{
    std::string line = unknown.size() == 1 ? "tirel: unknown query parameter " : "tirel: unknown query parameters ";
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        line += i > 0 ? ", \"" : "\"";
        appendPrintable(line, unknown[i], true);
        line += '"';
    }
    return line + " ignored (known: saver, and with it dark or light)";
}

} // namespace startup
