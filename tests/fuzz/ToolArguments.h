#pragma once

// A tool's command line from a fuzzer's bytes: the arguments are the runs
// between NUL bytes (no argument can hold one), after the tool's name;
// and the properties both tools' parsing must have.

#include "FuzzCheck.h"
#include "tools/CommandLine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::vector<std::string> toolArguments(const char *tool, const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments{tool};
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (true) {
        const std::size_t nul = rest.find('\0');
        arguments.emplace_back(rest.substr(0, nul));
        if (nul == std::string_view::npos)
            break;
        rest.remove_prefix(nul + 1);
    }
    return arguments;
}

// What a command line says, as the tool ends or goes on: the usage error's
// message, or the options (written out by the caller).
struct Outcome {
    bool error = false;
    std::string text;
    bool operator==(const Outcome &) const = default;
};

template <typename Options, typename Describe>
Outcome parseTool(std::vector<ToolOption> (*table)(), Options (*parse)(CommandLine &, int, char *[]),
                  std::vector<std::string> arguments, Describe describe, Options *options = nullptr)
{
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CommandLine line(table());
    try {
        const Options o = parse(line, int(arguments.size()), argv.data());
        if (options)
            *options = o;
        return {false, describe(o)};
    } catch (const UsageError &e) {
        return {true, e.message};
    }
}

// A usage error is one line, with no control character that a terminal
// would act on.
inline void checkUsageError(const std::string &message, const std::string &detail)
{
    FUZZ_CHECK(!message.empty(), detail);
    for (char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        FUZZ_CHECK(byte >= 0x20 && byte != 0x7F, detail + " -> " + message);
    }
}

// A value the tool took is the text given: an argument whole, or what
// follows the '=' of one.
inline bool isGiven(const std::vector<std::string> &arguments, const std::string &value)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        if (a == value)
            return true;
        const std::size_t eq = a.find('=');
        if (a.starts_with('-') && eq != std::string::npos && a.substr(eq + 1) == value)
            return true;
    }
    return false;
}

inline std::string joined(const std::vector<std::string> &arguments)
{
    std::string text;
    for (const std::string &a : arguments)
        text += (text.empty() ? "" : " | ") + a;
    return text;
}

} // namespace fuzz
