// Running statements over ODBC: values bound as text, which each server
// takes as the column or expression it meets wants, and result cells read
// whole through the driver's wide calls.
#include <sql.h>
#include <sqlext.h>

#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "OdbcBackend.h"
#include "OdbcCalls.h"

namespace orlan::data {
namespace {

// A driver reads a bound text of up to this many characters as one of
// variable length; beyond, as a long text (SQL Server's NVARCHAR(MAX)).
constexpr std::size_t kLongestShortText = 4000;
constexpr std::size_t kChunkCharacters = 4096;

struct BoundValue {
    std::basic_string<SQLWCHAR> text;
    SQLLEN indicator = 0;
};

std::vector<BoundValue> BindParameters(const odbc::StatementHandle& statement, const std::vector<Variant>& parameters) {
    std::vector<BoundValue> bound(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        BoundValue& value = bound[i];
        const std::optional<std::string> text = ParameterText(parameters[i]);
        if (text) value.text = odbc::Wide(*text);
        value.indicator = text ? static_cast<SQLLEN>(value.text.size() * sizeof(SQLWCHAR)) : SQL_NULL_DATA;
        const std::size_t characters = std::max<std::size_t>(value.text.size(), 1);
        statement.Check(SQLBindParameter(statement.Get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                         SQL_C_WCHAR, characters > kLongestShortText ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                                         characters, 0, value.text.data(),
                                         static_cast<SQLLEN>(value.text.size() * sizeof(SQLWCHAR)), &value.indicator),
                        "bind a value");
    }
    return bound;
}

// One cell as text, read in pieces however long it is; nullopt for Null.
std::optional<std::string> TextCell(const odbc::StatementHandle& statement, SQLUSMALLINT column) {
    std::basic_string<SQLWCHAR> text;
    SQLWCHAR chunk[kChunkCharacters + 1];
    while (true) {
        SQLLEN length = 0;
        const SQLRETURN result = SQLGetData(statement.Get(), column, SQL_C_WCHAR, chunk, sizeof chunk, &length);
        if (result == SQL_NO_DATA) break;
        statement.Check(result, "read a value");
        if (length == SQL_NULL_DATA) return std::nullopt;
        // A piece that did not fit fills the buffer but for its terminator.
        const bool more = result == SQL_SUCCESS_WITH_INFO && (length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(sizeof chunk));
        const std::size_t got = more ? kChunkCharacters : static_cast<std::size_t>(length) / sizeof(SQLWCHAR);
        text.append(chunk, got);
        if (!more) break;
    }
    return odbc::Utf8(text.data(), text.size());
}

Variant Cell(const odbc::StatementHandle& statement, SQLUSMALLINT column, DataTypeEnum type) {
    // Floating numbers come across as binary, exact on every driver.
    if (type == adDouble || type == adSingle) {
        double number = 0;
        SQLLEN length = 0;
        statement.Check(SQLGetData(statement.Get(), column, SQL_C_DOUBLE, &number, sizeof number, &length), "read a value");
        if (length == SQL_NULL_DATA) return Variant::Null();
        return type == adSingle ? Variant(static_cast<float>(number)) : Variant(number);
    }
    const std::optional<std::string> text = TextCell(statement, column);
    return text ? CellFromText(*text, type) : Variant::Null();
}

}  // namespace

QueryResult OdbcBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    return RunStatement(sql, parameters, true);
}

QueryResult OdbcBackend::RunStatement(const std::string& sql, const std::vector<Variant>& parameters, bool baseColumns) {
    CountAnsweredStatement();
    if (parameters.empty() && sql::IsSchemaChange(sql)) tables_.clear();
    odbc::StatementHandle statement(Handle());
    BoundByTimeout(statement);
    const std::vector<BoundValue> bound = BindParameters(statement, parameters);
    const std::basic_string<SQLWCHAR> text = odbc::Wide(sql);
    Call(SQLExecDirectW(statement.Get(), const_cast<SQLWCHAR*>(text.c_str()), static_cast<SQLINTEGER>(text.size())),
         statement, "run a statement");
    return ReadResult(statement, sql, baseColumns);
}

QueryResult OdbcBackend::ReadResult(const odbc::StatementHandle& statement, const std::string& sql, bool baseColumns) {
    QueryResult result;
    // The first result that has columns is the statement's rows; the counts
    // of the others add up (a script, a procedure's steps).
    while (true) {
        SQLSMALLINT columns = 0;
        Call(SQLNumResultCols(statement.Get(), &columns), statement, "describe a result");
        if (columns > 0 && !result.returnedRows) {
            result.returnedRows = true;
            result.columns = DescribeColumns(statement, columns, sql, baseColumns);
            while (true) {
                const SQLRETURN fetched = SQLFetch(statement.Get());
                if (fetched == SQL_NO_DATA) break;
                Call(fetched, statement, "read a row");
                std::vector<Variant> row;
                row.reserve(static_cast<std::size_t>(columns));
                for (SQLSMALLINT c = 0; c < columns; ++c)
                    row.push_back(Cell(statement, static_cast<SQLUSMALLINT>(c + 1), result.columns[static_cast<std::size_t>(c)].type));
                result.rows.push_back(std::move(row));
            }
        } else if (columns == 0) {
            SQLLEN changed = 0;
            if (SQL_SUCCEEDED(SQLRowCount(statement.Get(), &changed)) && changed > 0) result.rowsAffected += static_cast<long>(changed);
        }
        const SQLRETURN more = SQLMoreResults(statement.Get());
        if (more == SQL_NO_DATA) break;
        Call(more, statement, "run a statement");
    }
    return result;
}

}  // namespace orlan::data
