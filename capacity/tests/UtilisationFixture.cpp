/*
 * Seeds a small planning database, hands its connection to the utilisation object and gives the
 * tests helpers for adding rows of their own. The constructor inserts the companies, calendars,
 * employees, weeks and charge stages before it initialises the object, so a test body starts with
 * a usable object and no worked, forecast or budget rows. The Add helpers build a row of defaults
 * and pass it to Insert, which lays the test's changes over it. Timesheet and forecast rows share
 * one item counter, and their week end dates come from SundayOf.
 */
#include "UtilisationFixture.h"

namespace CapacityPlanner::testing {

using orlan::Variant;

namespace {

orlan::Date NextDate(orlan::Date day) { return orlan::Date(day.Serial() + 1); }

// Counting from Monday, Weekday runs from 1 to 7, so a day moves forward to the Sunday that closes
// its week and a Sunday stays where it is. Wednesday 10 January 2024 is weekday 3, and 7 - 3 = 4
// days on is the 14th.
orlan::Date SundayOf(orlan::Date day) {
    return orlan::Date(day.Serial() + (7 - orlan::Weekday(day, orlan::vbMonday)));
}

}  // namespace

UtilisationTest::UtilisationTest() {
    Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
    Insert("Company", {{"CompanyID", 2}, {"CompanyName", "Second"}});
    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    // A period ends on the day before the next month's first, which spares a table of month
    // lengths: period "02" ends on 1 March less one day, 29 February in this leap year.
    for (int month = 1; month <= 3; ++month)
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"},
                                     {"FinancialYear", "2024"},
                                     {"FinancialPeriod", "0" + std::to_string(month)},
                                     {"StartDate", Day(2024, month, 1)},
                                     {"EndDate", orlan::Date(Day(2024, month + 1, 1).Serial() - 1)}});

    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Able"}, {"CompanyID", 1},
                        {"CapacityCalculationOptionID", 2}});
    Insert("EMPLOYEE", {{"Employee Number", kQuoted}, {"First Name", "Oz"}, {"Surname", "Neil"}, {"CompanyID", 1},
                        {"CapacityCalculationOptionID", 2}});
    // The option column is left out here, so E3's own value stays Null, the case that gets
    // reported.
    Insert("EMPLOYEE", {{"Employee Number", "E3"}, {"First Name", "Cy"}, {"Surname", "Cole"}, {"CompanyID", 1}});
    Insert("WorkCalendarNames", {{"wcnmCompanyID", 1}, {"wcnmCalendarName", "Base week"}});
    Insert("WorkCalendarNames", {{"wcnmCompanyID", 1}, {"wcnmCalendarName", "Ann Able Master Calendar-E1"}});
    // The calendar's number is read back by name instead of being assumed, since the work calendar
    // days below hang on it. Only one seeded calendar name begins with Ann.
    const Variant master = orlan::testkit::ReadScalar(
        db.Connection(), "SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName LIKE 'Ann%'");
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", Day(2024, 1, 1)},
                                    {"TerminationDate", Day(2024, 1, 31)}, {"CalendarID", 1},
                                    {"CapacityCalculationOptionID", 3}});
    // Starts the day after the January period ends, so E1 has neither a gap nor an overlap between
    // her two options.
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", Day(2024, 2, 1)},
                                    {"TerminationDate", Day(2049, 12, 31)}, {"CalendarID", 1},
                                    {"CapacityCalculationOptionID", 1}});

    // 1 January 2024 is a Monday and 31 March a Sunday, so the loop covers 13 whole weeks. A span
    // ending in midweek would leave its last week without a time control row, as those are written
    // on Sundays only.
    for (orlan::Date day = Day(2024, 1, 1); day <= Day(2024, 3, 31); day = NextDate(day)) {
        Insert("DAYS", {{"Day", day}});
        Insert("WEEKENDDAYS", {{"Days", day}, {"Week End Date", SundayOf(day)}});
        const bool weekday = orlan::Weekday(day, orlan::vbMonday) <= 5;
        Insert("WorkCalendars", {{"wcalCalendarID", master}, {"wcalDay", day}, {"wcalWorkingDay", weekday},
                                 {"wcalHours", weekday ? 8.0 : 0.0}});
        if (SundayOf(day).Serial() == day.Serial()) {
            const long company = day.Serial() == Day(2024, 2, 11).Serial() ? 2 : 1;
            // The comparison goes through std::string so that it compares the text and not the
            // pointers.
            for (const char* employee : {"E1", kQuoted})
                Insert("WeekEndTimeControl", {{"wetcEmployeeNumber", employee}, {"wetcWeekEndDate", day},
                                              {"wetcCompanyID", employee == std::string("E1") ? company : 1}});
        }
    }

    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}, {"tiapProcessName", "Charge"}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 10},
                                     {"tiasProcessStageSequence", 10}, {"tiasProcessIsPosted", false}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 199},
                                     {"tiasProcessStageSequence", 199}, {"tiasProcessIsPosted", true}});

    context.vadoDBConnection = db.Connection();
    utilisation.pInitializeUtilisation(context);
}

