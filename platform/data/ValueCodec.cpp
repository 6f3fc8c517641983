#include "ValueCodec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>

#include "ThreadState.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

bool Contains(const std::string& upper, const char* part) { return upper.find(part) != std::string::npos; }

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A whole text of digits, as a server writes an integer.
template <typename T>
std::optional<T> WholeInteger(std::string_view text) {
    T number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// "-123.4500" as a server writes money, read straight to ten-thousandths:
// the exact value the general conversion reads. Anything else (more places
// to round, an exponent, more digits than fit) is left to that conversion.
std::optional<Currency> PlainAmount(std::string_view text) {
    constexpr std::size_t kMostWholeDigits = 14;  // with four places, well inside 64 bits
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const bool negative = at == 1;
    std::int64_t scaled = 0;
    std::size_t whole = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++whole) scaled = scaled * 10 + (text[at] - '0');
    if (whole == 0 || whole > kMostWholeDigits) return std::nullopt;
    int places = 0;
    if (at < text.size()) {
        if (text[at] != '.' || at + 1 == text.size()) return std::nullopt;
        for (++at; at < text.size(); ++at, ++places) {
            if (places == 4 || text[at] < '0' || text[at] > '9') return std::nullopt;
            scaled = scaled * 10 + (text[at] - '0');
        }
    }
    for (; places < 4; ++places) scaled *= 10;
    return Currency::FromScaled(negative ? -scaled : scaled);
}

// A number in a server's plain form ("12", "-0.25", "1e+20"); nullopt for
// any other text ("Infinity", " 1", "1,000"), which the general conversion reads.
std::optional<double> PlainDouble(std::string_view text) {
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (first >= text.size() || text[first] < '0' || text[first] > '9') return std::nullopt;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The cell's value when its text is in the form a server writes its type,
// without the detour through a text Variant; nullopt otherwise.
std::optional<Variant> PlainCell(std::string_view text, DataTypeEnum type) {
    switch (type) {
    case adInteger:
        if (auto number = WholeInteger<std::int32_t>(text)) return Variant(*number);
        return std::nullopt;
    case adSmallInt:
    case adTinyInt:
        if (auto number = WholeInteger<std::int16_t>(text)) return Variant(*number);
        return std::nullopt;
    case adCurrency:
        if (auto amount = PlainAmount(text)) return Variant(*amount);
        return std::nullopt;
    case adDouble:
    case adNumeric:
    case adDecimal:
        if (auto number = PlainDouble(text)) return Variant(*number);
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

DataTypeEnum TypeFromDeclaration(std::string_view declared) {
    const std::string upper = UCase(declared);
    if (upper.empty()) return adVariant;
    if (Contains(upper, "BIT") || Contains(upper, "BOOL")) return adBoolean;
    if (Contains(upper, "MONEY")) return adCurrency;
    if (Contains(upper, "DATE") || Contains(upper, "TIME")) return adDBTimeStamp;
    if (upper == "INT2" || Contains(upper, "SMALLINT")) return adSmallInt;
    if (upper == "INT8" || Contains(upper, "BIGINT")) return adBigInt;
    if (Contains(upper, "INT")) return adInteger;
    if (Contains(upper, "CHAR") || Contains(upper, "TEXT") || Contains(upper, "CLOB") || Contains(upper, "MEMO"))
        return adVarChar;
    if (upper == "FLOAT4" || upper == "REAL") return adSingle;
    if (Contains(upper, "FLOA") || Contains(upper, "DOUB")) return adDouble;
    if (Contains(upper, "DEC") || Contains(upper, "NUM")) return adNumeric;
    return adVarChar;
}

bool IsTextType(DataTypeEnum type) {
    switch (type) {
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar: return true;
    default: return false;
    }
}

bool IsDateType(DataTypeEnum type) {
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

std::optional<Date> ParseStoredDateTime(std::string_view text) {
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
    if (text.size() < 10 || !ReadDigits(text, 0, 4, y) || text[4] != '-' || !ReadDigits(text, 5, 2, m) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, d))
        return std::nullopt;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, h) || text.size() < 16 ||
            text[13] != ':' || !ReadDigits(text, 14, 2, n))
            return std::nullopt;
        if (text.size() >= 19 && text[16] == ':' && !ReadDigits(text, 17, 2, s)) return std::nullopt;
        // Fractions of a second round to the nearest second.
        if (text.size() > 20 && text[19] == '.' && text[20] >= '5') ++s;
    }
    if (m < 1 || m > 12 || d < 1 || d > 31 || h > 23 || n > 59 || s > 60) return std::nullopt;
    const long day = DaysFromCivil(y, m, d);
    const double fraction = (h * 3600.0 + n * 60.0 + s) / 86400.0;
    return Date(day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction);
}

namespace {

// Whether the value is already what ConformToType makes of it for the column.
bool OfColumnKind(const Variant& value, DataTypeEnum type) {
    switch (value.Type()) {
    case VarType::Boolean: return type == adBoolean;
    case VarType::Long: return type == adInteger;
    case VarType::Double: return type == adDouble || type == adNumeric || type == adDecimal;
    case VarType::Currency: return type == adCurrency || type == adNumeric || type == adDecimal;
    case VarType::Date: return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
    case VarType::String: return IsTextType(type);
    default: return false;
    }
}

}  // namespace

