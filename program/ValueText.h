#pragma once

#include <string>

// A 32-bit float as the value labels show it: '.' as the decimal separator
// whatever the locale, at most 7 significant digits, no trailing zeros, one
// leading blank for 0 and above and a minus sign below.
std::string valueText(float value);

// The same digits without the leading blank, with `separator` in place of
// the decimal point (the torsion box uses the locale's separator).
std::string plainNumberText(float value, char separator = '.');
