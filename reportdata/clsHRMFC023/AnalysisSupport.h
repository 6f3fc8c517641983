#pragma once

// What the section files of clsHRMFC023 share: the section ids, the
// criteria the sections read, and small helpers over the work table.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AnalyticsBuilder/clsHRMFC023.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "../utilisationwork/EmployeeWorkfile.h"

namespace AnalyticsBuilder::timesheetanalysis {

inline constexpr const char* kReportTable = "wkTimesheetReport";

enum Section : std::int16_t {
    kAvailable = 1,
    kForecastLine = 2,
    kUncommitted = 3,
    kUncommittedPercent = 4,
    kForecastBillableTM = 5,    // to 8: the forecast category rows
    kForecastCapacity = 9,
    kForecastUtilisation = 10,
    kForecastUtilisationPercent = 11,
    kPlanLine = 12,
    kActualLine = 13,
    kActualBillableTM = 14,     // to 17: the actual category rows
    kActualCapacity = 18,
    kActualUtilisation = 19,
    kActualUtilisationPercent = 20,
};

// The four category rows of a week, in the order they are written.
enum Category : int { kBillableTM = 0, kBillableAgreedCharge = 1, kNonBillable = 2, kExcludeFromCapacity = 3 };

// The criteria row's values, read once per initialisation.
struct AnalysisCriteria {
    utilisationwork::EmployeeCriteria employees;
    orlan::Variant beginDate, endDate;
    bool consolidatedSupplierAnalysis = false;
    std::string supplierCode;  // empty: every supplier
    long supplierCodeCompanyID = 0;
};

// The capacity planner's day figures of a pass's employees, read for all of
// them at once when a day first needs them, so that a pass asks a few
// statements instead of several for every employee and day.
struct DayFigures {
    std::vector<std::string> employees;
    std::optional<CapacityPlanner::EmployeeDays> actual, forecast;
};

// The work rows the totals pass reads for its employee weeks (available,
// category and capacity rows), read for the whole pass in one statement in
// the order they were written; the pass adds the rows it writes of those
// sections. Keyed by the week's serial and the employee's number in lower
// case: used only when every number is plain ASCII, where that is how the
// table compares them.
struct SectionRow {
    std::int16_t section = 0;
    // Days 1 to 7, then the total, as read.
    std::array<orlan::Variant, 8> values;
};
struct WeekSectionRows {
    std::map<std::pair<double, std::string>, std::vector<SectionRow>> byWeek;
};

// What tells the actual and the forecast detail sections apart.
struct DetailSection {
    std::int16_t sectionID;
    const char* sectionName;
    // "Actual" or "Forecast": the word of its category rows.
    const char* word;
    const char* generateStep;
    const char* generateText;
    const char* addStep;
    // The source table the statement orders by.
    const char* table;
};

// The logon's rows of the work table, as a condition with its values.
orlan::data::Statement LogonCondition(const OrlanShared::Component& component);

// The sections' ids as a list of marks, "(?, ?)", with the ids as values.
orlan::data::Statement SectionList(const std::vector<std::int16_t>& sections);

// First name, a blank and surname; Null when either is missing.
std::string EmployeeNameExpression();

}  // namespace AnalyticsBuilder::timesheetanalysis
