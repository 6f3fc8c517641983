#include "orlan/locale/FormatCurrency.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "DigitGrouping.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::locale {
namespace {

constexpr int kCurrencyPlaces = 4;

// An amount rounded to its digits: sign, and digit texts without separators.
struct RoundedAmount {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
};

// Splits a run of digits whose last fractionLength digits are the fraction;
// the integer part keeps at least its leading zero.
RoundedAmount SplitDigits(bool negative, std::string digits, std::size_t fractionLength) {
    if (digits.size() <= fractionLength) digits.insert(0, fractionLength + 1 - digits.size(), '0');
    const auto point = digits.size() - fractionLength;
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    return {negative && !isZero, digits.substr(0, point), digits.substr(point)};
}

RoundedAmount Rounded(double amount, int digits) {
    if (!std::isfinite(amount)) Raise(err::Overflow);
    const double rounded = RoundHalfAwayFromZero(amount, digits);
    // Already rounded to the digits, so printing them rounds nothing more.
    std::string text(400 + static_cast<std::size_t>(digits), '\0');
    const auto printed = std::to_chars(text.data(), text.data() + text.size(), std::fabs(rounded),
                                       std::chars_format::fixed, digits);
    text.resize(static_cast<std::size_t>(printed.ptr - text.data()));
    if (const auto point = text.find('.'); point != std::string::npos) text.erase(point, 1);
    return SplitDigits(std::signbit(rounded), text, static_cast<std::size_t>(digits));
}

// Exact, from the ten-thousandths, so that the whole range keeps every digit.
RoundedAmount Rounded(Currency amount, int digits) {
    const std::int64_t scaled = amount.Scaled();
    std::uint64_t magnitude = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    if (digits >= kCurrencyPlaces) {
        const auto padding = static_cast<std::size_t>(digits - kCurrencyPlaces);
        return SplitDigits(scaled < 0, std::to_string(magnitude) + std::string(padding, '0'),
                           static_cast<std::size_t>(digits));
    }
    std::uint64_t divisor = 1;
    for (int place = digits; place < kCurrencyPlaces; ++place) divisor *= 10;
    const std::uint64_t remainder = magnitude % divisor;
    magnitude /= divisor;
    if (remainder * 2 >= divisor) ++magnitude;  // half away from zero
    return SplitDigits(scaled < 0, std::to_string(magnitude), static_cast<std::size_t>(digits));
}

// The classic currency patterns: $ stands for the symbol, n for the number.
constexpr std::string_view kPositivePatterns[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kNegativePatterns[] = {
    "($n)", "-$n",  "$-n",  "$n-",  "(n$)",  "-n$",   "n-$",  "n$-",
    "-n $", "-$ n", "n $-", "$ n-", "$ -n",  "n- $",  "($ n)", "(n $)",
};

template <std::size_t Count>
std::string_view PatternOrDefault(const std::string_view (&patterns)[Count], int index, int fallback) {
    return index >= 0 && static_cast<std::size_t>(index) < Count ? patterns[index] : patterns[fallback];
}

std::string Compose(const RoundedAmount& amount, const LocaleFormat& format) {
    std::string number =
        GroupDigits(amount.integerDigits, format.monetaryGrouping, format.monetaryThousandsSeparator);
    if (!amount.fractionDigits.empty()) number += format.monetaryDecimalSeparator + amount.fractionDigits;

    const LocaleFormat defaults;
    const auto pattern =
        amount.negative
            ? PatternOrDefault(kNegativePatterns, format.negativeCurrencyPattern, defaults.negativeCurrencyPattern)
            : PatternOrDefault(kPositivePatterns, format.positiveCurrencyPattern, defaults.positiveCurrencyPattern);
    std::string text;
    for (const char part : pattern) {
        if (part == '$') text += format.currencySymbol;
        else if (part == 'n') text += number;
        else text += part;
    }
    return text;
}

int DigitsToShow(const LocaleFormat& format, int numDigitsAfterDecimal) {
    const int digits = numDigitsAfterDecimal == -1 ? format.currencyDigits : numDigitsAfterDecimal;
    if (digits < 0) Raise(err::InvalidProcedureCall);
    return digits;
}

}  // namespace

std::string FormatCurrency(double amount, const LocaleFormat& format, int numDigitsAfterDecimal) {
    return Compose(Rounded(amount, DigitsToShow(format, numDigitsAfterDecimal)), format);
}

std::string FormatCurrency(Currency amount, const LocaleFormat& format, int numDigitsAfterDecimal) {
    return Compose(Rounded(amount, DigitsToShow(format, numDigitsAfterDecimal)), format);
}

std::string FormatCurrency(double amount, int numDigitsAfterDecimal) {
    return FormatCurrency(amount, CurrentLocaleFormat(), numDigitsAfterDecimal);
}

std::string FormatCurrency(Currency amount, int numDigitsAfterDecimal) {
    return FormatCurrency(amount, CurrentLocaleFormat(), numDigitsAfterDecimal);
}

std::string FormatCurrency(const Variant& amount, int numDigitsAfterDecimal) {
    if (amount.IsCurrency()) return FormatCurrency(amount.AsCurrency(), numDigitsAfterDecimal);
    return FormatCurrency(CDbl(amount), numDigitsAfterDecimal);
}

}  // namespace orlan::locale
