// The start grammar on any argument text and any value of the host's
// variable, on X11's naming and on Windows': the same input always gives
// the same decision; exactly "/c" ends at once; a window that is accepted
// is the number its text writes (read here on its own), and reads back
// from its decimal and hexadecimal texts; every error line is one line of
// printable text.
//
// The input: its first byte chooses the naming and whether the variable
// is set; up to the first NUL byte the argument text, after it the
// variable's value (neither can hold a NUL).

#include "FuzzCheck.h"
#include "startup/Main.h"
#include "startup/Start.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using startup::HostNaming;
using startup::SaverPlace;
using startup::Start;
using startup::StartMode;

// A window id read the plain way: blanks around it, "0x" and hexadecimal
// digits or decimal digits, not zero, not past 32 bits.
std::optional<std::uint32_t> plainWindowId(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        unsigned digit = 99;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return std::uint32_t(value);
}

bool same(const Start &a, const Start &b)
{
    const auto &o = a.options, &p = b.options;
    return a.mode == b.mode && a.place == b.place && a.window == b.window && a.naming == b.naming &&
           a.value == b.value && o.scheme == p.scheme && o.place == p.place && o.showFrameRate == p.showFrameRate &&
           o.display == p.display && o.windowIdOption == p.windowIdOption && o.windowIdValue == p.windowIdValue &&
           o.unknown == p.unknown;
}

void checkLine(const std::string &line, std::string_view input)
{
    FUZZ_CHECK(fuzz::isOneLine(line) && fuzz::isPrintable(line), std::string(input) + " -> " + line);
}

void checkWindowId(std::string_view text)
{
    const std::optional<std::uint32_t> id = startup::windowId(text);
    FUZZ_CHECK(id == plainWindowId(text), text);
    if (!id)
        return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", unsigned(*id));
    FUZZ_CHECK(startup::windowId(hex) == id, text);
    FUZZ_CHECK(startup::windowId(std::to_string(*id)) == id, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string text(rest.substr(0, nul));
    const std::string variable(nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1));
    if (variable.find('\0') != std::string::npos)
        return -1; // not a value the environment can hold
    const HostNaming naming = flags & 1 ? HostNaming::PreviewSwitch : HostNaming::Variable;
    const char *hostWindow = flags & 2 ? variable.c_str() : nullptr;

    const Start s = startup::start(text, naming, hostWindow);
    FUZZ_CHECK(same(s, startup::start(text, naming, hostWindow)), text);

    FUZZ_CHECK((s.mode == StartMode::EndAtOnce) == (text == "/c"), text);
    FUZZ_CHECK(startup::endsAtOnce(text) == (text == "/c"), text);

    if (s.mode == StartMode::Saver && s.place == SaverPlace::HostWindow) {
        FUZZ_CHECK(s.window != 0, text);
        FUZZ_CHECK(plainWindowId(s.value) == s.window, text);
        // The same window named afresh, as each naming writes it.
        const std::string decimal = std::to_string(s.window);
        const Start again = naming == HostNaming::Variable
                                ? startup::start("--window-id " + decimal, naming)
                                : startup::start("/p " + decimal, naming);
        FUZZ_CHECK(again.mode == StartMode::Saver && again.window == s.window, text);
        if (naming == HostNaming::Variable) {
            const Start byVariable = startup::start("", naming, decimal.c_str());
            FUZZ_CHECK(byVariable.mode == StartMode::Saver && byVariable.window == s.window, text);
        }
    }
    if (s.mode == StartMode::BadSaverWindow)
        FUZZ_CHECK(!plainWindowId(s.value), text);
    if (s.mode == StartMode::Saver || s.mode == StartMode::BadSaverWindow) {
        checkLine(startup::startError(s, startup::notAWindowReason(s)), text);
        checkLine(startup::startError(s, "cannot be drawn in"), text);
    }

    if (naming == HostNaming::PreviewSwitch) {
        // "/p" alone or followed by a blank names a pane; nothing else does.
        const bool preview = text.starts_with("/p") && (text.size() == 2 || text[2] == ' ' || text[2] == '\t');
        FUZZ_CHECK((s.mode == StartMode::Saver || s.mode == StartMode::BadSaverWindow) == preview, text);
        FUZZ_CHECK(s.mode != StartMode::OwnWindows || !preview, text);
    } else {
        if (!s.options.unknown.empty())
            checkLine(startup::unknownOptionsLine(s.options.unknown), text);
        checkLine(startup::cannotOpenDisplayLine(s.options.display), text);
        checkLine(startup::cannotOpenDisplayLine(variable), variable);
        checkLine(startup::noDisplayLine(hostWindow, text.c_str(), variable.c_str()), text);
        // A host's window is named, by the option or the variable, or the
        // saver asked for on the root or a new window, or none of these.
        const bool named = !s.options.windowIdOption.empty() || (hostWindow && *hostWindow);
        if (s.mode != StartMode::EndAtOnce) {
            FUZZ_CHECK((s.mode == StartMode::OwnWindows) == (!named && !s.options.place), text);
            if (named)
                FUZZ_CHECK(s.place == SaverPlace::HostWindow, text);
        }
    }

    checkWindowId(text);
    checkWindowId(variable);

    // The Windows command line as the program is handed it: the argument
    // text is the line's end, and starts with no blank.
    const std::wstring line(text.begin(), text.end());
    const std::wstring_view arguments = startup::argumentText(line);
    FUZZ_CHECK(std::wstring_view(line).ends_with(arguments), text);
    FUZZ_CHECK(arguments.empty() || (arguments.front() != L' ' && arguments.front() != L'\t'), text);
    return 0;
}
