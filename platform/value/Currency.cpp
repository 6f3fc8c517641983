/*
 * Does exact money arithmetic on a 64-bit count of ten-thousandths. Operators widen to 128 bits,
 * round half to even where places are lost, and narrow again with a range check, so a result that
 * does not fit raises Overflow instead of wrapping. Doubles and text that need care go through the
 * decimal helpers.
 */
#include "orlan/value/Currency.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "DecimalNumber.h"
#include "orlan/value/RuntimeError.h"

namespace orlan {
namespace {

__extension__ typedef __int128 Wide;

// Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude, 2^63,
// has no signed counterpart.
std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::int64_t Narrow(Wide value) {
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < std::numeric_limits<std::int64_t>::min())
        Raise(err::Overflow);
    return static_cast<std::int64_t>(value);
}

// Divides rounding half to even.
Wide DivideHalfEven(Wide numerator, Wide denominator) {
    // With the sign moved to the numerator, the remainder's sign alone tells which way to round.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    // Division truncates toward zero, so a negative result rounds away by going down. -25000 /
    // 10000 leaves -2 and a tie, and stays at the even -2; -35000 / 10000 goes from -3 to -4.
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
    // Most amounts have four places or fewer: then the ten-thousandths
    // nearest the double read back as it, and, below 1e11, no other number
    // of four places does, so they are what its shortest decimal form gives.
    constexpr double kFourPlacesUnique = 1e11;
    if (std::fabs(value) < kFourPlacesUnique) {
        const double scaled = std::nearbyint(value * kScale);
        // 0.1 scales to 1000 and reads back equal; 0.12345 cannot read back from four places and
        // takes the decimal route.
        if (scaled / kScale == value) return FromScaled(static_cast<std::int64_t>(scaled));
    }
    return FromScaled(decimal::ToTenThousandths(decimal::FromDouble(value)));
}

Currency Currency::FromInteger(std::int64_t value) {
    constexpr std::int64_t kLargestWhole = std::numeric_limits<std::int64_t>::max() / kScale;
    // Checked before the multiplication below, which could otherwise overflow.
    if (value > kLargestWhole || value < -kLargestWhole) Raise(err::Overflow);
    return FromScaled(value * kScale);
}

std::optional<Currency> Currency::Parse(std::string_view text) {
    decimal::DecimalNumber number;
    const std::size_t read = decimal::ScanDecimal(text, decimal::NumberSyntax{}, number);
    // The whole text must be consumed, so trailing characters make it no amount.
    if (read == 0 || read != text.size()) return std::nullopt;
    return FromScaled(decimal::ToTenThousandths(number));
}

double Currency::ToDouble() const {
    // Below 2^53 the count is exact in a double and one division rounds once;
    // above, the decimal form is read instead of rounding twice.
    constexpr std::int64_t kExactInDouble = std::int64_t{1} << std::numeric_limits<double>::digits;
    if (scaled_ > -kExactInDouble && scaled_ < kExactInDouble) return static_cast<double>(scaled_) / kScale;
    decimal::DecimalNumber number = decimal::FromUnsigned(Magnitude(scaled_));
    number.negative = scaled_ < 0;
    number.exponent = -4;
    return *decimal::ToDouble(number);
}

std::strong_ordering Currency::CompareWhole(std::int64_t n) const {
    // Widened because n times the scale may not fit in 64 bits.
    return static_cast<Wide>(scaled_) <=> static_cast<Wide>(n) * kScale;
}

std::string Currency::ToString() const {
    const std::uint64_t magnitude = Magnitude(scaled_);
    char text[32];  // a sign, 15 digits, a point and four places
    char* end = text;
    if (scaled_ < 0) *end++ = '-';
    end = std::to_chars(end, text + sizeof text, magnitude / kScale).ptr;
    auto fraction = static_cast<unsigned>(magnitude % kScale);
    if (fraction != 0) {
        *end++ = '.';
        // Digits are written from tenths down until nothing is left, which keeps inner zeros and
        // drops trailing ones: 12500 gives "1.25" and 50 gives "0.005".
        for (unsigned unit = kScale / 10; fraction != 0; unit /= 10) {
            *end++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    return std::string(text, end);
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

// The raw product carries the scale twice, so one is divided out. 1.5 * 0.0001 is 15000 / 10000, a
// tie that rounds to the even 2, or 0.0002.
Currency operator*(Currency a, Currency b) {
    return Currency::FromScaled(
        Narrow(DivideHalfEven(static_cast<Wide>(a.scaled_) * b.scaled_, Currency::kScale)));
}

// The scale is multiplied in first, as dividing two counts would cancel it.
Currency operator/(Currency a, Currency b) {
    if (b.scaled_ == 0) Raise(err::DivisionByZero);
    return Currency::FromScaled(
        Narrow(DivideHalfEven(static_cast<Wide>(a.scaled_) * Currency::kScale, b.scaled_)));
}

Currency Round(Currency value, int numDecimalsAfterPoint) {
    if (numDecimalsAfterPoint < 0) Raise(err::InvalidProcedureCall);
    if (numDecimalsAfterPoint >= 4) return value;
    Wide unit = 1;
    // For two decimals the unit is 100: 1.2350 is 123.5 units and becomes 1.24, while 1.2250
    // becomes 1.22.
    for (int i = numDecimalsAfterPoint; i < 4; ++i) unit *= 10;
    return Currency::FromScaled(Narrow(DivideHalfEven(value.Scaled(), unit) * unit));
}

}  // namespace orlan
