/*
 * Sets up forecasts for the tests and wraps the calls and queries they share. Constructing the
 * fixture allows forecasts on the projects and initialises the entry object, so a test can go
 * straight on to store days, load the grid, change it and save it. Stored weeks sit in the
 * ForecastTimesheet tables; the grid sits in wkTimesheetEntry, where wkieTimeOrForecastID 2 marks
 * a forecast row.
 */
#include "ForecastFixture.h"

namespace HoursCapture::testing {

namespace {

std::string Iso(orlan::Date date) { return "'" + orlan::IsoDate(date) + "'"; }

}  // namespace

ForecastTest::ForecastTest() {
    Execute("UPDATE PROJECT SET ForecastResourceUsageAllowed = 1");
    forecast.pInitializeForecastEntry(context);
}

void ForecastTest::AddForecastDay(int item, int day, const Row& changes, orlan::Date week) const {
    Insert("ForecastTimesheetDetail", StoredDay(item, day, week), changes);
}

bool ForecastTest::LoadForecast(orlan::Date week) {
    return forecast.pBuildForecastEntryWorkfile("E1", week, DaysOf(week), false);
}

void ForecastTest::AddForecastLine(int item, const std::map<int, double>& hours, const Row& changes,
                                   orlan::Date week) const {
    AddWorkLine(2, item, hours, changes, week);
}

void ForecastTest::SetForecastLine(int item, const std::string& assignments, orlan::Date week) const {
    // The match is on kind, item and week but not on the logon, so another process's line with the
    // same number changes too.
    Execute("UPDATE wkTimesheetEntry SET " + assignments + " WHERE wkieTimeOrForecastID = 2 AND \"Item Number\" = " +
            std::to_string(item) + " AND \"Week End Date\" = " + Iso(week));
}

std::vector<Values> ForecastTest::ForecastRows() const {
    return RowsOf(
        "SELECT * FROM wkTimesheetEntry WHERE wkieSystemUserID = 'tester' AND wkieSystemPID = 4242 "
        "AND wkieTimeOrForecastID = 2 ORDER BY \"Week End Date\", \"Item Number\"");
}

bool ForecastTest::SaveForecast(const std::vector<std::string>& deleted, const std::string& notes, orlan::Date week) {
    std::vector<orlan::Date> days = DaysOf(week);
    // A copy goes in, so the caller's list stays as it was whatever the save does with its own.
    std::vector<std::string> lines = deleted;
    return forecast.pSaveForecastEntryWorkfile("E1", week, days, notes, lines);
}

std::string ForecastTest::StoredWeek(orlan::Date week) const {
    const std::string where = " WHERE \"Employee Number\" = 'E1' AND \"Week End Date\" = " + Iso(week);
    std::vector<Values> rows = RowsOf("SELECT * FROM ForecastTimesheetHeader" + where);
    for (Values& row :
         RowsOf("SELECT * FROM ForecastTimesheetDetail" + where + " ORDER BY \"Item Number\", \"Todays Date\""))
        rows.push_back(row);
    // These moments can differ between two saves of the same content, and leaving them in would
    // make equal weeks compare as different.
    for (Values& row : rows)
        for (const char* moment :
             {"LastUpdatedDateTime", "ChargingCurrencyAsAtDateTime", "CostingCurrencyAsAtDateTime"})
            row.erase(moment);
    return TextOf(rows);
}

Values ForecastTest::ForecastDayRow(int item, int day, orlan::Date week) const {
    return DayRowOf("ForecastTimesheetDetail", item, day, week);
}

long ForecastTest::ForecastDayCount(orlan::Date week) const { return DayRowCountOf("ForecastTimesheetDetail", week); }

}  // namespace HoursCapture::testing