void UtilisationTest::Insert(const std::string& table, UtilisationRow defaults, const UtilisationRow& changes) const {
    orlan::testkit::InsertTestRow(*db.Connection(), table, orlan::testkit::WithChanges(std::move(defaults), changes));
}

void UtilisationTest::AddLine(const std::string& employee, orlan::Date day, const Variant& hours,
                              const UtilisationRow& changes) {
    // The counter moves on with each line or forecast, so no two of them in one test share an item
    // number, even on the same day.
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", SundayOf(day)}, {"Employee Number", employee}, {"Item Number", nextItem_++},
            {"Todays Date", day}, {"EmployeeCompanyID", 1}, {"Hours", hours}, {"Billable", false},
            {"ExcludeFromCapacity", false}, {"TimeApprovalChargeProcessID", 1}, {"TimeApprovalChargeStageID", 10}},
           changes);
}

void UtilisationTest::AddForecast(const std::string& employee, orlan::Date day, const Variant& hours,
                                  const UtilisationRow& changes) {
    Insert("ForecastTimesheetDetail",
           {{"Week End Date", SundayOf(day)}, {"Employee Number", employee}, {"Item Number", nextItem_++},
            {"Todays Date", day}, {"EmployeeCompanyID", 1}, {"Hours", hours}, {"Billable", false},
            {"ExcludeFromCapacity", false}},
           changes);
}

void UtilisationTest::AddPosted(const std::string& employee, orlan::Date day, double total, double billable,
                                double excluded, const UtilisationRow& changes) {
    // The period is a zero and the month's number, which fits months 1 to 9, and the year stays
    // "2024" whatever the date. A test that wants another year or period passes it in the changes.
    Insert("EmployeeDailyPerformanceHours",
           {{"EmployeeNumber", employee}, {"TodaysDate", day}, {"FinancialYear", "2024"},
            {"FinancialPeriod", "0" + std::to_string(orlan::Month(day))}, {"TimesheetBillableHours", billable},
            {"TimesheetCostedHours", total}, {"TimesheetTotalHours", total}, {"ExcludeFromCapacityHours", excluded},
            {"EmployeeCompanyID", 1}},
           changes);
}

void UtilisationTest::AddBudget(const std::string& employee, orlan::Date from, const Variant& percent,
                                const UtilisationRow& changes) {
    // These three kind columns mark the row as an employee's utilisation budget by effective date.
    // Changing any one of them makes a row that the budget getters pass over.
    Insert("Budgets", {{"sybuBudgetFor", "Employee"}, {"sybuBudgetDataType", "Utilisation"},
                       {"sybuBudgetPeriodType", "Effective Date"}, {"sybuReferenceCode", employee},
                       {"sybuDate", from}, {"sybuUtilisationPercentage", percent}},
           changes);
}

}  // namespace CapacityPlanner::testing
