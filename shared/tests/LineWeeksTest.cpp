#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FinanceTest.h"
#include "OrlanShared/LineWeeks.h"

namespace OrlanShared {
namespace {

using orlan::Date;
using testing::D;

// Day n of January 2024 (0 the last day of 2023), at `time` of the day.
Date January(int day, double time = 0) { return Date(D(2024, 1, 1).Serial() + day - 1 + time); }

// One line a day of four weeks ending on Sundays (1-28 January 2024), each in
// the week that holds it, and one line of another employee on each day.
class LineWeeksTest : public testing::FinanceTest {
protected:
    LineWeeksTest() {
        for (int day = 1; day <= 28; ++day) {
            const Date weekEnd = D(2024, 1, ((day - 1) / 7 + 1) * 7);
            for (const char* employee : {"E1", "E2"})
                Insert("DAYSHEETDETAIL", {{"Week End Date", weekEnd}, {"Employee Number", employee},
                                          {"Item Number", 1}, {"Todays Date", D(2024, 1, day)}});
        }
    }

    // The days of E1's lines in the span, found by the day alone and by the day and its weeks.
    std::pair<std::vector<int>, std::vector<int>> Days(std::optional<Date> first, std::optional<Date> last) {
        orlan::data::Statement byDay{"SELECT \"Todays Date\" FROM DAYSHEETDETAIL WHERE \"Employee Number\" = 'E1'", {}};
        if (first) byDay.Add(" AND \"Todays Date\" >= ?", {first->DatePart()});
        if (last) byDay.Add(" AND \"Todays Date\" <= ?", {last->DatePart()});
        orlan::data::Statement byWeek = byDay;
        const orlan::data::Statement weeks = support::WeeksOfDays("DAYSHEETDETAIL.", first, last);
        if (!weeks.sql.empty()) byWeek += " AND " + weeks;
        return {Read(byDay), Read(byWeek)};
    }

    std::vector<int> Read(const orlan::data::Statement& statement) {
        orlan::data::Recordset rs;
        rs.Open(statement.sql + " ORDER BY \"Todays Date\"", statement.parameters, db.Connection());
        std::vector<int> days;
        for (; !rs.IsEOF(); rs.MoveNext()) days.push_back(orlan::Day(orlan::CDate(rs["Todays Date"].Value())));
        return days;
    }
};

TEST_F(LineWeeksTest, TheWeeksOfASpanKeepEveryLineOfItsDays) {
    // Spans from each day of the first two weeks (and the day before) to every
    // later day of the month and the day after: ends on every weekday (a first
    // day that ends its week, a last day that starts one); then spans open at
    // either end.
    for (int first = 0; first <= 14; ++first)
        for (int last = first; last <= 29; ++last) {
            const auto [byDay, byWeek] = Days(January(first), January(last));
            EXPECT_EQ(byWeek, byDay) << "days " << first << " to " << last;
        }
    for (int day = 1; day <= 28; ++day) {
        const Date end = January(day);
        EXPECT_EQ(Days(end, std::nullopt).second, Days(end, std::nullopt).first) << "from day " << day;
        EXPECT_EQ(Days(std::nullopt, end).second, Days(std::nullopt, end).first) << "to day " << day;
    }
}

TEST_F(LineWeeksTest, AnEndWhoseWeekPassesTheLastDateAndASpanWithoutEndsLeaveTheWeeksOpen) {
    const orlan::data::Statement late = support::WeeksOfDays("", D(2024, 1, 1), D(9999, 12, 28));
    EXPECT_EQ(late.sql, "(\"Week End Date\" >= ?)");
    EXPECT_EQ(Days(D(2024, 1, 1), D(9999, 12, 28)).second.size(), 28u);
    EXPECT_TRUE(support::WeeksOfDays("", std::nullopt, std::nullopt).sql.empty());
    // The days of a span are whole days: a time on an end changes nothing.
    const orlan::data::Statement timed = support::WeeksOfDays("", January(7, 0.75), January(8, 0.5));
    ASSERT_EQ(timed.parameters.size(), 2u);
    EXPECT_EQ(orlan::CDate(timed.parameters[0]).Serial(), January(7).Serial());
    EXPECT_EQ(orlan::CDate(timed.parameters[1]).Serial(), January(14).Serial());
}

}  // namespace
}  // namespace OrlanShared
