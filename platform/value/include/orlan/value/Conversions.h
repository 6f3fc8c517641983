#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Variant.h"

namespace orlan {

// The classic conversions. Integer conversions round half to even and raise
// Overflow (6); Null raises Invalid use of Null (94); Missing, and text that
// is no number (or no date), raise Type mismatch (13); a number text beyond
// the range of doubles raises Overflow. Empty counts as 0, "" or the zero
// date; True is -1. CCur reads texts as exact decimals and takes integers
// exactly, never through a double.
std::string CStr(const Variant& value);
std::int32_t CLng(const Variant& value);
std::int16_t CInt(const Variant& value);
double CDbl(const Variant& value);
float CSng(const Variant& value);
Currency CCur(const Variant& value);
Date CDate(const Variant& value);
bool CBool(const Variant& value);

// Fix and Int of the classic form: toward zero, and toward minus infinity.
double Fix(double value);
double Int(double value);

}  // namespace orlan
