#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// The data type a declared column type stands for: SQLite's declared types
// and PostgreSQL's type names alike ("BIT", "orlan_money", "timestamp", ...).
DataTypeEnum TypeFromDeclaration(std::string_view declared);

bool IsTextType(DataTypeEnum type);
bool IsDateType(DataTypeEnum type);

// Makes a value fit a column type, as assigning it to a field does: Empty
// and Null become Null, everything else is converted (and may raise the
// conversion's error).
Variant ConformToType(const Variant& value, DataTypeEnum type);

// Reads 'yyyy-mm-dd', 'yyyy-mm-dd hh:mm:ss[.fff]' (or with a 'T') quickly.
std::optional<Date> ParseStoredDateTime(std::string_view text);

// A cell a server gave as text, as the value of its column's type (a
// Boolean also from "t" and "f", a big integer kept whole).
Variant CellFromText(std::string_view text, DataTypeEnum type);

// A cell a back end gave as an integer, as the value of its column's type.
Variant CellFromInteger(long long number, DataTypeEnum type);

// A value as text for a back end that takes every parameter as text;
// nullopt for Null and Empty.
std::optional<std::string> ParameterText(const Variant& value);
// Appends that text to out; false, with nothing appended, where there is none.
bool AppendParameterText(const Variant& value, std::string& out);

// The texts of values as such a back end takes them, a Null as no text:
// a text value is pointed at where it is held, so the pointers stay valid
// while both the values and the list live.
class ParameterTextList {
public:
    explicit ParameterTextList(const std::vector<Variant>& values);
    // The pointers go into the list itself.
    ParameterTextList(const ParameterTextList&) = delete;
    ParameterTextList& operator=(const ParameterTextList&) = delete;
    const std::vector<const char*>& Pointers() const { return pointers_; }

private:
    std::string written_;  // the texts written here, each ended by a zero
    std::vector<const char*> pointers_;
};

}  // namespace orlan::data
