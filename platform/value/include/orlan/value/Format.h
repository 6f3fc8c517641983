#pragma once

#include <string>
#include <string_view>

#include "orlan/value/Variant.h"

namespace orlan {

// The classic Format: named formats ("General Number", "Fixed", "Standard",
// "Percent", "Scientific", "Currency", "Yes/No", "True/False", "On/Off",
// "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time"), date patterns (see FormatDate) and number
// patterns of up to three sections (positive;negative;zero) with 0 and #
// digits, "." and "," (grouping: the last three digits, then groups as wide
// as the spacing of the last two separators; two separators side by side,
// as in #,,##0, set apart the last three digits only), "%", "E+00"/"E-00",
// quoted and escaped literals. Numbers round half away from zero, as the classic Format does.
// Null gives an empty text; an empty pattern gives the general text form.
std::string Format(const Variant& value, std::string_view pattern = {});

// A number by a number pattern.
std::string FormatNumberPattern(double value, std::string_view pattern);

}  // namespace orlan
