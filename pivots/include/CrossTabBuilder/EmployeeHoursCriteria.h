#pragma once

#include <string>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// The text stored for a project code, employee number or service that is
// Null, empty or blank.
inline constexpr const char* kBlankKey = "~~~~~~~~";

// The criteria the employee hours pivots read from the logon's criteria row.
struct EmployeeHoursCriteria {
    double unitMinutes = 60;
    // Hours are multiplied by it to give service units.
    double unitFactor = 1;
    // The first and last day, both inclusive.
    orlan::Date from;
    orlan::Date to;
    // The employees' company condition; empty for none.
    orlan::data::Statement companyCondition;
};

// Reads the criteria from the open row. Raises when a date bound is empty
// or the employee company analysis range cannot be read: a pivot never runs
// without the range or the filter it was asked for.
EmployeeHoursCriteria ReadEmployeeHoursCriteria(orlan::data::Recordset& criteria, const std::string& callingObjectID);

// The unit factor of a service unit's minutes: 60 / minutes, or 1 when the
// minutes are not above 0.
double UnitFactorOf(double minutes);
// The factor as a statement writes it: at most 15 significant digits, a
// point for the decimals, no trailing zeros (1, 4, 0.125).
std::string UnitFactorSql(double factor);

// The joins that narrow a view of employees' hours to the employees'
// availability periods and their companies.
std::string AvailabilityJoins(const std::string& view);
// The left join of the view's plan task to its name.
std::string PlanTaskJoin(const std::string& view);
// The company condition when there is one and an availability period
// overlapping the range, joined by AND.
orlan::data::Statement EmploymentConditions(const EmployeeHoursCriteria& criteria);
// The conditions, joined by AND: the company condition when there is one,
// an availability period overlapping the range, and the view's service date
// in the range (with the bounds' times when asked), on SQLite with its
// ServiceDay in the range's days.
orlan::data::Statement AvailabilityConditions(const std::string& view, const EmployeeHoursCriteria& criteria,
                                              bool serviceDateWithTime = false);

// The key as stored: kBlankKey for a Null, empty or blank value.
std::string KeyOrBlank(const orlan::Variant& value);

}  // namespace CrossTabBuilder
