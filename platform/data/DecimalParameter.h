#pragma once

#include "orlan/value/Variant.h"

namespace orlan::data {

// A decimal parameter's value as the server takes it: rounded to the scale
// (half away from zero) and refused (a provider error) when more digits than
// the precision remain; worked out on decimal digits, never through a double.
// A precision of 0 (not set) leaves the value as it is. The answer is
// Currency where the scale allows (at most four places), else Double.
Variant FitDecimal(const Variant& value, int precision, int scale);

}  // namespace orlan::data
