#include "orlan/value/Variant.h"

#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan {
namespace {

// Values that Currency holds exactly, so that comparing them with an amount
// needs no double.
bool IsExactNumber(const Variant& value) {
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Currency: return true;
    default: return false;
    }
}

}  // namespace

template <typename T>
const T& Variant::Get() const {
    const T* held = std::get_if<T>(&value_);
    if (held == nullptr) Raise(err::TypeMismatch);
    return *held;
}

VarType Variant::Type() const {
    switch (value_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Error;
    case 3: return VarType::Boolean;
    case 4: return VarType::Integer;
    case 5: return VarType::Long;
    case 6: return VarType::Single;
    case 7: return VarType::Double;
    case 8: return VarType::Currency;
    case 9: return VarType::Date;
    default: return VarType::String;
    }
}

bool Variant::IsNumber() const {
    switch (Type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

bool Variant::AsBoolean() const { return Get<bool>(); }
std::int16_t Variant::AsInteger() const { return Get<std::int16_t>(); }
std::int32_t Variant::AsLong() const { return Get<std::int32_t>(); }
float Variant::AsSingle() const { return Get<float>(); }
double Variant::AsDouble() const { return Get<double>(); }
orlan::Currency Variant::AsCurrency() const { return Get<orlan::Currency>(); }
orlan::Date Variant::AsDate() const { return Get<orlan::Date>(); }
const std::string& Variant::AsString() const { return Get<std::string>(); }
std::int32_t Variant::ErrorNumber() const { return Get<MissingTag>().number; }

VarType VarTypeOf(const Variant& value) { return value.Type(); }

std::string TypeName(const Variant& value) {
    switch (value.Type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Error: return "Error";
    case VarType::Boolean: return "Boolean";
    }
    return "Unknown";
}

bool IsNumeric(const Variant& value) {
    if (value.IsEmpty() || value.IsNumber()) return true;
    if (value.IsString()) {
        double ignored = 0;
        return TryParseNumber(value.AsString(), ignored);
    }
    return false;
}

bool IsDate(const Variant& value) {
    if (value.IsDate()) return true;
    if (value.IsString()) {
        Date ignored;
        return TryParseDate(value.AsString(), ignored);
    }
    return false;
}

std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare) {
    if (a.IsNull() || b.IsNull()) return std::nullopt;
    const bool aText = a.IsString(), bText = b.IsString();
    if ((aText || a.IsEmpty()) && (bText || b.IsEmpty()) && (aText || bText)) {
        return StrComp(aText ? a.AsString() : std::string(), bText ? b.AsString() : std::string(),
                       textCompare ? vbTextCompare : vbBinaryCompare);
    }
    if (aText != bText) return aText ? 1 : -1;  // numbers sort before texts
    if ((a.IsCurrency() || b.IsCurrency()) && IsExactNumber(a) && IsExactNumber(b)) {
        const Currency x = CCur(a), y = CCur(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = CDbl(a), y = CDbl(b);
    if (x < y) return -1;
    if (x > y) return 1;
    return 0;
}

bool operator==(const Variant& a, const Variant& b) {
    const std::optional<int> order = Compare(a, b);
    return order && *order == 0;
}

}  // namespace orlan
