#pragma once

#include <string>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// Appends the part's text and values to the statement's.
void AppendStatement(orlan::data::Statement& statement, const orlan::data::Statement& part);

// Joins the part to the condition with " AND ", its values after the
// condition's; an empty part adds nothing.
void AddCondition(orlan::data::Statement& condition, const orlan::data::Statement& part);

// A date bound of the criteria, its day only; raises with the text when it
// is Null or empty.
orlan::Variant DateBound(const orlan::Variant& bound, const char* emptyText);

// On SQLite, the bound of a range of days on a view's day written as text
// ('yyyy-mm-dd'), the first key its sums are grouped by: SQLite moves a bound
// on a plain text key of a grouped subquery to the rows it sums, where a
// bound on a date (of the date collation) waits for the sums of every line
// of the firm. Empty on the servers, which move the date's own bound.
orlan::data::Statement DayTextBound(const std::string& column, orlan::Date from, orlan::Date to);

// "SELECT COUNT(*)" of the timesheet or forecast lines (the table) of a
// range of days: more than the rows of any pivot of those days, each of
// which is a line or the sum of some, and counted through the index of the
// lines' weeks. A pivot refused for too many rows counts itself exactly only
// when this says it might be.
orlan::data::Statement LinesOfDaysCount(const std::string& table, orlan::Date from, orlan::Date to);

// The condition on the employees' companies a pivot's criteria row asks for,
// over the table (or alias) that joins the employee's company: the employee
// company analysis range when EmployeeCompanyAnalysis is set, else the one
// company of FromSCOId when it names one; empty for none. The range's text
// comes written; the one company is bound. Raises when the
// range cannot be read: a pivot never runs without the filter it was asked for.
orlan::data::Statement EmployeeCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                     const std::string& companyTable);

// The same for the projects' companies: ProjectCompanyAnalysis and its range,
// else PunNumberFrom.
orlan::data::Statement ProjectCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                    const std::string& companyTable);

}  // namespace CrossTabBuilder
