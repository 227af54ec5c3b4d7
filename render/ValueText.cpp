#include "render/ValueText.h"

#include <charconv>
#include <cmath>

std::string plainNumberText(float value, char separator)
{
    if (value == 0.0f)
        value = 0.0f; // -0 reads as 0
    char buffer[32];
    // to_chars ignores the C locale, which a GUI toolkit may have changed.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char &ch : text) {
        if (ch == '.')
            ch = separator;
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
