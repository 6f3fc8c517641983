#pragma once

// What the procedure bodies share: reading rows of a statement whose ? marks
// take values, and a text argument that may be empty.
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures {

using Row = std::vector<Variant>;

std::vector<Row> QueryRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values);
// Rows with the names of their columns.
struct NamedRows {
    std::vector<std::string> columns;
    std::vector<Row> rows;
    // The position of a column, without regard to case; raises when it is missing.
    std::size_t ColumnIndex(const std::string& name) const;
};
NamedRows QueryNamedRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values);
// The rows of each statement, sent together where the back end allows.
std::vector<std::vector<Row>> QueryEachRows(data::Connection& connection, const std::vector<data::Statement>& statements);
// The first row, or nothing.
std::optional<Row> FirstRow(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values);
// The same for a look-up: while a run keeps the answers of its look-ups
// (orlan/data/KeptAnswers.h), one asked again is answered without a statement.
std::vector<Row> LookUpRows(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values);
std::optional<Row> FirstLookUpRow(data::Connection& connection, const std::string& sql,
                                  const std::vector<Variant>& values);

// An argument as text; Null or Empty give the empty text.
std::string TextArgument(data::ProcedureContext& call, const char* name);

}  // namespace orlan::procedures
