#pragma once

#include <string>
#include <string_view>

namespace orlan {

// The general text form of a number: no thousands separator, as many
// decimals as needed, up to 15 significant digits for a double and 7 for a
// single, scientific form from 1E+15 up and below 0.0001 ("1E-05").
std::string NumberToText(double value);
std::string SingleToText(float value);

// Reads a whole text as a number: spaces around it, a sign, thousands
// separators, a decimal point, an exponent, &H / &O digits (up to 64 bits).
// False when the text is no number or beyond the range of a double.
bool TryParseNumber(std::string_view text, double& value);

}  // namespace orlan
