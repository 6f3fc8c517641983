#include "ForecastFixture.h"

#include "orlan/sample/SampleGrid.h"

namespace HoursCapture::testing {

using orlan::Variant;

namespace {

std::string Iso(orlan::Date date) { return "'" + orlan::IsoDate(date) + "'"; }

}  // namespace

ForecastTest::ForecastTest() {
    Execute("UPDATE PROJECT SET ForecastResourceUsageAllowed = 1");
    forecast.pInitializeForecastEntry(context);
}

void ForecastTest::AddForecastDay(int item, int day, const Row& changes, orlan::Date week) const {
    Insert("ForecastTimesheetDetail",
           {{"Week End Date", week},
            {"Employee Number", "E1"},
            {"Item Number", item},
            {"Todays Date", DayOf(week, day)},
            {"Project Code", "P1"},
            {"ServiceID", "CONSULT"},
            {"ServiceItemNumber", 1},
            {"Hours", 8.0},
            {"Billable", true},
            {"BillableInteger", 1},
            {"ServiceChargeBasis", "TM"},
            {"CustomerQuoteNumber", "Q1"},
            {"EmployeeCompanyID", 1},
            {"ProjectCompanyID", 1},
            {"TimeFrom", orlan::Date()},
            {"TimeTo", orlan::Date()},
            {"TXCOverrideBillableRate", 0.0},
            {"TXCOverrideBillableRateIncludingTax", 0.0},
            {"OverrideRateTaxPercentage", 0.0}},
           changes);
}

bool ForecastTest::LoadForecast(orlan::Date week) {
    return forecast.pBuildForecastEntryWorkfile("E1", week, DaysOf(week), false);
}

void ForecastTest::AddForecastLine(int item, const std::map<int, double>& hours, const Row& changes,
                                   orlan::Date week) const {
    orlan::sample::GridLine line;
    line.systemUserID = context.vstrSystemUserID;
    line.pid = context.vlngPID;
    line.timeOrForecastID = 2;
    line.weekEndDate = week;
    line.employeeNumber = "E1";
    line.itemNumber = item;
    line.projectCode = "P1";
    line.serviceID = "CONSULT";
    line.employeeCompanyID = line.projectCompanyID = 1;
    line.quoteNumber = "Q1";
    line.chargeProcessID = 1;
    line.chargeStageID = 105;
    for (const auto& [day, dayHours] : hours) line.hours.at(day - 1) = dayHours;
    Row row = orlan::sample::GridLineRow(line);
    row.emplace_back("ServiceItemNumber", 1);
    Insert("wkTimesheetEntry", row, changes);
}

void ForecastTest::SetForecastLine(int item, const std::string& assignments, orlan::Date week) const {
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
    std::vector<std::string> lines = deleted;
    return forecast.pSaveForecastEntryWorkfile("E1", week, days, notes, lines);
}

std::string ForecastTest::StoredWeek(orlan::Date week) const {
    const std::string where = " WHERE \"Employee Number\" = 'E1' AND \"Week End Date\" = " + Iso(week);
    std::vector<Values> rows = RowsOf("SELECT * FROM ForecastTimesheetHeader" + where);
    for (Values& row :
         RowsOf("SELECT * FROM ForecastTimesheetDetail" + where + " ORDER BY \"Item Number\", \"Todays Date\""))
        rows.push_back(row);
    for (Values& row : rows)
        for (const char* moment :
             {"LastUpdatedDateTime", "ChargingCurrencyAsAtDateTime", "CostingCurrencyAsAtDateTime"})
            row.erase(moment);
    return TextOf(rows);
}

Values ForecastTest::ForecastDayRow(int item, int day, orlan::Date week) const {
    const std::vector<Values> rows = RowsOf(
        "SELECT * FROM ForecastTimesheetDetail WHERE \"Employee Number\" = 'E1' AND \"Week End Date\" = " + Iso(week) +
        " AND \"Item Number\" = " + std::to_string(item) + " AND \"Todays Date\" = " + Iso(DayOf(week, day)));
    return rows.empty() ? Values{} : rows.front();
}

long ForecastTest::ForecastDayCount(orlan::Date week) const {
    return Count("ForecastTimesheetDetail", "\"Employee Number\" = 'E1' AND \"Week End Date\" = " + Iso(week));
}

}  // namespace HoursCapture::testing
