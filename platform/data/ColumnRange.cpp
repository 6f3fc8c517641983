/*
 * Builds the CHECK clause that holds an SQLite column to the range of its declared type, and
 * recovers the column's name from the message of a failed check. Both directions share the name
 * prefix, so a change to it changes what is written and what is recognised together. Tables
 * created earlier keep the prefix they were created with.
 */
#include "ColumnRange.h"

#include <cstdio>

#include "SqlScanner.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr std::string_view kFailedCheck = "CHECK constraint failed: ";
constexpr std::string_view kRangeCheckName = "range of ";

// Whole numbers: text stored in the column is no number and left alone, as it was.
std::string WholeRange(std::string_view column, const char* low, const char* high) {
    // SQLite lets any column hold text, hence the typeof test; a NULL passes too, as its typeof is
    // 'null'.
    return std::string(column) + " BETWEEN " + low + " AND " + high + " OR typeof(" + std::string(column) +
           ") NOT IN ('integer', 'real')";
}

// numeric(p, s) holds magnitudes below 10^(p - s); nullopt without a precision.
std::optional<int> WholeDigits(std::string_view length) {
    int precision = 0, scale = 0;
    const std::string text(length);
    // "(10, 2)" gives 10 - 2 = 8. "(10)" fills only one number, so the second pattern takes it
    // with the scale still 0.
    if (std::sscanf(text.c_str(), " ( %d , %d )", &precision, &scale) == 2 ||
        std::sscanf(text.c_str(), " ( %d )", &precision) == 1)
        return precision - scale;
    return std::nullopt;
}

}  // namespace

std::string SqliteRangeCheck(std::string_view typeWord, std::string_view length, std::string_view columnAsWritten,
                             const std::string& columnName) {
    const std::string word = UCase(typeWord);
    std::string condition;
    if (word == "INTEGER" || word == "INT") {
        condition = WholeRange(columnAsWritten, "-2147483648", "2147483647");
    } else if (word == "SMALLINT" || word == "TINYINT") {
        condition = WholeRange(columnAsWritten, "-32768", "32767");
    } else if (word == "MONEY") {
        condition = "abs(" + std::string(columnAsWritten) + ") < 1e15";  // numeric(19, 4)
    } else if (word == "DECIMAL" || word == "NUMERIC") {
        const std::optional<int> digits = WholeDigits(length);
        if (!digits) return {};
        // DECIMAL(10, 2) becomes abs(column) < 1e8, so 99999999.99 fits and 100000000 does not.
        condition = "abs(" + std::string(columnAsWritten) + ") < 1e" + std::to_string(*digits);
    } else {
        return {};
    }
    // The leading space lets the clause follow the column type directly. The constraint name
    // contains spaces and so needs quoting.
    return " CONSTRAINT " + sql::QuoteIfNeeded(std::string(kRangeCheckName) + columnName) + " CHECK (" + condition + ")";
}

std::optional<std::string> ColumnOfFailedRangeCheck(std::string_view sqliteMessage) {
    // rfind from position 0 tests only the start of the text. "CHECK constraint failed: range of
    // Price" yields "Price"; a check with another name yields nullopt.
    if (sqliteMessage.rfind(kFailedCheck, 0) != 0) return std::nullopt;
    const std::string_view name = sqliteMessage.substr(kFailedCheck.size());
    if (name.rfind(kRangeCheckName, 0) != 0) return std::nullopt;
    return std::string(name.substr(kRangeCheckName.size()));
}

}  // namespace orlan::data
