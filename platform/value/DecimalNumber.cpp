#include "DecimalNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "orlan/value/RuntimeError.h"

namespace orlan::decimal {
namespace {

// Exponents beyond this are out of every range here; reading stops growing them.
constexpr long kExponentLimit = 1'000'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The radix itself serves as the mark for "no digit", so one comparison rejects both foreign
// characters and digits too large for the radix, such as 8 in octal.
int RadixDigit(char c, int radix) {
    int digit = radix;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit < radix ? digit : -1;
}

// The exponent part ("e-12") at `at`; answers the bytes read, 0 when there is none.
std::size_t ScanExponent(std::string_view text, std::size_t at, long& exponent) {
    if (at >= text.size()) return 0;
    const char marker = text[at];
    if (marker != 'e' && marker != 'E' && marker != 'd' && marker != 'D') return 0;
    std::size_t i = at + 1;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // A marker without digits is not an exponent: for "12e+" the answer is 0, the exponent stays
    // unchanged, and the number ends before the "e".
    if (i >= text.size() || !IsDigit(text[i])) return 0;
    long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - '0'), kExponentLimit);
    exponent = negative ? -value : value;
    return i - at;
}

void StripLeadingZeros(std::string& digits) {
    // For a string of zeros the search finds nothing, and the min turns that into the full length,
    // so "000" becomes the empty string.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// Adds one to a run of decimal digits ("199" becomes "200", "99" "100").
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when every digit was a 9, and also for an empty string, which becomes "1".
    // RoundToPlaces needs that when it rounds 0.6 up to 1.
    digits.insert(digits.begin(), '1');
}

}  // namespace

// The point is left out of the digits and made good in the exponent: "1,234.50" gives digits
// 123450 with two decimals, hence exponent -2. The length of the groups between commas is not
// checked.
std::size_t ScanDecimal(std::string_view text, NumberSyntax syntax, DecimalNumber& number) {
    number = {};
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    bool sawDigit = false, sawPoint = false;
    long decimals = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            number.digits += c;
            sawDigit = true;
            if (sawPoint) ++decimals;
        } else if (c == ',' && syntax.thousands && sawDigit && !sawPoint) {
            continue;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    // A sign or a point alone is no number. The result is reset, as the sign may already have been
    // stored.
    if (!sawDigit) {
        number = {};
        return 0;
    }
    long exponent = 0;
    if (syntax.exponent) i += ScanExponent(text, i, exponent);
    number.exponent = exponent - decimals;
    return i;
}

std::size_t ScanRadix(std::string_view text, std::optional<std::uint64_t>& value) {
    if (text.size() < 2 || text[0] != '&') return 0;
    const int radix = (text[1] == 'h' || text[1] == 'H') ? 16 : (text[1] == 'o' || text[1] == 'O') ? 8 : 0;
    if (radix == 0) return 0;
    std::size_t i = 2;
    std::uint64_t total = 0;
    bool fits = true;
    for (int digit = 0; i < text.size() && (digit = RadixDigit(text[i], radix)) >= 0; ++i) {
        // Asks before multiplying whether total * radix + digit still fits 64 bits. On overflow
        // the loop goes on, so that the answer covers all the digits and the caller sees a number
        // too large rather than a shorter one.
        if (total > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(digit)) / radix) fits = false;
        total = total * radix + static_cast<unsigned>(digit);
    }
    value = fits ? std::optional<std::uint64_t>(total) : std::nullopt;
    return i;
}

std::optional<DecimalNumber> ReadNumberText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::optional<std::uint64_t> radixValue;
    if (const std::size_t read = ScanRadix(trimmed, radixValue)) {
        // A length of 2 means the prefix had no digits behind it. The value is taken as unsigned,
        // so &HFFFF gives 65535.
        if (read == 2 || read != trimmed.size() || !radixValue) return std::nullopt;
        return FromUnsigned(*radixValue);
    }
    DecimalNumber number;
    if (ScanDecimal(trimmed, {true, true}, number) != trimmed.size()) return std::nullopt;
    return number;
}

DecimalNumber FromUnsigned(std::uint64_t value) { return {false, std::to_string(value), 0}; }

