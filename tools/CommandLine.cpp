/*
 * Wraps Qt's QCommandLineParser with a table of ToolOption entries. The constructor registers each
 * entry. parse then feeds the parser argv and turns each refusal into a one-line UsageError.
 * isSet, value and positional read the result, so they belong after parse. The same table gives
 * the option list shown in messages and the help text. checkExtension stands apart: it compares an
 * output file's extension with kFormats.
 */
#include "tools/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

// Help text starts in this column.
constexpr std::size_t kHelpColumn = 26;

// The option name of an argument as written: "--scale=3" gives "scale".
std::string_view nameOf(std::string_view argument)
{
    // Every leading dash goes, so "-scale", "--scale" and "---scale=3" all give "scale".
    while (!argument.empty() && argument.front() == '-')
        argument.remove_prefix(1);
    // With no '=' find gives npos, and substr keeps the whole rest.
    return argument.substr(0, argument.find('='));
}

bool isOption(std::string_view argument)
{
    // A lone "-" is not counted as an option, so it stays a file argument or value.
    return argument.size() > 1 && argument.front() == '-';
}

// Pictures, documents and movies a tool's output could be taken for, by
// extension.
struct NamedFormat {
    std::string_view extension;
    std::string_view format;
};

// Several extensions share one format, so the match is by format. With extension "jpg" and format
// "JPEG", the name "x.jpeg" passes because its format is also "JPEG".
constexpr NamedFormat kFormats[] = {
    {"png", "PNG"},
    {"gif", "GIF"},
    {"jpg", "JPEG"},
    {"jpeg", "JPEG"},
    {"jpe", "JPEG"},
    {"jfif", "JPEG"},
    {"jxl", "JPEG XL"},
    {"webp", "WebP"},
    {"avif", "AVIF"},
    {"heic", "HEIF"},
    {"heif", "HEIF"},
    {"svg", "SVG"},
    {"svgz", "compressed SVG"},
    {"bmp", "BMP"},
    {"tif", "TIFF"},
    {"tiff", "TIFF"},
    {"ico", "ICO"},
    {"xpm", "XPM"},
    {"pbm", "Netpbm"},
    {"pgm", "Netpbm"},
    {"ppm", "Netpbm"},
    {"pnm", "Netpbm"},
    {"tga", "TGA"},
    {"pdf", "PDF"},
    {"ps", "PostScript"},
    {"eps", "PostScript"},
    {"mp4", "MP4"},
    {"webm", "WebM"},
    {"mkv", "Matroska"},
    {"avi", "AVI"},
    {"mov", "QuickTime"},
};

} // namespace

