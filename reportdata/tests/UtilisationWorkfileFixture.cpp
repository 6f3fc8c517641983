/*
 * Builds the small database that the utilisation workfile tests run against, and gives them
 * helpers to add hours, save a report's criteria and read back what a report wrote. The
 * constructor lays down companies, calendar, employees and availability periods before a test body
 * runs, then puts the open connection into the context handed to the reports. A test adds hours
 * and a criteria row, runs its report and reads wkGenericEmployeeMapping. The object ID ties these
 * steps together, so saving criteria and reading rows must use the same one.
 */
#include "UtilisationWorkfileFixture.h"

#include <set>

#include "CommonKit/CommonKit.h"

namespace AnalyticsBuilder::testing {

using orlan::Variant;

namespace {

// Weekday counted from Monday runs from 1 to 7, so a Monday gains 6 days and a Sunday none: Monday
// 8 January 2024 gives Sunday 14 January, and 14 January gives itself.
orlan::Date WeekEndingOf(orlan::Date day) {
    return orlan::Date(day.Serial() + (7 - orlan::Weekday(day, orlan::vbMonday)));
}

}  // namespace

UtilisationWorkfileTest::UtilisationWorkfileTest() {
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
    Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
    Insert("Company", {{"CompanyID", 2}, {"CompanyName", "East"}, {"ConsolidatedAnalysisCode1", "EAST"}});
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    // Each period ends on the day before the next month's first, which gives 29 February in the
    // leap year 2024 without a table of month lengths.
    for (int month = 1; month <= 3; ++month)
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"},
                                     {"FinancialYear", "2024"},
                                     {"FinancialPeriod", "0" + std::to_string(month)},
                                     {"StartDate", Day(2024, month, 1)},
                                     {"EndDate", orlan::Date(Day(2024, month + 1, 1).Serial() - 1)}});
    Insert("\"PROFIT CENTRE\"", {{"Profit Centre", "PC1"}, {"Profit Centre Description", "Consulting"}});
    Insert("\"PROFIT CENTRE\"", {{"Profit Centre", "PC2"}, {"Profit Centre Description", "Support"}});

    // CompanyID is 1 for E2 too, although its availability period and week rows say company 2.
    // Selections by company that find E2 therefore do not rest on this column.
    auto employee = [&](const char* number, const char* first, const char* surname, const char* centre) {
        Insert("EMPLOYEE", {{"Employee Number", number}, {"First Name", first}, {"Surname", surname},
                            {"CompanyID", 1}, {"ProfitCentre", centre}, {"CapacityCalculationOptionID", 2}});
    };
    employee("E1", "Ann", "Able", "PC1");
    employee("E2", "Bo", "Best", "PC2");
    employee("E3", "Cy", "Cole", "PC1");
    employee("E4", "Di", "Dunn", "PC1");
    db.Connection()->Execute("UPDATE EMPLOYEE SET ConsolidatedAnalysisCode1 = 'NORTH' WHERE \"Employee Number\" = 'E3'");
    auto period = [&](const char* number, orlan::Date hired, const Variant& terminated, long company) {
        Insert("EmployeeAvailability", {{"EmployeeNumber", number}, {"HireDate", hired},
                                        {"TerminationDate", terminated}, {"CalendarID", 1}, {"CompanyID", company},
                                        {"CapacityCalculationOptionID", 2}});
    };
    period("E1", Day(2024, 1, 1), Variant::Null(), 1);
    period("E2", Day(2023, 6, 1), Variant(Day(2024, 1, 10)), 2);
    period("E3", Day(2023, 1, 1), Variant(Day(2024, 1, 31)), 1);
    period("E3", Day(2024, 2, 1), Variant::Null(), 2);

    // These 91 days run from a Monday to a Sunday, so the calendar holds 13 whole weeks. A week
    // ending after 31 March has no WEEKENDDAYS rows, which the test of a missing week relies on.
    for (orlan::Date day = Day(2024, 1, 1); day <= Day(2024, 3, 31); day = orlan::Date(day.Serial() + 1)) {
        Insert("DAYS", {{"Day", day}});
        Insert("WEEKENDDAYS", {{"Days", day}, {"Week End Date", WeekEndingOf(day)}});
        // True on Sundays alone, so each week is entered once per employee. E4 gets no rows, while
        // E2's run on to the end of March although its period stops on 10 January.
        if (WeekEndingOf(day) == day) {
            Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", "E1"}, {"wetcWeekEndDate", day}, {"wetcCompanyID", 1}});
            Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", "E2"}, {"wetcWeekEndDate", day}, {"wetcCompanyID", 2}});
            Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", "E3"}, {"wetcWeekEndDate", day},
                                          {"wetcCompanyID", day < Day(2024, 2, 1) ? 1 : 2}});
        }
    }
    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Charge"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 10},
                                     {"tiasProcessStageSequence", 10}, {"tiasProcessIsPosted", false}});
    context.vadoDBConnection = db.Connection();
}

