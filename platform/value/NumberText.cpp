#include "orlan/value/NumberText.h"

#include <cstdio>
#include <optional>

#include "DecimalNumber.h"

namespace orlan {
namespace {

std::string Generic(double value, int significant) {
    if (value == 0.0) return "0";  // also for negative zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", significant, value);
    return buf;
}

}  // namespace

std::string NumberToText(double value) { return Generic(value, 15); }

std::string SingleToText(float value) { return Generic(static_cast<double>(value), 7); }

bool TryParseNumber(std::string_view text, double& value) {
    const std::optional<decimal::DecimalNumber> number = decimal::ReadNumberText(text);
    if (!number) return false;
    const std::optional<double> converted = decimal::ToDouble(*number);
    if (!converted) return false;
    value = *converted;
    return true;
}

}  // namespace orlan
