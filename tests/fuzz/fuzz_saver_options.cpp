// The saver's options on any argument text: the same text always gives
// the same options; every word the saver does not take is named as
// unknown, as written and in order, and the line that names them is one
// line of printable text; the options it does take read the same with
// the unknown words left out.

#include "FuzzCheck.h"
#include "startup/SaverStart.h"
#include "startup/Start.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using startup::SaverOptions;

bool same(const SaverOptions &o, const SaverOptions &p, bool unknownToo)
{
    return o.scheme == p.scheme && o.place == p.place && o.showFrameRate == p.showFrameRate &&
           o.display == p.display && o.windowIdOption == p.windowIdOption && o.windowIdValue == p.windowIdValue &&
           (!unknownToo || o.unknown == p.unknown);
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (text.find('\0') != std::string_view::npos)
        return -1; // no argument holds a NUL
    const SaverOptions o = startup::saverOptions(text);
    FUZZ_CHECK(same(o, startup::saverOptions(text), true), text);

    const std::vector<std::string_view> all = words(text);
    // The unknown words are words of the text, in its order.
    std::size_t next = 0;
    for (const std::string &word : o.unknown) {
        FUZZ_CHECK(!word.empty() && word.find(' ') == std::string::npos, text);
        while (next < all.size() && all[next] != word)
            ++next;
        FUZZ_CHECK(next < all.size(), text);
        ++next;
    }
    FUZZ_CHECK(o.display.find(' ') == std::string::npos, text);
    FUZZ_CHECK(o.windowIdValue.find(' ') == std::string::npos, text);
    FUZZ_CHECK(o.windowIdOption.empty() || o.windowIdOption == "-window-id" || o.windowIdOption == "--window-id",
               text);
    if (!o.unknown.empty()) {
        const std::string line = startup::unknownOptionsLine(o.unknown);
        FUZZ_CHECK(fuzz::isOneLine(line) && fuzz::isPrintable(line), line);
    }

    // An unknown word takes no value and is no option's value: with the
    // unknown words left out the options are the same, and none is
    // unknown. (Only where each unknown word is written once: of two the
    // same, one may be an option's value.)
    bool ambiguous = false;
    for (const std::string &word : o.unknown)
        ambiguous = ambiguous || std::count(all.begin(), all.end(), std::string_view(word)) > 1;
    if (!ambiguous) {
        std::string known;
        std::size_t u = 0;
        for (std::string_view word : all) {
            if (u < o.unknown.size() && word == o.unknown[u]) {
                ++u;
                continue;
            }
            known += std::string(known.empty() ? "" : " ") + std::string(word);
        }
        const SaverOptions again = startup::saverOptions(known);
        FUZZ_CHECK(same(o, again, false) && again.unknown.empty(), std::string(text) + " | " + known);
    }
    return 0;
}
