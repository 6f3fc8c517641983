#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace orlan {

// The classic variant type numbers (VarType).
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Error = 10,  // an error value (CVErr), Missing among them: an omitted optional argument
    Boolean = 11,
};

// An untyped value as recordset fields, parameters and the business rules
// hold it: Empty (never set), Null (a database null), an error value (Missing
// is the one an omitted optional argument holds), or a Boolean, 16- or 32-bit
// integer, single or double float, currency, date or text.
class Variant {
public:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    // The number of the error value Missing holds.
    static constexpr std::int32_t kMissingErrorNumber = 448;
    struct MissingTag {
        std::int32_t number = kMissingErrorNumber;
        bool operator==(const MissingTag&) const = default;
    };

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    // Wider integers become a Long when they fit and a Double when they do not.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int16_t> && !std::same_as<T, std::int32_t> &&
                 !std::same_as<T, char>)
    Variant(T value) {
        if (static_cast<long long>(value) >= INT32_MIN && static_cast<long long>(value) <= INT32_MAX &&
            !(std::is_unsigned_v<T> && value > static_cast<T>(INT32_MAX)))
            value_ = static_cast<std::int32_t>(value);
        else
            value_ = static_cast<double>(value);
    }
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(Currency value) : value_(value) {}
    Variant(Date value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    template <typename T>
    Variant(const std::optional<T>& value) {
        if (value) *this = Variant(*value);
        else value_ = MissingTag{};
    }

    static Variant Null() { return Variant(NullTag{}); }
    static Variant Missing() { return Variant(MissingTag{}); }
    // An error value holding the number.
    static Variant ErrorValue(std::int32_t number) { return Variant(MissingTag{number}); }

    VarType Type() const;
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNull() const { return std::holds_alternative<NullTag>(value_); }
    bool IsMissing() const {
        const MissingTag* error = std::get_if<MissingTag>(&value_);
        return error != nullptr && error->number == kMissingErrorNumber;
    }
    // Any error value, Missing included.
    bool IsError() const { return std::holds_alternative<MissingTag>(value_); }
    // The number of an error value; raises Type mismatch for any other value.
    std::int32_t ErrorNumber() const;
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsDate() const { return std::holds_alternative<orlan::Date>(value_); }
    bool IsCurrency() const { return std::holds_alternative<orlan::Currency>(value_); }
    // A Boolean, integer, float or currency (not a date, not a text).
    bool IsNumber() const;

    // Direct access to the held value; the wrong type raises Type mismatch.
    bool AsBoolean() const;
    std::int16_t AsInteger() const;
    std::int32_t AsLong() const;
    float AsSingle() const;
    double AsDouble() const;
    orlan::Currency AsCurrency() const;
    orlan::Date AsDate() const;
    const std::string& AsString() const;

    // Same type and same value; Null equals Null here (for tests and maps).
    bool Identical(const Variant& other) const { return value_ == other.value_; }

private:
    using Storage = std::variant<std::monostate, NullTag, MissingTag, bool, std::int16_t, std::int32_t, float,
                                 double, orlan::Currency, orlan::Date, std::string>;
    explicit Variant(NullTag tag) : value_(tag) {}
    explicit Variant(MissingTag tag) : value_(tag) {}
    template <typename T>
    const T& Get() const;

    Storage value_;
};

VarType VarTypeOf(const Variant& value);
// The classic type names: "Empty", "Null", "Integer", "Long", "String", ...
std::string TypeName(const Variant& value);

inline bool IsNull(const Variant& value) { return value.IsNull(); }
inline bool IsEmpty(const Variant& value) { return value.IsEmpty(); }
inline bool IsMissing(const Variant& value) { return value.IsMissing(); }
inline bool IsError(const Variant& value) { return value.IsError(); }
inline Variant CVErr(std::int32_t number) { return Variant::ErrorValue(number); }
// True for numbers, Empty, and texts that read as numbers.
bool IsNumeric(const Variant& value);
// True for dates and texts that read as dates.
bool IsDate(const Variant& value);

// Compares as the classic "=" and "<" of two variants: numbers (Empty as 0,
// Booleans and dates by their numbers) numerically, texts as texts (Empty as
// ""), a number before a text. nullopt when either side is Null.
std::optional<int> Compare(const Variant& a, const Variant& b, bool textCompare = false);
// Equal under Compare; Null is never equal to anything.
bool operator==(const Variant& a, const Variant& b);

}  // namespace orlan
