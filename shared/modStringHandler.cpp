/*
 * Converts Variants to and from the texts, numbers, dates and SQL literals that other code works
 * with. FormatSQLValue checks a value, picks its literal by type code and database type, and
 * raises when there is none. The Nz functions put a zero value in place of Null and let conversion
 * errors through, whereas the tests and GetDelimitedField log a failure and return a fixed answer.
 * IsNullOrEmpty decides for several of them what counts as blank.
 */
#include "OrlanShared/modStringHandler.h"

#include "orlan/data/StorableValues.h"
#include "orlan/value/Value.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared::modStringHandler {
namespace {

using orlan::Variant;
using orlan::VarType;

// The plain numbers in these tests have to match VarType, since kUseValueType turns a value's own
// type into a code.
bool IsNumberCode(int code) { return code == 2 || code == 3 || code == 4 || code == 5 || code == 6 || code == 14; }

bool IsDateCode(int code) { return code == 7 || code == kTimeOfDay || code == kDateAndTime || code == kDateMonthFirst; }

// An empty literal would make a broken statement, and a literal cut at a NUL
// character a wrong one: such values are refused as the database refuses them.
void RequireStorableLiteral(const Variant& value, int code) {
    // Resolved exactly as in FormatLiteral; otherwise the check would apply to another kind of
    // literal than the one written.
    if (code == kUseValueType) code = static_cast<int>(value.Type());
    if (code == 11 || IsNumberCode(code)) return;
    // A date is checked as a date whatever the code. A number under a date code is checked as the
    // date it converts to.
    if (value.IsDate()) orlan::data::RequireStorable(value, "a date literal");
    else if (IsDateCode(code) && value.IsNumber())
        orlan::data::RequireStorable(Variant(orlan::Date(orlan::CDbl(value))), "a date literal");
    else if (value.IsString()) orlan::data::RequireStorable(value, "a text literal");
}

// The date part of a value: its text form read back as a date.
orlan::Date DateOf(const Variant& value) { return orlan::CDate(Variant(orlan::CStr(value))); }

// 5 gives "05" and 12 stays "12"; n must not be negative.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string TimeText(orlan::Date time) {
    // The usual time separator: SQL literals never follow the workstation's.
    return TwoDigits(orlan::Hour(time)) + ":" + TwoDigits(orlan::Minute(time)) + ":" + TwoDigits(orlan::Second(time));
}

std::string Delimited(const std::string& text, bool access) {
    return access ? "#" + text + "#" : "'" + text + "'";
}

// For SQL Server a text is read as a Boolean and anything else is compared with zero, so 1 and -1
// both give "1". An unknown database type gives an empty text, which FormatSQLValue turns into an
// error.
std::string FormatBoolean(const Variant& value, const std::string& dbType) {
    if (dbType == kSqlServer) {
        const bool isFalse = value.IsString() ? !orlan::CBool(value) : orlan::CDbl(value) == 0;
        return isFalse ? "0" : "1";
    }
    if (dbType == kMsAccess) return orlan::CStr(value);
    return {};
}

// An empty result means that no literal exists for this database type. Codes that match no case
// end as quoted text.
std::string FormatLiteral(const Variant& value, int code, const std::string& dbType) {
    const bool sqlServer = dbType == kSqlServer;
    const bool access = dbType == kMsAccess;
    if (code == kUseValueType) code = static_cast<int>(value.Type());
    if (code == 11) return FormatBoolean(value, dbType);
    // A value that is not yet a number must pass through CDbl, so text that does not convert
    // raises instead of entering the SQL unquoted.
    if (IsNumberCode(code)) return value.IsNumber() ? orlan::CStr(value) : orlan::CStr(orlan::CDbl(value));
    if (code == 7) return sqlServer || access ? Delimited(orlan::IsoDate(DateOf(value)), access) : std::string();
    if (code == kTimeOfDay) return sqlServer || access ? Delimited(TimeText(DateOf(value)), access) : std::string();
    if (code == kDateAndTime) {
        if (!sqlServer && !access) return {};
        const orlan::Date date = DateOf(value);
        return Delimited(orlan::IsoDate(date) + " " + TimeText(date), access);
    }
    // Does not depend on the database type, unlike the other date codes: 5 March 2024 always gives
    // '03/05/2024'.
    if (code == kDateMonthFirst) {
        const orlan::Date date = DateOf(value);
        return "'" + TwoDigits(orlan::Month(date)) + "/" + TwoDigits(orlan::Day(date)) + "/" +
               orlan::FormatDate(date, "yyyy") + "'";
    }
    return orlan::QuotedText(orlan::CStr(value));
}

}  // namespace