void UtilisationWorkfileTest::Insert(const std::string& table, WorkRow defaults, const WorkRow& changes) const {
    orlan::testkit::InsertTestRow(*db.Connection(), table, orlan::testkit::WithChanges(std::move(defaults), changes));
}

void UtilisationWorkfileTest::AddLine(const std::string& employee, orlan::Date day, double hours,
                                      const WorkRow& changes) {
    // nextItem_ gives each line its own item number, so several lines of one employee on one day
    // stay apart.
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", WeekEndingOf(day)}, {"Employee Number", employee}, {"Item Number", nextItem_++},
            {"Todays Date", day}, {"EmployeeCompanyID", 1}, {"ServiceID", "WORK"}, {"Hours", hours},
            {"Billable", false}, {"ExcludeFromCapacity", false}, {"TimeApprovalChargeProcessID", 1},
            {"TimeApprovalChargeStageID", 10}},
           changes);
}

void UtilisationWorkfileTest::AddPosted(const std::string& employee, orlan::Date day, double total, double billable) {
    // The period is a zero followed by the month number, which suits months 1 to 9: 4 March gives
    // "03". The total fills both the costed and the total hours.
    Insert("EmployeeDailyPerformanceHours",
           {{"EmployeeNumber", employee}, {"TodaysDate", day}, {"FinancialYear", "2024"},
            {"FinancialPeriod", "0" + std::to_string(orlan::Month(day))}, {"TimesheetBillableHours", billable},
            {"TimesheetCostedHours", total}, {"TimesheetTotalHours", total}, {"ExcludeFromCapacityHours", 0.0},
            {"EmployeeCompanyID", 1}});
}

void UtilisationWorkfileTest::SaveCriteria(const std::string& objectID, const WorkRow& changes) const {
    // The old row goes first, so a second call replaces the criteria instead of adding to them.
    // The defaults hold no week or period range; without one from the caller the generation fails.
    db.Connection()->Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = '" + objectID + "'");
    Insert("\"Main Menu\"", {{"symmCompanyID", context.vlngCompanyID}, {"symmSystemUserID", context.vstrSystemUserID},
                             {"symmLogonUserPID", context.vlngPID}, {"symmObjectID", objectID},
                             {"EmployeeCompanyAnalysis", false}, {"FromSCOId", 0}, {"FromProfitCentre", "!!"},
                             {"EmployeeAnalysis", false}, {"FromEmployeeCode", "!!!!!!!!"}},
           changes);
}

void UtilisationWorkfileTest::SaveExtendedCriteria(const std::string& objectID, const WorkRow& changes) const {
    db.Connection()->Execute("DELETE FROM MainMenuExtended WHERE symeObjectID = '" + objectID + "'");
    Insert("MainMenuExtended", {{"symeCompanyID", context.vlngCompanyID}, {"symeSystemUserID", context.vstrSystemUserID},
                                {"symeLogonUserPID", context.vlngPID}, {"symeObjectID", objectID}},
           changes);
}

std::vector<orlan::testkit::ReadRow> UtilisationWorkfileTest::WorkRows(const std::string& objectID,
                                                                       const std::string& columns) const {
    // Ordering by wkugID lets tests compare rows by index.
    return orlan::testkit::ReadRows(db.Connection(), "SELECT " + columns +
                                                         " FROM wkGenericEmployeeMapping WHERE wkugObjectID = '" +
                                                         objectID + "' ORDER BY wkugID");
}

std::vector<std::string> UtilisationWorkfileTest::EmployeesWritten(const std::string& objectID) const {
    // The set drops the repeats of an employee with several weeks and sorts the numbers, so the
    // result compares with a sorted list whatever the order of writing.
    std::set<std::string> employees;
    for (const auto& row : WorkRows(objectID, "wkugEmployeeNumber"))
        employees.insert(orlan::CStr(row.at("wkugEmployeeNumber")));
    return {employees.begin(), employees.end()};
}

}  // namespace AnalyticsBuilder::testing
