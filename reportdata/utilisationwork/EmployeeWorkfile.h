#pragma once

// What the utilisation work files share: the criteria of the caller's menu
// row, the employee conditions built from them, the report ranges, the
// capacity service's context and the clearing of a logon's rows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace AnalyticsBuilder::utilisationwork {

inline constexpr const char* kWorkTable = "wkGenericEmployeeMapping";
inline constexpr const char* kAvailabilityView = "vwORLAN_EmployeeAvailability_All";

// The criteria a utilisation work file reads from the logon's menu row.
struct EmployeeCriteria {
    bool companyAnalysis = false;
    long companyID = 0;  // 0: every company
    std::optional<std::string> profitCentre;
    bool employeeAnalysis = false;
    std::optional<std::string> employeeNumber;
    orlan::Variant fromYear, fromPeriod, toYear, toPeriod;
    orlan::Variant weekEndFrom, weekEndTo;
    orlan::Variant trainingService;
};
// Reads the row the recordset stands on; the "all" markers and Null give no value.
EmployeeCriteria ReadEmployeeCriteria(orlan::data::Recordset& mainMenu);

// The conditions a selection of employees is made by, with their values;
// every part is empty when its criterion selects everything. The company
// part is also handed to the capacity service, as the condition text it
// takes (companyFilter). An analysis range that cannot be read raises rather
// than widen the selection.
struct EmployeeConditions {
    orlan::data::Statement company;
    orlan::data::Statement profitCentre;
    orlan::data::Statement employee;
    std::string companyFilter;
};
EmployeeConditions BuildEmployeeConditions(OrlanShared::Component& component, const std::string& objectID,
                                           const EmployeeCriteria& criteria);

// The company filter the capacity service takes for one company: a
// condition text on Company (CapacityFilter.cpp).
std::string CompanyFilterText(const OrlanShared::Component& component, long companyID);

// The availability period overlaps the span (an open period runs on without end).
orlan::data::Statement AvailabilityOverlap(orlan::Date spanStart, orlan::Date spanEnd);

// The parts that are not empty, joined by AND, their values in order.
orlan::data::Statement JoinConditions(const std::vector<orlan::data::Statement>& parts);

// A list of profit centres as the front-end writes it, "('PC1', 'PC2')",
// read into a list of marks with the codes as their values, "(?, ?)"; none
// for any other text.
std::optional<orlan::data::Statement> RebuildProfitCentreList(const std::string& text);

// The period keys ("YYYYPP") from the first to the last one given, both
// included: a period of one digit counts as its two-digit form, each year
// wraps after its own number of periods, and at most `candidates` keys are
// tried. Raises for a year or period that is no number.
std::vector<std::string> FinancialPeriodKeys(const std::string& fromYear, const std::string& fromPeriod,
                                             const std::string& toYear, const std::string& toPeriod,
                                             const std::function<int(const std::string& year)>& periodsInYear,
                                             int candidates);
// The period of a criteria text as two digits ("4" gives "04").
std::string TwoDigitPeriod(const std::string& period);

// The number of the last period of the year in the default calendar type;
// 0 when the calendar has none. The statement is left in sql; raises on failure.
int ReadPeriodsInYear(OrlanShared::Component& component, const std::string& year, orlan::data::Statement& sql);

// The first and last day of the week in WEEKENDDAYS; false, the days
// unchanged, when it holds none. The statement is left in sql; raises on failure.
bool ReadWeekDays(OrlanShared::Component& component, orlan::Date weekEndDate, orlan::Date& firstDay,
                  orlan::Date& lastDay, orlan::data::Statement& sql);

// The week end dates from the first to the last, a week apart, both included.
std::vector<orlan::Date> WeekEndDates(orlan::Date from, orlan::Date to);

// The context the capacity service is initialised with: the data-source name
// the component kept, and the open connection when asked for or when the
// component kept no name to open one from.
OrlanShared::CallerContext CapacityServiceContext(bool withConnection);

// Deletes the logon's rows of the object through the statement executor.
bool ClearLogonRows(OrlanShared::Component& component, const std::string& objectID);

}  // namespace AnalyticsBuilder::utilisationwork