DecimalNumber FromDouble(double value) {
    if (!std::isfinite(value)) Raise(err::Overflow);
    // The shortest round-trip form in scientific notation: -d.ddde+xx
    char text[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same double.
    // 1234.5 becomes 1.2345e+03: digits 12345, four decimals, exponent 3 - 4 = -1.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    DecimalNumber number;
    const std::string_view form(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t marker = form.find('e');
    long decimals = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < marker; ++i) {
        if (form[i] == '-') number.negative = true;
        else if (form[i] == '.') afterPoint = true;
        else {
            number.digits += form[i];
            if (afterPoint) ++decimals;
        }
    }
    long exponent = 0;
    ScanExponent(form, marker, exponent);
    number.exponent = exponent - decimals;
    StripLeadingZeros(number.digits);
    return number;
}

std::optional<double> ToDouble(const DecimalNumber& number) {
    std::string digits = number.digits;
    StripLeadingZeros(digits);
    // Handled first because without digits the text built next would not be a number. The sign of
    // zero is kept.
    if (digits.empty()) return number.negative ? -0.0 : 0.0;
    const std::string text = digits + "e" + std::to_string(number.exponent);
    double value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Too small underflows to zero; too large is no double.
        if (static_cast<long long>(digits.size()) + number.exponent > 0) return std::nullopt;
        value = 0;
    }
    return number.negative ? -value : value;
}

// 2.345 to two places has digits 2345 and exponent -3, so 4 - 3 + 2 = 3 digits are kept: 234,
// followed by a lone 5. ToEven leaves 2.34, since 4 is even; AwayFromZero gives 2.35.
DecimalNumber RoundToPlaces(const DecimalNumber& number, long places, HalfRule rule) {
    if (number.exponent >= -places) return number;
    // Digits kept before the cut; the first digit after it decides, the rest only break a tie.
    const long long keep = static_cast<long long>(number.digits.size()) + number.exponent + places;
    DecimalNumber rounded{number.negative, {}, -places};
    // Below zero the number is less than a tenth of the last place kept, so it rounds to zero:
    // 0.004 to one place. When keep is 0, the first digit can still round up to 1.
    if (keep < 0) return rounded;
    const auto cut = static_cast<std::size_t>(keep);
    rounded.digits = number.digits.substr(0, cut);
    // This digit exists: the exponent is below -places here, so keep is smaller than the number of
    // digits.
    const char first = number.digits[cut];
    const bool beyondHalf = number.digits.find_first_not_of('0', cut + 1) != std::string::npos;
    const bool lastOdd = !rounded.digits.empty() && (rounded.digits.back() - '0') % 2 == 1;
    bool up = first > '5' || (first == '5' && beyondHalf);
    if (first == '5' && !beyondHalf) up = rule == HalfRule::AwayFromZero || lastOdd;
    if (up) Increment(rounded.digits);
    return rounded;
}

std::int64_t ToTenThousandths(const DecimalNumber& number) {
    DecimalNumber rounded = RoundToPlaces(number, 4, HalfRule::ToEven);
    StripLeadingZeros(rounded.digits);
    if (rounded.digits.empty()) return 0;
    // After rounding the exponent is -4 or more: the digits, then zeros.
    const long long shift = rounded.exponent + 4LL;
    // At most 19 digits get through, and any 19-digit number fits the unsigned 64-bit magnitude,
    // so the loops that follow cannot wrap. 1.5 has two digits and a shift of 3, giving 15000.
    if (static_cast<long long>(rounded.digits.size()) + shift > std::numeric_limits<std::uint64_t>::digits10)
        Raise(err::Overflow);
    std::uint64_t magnitude = 0;
    for (const char c : rounded.digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (long long i = 0; i < shift; ++i) magnitude *= 10;
    // The negative range reaches one further than the positive one.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                                (rounded.negative ? 1 : 0);
    if (magnitude > limit) Raise(err::Overflow);
    // Negated while still unsigned, because the most negative value has no positive counterpart in
    // int64_t.
    return rounded.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace orlan::decimal
