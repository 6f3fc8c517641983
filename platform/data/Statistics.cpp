#include "orlan/data/Statistics.h"

#include <cctype>

#include "orlan/data/QueryResult.h"
#include "orlan/value/Value.h"

namespace orlan::data {
namespace {

// The share of a table's rows a change must reach to be read again (autovacuum's own default).
constexpr double kShareOfTable = 0.1;
// The share of the server's sample a change must reach to be read again: the
// renewal reads the sample whatever the table's size, a page a row on a
// firm's years of lines, and the plans that follow a change it fails to see
// cost about two page reads a changed row over the statements of the step
// (a run's fill and generation on a year of history), so a change of half
// the sample costs more than reading the sample does.
constexpr double kShareOfSample = 0.5;
// ANALYZE reads this many rows for each unit of its columns' statistics target.
constexpr double kSampleRowsPerTarget = 300;

// The name the catalogue keeps a column by: unquoted names are folded to lower case.
std::string CatalogueName(const std::string& column) {
    if (column.size() >= 2 && column.front() == '"' && column.back() == '"') return column.substr(1, column.size() - 2);
    std::string folded = column;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

struct Known {
    double rows = -1;        // the rows the planner knows the table by; below 0 when it was never read
    double sampleRows = 0;   // the rows a renewal of the columns reads
};

Known KnownFigures(Connection& connection, const std::string& table, const std::vector<std::string>& columns) {
    Statement question{
        "SELECT c.reltuples, " + std::to_string(static_cast<int>(kSampleRowsPerTarget)) +
            " * MAX(COALESCE(NULLIF(a.attstattarget, -1), current_setting('default_statistics_target')::int))"
            " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
            " WHERE c.oid = to_regclass(?)",
        {Variant(table)}};
    if (!columns.empty()) {
        std::string marks;
        for (const std::string& column : columns) {
            marks += marks.empty() ? "?" : ", ?";
            question.parameters.emplace_back(CatalogueName(column));
        }
        question.sql += " AND a.attname IN (" + marks + ")";
    }
    question.sql += " GROUP BY c.reltuples";
    const std::vector<QueryResult> answers = connection.QueryEach({question});
    const auto& rows = answers.front().rows;
    Known known;
    if (rows.empty() || rows.front()[0].IsNull()) return known;
    known.rows = CDbl(rows.front()[0]);
    known.sampleRows = rows.front()[1].IsNull() ? 0 : CDbl(rows.front()[1]);
    return known;
}

}  // namespace

bool RefreshPlannerStatistics(Connection& connection, const std::string& table,
                              const std::vector<std::string>& columns, long rowsChanged) {
    if (connection.Dialect() != SqlDialect::PostgreSql) return false;
    const Known known = KnownFigures(connection, table, columns);
    const bool worthReading = known.rows <= 0 || rowsChanged >= kShareOfTable * known.rows ||
                              rowsChanged >= kShareOfSample * known.sampleRows;
    if (!worthReading) return rowsChanged > 0;
    std::string list;
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + column;
    connection.Execute("ANALYZE " + table + (list.empty() ? "" : " (" + list + ")"));
    return false;
}

bool PlannerFiguresMissValue(Connection& connection, const std::string& table, const std::string& column,
                             const Variant& value) {
    if (connection.Dialect() != SqlDialect::PostgreSql) return false;
    // A table never read has no list to miss a value from; one whose column
    // is all distinct keeps none and is planned by the table's size.
    const Statement question{
        "SELECT CASE WHEN s.most_common_vals IS NULL THEN 0"
        " WHEN CAST(? AS TEXT) = ANY (CAST(CAST(s.most_common_vals AS TEXT) AS TEXT[])) THEN 0 ELSE 1 END"
        " FROM pg_stats s WHERE s.schemaname = current_schema() AND s.tablename = ? AND s.attname = ?",
        {Variant(CStr(value)), Variant(CatalogueName(table)), Variant(CatalogueName(column))}};
    const std::vector<QueryResult> answers = connection.QueryEach({question});
    const auto& rows = answers.front().rows;
    return !rows.empty() && !rows.front()[0].IsNull() && CLng(rows.front()[0]) != 0;
}

}  // namespace orlan::data
