/*
 * Fills a test database with employees, two base calendars, employment periods and day overrides,
 * then initialises the availability object on the same connection. The constructor does this
 * through the Add helpers, and the calendar names go in first because their ids key the days,
 * periods and overrides. The remaining helpers read the tables with plain SQL, so a test sees what
 * was stored rather than what the class reports.
 */
#include "AvailabilityFixture.h"

#include "orlan/data/Recordset.h"

namespace CapacityPlanner::testing {

using orlan::Variant;

namespace {
// 1 January 2024 is a Monday and the range is 91 days, exactly 13 weeks. The five-day week
// therefore gets 91 rows, 65 of them working, and the part-time week 39.
const orlan::Date kFirstDay = D(2024, 1, 1);
const orlan::Date kLastDay = D(2024, 3, 31);
const orlan::Date kOpenEnded = D(2049, 12, 31);
}  // namespace

AvailabilityTest::AvailabilityTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    Insert("EMPLOYEE", {{"CompanyID", 1}}, {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Able"}});
    Insert("EMPLOYEE", {{"CompanyID", 1}}, {{"Employee Number", "E2"}, {"First Name", "Bo"}, {"Surname", "O'Brien"}});
    Insert("EMPLOYEE", {{"CompanyID", 1}}, {{"Employee Number", "E3"}, {"First Name", "Cy"}, {"Surname", "Cole"}});
    Insert("EMPLOYEE", {{"CompanyID", 1}}, {{"Employee Number", "E4"}, {"First Name", "Di"}, {"Surname", "O'Dea"}});

    fiveDay = AddCalendarName("Five-day week");
    partTime = AddCalendarName("Part-time week");
    // Both ends are included. The two calendars differ in how they show a day off: the five-day
    // week has a row with 0 hours, the part-time week has no row.
    for (orlan::Date day = kFirstDay; day <= kLastDay; day = orlan::Date(day.Serial() + 1)) {
        const int weekday = orlan::Weekday(day, orlan::vbMonday);  // 1 Monday .. 7 Sunday
        AddDay(fiveDay, day, weekday <= 5 ? 8.0 : 0.0, weekday <= 5);
        if (weekday == 1 || weekday == 3 || weekday == 5) AddDay(partTime, day, 4.0, true);
    }

    // E1's two periods meet without a gap, so a rebuild has to change base calendar between 31
    // January and 1 February.
    AddPeriod("E1", kFirstDay, D(2024, 1, 31), fiveDay);
    AddPeriod("E1", D(2024, 2, 1), kOpenEnded, partTime);
    AddOverride("E1", fiveDay, D(2024, 1, 10), 0);                            // a Wednesday off
    // A Monday raised from 4 hours to 6. The times are passed along because the helper's own,
    // 10:00 to 13:00, fit only 3 hours.
    AddOverride("E1", partTime, D(2024, 2, 5), 6, {{"wceoStartTime1", "08:00"}, {"wceoEndTime1", "14:00"}});
    AddOverride("E1", partTime, D(2024, 2, 6), 3);                            // a Tuesday the week lacks
    AddPeriod("E2", kFirstDay, D(2024, 1, 15), fiveDay);
    AddPeriod("E4", D(2024, 3, 1), kOpenEnded, partTime);

    // The connection has to be in the context before the object is initialised with it.
    context.vadoDBConnection = db.Connection();
    availability.pInitializeAvailability(context);
}

// The id is read back by name, so a name must be used only once for the answer to be the new
// row's. Quotes are doubled for the SQL text.
std::int32_t AvailabilityTest::AddCalendarName(const std::string& name) const {
    Insert("WorkCalendarNames", {{"wcnmCompanyID", 1}, {"wcnmCalendarName", name}});
    return orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = '" +
                              orlan::Replace(name, "'", "''") + "'"));
}

// The times depend on the working flag alone, not on the hours: a part-time day of 4 hours still
// carries 09:00 to 17:00.
void AvailabilityTest::AddDay(std::int32_t calendar, orlan::Date day, double hours, bool working,
                              const Row& changes) const {
    Row row = {{"wcalCalendarID", calendar}, {"wcalDay", day},        {"wcalWorkingDay", working},
               {"wcalHours", hours},         {"wcalUseDefaultTimes", true}, {"wcalNonWorkingTime", !working},
               {"wcalStartTime1", working ? "09:00" : "00:00"}, {"wcalEndTime1", working ? "17:00" : "00:00"},
               {"wcalCompanyID", 1}};
    Insert("WorkCalendars", row, changes);
}

// Termination and calendar are Variants, so a test can also store Null in either.
void AvailabilityTest::AddPeriod(const std::string& employee, orlan::Date hire, const Variant& termination,
                                 const Variant& calendar) const {
    Insert("EmployeeAvailability",
           {{"EmployeeNumber", employee}, {"HireDate", hire}, {"TerminationDate", termination}, {"CalendarID", calendar}});
}

void AvailabilityTest::AddOverride(const std::string& employee, std::int32_t calendar, orlan::Date day, double hours,
                                   const Row& changes) const {
    Insert("WorkCalendarsEmployeeOverrides",
           {{"wceoEmployeeNumber", employee}, {"wceoCalendarID", calendar}, {"wceoDate", day},
            {"wceoNonWorkingTime", hours == 0}, {"wceoDailyAvailableHours", hours}, {"wceoUseDefaultTimes", false},
            {"wceoStartTime1", hours == 0 ? "00:00" : "10:00"}, {"wceoEndTime1", hours == 0 ? "00:00" : "13:00"},
            {"wceoCompanyID", 1}},
           changes);
}

// The condition goes into the statement as SQL text, so the caller quotes its values.
long AvailabilityTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

// Finds the calendar by the name the employee view gives it, since no id links an employee to a
// master calendar here.
std::int32_t AvailabilityTest::MasterCalendarOf(const std::string& employee) const {
    const Variant id = Scalar(
        "SELECT WorkCalendarNames.wcnmCalendarID FROM WorkCalendarNames INNER JOIN vwORLANEMPLOYEE "
        "ON WorkCalendarNames.wcnmCalendarName = vwORLANEMPLOYEE.\"Employee Master Calendar Name\" "
        "WHERE vwORLANEMPLOYEE.\"Employee Number\" = '" + employee + "'");
    return id.IsNull() ? 0 : orlan::CLng(id);
}

std::vector<std::string> AvailabilityTest::DaysOf(std::int32_t calendar) const {
    std::vector<std::string> days;
    for (const Values& row : RowsOf("SELECT wcalDay, wcalHours FROM WorkCalendars WHERE wcalCalendarID = " +
                                    std::to_string(calendar) + " ORDER BY wcalDay"))
        days.push_back(orlan::IsoDate(orlan::CDate(row.at("wcalDay"))) + "=" + orlan::CStr(row.at("wcalHours")));
    return days;
}

// Null and 0 differ: a Saturday of the five-day week gives 0, a Tuesday of the part-time week
// gives Null.
Variant AvailabilityTest::HoursOn(std::int32_t calendar, orlan::Date day) const {
    return Scalar("SELECT wcalHours FROM WorkCalendars WHERE wcalCalendarID = " + std::to_string(calendar) +
                  " AND wcalDay = '" + orlan::IsoDate(day) + "'");
}

}  // namespace CapacityPlanner::testing
