#include "startup/SaverStart.h"

#include "startup/Printable.h"

#include <algorithm>

namespace startup {

namespace {

// The words of the argument text, split at blanks.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    while (true) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return found;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// An option's name without its one or two dashes; empty for a word that is
// no option.
std::string_view optionName(std::string_view word)
{
    if (word.starts_with("--"))
        return word.substr(2);
    if (word.starts_with("-"))
        return word.substr(1);
    return {};
}

} // namespace

SaverOptions saverOptions(std::string_view argumentText)
{
    SaverOptions options;
    const std::vector<std::string_view> all = words(argumentText);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view word = all[i];
        const std::string_view name = optionName(word);
        const bool valueFollows = i + 1 < all.size();
        if (name == "dark") {
            options.scheme = SaverScheme::Dark;
        } else if (name == "light") {
            options.scheme = SaverScheme::Light;
        } else if (name == "root") {
            options.place = SaverPlace::RootWindow;
        } else if (name == "window") {
            options.place = SaverPlace::NewWindow;
        } else if (name == "fps") {
            options.showFrameRate = true;
        } else if (name == "install") {
            // The host's colour map: the saver draws in true colour only.
        } else if (name == "window-id") {
            options.windowIdOption = word;
            options.windowIdValue = valueFollows ? all[++i] : std::string_view{};
        } else if ((name == "display" || name == "visual") && valueFollows) {
            // The visual is the window's: the saver draws in whatever true
            // colour visual the window has.
            if (name == "display")
                options.display = all[i + 1];
            ++i;
        } else {
            options.unknown.emplace_back(word);
        }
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
    line += " ignored (known: --dark, --light, --fps, --root, --window, --window-id ID, --display NAME)";
    return line;
}

} // namespace startup
