#pragma once

// What the parts of clsPeriodEndProcessing share: SQL literals of the
// caller's database type, the class's error points, and the company.
#include <string>

#include "orlan/value/Date.h"

namespace CycleCloser::periodend {

std::string Text(const std::string& value);
// The day only.
std::string DayLiteral(orlan::Date date);
std::string Flag(bool value);
// The caller context's company, as plain digits.
std::string Company();

std::string Point(const char* step);

}  // namespace CycleCloser::periodend
