#include "CrossTabBuilder/EmployeeHoursCriteria.h"

#include <cstdio>

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotModules.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kEmployeeHoursInvalidNull = 94;

orlan::Date EmployeeHoursBound(const orlan::Variant& bound) {
    if (bound.IsNull() || bound.IsEmpty()) orlan::Raise(kEmployeeHoursInvalidNull, messages::kNoServiceDateBound);
    return orlan::CDate(bound);
}

}  // namespace

EmployeeHoursCriteria ReadEmployeeHoursCriteria(orlan::data::Recordset& criteria, const std::string& callingObjectID) {
    EmployeeHoursCriteria read;
    read.unitMinutes = GetServiceUnitMinutes(modStringHandler::NzString(criteria["ServiceUnitOfMeasure"].Value()));
    read.unitFactor = UnitFactorOf(read.unitMinutes);
    read.from = EmployeeHoursBound(criteria["FromServiceOrWeekEndDate"].Value());
    read.to = EmployeeHoursBound(criteria["ToServiceOrWeekEndDate"].Value());
    read.companyCondition = EmployeeCompanyCondition(criteria, callingObjectID, "Company");
    return read;
}

double UnitFactorOf(double minutes) { return minutes > 0 ? 60.0 / minutes : 1.0; }

std::string UnitFactorSql(double factor) {
    char text[48];
    std::snprintf(text, sizeof text, "%.15g", factor);
    return text;
}

std::string AvailabilityJoins(const std::string& view) {
    return " INNER JOIN vwORLAN_EmployeeAvailability_All ON " + view +
           ".\"Employee Number\" = vwORLAN_EmployeeAvailability_All.EmployeeNumber"
           " INNER JOIN Company ON vwORLAN_EmployeeAvailability_All.CompanyID = Company.CompanyID";
}

std::string PlanTaskJoin(const std::string& view) {
    return " LEFT JOIN MSP_TASKS_Lite ON " + view + ".\"Task ID\" = MSP_TASKS_Lite.TASK_UID AND " + view +
           ".MSP_PROJ_ID = MSP_TASKS_Lite.PROJ_ID";
}

orlan::data::Statement EmploymentConditions(const EmployeeHoursCriteria& criteria) {
    const orlan::Variant from(criteria.from.DatePart());
    const orlan::Variant to(criteria.to.DatePart());
    const std::string hire = "vwORLAN_EmployeeAvailability_All.HireDate";
    const std::string termination = "vwORLAN_EmployeeAvailability_All.TerminationDate";
    orlan::data::Statement conditions = criteria.companyCondition;
    AddCondition(conditions, {"((" + hire + " <= ? AND " + termination + " >= ?) OR (" + hire + " <= ? AND " +
                                  termination + " >= ?) OR (" + hire + " >= ? AND " + termination + " <= ?))",
                              {from, from, to, to, from, to}});
    return conditions;
}

orlan::data::Statement AvailabilityConditions(const std::string& view, const EmployeeHoursCriteria& criteria,
                                              bool serviceDateWithTime) {
    orlan::data::Statement conditions = EmploymentConditions(criteria);
    // The days bound the lines before they are summed (ServiceDay in the
    // views); the service date then bounds the sums exactly. PostgreSQL moves
    // the service date's bound into the sum itself, and a second bound there
    // would only skew its row estimates.
    AddCondition(conditions, DayTextBound(view + ".ServiceDay", criteria.from, criteria.to));
    const orlan::Variant from(serviceDateWithTime ? criteria.from : criteria.from.DatePart());
    const orlan::Variant to(serviceDateWithTime ? criteria.to : criteria.to.DatePart());
    AddCondition(conditions, {view + ".\"Service Date\" >= ? AND " + view + ".\"Service Date\" <= ?", {from, to}});
    return conditions;
}

std::string KeyOrBlank(const orlan::Variant& value) {
    const std::string text = modStringHandler::NzString(value);
    return text.find_first_not_of(" \t") == std::string::npos ? kBlankKey : text;
}

}  // namespace CrossTabBuilder
