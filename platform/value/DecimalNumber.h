#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal numbers as written, so that texts and doubles reach Currency and
// rounding exactly rather than through binary arithmetic.
namespace orlan::decimal {

// (-1)^negative × digits × 10^exponent; the digits have no sign and no
// point, may begin with zeros, and are empty for zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// What a number text may hold besides a sign, digits and one point.
struct NumberSyntax {
    bool thousands = false;  // "," between the digits before the point
    bool exponent = false;   // "e", "E", "d" or "D", a sign, digits
};

// Reads the longest number at the start of a text and answers how many bytes
// it read, 0 when the text begins with no number.
std::size_t ScanDecimal(std::string_view text, NumberSyntax syntax, DecimalNumber& number);

// Reads "&H" hexadecimal or "&O" octal digits at the start of a text and
// answers how many bytes it read, 0 when the text has no such prefix. The
// value is nullopt when it does not fit 64 bits.
std::size_t ScanRadix(std::string_view text, std::optional<std::uint64_t>& value);

// The number forms CDbl and CCur read from a whole text: spaces around it, a
// sign, digits with "," between thousands, a point, an exponent; or "&H" and
// "&O" digits. nullopt for any other text.
std::optional<DecimalNumber> ReadNumberText(std::string_view text);

DecimalNumber FromUnsigned(std::uint64_t value);

// The shortest decimal form that reads back as the double; raises Overflow
// (6) for infinities and NaN.
DecimalNumber FromDouble(double value);

// The nearest double; nullopt beyond the range of doubles (tiny numbers
// become zero).
std::optional<double> ToDouble(const DecimalNumber& number);

enum class HalfRule { ToEven, AwayFromZero };

// Rounds to at most `places` decimals; a half goes by the rule.
DecimalNumber RoundToPlaces(const DecimalNumber& number, long places, HalfRule rule);

// The number in ten-thousandths, rounded half to even; raises Overflow (6)
// outside the 64-bit range.
std::int64_t ToTenThousandths(const DecimalNumber& number);

}  // namespace orlan::decimal
