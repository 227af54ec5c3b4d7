// The value labels' texts and the torsion box's for any 32-bit float,
// under the C locale and under one with a decimal comma: the same float
// always gives the same text; a label has one leading blank for 0 and
// above and a minus sign below, and '.' whatever the locale; the torsion
// box has the separator it is given; the digits are at most 7 significant
// ones with no trailing zero after the separator, and read back (exactly,
// whatever the locale) as the float rounded to 7 significant digits.
//
// The input: four bytes, the float's bits; a fifth byte, if any, chooses
// the locale.

#include "FuzzCheck.h"
#include "program/ControlsPanel.h"
#include "program/ValueText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A locale whose decimal separator is a comma, if one is installed.
const char *commaLocale()
{
    static const char *const found = [] {
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "nl_NL.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                std::setlocale(LC_NUMERIC, previous.c_str());
                return name;
            }
        }
        return static_cast<const char *>(nullptr);
    }();
    return found;
}

// The float as its nearest 7 significant digits, read back as a double.
double roundedToSeven(float value)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::scientific, 6);
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// The digits of a plain number text with `separator`: at most 7
// significant, no trailing zero after the separator, nothing but a sign,
// digits, the separator and an exponent; and its value.
void checkNumber(const std::string &text, char separator, float value, const std::string &detail)
{
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : text.substr(e + 1);
    std::string digits;
    std::size_t separators = 0;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        const char c = mantissa[i];
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == separator)
            ++separators;
        else
            FUZZ_CHECK(c == '-' && i == 0, detail);
    }
    FUZZ_CHECK(separators <= 1 && !digits.empty(), detail);
    if (separators == 1)
        FUZZ_CHECK(mantissa.back() != '0' && mantissa.back() != separator, detail);
    // Significant: from the first digit not zero; a whole number's zeros at
    // its end are not.
    std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    if (separators == 0)
        significant.erase(std::min(significant.find_last_not_of('0') + 1, significant.size()));
    FUZZ_CHECK(significant.size() <= 7, detail);
    if (e != std::string::npos) {
        FUZZ_CHECK(exponent.size() >= 2 && (exponent[0] == '+' || exponent[0] == '-'), detail);
        FUZZ_CHECK(exponent.find_first_not_of("0123456789", 1) == std::string::npos, detail);
    }

    std::string point = text;
    if (const std::size_t at = point.find(separator); at != std::string::npos && separator != '.')
        point[at] = '.';
    double read = 0;
    const auto [end, error] = std::from_chars(point.data(), point.data() + point.size(), read);
    FUZZ_CHECK(error == std::errc() && end == point.data() + point.size(), detail);
    FUZZ_CHECK(read == roundedToSeven(value), detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return -1;
    float value;
    std::memcpy(&value, data, sizeof value);
    const bool comma = size > 4 && (data[4] & 1) && commaLocale();
    std::setlocale(LC_NUMERIC, comma ? commaLocale() : "C");

    const std::string label = valueText(value);
    const std::string plain = plainNumberText(value);
    const std::string commaText = plainNumberText(value, ',');
    const std::string box = program::torsieText(value, ",");
    const std::string boxPoint = program::torsieText(value, ".");
    const std::string boxWide = program::torsieText(value, "\xD9\xAB"); // U+066B, two bytes
    std::setlocale(LC_NUMERIC, "C");
    const std::string detail = std::string(comma ? "comma locale: " : "C locale: ") + label;

    FUZZ_CHECK(label == valueText(value) && plain == plainNumberText(value), detail);
    FUZZ_CHECK(fuzz::isOneLine(label) && fuzz::isPrintable(label), detail);
    const bool negative = std::signbit(value) && value != 0.0f;
    FUZZ_CHECK(label == (negative ? plain : " " + plain), detail);
    FUZZ_CHECK(box == commaText && boxPoint == plain, detail + " | " + box);
    std::string wide = plain;
    if (const std::size_t at = wide.find('.'); at != std::string::npos)
        wide.replace(at, 1, "\xD9\xAB");
    FUZZ_CHECK(boxWide == wide, detail + " | " + boxWide);

    if (std::isnan(value)) {
        FUZZ_CHECK(plain == "nan" || plain == "-nan", detail);
        return 0;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(plain == (value > 0 ? "inf" : "-inf"), detail);
        return 0;
    }
    checkNumber(plain, '.', value, detail);
    checkNumber(commaText, ',', value, detail + " | " + commaText);
    return 0;
}
