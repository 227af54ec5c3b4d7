#pragma once

// tirel-movie's command line: its options, its usage text and what they
// ask for, apart from the encoding so that they can be tried on any text.

#include "tools/CommandLine.h"

#include <string>
#include <vector>

namespace movie_tool {

struct Options {
    std::string file;
    int size = 400;
    int cycles = 1;
    bool help = false;
};

std::vector<ToolOption> movieOptions();
std::string usage(const CommandLine &line);
// Throws UsageError for a bad command line.
Options parseOptions(CommandLine &line, int argc, char *argv[]);

} // namespace movie_tool
