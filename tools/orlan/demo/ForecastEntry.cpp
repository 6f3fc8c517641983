// The next four weeks of every sample employee, as the front-end's forecast
// grid fills them: each week loaded, the employee's latest actual week
// checked and copied in (this week's holds time up to today only, and its
// line says so), and saved; then the forecast hours of each week.
// No one is forecast for a week after his employment ends.
#include <fmt/core.h>

#include <map>

#include "DemoSteps.h"
#include "HoursCapture/clsForecastEntry.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleAvailability.h"
#include "orlan/value/Clock.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's forecast entry form.
constexpr const char* kForecastObjectID = "TIMFM030";
constexpr int kWeeksAhead = 4;

// The employee's latest week of actual time; nothing when there is none.
std::optional<Date> LatestActualWeek(DemoContext& demo, const std::string& employee) {
    data::Recordset latest;
    latest.Open("SELECT MAX(\"Week End Date\") AS Latest FROM DAYSHEETDETAIL WHERE \"Employee Number\" = ?",
                {Variant(employee)}, demo.connection);
    if (latest.IsEOF() || latest["Latest"].Value().IsNull()) return std::nullopt;
    return CDate(latest["Latest"]);
}

struct WeekForecast {
    double hours = 0;
    long dayRows = 0;
};

// The forecast hours of each week of the range, by its week end date.
std::map<double, WeekForecast> ForecastHours(DemoContext& demo, Date firstWeek, Date lastWeek) {
    data::Recordset weeks;
    weeks.Open(
        "SELECT \"Week End Date\" AS Week, COUNT(*) AS DayRows, SUM(Hours) AS Hours FROM ForecastTimesheetDetail "
        "WHERE \"Week End Date\" >= ? AND \"Week End Date\" <= ? GROUP BY \"Week End Date\" ORDER BY \"Week End Date\"",
        {Variant(firstWeek.DatePart()), Variant(lastWeek.DatePart())}, demo.connection);
    std::map<double, WeekForecast> forecast;
    for (; !weeks.IsEOF(); weeks.MoveNext())
        forecast[CDate(weeks["Week"]).DatePart().Serial()] = {CDbl(weeks["Hours"]), CLng(weeks["DayRows"])};
    return forecast;
}

// Each week's forecast hours, with those the weeks held before the copies were added to them.
void ShowForecastHours(const std::map<double, WeekForecast>& now, const std::map<double, WeekForecast>& before) {
    for (const auto& [week, forecast] : now) {
        const auto earlier = before.find(week);
        fmt::print("  forecast for the week ending {}: {:g} hours in {} day rows{}\n", IsoDate(Date(week)),
                   forecast.hours, forecast.dayRows,
                   earlier == before.end() ? std::string()
                                           : fmt::format(", {:g} hours in {} of them forecast before",
                                                         earlier->second.hours, earlier->second.dayRows));
    }
}

}  // namespace

void EnterForecasts(DemoContext& demo) {
    const Date thisWeek = ThisWeekEnd();
    const bool thisWeekWhole = WeekWorkedWhole(demo, thisWeek);
    const Date firstWeek(thisWeek.Serial() + 7);
    const Date lastWeek(thisWeek.Serial() + 7.0 * kWeeksAhead);
    fmt::print("Forecast entry: the weeks ending {} to {}\n", IsoDate(firstWeek), IsoDate(lastWeek));
    const std::map<double, WeekForecast> before = ForecastHours(demo, firstWeek, lastWeek);
    HoursCapture::clsForecastEntry forecast;
    forecast.pInitializeForecastEntry(FrontEndContext(demo, kForecastObjectID));
    for (const auto& [employee, company] : Employees(demo)) {
        const std::optional<Date> source = LatestActualWeek(demo, employee);
        if (!source) {
            fmt::print("  {}: no actual week to forecast from\n", employee);
            continue;
        }
        const Date lastDay = sample::SampleLastDayEmployed(*demo.connection, employee);
        if (lastDay.Serial() < firstWeek.Serial() - 6) {
            fmt::print("  {}: employed to {}, not forecast\n", employee, IsoDate(lastDay));
            continue;
        }
        int saved = 0;
        std::string refusal;
        for (Date week = firstWeek; week <= lastWeek && week.Serial() - 6 <= lastDay.Serial();
             week = Date(week.Serial() + 7)) {
            std::vector<Date> days = WeekDays(demo, week);
            forecast.pBuildForecastEntryWorkfile(employee, week, days, false);
            std::string reason;
            if (!forecast.pCheckCanCopyFROMActual(employee, week, *source, reason)) {
                refusal = IsoDate(week) + ": " + reason;
                continue;
            }
            forecast.pAppendToForecastEntryWorkfile(employee, week, *source, "Actual");
            std::vector<std::string> deleted = {"Empty"};
            if (forecast.pSaveForecastEntryWorkfile(employee, week, days, "", deleted)) ++saved;
        }
        const bool partWeek = *source == thisWeek && !thisWeekWhole;
        fmt::print("  {}: {} of {} weeks forecast, the actual week ending {} copied into each{}{}\n", employee, saved,
                   kWeeksAhead, IsoDate(*source), partWeek ? " (its time up to today, " + IsoDate(Today()) + ")" : "",
                   refusal.empty() ? "" : " (not copied " + refusal + ")");
    }
    forecast.pClearForecastEntryWorkfile();
    ShowForecastHours(ForecastHours(demo, firstWeek, lastWeek), before);
}

}  // namespace orlan::host::demo
