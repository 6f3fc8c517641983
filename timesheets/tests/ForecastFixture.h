#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EntryFixture.h"
#include "HoursCapture/clsForecastEntry.h"

namespace HoursCapture::testing {

// The timesheet fixture's firm, with forecasts allowed on its projects and
// its companies' weeks open for forecasts (ForecastOpen says nothing).
class ForecastTest : public EntryTest {
protected:
    ForecastTest();

    // A stored forecast day of E1: 8 billable hours of consulting on P1
    // charged to Q1 by time and materials.
    void AddForecastDay(int item, int day, const Row& changes = {}, orlan::Date week = kWeek) const;
    bool LoadForecast(orlan::Date week = kWeek);
    // A forecast line the front-end adds to the grid, hours on the days given.
    void AddForecastLine(int item, const std::map<int, double>& hours, const Row& changes = {},
                         orlan::Date week = kWeek) const;
    void SetForecastLine(int item, const std::string& assignments, orlan::Date week = kWeek) const;
    // The logon's forecast rows, ordered by week and item.
    std::vector<Values> ForecastRows() const;
    bool SaveForecast(const std::vector<std::string>& deleted = {"Empty"}, const std::string& notes = "notes",
                      orlan::Date week = kWeek);
    // The stored forecast week of E1 (header and day rows) as text, the
    // moments of saving left out.
    std::string StoredWeek(orlan::Date week = kWeek) const;
    Values ForecastDayRow(int item, int day, orlan::Date week = kWeek) const;
    long ForecastDayCount(orlan::Date week = kWeek) const;

    std::unique_ptr<clsForecastEntry> forecastOwner = std::make_unique<clsForecastEntry>();
    clsForecastEntry& forecast = *forecastOwner;
};

}  // namespace HoursCapture::testing
