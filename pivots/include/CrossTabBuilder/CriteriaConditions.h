#pragma once

#include <string>

#include "orlan/data/Recordset.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// A date bound of the criteria as a date literal; raises with the text when
// it is Null or empty.
std::string DateBoundLiteral(const orlan::Variant& bound, const char* emptyText);

// The condition on the employees' companies a pivot's criteria row asks for,
// over the table (or alias) that joins the employee's company: the employee
// company analysis range when EmployeeCompanyAnalysis is set, else the one
// company of FromSCOId when it names one; empty for none. Raises when the
// range cannot be read: a pivot never runs without the filter it was asked for.
std::string EmployeeCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                     const std::string& companyTable);

// The same for the projects' companies: ProjectCompanyAnalysis and its range,
// else PunNumberFrom.
std::string ProjectCompanyCondition(orlan::data::Recordset& criteria, const std::string& callingObjectID,
                                    const std::string& companyTable);

}  // namespace CrossTabBuilder
