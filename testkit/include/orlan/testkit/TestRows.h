#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::testkit {

// A row as column and value pairs; a name with a blank or "%" is quoted when written.
using TestRow = std::vector<std::pair<std::string, Variant>>;

// The defaults with the changes applied: a change replaces the value of its
// column (named without regard to case) or adds the column.
TestRow WithChanges(TestRow defaults, const TestRow& changes);

// Adds the row to the table, every value bound.
void InsertTestRow(data::Connection& connection, const std::string& table, const TestRow& row);
// Adds the rows, which name the same columns in the same order, a hundred
// to a statement: a fixture's calendar of days is not a round trip a day.
void InsertTestRows(data::Connection& connection, const std::string& table, const std::vector<TestRow>& rows);

// A row as a test reads it: column name to value.
using ReadRow = std::map<std::string, Variant>;
// Every row of a query, in the order it gives.
std::vector<ReadRow> ReadRows(const data::ConnectionPtr& connection, const std::string& sql);
// The same for a statement whose values are marked with "?".
std::vector<ReadRow> ReadRows(const data::ConnectionPtr& connection, const std::string& sql,
                              const std::vector<Variant>& values);
// The first column of the first row, or Null.
Variant ReadScalar(const data::ConnectionPtr& connection, const std::string& sql);

}  // namespace orlan::testkit
