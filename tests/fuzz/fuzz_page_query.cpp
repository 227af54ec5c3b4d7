// The page's query, any text after the '?': the same query always gives
// the same start; the saver runs if and only if a parameter is named
// "saver"; the saver's options it gives are options the saver knows; the
// names ignored are the query's names, and the console line that names
// them is one line of printable text.

#include "FuzzCheck.h"
#include "startup/PageStart.h"
#include "startup/SaverStart.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view query(reinterpret_cast<const char *>(data), size);
    const startup::PageStart page = startup::pageStart(query);
    const startup::PageStart again = startup::pageStart(query);
    FUZZ_CHECK(page.saver == again.saver && page.saverOptions == again.saverOptions && page.unknown == again.unknown,
               query);

    // The parameters' names, each up to its '='.
    std::string_view rest = query.starts_with('?') ? query.substr(1) : query;
    bool saver = false;
    std::size_t names = 0, schemes = 0;
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view parameter = rest.substr(0, amp);
        const std::string_view name = parameter.substr(0, parameter.find('='));
        saver = saver || name == "saver";
        names += !name.empty() && name != "saver" ? 1 : 0;
        schemes += name == "dark" || name == "light" ? 1 : 0;
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    }
    FUZZ_CHECK(page.saver == saver, query);
    // Every name but "saver" is either a scheme the saver takes or ignored.
    FUZZ_CHECK(page.unknown.size() + (page.saver ? schemes : 0) == names, query);
    for (const std::string &name : page.unknown)
        FUZZ_CHECK(!name.empty() && name.find('&') == std::string::npos && name.find('=') == std::string::npos, query);

    const startup::SaverOptions options = startup::saverOptions(page.saverOptions);
    FUZZ_CHECK(options.unknown.empty() && !options.place && options.windowIdOption.empty(), query);
    FUZZ_CHECK(page.saver || page.saverOptions.empty(), query);
    if (!page.unknown.empty()) {
        const std::string line = startup::unknownQueryLine(page.unknown);
        FUZZ_CHECK(fuzz::isOneLine(line) && fuzz::isPrintable(line), line);
    }
    return 0;
}
