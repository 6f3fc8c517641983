#pragma once

#include <string>

#include "orlan/value/Currency.h"

namespace CrossTabBuilder {

// The minutes of one service unit; 60 when ServiceUnits has no such unit or
// cannot be read (the failure is reported), 0 as stored.
double GetServiceUnitMinutes(const std::string& serviceUnit);

// An amount as a plain SQL decimal literal, never in exponent form: money
// rounded to two places, decimals to six, an exact half away from zero.
// The user's separators never reach it.
std::string SQLMoneyLiteral(orlan::Currency amount);
std::string SQLDecimalLiteral(double value);

}  // namespace CrossTabBuilder
