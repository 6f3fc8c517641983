/*
 * Converts a Variant to each basic type, choosing the route by the type it holds. Every conversion
 * first refuses Null and error values, then handles the types it can convert directly and leaves
 * the remainder to CDbl, which raises TypeMismatch for what it does not know. Text is read as a
 * decimal number first and as a Boolean word second. Currency and its text avoid doubles where
 * rounding through one could change the result.
 */
#include "orlan/value/Conversions.h"

#include <cmath>
#include <limits>
#include <optional>

#include "DecimalNumber.h"
#include "orlan/value/DateText.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan {
namespace {

// Null and error values raise different errors. Empty passes, and the callers turn it into zero,
// False or empty text.
void RequireValue(const Variant& value) {
    if (value.IsNull()) Raise(err::InvalidUseOfNull);
    if (value.IsError()) Raise(err::TypeMismatch);
}

// "True" and "False", read as the numbers -1 and 0.
std::optional<int> BooleanWord(std::string_view text) {
    const std::string word = Trim(text);
    if (EqualsNoCase(word, "True")) return -1;
    if (EqualsNoCase(word, "False")) return 0;
    return std::nullopt;
}

// A number text beyond the range of doubles overflows; True is -1.
double NumberFromText(const std::string& text) {
    if (const std::optional<decimal::DecimalNumber> number = decimal::ReadNumberText(text)) {
        // Text that is a number but does not fit stops here with Overflow, so the TypeMismatch
        // below is left for text that is neither a number nor a Boolean word.
        if (const std::optional<double> value = decimal::ToDouble(*number)) return *value;
        Raise(err::Overflow);
    }
    if (const std::optional<int> word = BooleanWord(text)) return *word;
    Raise(err::TypeMismatch);
}

// Exactly, never through a double.
Currency CurrencyFromText(const std::string& text) {
    if (const std::optional<decimal::DecimalNumber> number = decimal::ReadNumberText(text))
        return Currency::FromScaled(decimal::ToTenThousandths(*number));
    if (const std::optional<int> word = BooleanWord(text)) return Currency::FromInteger(*word);
    Raise(err::TypeMismatch);
}

// Rounds half to even and checks the range of the target integer.
template <typename T>
T RoundToInteger(double value) {
    // NaN would slip through both range comparisons below, since each is false for it, and the
    // cast would then be undefined.
    if (!std::isfinite(value)) Raise(err::Overflow);
    // The range is checked after rounding: for a 16-bit target 32767.5 becomes 32768 and
    // overflows, while -32768.5 becomes -32768 and fits.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<T>::max()))
        Raise(err::Overflow);
    return static_cast<T>(rounded);
}

template <typename T>
T IntegerOf(const Variant& value) {
    RequireValue(value);
    switch (value.Type()) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return value.AsBoolean() ? -1 : 0;
    case VarType::Integer: return RoundToInteger<T>(value.AsInteger());
    case VarType::Long: return RoundToInteger<T>(value.AsLong());
    case VarType::Currency: {
        // Exact half-to-even on the ten-thousandths, not through a double.
        const Currency whole = Round(value.AsCurrency(), 0);
        // Rounding to no decimals left a multiple of kScale, so this integer division loses
        // nothing: 2.5 is held as 25000, rounds to 20000 and gives 2.
        return RoundToInteger<T>(static_cast<double>(whole.Scaled() / Currency::kScale));
    }
    case VarType::String: return RoundToInteger<T>(NumberFromText(value.AsString()));
    // Single, Double and Date values take this way, so a date converts by its rounded serial.
    default: return RoundToInteger<T>(CDbl(value));
    }
}

}  // namespace

std::string CStr(const Variant& value) {
    RequireValue(value);
    switch (value.Type()) {
    case VarType::Empty: return {};
    case VarType::Boolean: return value.AsBoolean() ? "True" : "False";
    case VarType::Integer: return std::to_string(value.AsInteger());
    case VarType::Long: return std::to_string(value.AsLong());
    case VarType::Single: return SingleToText(value.AsSingle());
    case VarType::Double: return NumberToText(value.AsDouble());
    case VarType::Currency: return value.AsCurrency().ToString();
    case VarType::Date: return DateToText(value.AsDate());
    case VarType::String: return value.AsString();
    default: Raise(err::TypeMismatch);
    }
}

std::int32_t CLng(const Variant& value) { return IntegerOf<std::int32_t>(value); }

std::int16_t CInt(const Variant& value) { return IntegerOf<std::int16_t>(value); }

double CDbl(const Variant& value) {
    RequireValue(value);
    switch (value.Type()) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return value.AsBoolean() ? -1 : 0;
    case VarType::Integer: return value.AsInteger();
    case VarType::Long: return value.AsLong();
    case VarType::Single: return value.AsSingle();
    case VarType::Double: return value.AsDouble();
    case VarType::Currency: return value.AsCurrency().ToDouble();
    case VarType::Date: return value.AsDate().Serial();
    case VarType::String: return NumberFromText(value.AsString());
    default: Raise(err::TypeMismatch);
    }
}

float CSng(const Variant& value) {
    const double number = CDbl(value);
    // Only finite numbers can overflow here; infinities and NaN go through to the float unchanged.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) Raise(err::Overflow);
    return static_cast<float>(number);
}

Currency CCur(const Variant& value) {
    RequireValue(value);
    switch (value.Type()) {
    case VarType::Empty: return Currency();
    case VarType::Boolean: return Currency::FromInteger(value.AsBoolean() ? -1 : 0);
    case VarType::Integer: return Currency::FromInteger(value.AsInteger());
    case VarType::Long: return Currency::FromInteger(value.AsLong());
    case VarType::Currency: return value.AsCurrency();
    case VarType::String: return CurrencyFromText(value.AsString());
    default: return Currency::FromDouble(CDbl(value));
    }
}

// Text is tried as a date before it is tried as a serial number. A number out of the valid range
// raises TypeMismatch when it came as text, but Overflow when it came as a numeric value.
Date CDate(const Variant& value) {
    RequireValue(value);
    if (value.IsDate()) return value.AsDate();
    if (value.IsString()) {
        Date date;
        if (TryParseDate(value.AsString(), date)) return date;
        double number = 0;
        if (TryParseNumber(value.AsString(), number) && IsValidSerial(number)) return Date(number);
        Raise(err::TypeMismatch);
    }
    const double serial = CDbl(value);
    if (!IsValidSerial(serial)) Raise(err::Overflow);
    return Date(serial);
}

bool CBool(const Variant& value) {
    RequireValue(value);
    if (value.IsBoolean()) return value.AsBoolean();
    // Any number other than zero is True, fractions such as 0.4 included. The text "False" reads
    // as 0 and so gives False.
    return CDbl(value) != 0;
}

// The two differ below zero: for -2.5 Fix gives -2 and Int gives -3.
double Fix(double value) { return std::trunc(value); }
double Int(double value) { return std::floor(value); }

}  // namespace orlan
