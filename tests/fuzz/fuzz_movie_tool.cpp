// tirel-movie's command line, any arguments: the same arguments always
// give the same usage error or the same options; a usage error is one
// line; options taken are within their ranges, and the file named is the
// text given byte for byte.

#include "ToolArguments.h"
#include "tools/MovieOptions.h"

#include <cstdint>
#include <string>

namespace {

std::string describe(const movie_tool::Options &o)
{
    return o.file + " " + std::to_string(o.size) + " " + std::to_string(o.cycles) + " " + std::to_string(o.help);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> arguments = fuzz::toolArguments("tirel-movie", data, size);
    if (arguments.size() > 40)
        return -1;
    const std::string detail = fuzz::joined(arguments);
    movie_tool::Options o;
    const fuzz::Outcome outcome =
        fuzz::parseTool(movie_tool::movieOptions, movie_tool::parseOptions, arguments, describe, &o);
    FUZZ_CHECK(outcome == fuzz::parseTool(movie_tool::movieOptions, movie_tool::parseOptions, arguments, describe),
               detail);
    if (outcome.error) {
        fuzz::checkUsageError(outcome.text, detail);
        return 0;
    }
    FUZZ_CHECK(o.size >= 1 && o.size <= 4096 && o.cycles >= 1 && o.cycles <= 100, detail);
    FUZZ_CHECK(o.help || !o.file.empty(), detail);
    FUZZ_CHECK(o.file.empty() || fuzz::isGiven(arguments, o.file), detail + " -> " + outcome.text);
    return 0;
}
