#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "orlan/value/Currency.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// The minutes of one service unit; 60 when ServiceUnits has no such unit or
// cannot be read (the failure is reported), 0 as stored.
double GetServiceUnitMinutes(const std::string& serviceUnit);

// An amount as a plain decimal text, never in exponent form: money rounded
// to two places, decimals to six, an exact half away from zero. The user's
// separators never reach it. Bound as a value, the text is stored as the
// number it writes.
std::string MoneyText(orlan::Currency amount);
std::string DecimalText(double value);

// The length of the value as a literal in a statement's text: a text quoted,
// its quotes doubled, but for the decimal text of an amount column; a flag 1
// or 0. The row writers cut their inserts by it, where they cut them when
// the values were written into the text, so no insert holds more rows.
std::size_t LiteralLength(const orlan::Variant& value, bool amountColumn = false);
// The same of a row "(a, b, ...)"; amountColumns tells which of the values
// are amounts, from the first on.
std::size_t RowLiteralLength(const std::vector<orlan::Variant>& values, const std::vector<bool>& amountColumns = {});

}  // namespace CrossTabBuilder
