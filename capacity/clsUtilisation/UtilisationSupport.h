#pragma once

// What the parts of clsUtilisation share: the joins a company filter
// brings, the class's trap and its error points.

#include <optional>
#include <string>

#include <fmt/core.h>

#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Value.h"
#include "orlan/value/Date.h"

namespace CapacityPlanner::utilisation {

std::string UtilisationPoint(const char* step);
// Texts compare without regard to case on every back end; for plain ASCII
// that is a comparison of the lower-case forms.
bool PlainAscii(const std::string& text);

// The FROM clause of the posted daily figures that leads to Company: a row
// counts when the employee's week row of its week belongs to a matching company.
extern const char* const kPerformanceToCompany;
// "SELECT Sum(EmployeeDailyPerformanceHours.column) AS alias FROM ... WHERE ",
// through the company filter's joins and its condition AND when there is one:
// the head of a sum of the posted daily figures.
std::string PerformanceSumHead(const std::string& column, const std::string& alias,
                               const std::optional<std::string>& filter);
// The condition on the employee, year and period (bound in that order) and
// the grouping of a period's sum of the posted daily figures.
extern const char* const kPerformancePeriodGroup;
// The stage joins of the timesheet lines of a charge process.
extern const char* const kTimesheetLineStages;
// The weeks that hold DAYSHEETDETAIL's lines of the days from start to end.
orlan::data::Statement TimesheetWeeksOf(orlan::Date start, orlan::Date end);

}  // namespace CapacityPlanner::utilisation

namespace CapacityPlanner {

template <typename Body>
bool clsUtilisation::Trapped(const char* step, const char* text, Body&& body) {
    const long before = FailuresSoFar();
    try {
        body();
    } catch (...) {
        ReportFailure(step, text);
        return false;
    }
    return FailuresSoFar() == before;
}

template <typename Body>
void clsUtilisation::ForEachEmployee(Body&& body) {
    SetSQL({"SELECT EMPLOYEE.\"Employee Number\" FROM Employee", {}});
    OrlanShared::support::ScopedRecordset employees(ThisComponent());
    employees.OpenReadOnly(mstrSQL);
    if (!employees.Ptr()) return;
    for (; !employees->IsEOF(); employees->MoveNext()) body(orlan::CStr((*employees)["Employee Number"].Value()));
}

template <typename Body>
void clsUtilisation::ForEachPeriodToDate(const std::string& lastPeriod, Body&& body) {
    // Raises for a period that is no 16-bit number, before any period is read.
    const std::int16_t last = orlan::CInt(orlan::Variant(lastPeriod));
    for (int period = 1; period <= last; ++period) body(fmt::format("{:02d}", period));
}

}  // namespace CapacityPlanner