Variant ConformToType(const Variant& value, DataTypeEnum type) {
    if (value.IsNull() || value.IsEmpty() || value.IsMissing()) return Variant::Null();
    if (OfColumnKind(value, type)) return value;
    switch (type) {
    case adBoolean: return CBool(value);
    case adSmallInt:
    case adTinyInt: return CInt(value);
    case adInteger: return CLng(value);
    case adBigInt: {
        const double number = CDbl(value);
        return number >= INT32_MIN && number <= INT32_MAX ? Variant(CLng(value)) : Variant(number);
    }
    case adSingle: return CSng(value);
    case adDouble: return CDbl(value);
    case adNumeric:
    case adDecimal: return value.Type() == VarType::Currency ? value : Variant(CDbl(value));  // Currency stays exact
    case adCurrency: return CCur(value);
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
        if (value.IsString()) {
            if (auto stored = ParseStoredDateTime(value.AsString())) return *stored;
        }
        return CDate(value);
    case adVariant:
    case adEmpty: return value;
    default: return IsTextType(type) ? Variant(CStr(value)) : value;
    }
}

Variant CellFromText(std::string_view value, DataTypeEnum type) {
    switch (type) {
    case adBoolean:
        if (value == "t" || value == "1") return true;
        if (value == "f" || value == "0") return false;
        return ConformToType(Variant(std::string(value)), adBoolean);
    case adVarChar: return Variant(std::string(value));
    case adDBTimeStamp:
        if (auto date = ParseStoredDateTime(value)) return *date;
        return Variant(std::string(value));
    case adBigInt: {
        long long number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size()) return Variant(number);
        return ConformToType(Variant(std::string(value)), adDouble);
    }
    default:
        if (std::optional<Variant> plain = PlainCell(value, type)) return std::move(*plain);
        return ConformToType(Variant(std::string(value)), type);
    }
}

Variant CellFromInteger(long long number, DataTypeEnum type) {
    const bool fitsLong = number >= INT32_MIN && number <= INT32_MAX;
    switch (type) {
    case adVariant: return Variant(number);
    case adBoolean: return number != 0;
    case adInteger:
        if (fitsLong) return Variant(static_cast<std::int32_t>(number));
        break;
    case adSmallInt:
    case adTinyInt:
        if (number >= INT16_MIN && number <= INT16_MAX) return Variant(static_cast<std::int16_t>(number));
        break;
    case adCurrency:
        if (fitsLong) return Currency::FromInteger(number);
        break;
    default: break;
    }
    return ConformToType(Variant(number), type);
}

// Appends the value's text as a back end that takes every parameter as text
// reads it; false for Null and Empty (and an error value), which have none.
namespace {

// The shortest text that reads back as the same double; a whole number of
// at most five digits (hours, rates, counts) takes that form anyway and is
// written as the integer it is.
void AppendDouble(double number, std::string& out) {
    char buf[64];
    if (number != 0 && std::fabs(number) < 1e5 && number == std::trunc(number)) {
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long>(number)).ptr);
        return;
    }
    out.append(buf, std::to_chars(buf, buf + sizeof buf, number).ptr);
}

// A step's parameters carry the same few dates again and again (a week's
// days, a row's date beside its week's): the last few are kept with their texts.
void AppendDateTime(Date date, std::string& out) {
    struct Written {
        double serial = std::numeric_limits<double>::quiet_NaN();
        std::string text;
    };
    constexpr std::size_t kKept = 4;
    thread_local ThreadKept<std::array<Written, kKept>> kept;
    thread_local std::size_t next = 0;
    for (const Written& written : kept) {
        if (written.serial != date.Serial()) continue;
        out += written.text;
        return;
    }
    Written& slot = kept[next];
    slot.text = IsoDateTime(date);
    slot.serial = date.Serial();
    next = (next + 1) % kKept;
    out += slot.text;
}

}  // namespace

bool AppendParameterText(const Variant& value, std::string& out) {
    char buf[64];
    switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Error: return false;
    case VarType::Boolean: out += value.AsBoolean() ? '1' : '0'; return true;
    case VarType::Integer: out.append(buf, std::to_chars(buf, buf + sizeof buf, value.AsInteger()).ptr); return true;
    case VarType::Long: out.append(buf, std::to_chars(buf, buf + sizeof buf, value.AsLong()).ptr); return true;
    // The shortest form that reads back as the same number.
    case VarType::Single: out.append(buf, std::to_chars(buf, buf + sizeof buf, value.AsSingle()).ptr); return true;
    case VarType::Double: AppendDouble(value.AsDouble(), out); return true;
    case VarType::Date: AppendDateTime(value.AsDate(), out); return true;
    case VarType::String: out += value.AsString(); return true;
    default: out += CStr(value); return true;
    }
}

std::optional<std::string> ParameterText(const Variant& value) {
    std::string text;
    if (!AppendParameterText(value, text)) return std::nullopt;
    return text;
}

ParameterTextList::ParameterTextList(const std::vector<Variant>& values) {
    // Texts are written one after another into one buffer, each ended by a
    // zero, and pointed at once the buffer has stopped growing.
    static const char kWrittenHere = 0;
    pointers_.reserve(values.size());
    for (const Variant& value : values) {
        if (value.IsString()) {
            pointers_.push_back(value.AsString().c_str());
            continue;
        }
        if (written_.empty()) written_.reserve(values.size() * 12);  // room for most numbers and dates
        if (AppendParameterText(value, written_)) {
            written_ += '\0';
            pointers_.push_back(&kWrittenHere);
        } else {
            pointers_.push_back(nullptr);
        }
    }
    const char* next = written_.data();
    for (const char*& pointer : pointers_) {
        if (pointer != &kWrittenHere) continue;
        pointer = next;
        next += std::strlen(next) + 1;  // none of these texts holds a zero
    }
}

}  // namespace orlan::data
