/*
 * Turns tirel-movie's arguments into Options: movieOptions lists what the CommandLine accepts,
 * usage wraps that list's help in the movie's description, and parseOptions range-checks size and
 * cycles and takes the output file. Without --help, a missing file throws UsageError.
 */
#include "tools/MovieOptions.h"

namespace movie_tool {

namespace {

constexpr const char *kProgram = "tirel-movie";
// The bounds here and below must stay in step with the ranges written in the option help strings
// of movieOptions.
constexpr int kMaxSide = 4096;
constexpr int kMaxCycles = 100;

} // namespace

std::vector<ToolOption> movieOptions()
{
    return {
        {"size", "PIXELS", "the movie's side, in pixels, 1 to 4096 (default 400)"},
        {"cycles", "COUNT", "how many times the movie's whole programme is played,\n1 to 100 (default 1)"},
        {"help", "", "show this text and end"},
    };
}

std::string usage(const CommandLine &line)
{
    // The 40 ms and 3 s in this text restate the player's frame interval and pause, so changing
    // those needs this text changed too.
    return "Usage: tirel-movie FILE.webp [options]\n"
           "       tirel-movie - [options]\n"
           "Writes the program's movie as a looping animated WebP (lossless): one\n"
           "full cycle of its programme, the three layer sets each flown through\n"
           "the three segments of the sweep, drawn as the output window draws it in\n"
           "automatic mode. Each frame shows 40 ms; the frame before each pause\n"
           "shows 3 s longer. A frame the same as the one before it is merged into\n"
           "it. FILE - writes it to standard output. Progress goes to standard error\n"
           "when that is a terminal.\n\n" +
           line.optionHelp() +
           "\nOptions take their value as \"--opt value\" or \"--opt=value\", each once.\n"
           "A file is written whole or not at all; a symbolic link's target is\n"
           "replaced; a device or a FIFO is written in place.\n"
           "Exit status: 0 done, 1 the movie could not be written, 2 bad usage.\n";
}

Options parseOptions(CommandLine &line, int argc, char *argv[])
{
    line.parse(argc, argv, 1);
    Options o;
    o.help = line.isSet("help");
    if (const auto v = line.value("size"))
        o.size = parseWholeNumber("--size", *v, 1, kMaxSide, "pixels");
    if (const auto v = line.value("cycles"))
        o.cycles = parseWholeNumber("--cycles", *v, 1, kMaxCycles, "cycles");
    // Only the first positional argument becomes the file.
    if (!line.positional().empty())
        o.file = line.positional().front();
    // With --help the file may be left out; every other run must name one, "-" for standard output
    // included.
    if (!o.help && o.file.empty())
        throw UsageError{"no output file; give FILE.webp, or - for standard output"};
    checkExtension(kProgram, o.file, "webp", "WebP");
    return o;
}

} // namespace movie_tool
