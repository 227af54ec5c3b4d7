#include "program/ValueText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

std::string plainNumberText(float value, char separator)
{
    if (value == 0.0f)
        value = 0.0f; // -0 reads as 0
    // Seven significant digits, the shortest of fixed and exponent notation,
    // trailing zeros dropped. printf is the one formatter every C++ library
    // the program is built with has for floating point (not all of them have
    // std::to_chars for it).
    char buffer[48];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0u);
    // printf writes the C locale's decimal point, which a GUI toolkit may
    // have changed, and which may be more than one byte.
    const char *point = std::localeconv()->decimal_point;
    const std::size_t pointLength = point ? std::strlen(point) : 0;
    if (pointLength > 0) {
        const std::size_t at = text.find(point);
        if (at != std::string::npos)
            text.replace(at, pointLength, 1, separator);
    }
    return text;
}

std::string valueText(float value)
{
    std::string text = plainNumberText(value);
    if (!std::signbit(value) || value == 0.0f)
        text.insert(text.begin(), ' ');
    return text;
}
