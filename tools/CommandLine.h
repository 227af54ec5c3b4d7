#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

class QCommandLineParser;

// A bad command line: the tool prints "<tool>: <message>" on one line and
// ends with status 2.
struct UsageError {
    std::string message;
};

// One option of a tool, written "--name" or, with a value, "--name VALUE"
// or "--name=VALUE".
struct ToolOption {
    std::string name;      // without the dashes
    std::string valueName; // empty for a switch
    std::string help;      // may hold '\n' for more lines
};

// The options of a tool, parsed by Qt's command-line parser, with the
// tools' own one-line messages for everything it refuses. The usage text
// and the list of options in the messages come from the same table.
class CommandLine {
public:
    explicit CommandLine(std::vector<ToolOption> options);
    ~CommandLine();

    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    // Throws UsageError for an unknown option, an option without its value,
    // a value given to a switch, an option given more than once, or more
    // than `maxPositional` arguments that are not options.
    void parse(int argc, char *argv[], std::size_t maxPositional = 0);

    bool isSet(std::string_view name) const;
    // The value, if the option was given.
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<std::string> &positional() const { return positional_; }

    // "--a, --b, --c", for the messages.
    std::string optionList() const;
    // One block per option, "  --name VALUE   help", for --help.
    std::string optionHelp() const;

private:
    std::string unknownOptionMessage(const std::vector<std::string> &arguments) const;
    const ToolOption *find(std::string_view name) const;

    std::vector<ToolOption> options_;
    std::unique_ptr<QCommandLineParser> parser_;
    std::vector<std::string> positional_;
};

// The start of a tool's main: `parse(line, argc, argv)` reads the command
// line into the tool's own options, which have a `help` switch. A bad
// command line prints "<tool>: <message>" and gives status 2; --help prints
// `usage(line)` and gives 0; otherwise nothing, and the tool goes on with
// `options`.
template <typename Options, typename Parse, typename Usage>
std::optional<int> parseOrFinish(const char *tool, CommandLine &line, int argc, char *argv[], Parse parse, Usage usage,
                                 Options &options)
{
    try {
        options = parse(line, argc, argv);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.message.c_str());
        return 2;
    }
    if (options.help) {
        const std::string text = usage(line);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    return std::nullopt;
}

// A text from the command line in quotes, for a message: its control
// characters written as \xNN, so that the message stays one line and a
// terminal shows it rather than acting on it.
inline std::string quoted(std::string_view text)
{
    std::string line = "'";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            line += c;
        }
    }
    return line + "'";
}

// An output file whose name's extension names another format than the one
// written ("x.gif" for a PNG) would mislead whatever opens it: a UsageError
// that names the format written, `format`, and its extension, `extension`
// (lower case). `writer` says what writes it: "--png", "the movie". The
// extension is matched whatever its case; a name without one, an extension
// no known format has, and "-" (standard output) pass.
void checkExtension(std::string_view writer, std::string_view file, std::string_view extension,
                    std::string_view format);

// The whole text must be the number, written with '.' whatever the locale;
// `expected` says what would have been right.
template <typename T> T parseNumber(std::string_view option, std::string_view text, std::string_view expected)
{
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const auto refuse = [&](std::string_view why) {
        return UsageError{std::string(option) + ": " + quoted(text) + " " + std::string(why) + "; expected " +
                          std::string(expected)};
    };
    if (ec == std::errc::result_out_of_range)
        throw refuse("is out of range");
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw refuse("is not a number");
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            throw refuse("is not finite");
    }
    return value;
}

// A whole number from `low` to `high`.
inline int parseWholeNumber(std::string_view option, std::string_view text, int low, int high, std::string_view what)
{
    const std::string expected =
        "a whole number of " + std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high);
    const int value = parseNumber<int>(option, text, expected);
    if (value < low || value > high)
        throw UsageError{std::string(option) + ": " + quoted(text) + " is out of range; expected " + expected};
    return value;
}
