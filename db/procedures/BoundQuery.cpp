/*
 * Runs statements with ? marks and copies their results into plain rows. Execute binds the values
 * and starts the statement; the readers built on it differ in how much they take: all rows, rows
 * with column names, or the first alone. The look-ups ask the connection for a kept answer before
 * running anything, and hand it the rows of a statement they had to run.
 */
#include "BoundQuery.h"

#include "orlan/data/Command.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

data::RecordsetPtr Execute(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    data::Command command;
    command.ActiveConnection = connection.shared_from_this();
    // A procedure's reads run under its own time-out, not the default of a new command.
    command.CommandTimeout = connection.CommandTimeout();
    command.CommandText = sql;
    // Parameters have no names and match the ? marks by position: for "a = ? AND b = ?" the first
    // value goes to a.
    for (const Variant& value : values)
        command.Parameters().Append(data::Command::CreateParameter("", data::adVariant, data::adParamInput, 0, value));
    return command.Execute();
}

// Copies the values, so the row stays valid after the recordset moves on.
Row CurrentRow(data::Recordset& rows) {
    Row row;
    for (long i = 0; i < rows.FieldCount(); ++i) row.push_back(rows.Fields(i).Value());
    return row;
}

}  // namespace

std::vector<Row> QueryRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    std::vector<Row> rows;
    const data::RecordsetPtr result = Execute(connection, sql, values);
    // A statement may give no recordset at all; that counts as no rows.
    for (; result && !result->IsEOF(); result->MoveNext()) rows.push_back(CurrentRow(*result));
    return rows;
}

NamedRows QueryNamedRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    NamedRows named;
    const data::RecordsetPtr result = Execute(connection, sql, values);
    if (!result) return named;
    // The names are taken before any row, so a result without rows still has its columns.
    for (long i = 0; i < result->FieldCount(); ++i) named.columns.push_back(result->Fields(i).Name());
    for (; !result->IsEOF(); result->MoveNext()) named.rows.push_back(CurrentRow(*result));
    return named;
}

std::size_t NamedRows::ColumnIndex(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (EqualsNoCase(columns[i], name)) return i;
    Raise(5, "The statement has no column " + name + ".");
}

std::optional<Row> FirstRow(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    const data::RecordsetPtr result = Execute(connection, sql, values);
    if (!result || result->IsEOF()) return std::nullopt;
    return CurrentRow(*result);
}

std::vector<std::vector<Row>> QueryEachRows(data::Connection& connection, const std::vector<data::Statement>& statements) {
    std::vector<std::vector<Row>> rows;
    for (data::QueryResult& result : connection.QueryEach(statements)) rows.push_back(std::move(result.rows));
    return rows;
}

std::vector<Row> LookUpRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values) {
    const std::string key = data::Connection::AnswerKey(sql, values);
    if (const data::QueryResult* kept = connection.KeptAnswer(key)) return kept->rows;
    std::vector<Row> rows = QueryRows(connection, sql, values);
    data::QueryResult answer;
    answer.rows = rows;
    // An empty result is handed over as well, not only one with rows.
    connection.KeepAnswer(sql, values, answer);
    return rows;
}

std::optional<Row> FirstLookUpRow(data::Connection& connection, const std::string& sql,
                                  const std::vector<Variant>& values) {
    std::vector<Row> rows = LookUpRows(connection, sql, values);
    if (rows.empty()) return std::nullopt;
    // The rows are this call's own copy, so moving from them leaves a kept answer whole.
    return std::move(rows.front());
}

std::string TextArgument(data::ProcedureContext& call, const char* name) {
    const Variant& value = call.Argument(name);
    return value.IsNull() || value.IsEmpty() ? std::string() : CStr(value);
}

}  // namespace orlan::procedures
