#include "DecimalParameter.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "orlan/data/Errors.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Currency.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

// A number as a run of decimal digits and the power of ten of the last one.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int exponent = 0;
};

// The shortest exact text of a value: Currency and integers as they are,
// a double through its shortest round-trip form.
std::string ExactText(const Variant& value) {
    switch (value.Type()) {
    case VarType::Currency: return value.AsCurrency().ToString();
    case VarType::Integer:
    case VarType::Long:
    case VarType::Boolean: return std::to_string(CLng(value));
    default: break;
    }
    if (value.IsString()) {
        const std::string text = Trim(value.AsString());
        if (!text.empty() && text.find_first_not_of("+-0123456789.eE") == std::string::npos) return text;
    }
    const double number = CDbl(value);
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

[[noreturn]] void RaiseOutOfRange() {
    Raise(dberr::ErrorsInCommand, "Arithmetic overflow error converting numeric to data type numeric.", kProviderSource);
}

Decimal Parse(const std::string& text) {
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number.negative = text[i++] == '-';
    bool afterPoint = false, anyDigit = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') Raise(err::TypeMismatch);
        anyDigit = true;
        if (!(number.digits.empty() && text[i] == '0')) number.digits += text[i];
        if (afterPoint) --number.exponent;
    }
    if (!anyDigit) Raise(err::TypeMismatch);
    if (i < text.size()) {
        int power = 0;
        const char* begin = text.data() + i + 1;
        if (*begin == '+') ++begin;
        const auto read = std::from_chars(begin, text.data() + text.size(), power);
        if (read.ec != std::errc() || read.ptr != text.data() + text.size() || power > 400 || power < -400) RaiseOutOfRange();
        number.exponent += power;
    }
    return number;
}

// Rounds to `scale` places, half away from zero.
void RoundTo(Decimal& number, int scale) {
    const int drop = -scale - number.exponent;
    if (drop <= 0) return;
    if (static_cast<std::size_t>(drop) > number.digits.size()) {
        number.digits.clear();
        number.exponent = -scale;
        return;
    }
    const bool up = number.digits[number.digits.size() - static_cast<std::size_t>(drop)] >= '5';
    number.digits.resize(number.digits.size() - static_cast<std::size_t>(drop));
    number.exponent += drop;
    if (!up) return;
    std::size_t at = number.digits.size();
    while (at > 0 && number.digits[at - 1] == '9') number.digits[--at] = '0';
    if (at == 0) number.digits.insert(number.digits.begin(), '1');
    else ++number.digits[at - 1];
}

std::string DecimalText(const Decimal& number, int scale) {
    std::string digits = number.digits.empty() ? "0" : number.digits;
    if (number.exponent > 0) digits.append(static_cast<std::size_t>(number.exponent), '0');
    const auto places = static_cast<std::size_t>(std::max(number.exponent < 0 ? -number.exponent : 0, scale));
    digits.append(places - static_cast<std::size_t>(number.exponent < 0 ? -number.exponent : 0), '0');
    if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
    const std::string sign = number.negative && !number.digits.empty() ? "-" : "";
    if (places == 0) return sign + digits;
    return sign + digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

}  // namespace

Variant FitDecimal(const Variant& value, int precision, int scale) {
    if (precision <= 0 || value.IsNull() || value.IsEmpty()) return value;
    Decimal number = Parse(ExactText(value));
    RoundTo(number, scale);
    const int integerDigits = std::max(0, static_cast<int>(number.digits.size()) + number.exponent);
    if (integerDigits + scale > precision) RaiseOutOfRange();
    const std::string text = DecimalText(number, scale);
    if (scale <= 4)
        if (const auto amount = Currency::Parse(text)) return *amount;
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace orlan::data
