#pragma once

#include <string>
#include <vector>

#include "orlan/value/Variant.h"

// The row sources of dropdown lists, from statements kept by tag in
// OrlanSQLStatements with a "[?]" for each value.
namespace TableBinder::modBuildRowsourceForComboBoxes {

// The tag's statement with its placeholders filled in order by the values;
// the empty text when the tag has no statement, a value is Null, or the
// values and placeholders differ in number (a value's own text is never
// searched for placeholders). The "fcWorkType" statement loses every single
// quote. Failures are reported (COMMD021-001) and answer the empty text.
std::string GetSQLStatement(const std::string& strSQLTagID, const std::vector<orlan::Variant>& varValues);

// A value's text in a statement: numbers with a point, dates and Booleans as
// the database type writes them, texts quoted with their quotes doubled,
// except a text in square brackets or holding "![", which goes in unchanged.
// A failure is reported (COMMD021-002) and answers the empty text.
std::string FormatSQLItem(const orlan::Variant& varValue);

}  // namespace TableBinder::modBuildRowsourceForComboBoxes