// Text consisting of blanks counts as empty. A value that cannot become text counts as filled, so
// the caller goes on to use it.
bool IsNullOrEmpty(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return true;
    try {
        return orlan::Trim(orlan::CStr(value)).empty();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("OrlanShared: a value without a text form was taken as not empty");
        return false;
    }
}

std::string FormatSQLValue(const Component& component, const Variant& value, int typeCode, const Variant&) {
    // Runs before formatting, so that an unsuitable date or text is refused before any literal is
    // built from it.
    RequireStorableLiteral(value, typeCode);
    // A value with no literal raises here, by what it is: an empty text in
    // its place would break the statement far from the cause.
    std::string literal = FormatLiteral(value, typeCode, component.vstrDBtype);
    if (literal.empty())
        orlan::Raise(orlan::err::InvalidProcedureCall,
                     "A " + std::string(orlan::TypeName(value)) + " value of type code " + std::to_string(typeCode) +
                         " has no SQL literal for the database type \"" + component.vstrDBtype + "\".");
    return literal;
}

// Only Null is replaced here and in the functions below up to NzCurrency; an Empty value or a
// blank text still goes to the conversion.
std::string NzString(const Variant& value) { return value.IsNull() ? std::string() : orlan::CStr(value); }
std::int32_t NzLong(const Variant& value) { return value.IsNull() ? 0 : orlan::CLng(value); }
double NzDouble(const Variant& value) { return value.IsNull() ? 0.0 : orlan::CDbl(value); }
std::int16_t NzInteger(const Variant& value) { return value.IsNull() ? 0 : orlan::CInt(value); }
bool NzBoolean(const Variant& value) { return !value.IsNull() && orlan::CBool(value); }

orlan::Currency NzCurrency(const Variant& value) { return value.IsNull() ? orlan::Currency() : orlan::CCur(value); }

// Wider than its neighbours: Empty and blank texts also give the default date.
orlan::Date NzDate(const Variant& value) { return IsNullOrEmpty(value) ? orlan::Date() : orlan::CDate(value); }

// Blank text becomes Null; any other text is kept untrimmed.
Variant StringToVariant(const std::string& text) {
    return IsNullOrEmpty(Variant(text)) ? Variant::Null() : Variant(text);
}

// Fields count from 1. For field 2 of "a;b;c" the first search finds position 2 and start moves to
// 3; the second finds 4, and Mid takes one character, "b". Asking for field 4 gives an empty text.
std::string GetDelimitedField(const std::string& text, int fieldNumber, const std::string& delimiter) {
    if (fieldNumber < 1) return {};
    try {
        long start = 1;
        for (int field = 1; field <= fieldNumber; ++field) {
            // The text comparison ignores case, so a letter used as delimiter matches in both
            // cases.
            const long at = orlan::InStr(start, text, delimiter, orlan::vbTextCompare);
            // No further delimiter: the rest of the text is the last field, and any higher number
            // does not exist.
            if (at == 0) return field == fieldNumber ? orlan::Mid(text, start) : std::string();
            if (field == fieldNumber) return orlan::Mid(text, start, at - start);
            // The next search starts one character on, whatever the delimiter's length.
            start = at + 1;
        }
    } catch (...) {
        orlan::ui::WriteCaughtFailure("OrlanShared: field " + std::to_string(fieldNumber) +
                                      " of a delimited text could not be read, and reads as empty");
    }
    return {};
}

// Zero becomes Null, which NzDouble turns back into 0.
Variant DoubleToVariant(double value) { return value == 0 ? Variant::Null() : Variant(value); }

bool VariantToBoolean(const Variant& value) {
    // No value counts as False, as does, told, one that does not convert.
    if (value.IsNull() || value.IsEmpty()) return false;
    try {
        return orlan::CBool(value);
    } catch (...) {
        orlan::ui::WriteCaughtFailure("OrlanShared: a value that is no Boolean was taken as False");
        return false;
    }
}

bool CollectionKeyExists(const KeyedCollection& colCollection, const std::string& strKey) {
    // An absent key is an ordinary answer and is not logged, unlike an item that fails to convert
    // below.
    if (!colCollection.Contains(strKey)) return false;
    try {
        (void)orlan::CStr(colCollection.Item(strKey));
        return true;
    } catch (...) {
        // An item that is no text counts as missing.
        orlan::ui::WriteCaughtFailure("OrlanShared: the item under key " + strKey + " is no text");
        return false;
    }
}

std::string ReplaceText(const std::string& strText, const std::string& strFind, const std::string& strReplacement) {
    return orlan::Replace(strText, strFind, strReplacement);
}

}  // namespace OrlanShared::modStringHandler