void checkExtension(std::string_view writer, std::string_view file, std::string_view extension, std::string_view format)
{
    if (file == "-")
        return;
    // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so the whole text is the
    // name. A dot in a directory, as in "out.d/x", is never taken for an extension.
    std::string_view name = file.substr(file.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // ".png" alone is a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0)
        return;
    // Only ASCII letters are lowered, byte by byte: "Out.PNG" gives "png" and passes.
    std::string written(name.substr(dot + 1));
    for (char &c : written)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    if (written == extension)
        return;
    for (const NamedFormat &f : kFormats) {
        // For "x.gif" with format "PNG", "gif" is listed as "GIF", so the name is refused. "x.txt"
        // is not listed and passes.
        if (f.extension == written && f.format != format)
            throw UsageError{quoted(file) + " names the " + std::string(f.format) + " format, but " +
                             std::string(writer) + " writes " + std::string(format) + "; name it ." +
                             std::string(extension) + " or give no extension"};
    }
}

CommandLine::CommandLine(std::vector<ToolOption> options)
    : options_(std::move(options))
    , parser_(std::make_unique<QCommandLineParser>())
{
    // "-name" means "--name": there are no one-letter options to bundle.
    parser_->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // A non-empty valueName makes Qt expect a value; parse's "needs a value" and "takes no value"
    // messages rely on the same field.
    for (const ToolOption &o : options_) {
        QCommandLineOption option(QString::fromStdString(o.name));
        if (!o.valueName.empty())
            option.setValueName(QString::fromStdString(o.valueName));
        parser_->addOption(option);
    }
}

CommandLine::~CommandLine() = default;

// Looks up a name without dashes, in table order; a name that is not in the table gives nullptr.
const ToolOption *CommandLine::find(std::string_view name) const
{
    const auto it = std::find_if(options_.begin(), options_.end(), [&](const ToolOption &o) { return o.name == name; });
    return it == options_.end() ? nullptr : &*it;
}

void CommandLine::parse(int argc, char *argv[], std::size_t maxPositional)
{
    // Each byte is one character to the parser (Latin-1), and back: a file
    // name is the bytes given, whether or not they are the locale's text.
    std::vector<std::string> arguments;
    QStringList list;
    for (int i = 0; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
        list << QString::fromLatin1(argv[i]);
    }
    // On failure the causes are tried from most specific to least. An unknown option comes first,
    // then a value missing at the end, then a value given to a switch. Only when none of these
    // applies does Qt's own errorText serve.
    if (!parser_->parse(list)) {
        if (!parser_->unknownOptionNames().isEmpty())
            throw UsageError{unknownOptionMessage(arguments)};
        // The parser takes any next argument as the value, so a value is
        // missing only after the last one.
        if (arguments.size() > 1 && isOption(arguments.back()) && arguments.back().find('=') == std::string::npos) {
            // "tool --png" ends on "--png", which has no '=' and whose valueName is "FILE", so the
            // message is "--png needs a value".
            if (const ToolOption *o = find(nameOf(arguments.back())); o && !o->valueName.empty())
                throw UsageError{"--" + o->name + " needs a value"};
        }
        // Starts at 1 to skip the program name. "--dark=1" gives "--dark takes no value".
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            const std::string &a = arguments[i];
            if (isOption(a) && a.find('=') != std::string::npos) {
                if (const ToolOption *o = find(nameOf(a)); o && o->valueName.empty())
                    throw UsageError{"--" + o->name + " takes no value"};
            }
        }
        throw UsageError{parser_->errorText().toLatin1().toStdString()};
    }
    // The parser would keep the last of a repeated option: two outputs, or
    // two views, of which one is silently dropped.
    const QStringList given = parser_->optionNames();
    // optionNames lists an option once for each time it is given. A match later than i is a
    // repeat, so "--png a.png --png b.png" is refused.
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given.indexOf(given[i], i + 1) >= 0) {
            const ToolOption *o = find(given[i].toStdString());
            throw UsageError{"--" + (o ? o->name : given[i].toStdString()) + " is given more than once; give it once"};
        }
    }
    // Cleared first, so a second parse holds only its own arguments.
    positional_.clear();
    for (const QString &p : parser_->positionalArguments())
        positional_.push_back(p.toLatin1().toStdString());
    // With the default of 0, "tool foo" is refused as "unexpected argument 'foo'".
    // positional_[maxPositional] is the first argument past the limit.
    if (positional_.size() > maxPositional)
        throw UsageError{"unexpected argument " + quoted(positional_[maxPositional]) + "; options are " + optionList()};
}

std::string CommandLine::unknownOptionMessage(const std::vector<std::string> &arguments) const
{
    // The first unknown option, as it was written.
    const std::string name = parser_->unknownOptionNames().constFirst().toLatin1().toStdString();
    // Qt names the option without its dashes. The scan recovers it as typed, so "-scael=3" is
    // reported as "-scael". "--" + name is used only if no argument matches.
    std::string written = "--" + name;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (isOption(arguments[i]) && nameOf(arguments[i]) == name) {
            written = arguments[i].substr(0, arguments[i].find('='));
            break;
        }
    }
    return "unknown option " + quoted(written) + "; options are " + optionList();
}

bool CommandLine::isSet(std::string_view name) const
{
    return parser_->isSet(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

std::optional<std::string> CommandLine::value(std::string_view name) const
{
    if (!isSet(name))
        return std::nullopt;
    // Latin-1 turns each character back into the byte parse read, so a file name keeps its bytes.
    return parser_->value(QString::fromUtf8(name.data(), qsizetype(name.size()))).toLatin1().toStdString();
}

std::string CommandLine::optionList() const
{
    std::string list;
    for (const ToolOption &o : options_)
        list += (list.empty() ? "--" : ", --") + o.name;
    return list;
}

std::string CommandLine::optionHelp() const
{
    std::string text;
    for (const ToolOption &o : options_) {
        std::string head = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Pads the head to kHelpColumn, but never to fewer than two spaces. "  --png FILE" is 12
        // long and gets 14 spaces. "  --inclination DEGREES" is 23 long and gets 3.
        head += std::string(head.size() + 2 > kHelpColumn ? 2 : kHelpColumn - head.size(), ' ');
        std::string_view help = o.help;
        bool first = true;
        // Each '\n' in the help starts a new line indented to kHelpColumn. The loop runs at least
        // once, so an empty help still prints its head line.
        for (;;) {
            const std::size_t end = help.find('\n');
            text += first ? head : std::string(kHelpColumn, ' ');
            text += help.substr(0, end);
            text += '\n';
            first = false;
            if (end == std::string_view::npos)
                break;
            help.remove_prefix(end + 1);
        }
    }
    return text;
}
