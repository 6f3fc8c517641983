/*
 * Builds small SQL fragments as text, spelled per dialect so that one call means the same on each
 * back end. Arguments are pasted in unquoted and unchecked, so they must already be SQL
 * expressions, not raw values.
 */
#include "orlan/data/SqlText.h"

namespace orlan::data {

// CONCAT is native on the servers; SQLite gets it from the data layer.
std::string SqlConcat(std::initializer_list<std::string_view> parts) {
    std::string out = "CONCAT(";
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += ", ";
        out.append(part);
        first = false;
    }
    return out + ")";
}

std::string SqlRight(SqlDialect dialect, std::string_view text, int count) {
    // SQLite's SUBSTR counts a negative start from the end, in characters.
    if (dialect == SqlDialect::Sqlite) return "SUBSTR(" + std::string(text) + ", -" + std::to_string(count) + ")";
    return "RIGHT(" + std::string(text) + ", " + std::to_string(count) + ")";
}

// PostgreSQL sorts nulls last in an ascending order, so only there the key needs the suffix;
// elsewhere it comes back unchanged.
std::string SqlNullsFirst(SqlDialect dialect, std::string_view sortKey) {
    if (dialect != SqlDialect::PostgreSql) return std::string(sortKey);
    return std::string(sortKey) + " NULLS FIRST";
}

// SQLite has no array type, so its connection must know the function named here. PostgreSQL counts
// from 1: index 2 of '{4,7}' gives 7.
std::string SqlIntegerArrayElement(SqlDialect dialect, std::string_view array, std::string_view index) {
    if (dialect == SqlDialect::Sqlite)
        return "orlan_integer_array_element(" + std::string(array) + ", " + std::string(index) + ")";
    return "(CAST(" + std::string(array) + " AS INTEGER[]))[" + std::string(index) + "]";
}

std::string SqlCaseBlindSortKey(SqlDialect dialect, std::string_view text) {
    if (dialect != SqlDialect::PostgreSql) return std::string(text);
    return "LOWER(CAST(" + std::string(text) + " AS TEXT))";
}

}  // namespace orlan::data
