#include "orlan/value/Currency.h"

#include <cmath>
#include <limits>

#include "orlan/value/RuntimeError.h"

namespace orlan {
namespace {

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

std::int64_t Narrow(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < std::numeric_limits<std::int64_t>::min())
        Raise(err::Overflow);
    return static_cast<std::int64_t>(value);
}

// Divides rounding half to even.
Wide DivideHalfEven(Wide numerator, Wide denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0) {
        remainder = -remainder;
        Wide twice = remainder * 2;
        if (twice > denominator || (twice == denominator && (quotient % 2) != 0)) --quotient;
    } else {
        Wide twice = remainder * 2;
        if (twice > denominator || (twice == denominator && (quotient % 2) != 0)) ++quotient;
    }
    return quotient;
}

}  // namespace

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value)) Raise(err::Overflow);
    const double scaled = std::nearbyint(value * kScale);  // default mode: half to even
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) Raise(err::Overflow);
    return FromScaled(static_cast<std::int64_t>(scaled));
}

std::string Currency::ToString() const {
    const bool negative = scaled_ < 0;
    const UnsignedWide magnitude =
        negative ? static_cast<UnsignedWide>(-static_cast<Wide>(scaled_)) : static_cast<UnsignedWide>(scaled_);
    const auto whole = static_cast<unsigned long long>(magnitude / kScale);
    auto fraction = static_cast<unsigned>(magnitude % kScale);
    std::string text = (negative ? "-" : "") + std::to_string(whole);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + kScale).substr(1);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

Currency Currency::operator-() const { return FromScaled(Narrow(-static_cast<Wide>(scaled_))); }

Currency& Currency::operator+=(Currency other) {
    scaled_ = Narrow(static_cast<Wide>(scaled_) + other.scaled_);
    return *this;
}

Currency& Currency::operator-=(Currency other) {
    scaled_ = Narrow(static_cast<Wide>(scaled_) - other.scaled_);
    return *this;
}

Currency operator*(Currency a, Currency b) {
    return Currency::FromScaled(
        Narrow(DivideHalfEven(static_cast<Wide>(a.scaled_) * b.scaled_, Currency::kScale)));
}

Currency operator/(Currency a, Currency b) {
    if (b.scaled_ == 0) Raise(err::DivisionByZero);
    return Currency::FromScaled(
        Narrow(DivideHalfEven(static_cast<Wide>(a.scaled_) * Currency::kScale, b.scaled_)));
}

Currency Round(Currency value, int numDecimalsAfterPoint) {
    if (numDecimalsAfterPoint < 0) Raise(err::InvalidProcedureCall);
    if (numDecimalsAfterPoint >= 4) return value;
    Wide unit = 1;
    for (int i = numDecimalsAfterPoint; i < 4; ++i) unit *= 10;
    return Currency::FromScaled(Narrow(DivideHalfEven(value.Scaled(), unit) * unit));
}

}  // namespace orlan
