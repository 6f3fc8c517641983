#include "PostgresCaseFolding.h"

#include "orlan/value/Conversions.h"

namespace orlan::data {
namespace {

// "IÌÉ": the dotted and dotless i of the Turkic languages, the Lithuanian
// accented i, and a letter beyond ASCII, which the C locale leaves as it is.
constexpr const char* kProbe = "I\xC3\x8C\xC3\x89";
constexpr const char* kLoweredProbe = "i\xC3\xAC\xC3\xA9";

std::string TextOf(const Variant& value) { return value.IsNull() ? std::string() : CStr(value); }

}  // namespace

// The probe's text takes the collation of the encoding's name, C, unless
// told the database's. PostgreSQL 15 and 16 name an ICU locale
// daticulocale, 17 datlocale (which its built-in provider uses too); a
// server before 15 has libc's alone.
const char* const kPostgresCaseFoldingQuery =
    "SELECT current_database(), getdatabaseencoding(), lower('I') || CASE WHEN getdatabaseencoding() = 'UTF8' "
    "THEN lower(convert_from(decode('c38cc389', 'hex'), 'UTF8') COLLATE \"default\") ELSE '' END, "
    "CASE COALESCE(to_jsonb(d) ->> 'datlocprovider', 'c') "
    "WHEN 'i' THEN 'ICU locale ' || COALESCE(to_jsonb(d) ->> 'datlocale', to_jsonb(d) ->> 'daticulocale') "
    "WHEN 'b' THEN 'built-in locale ' || (to_jsonb(d) ->> 'datlocale') "
    "ELSE 'character type ' || d.datctype END "
    "FROM pg_database d WHERE d.datname = current_database()";

std::optional<std::string> PostgresCaseFoldingRefusal(const QueryResult& rows) {
    if (rows.rows.empty() || rows.rows.front().size() < 4) return std::nullopt;
    const std::vector<Variant>& row = rows.rows.front();
    const std::string database = TextOf(row[0]);
    const bool unicode = TextOf(row[1]) == "UTF8";
    const std::string probe = unicode ? kProbe : "I";
    const std::string wanted = unicode ? kLoweredProbe : "i";
    const std::string lowered = TextOf(row[2]);
    if (lowered == wanted) return std::nullopt;
    return "The PostgreSQL database \"" + database + "\" lowers \"" + probe + "\" to \"" + lowered + "\" by its " +
           TextOf(row[3]) + ", where the system's text columns take upper and lower case as one letter (\"" + probe +
           "\" is \"" + wanted + "\"), so its texts would not compare as the system compares them. Make the "
           "database anew with a collation that lowers every letter so, e.g. CREATE DATABASE " + database +
           " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8', and load the schema into it.";
}

}  // namespace orlan::data
