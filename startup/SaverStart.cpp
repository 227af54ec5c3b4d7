#include "startup/SaverStart.h"

#include "startup/Start.h"

#include <algorithm>

namespace startup {

SaverOptions saverOptions(std::string_view argumentText)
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

std::string unknownOptionsLine(const std::vector<std::string> &unknown)
{
    std::string line = unknown.size() == 1 ? "tirel: unknown option " : "tirel: unknown options ";
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += '"';
        appendPrintable(line, unknown[i], true);
        line += '"';
    }
    line += " ignored (known: --dark, --light, --root)";
    return line;
}

} // namespace startup
