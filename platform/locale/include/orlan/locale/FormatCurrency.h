#pragma once

#include <string>

#include "orlan/locale/LocaleFormat.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Variant.h"

namespace orlan::locale {

// The classic FormatCurrency: the amount rounded half away from zero to the
// digits (-1: the locale's currency digits), the integer part grouped, the
// symbol and sign placed by the locale's positive and negative patterns.
// An amount that rounds to zero is not negative. Digits below -1 raise
// Invalid procedure call (5).
std::string FormatCurrency(double amount, const LocaleFormat& format, int numDigitsAfterDecimal = -1);
std::string FormatCurrency(Currency amount, const LocaleFormat& format, int numDigitsAfterDecimal = -1);

// The same by the user's locale (CurrentLocaleFormat).
std::string FormatCurrency(double amount, int numDigitsAfterDecimal = -1);
std::string FormatCurrency(Currency amount, int numDigitsAfterDecimal = -1);
// Any value that converts to a number; Null raises Invalid use of Null (94),
// text that is no number raises Type mismatch (13).
std::string FormatCurrency(const Variant& amount, int numDigitsAfterDecimal = -1);

}  // namespace orlan::locale
