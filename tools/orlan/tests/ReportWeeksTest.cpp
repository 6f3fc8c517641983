// A week is named by its end date and belongs to the calendar by its days:
// a calendar that ends in the middle of a week has a last week ending after
// the calendar's last day, which every report by week takes like any other.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportCalendar.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// The year 2024 ends on a Tuesday: its last week ends on Sunday 5 January
// 2025. The week after holds no day of the calendar.
class ReportWeeksTest : public ReportCalendarTest {
protected:
    ReportWeeksTest() {
        for (int day = 23; day <= 31; ++day)
            Insert("WEEKENDDAYS", {{"Days", DateSerial(2024, 12, day)}, {"Week End Date", DateSerial(2024, 12, day <= 29 ? 29 : 36)}});
        for (int day = 6; day <= 12; ++day)
            Insert("WEEKENDDAYS", {{"Days", DateSerial(2025, 1, day)}, {"Week End Date", DateSerial(2025, 1, 12)}});
    }
};

TEST_F(ReportWeeksTest, TheCalendarsLastWeekIsReportedThoughItEndsAfterTheCalendar) {
    const struct {
        std::vector<std::string> arguments;
        std::string title;  // empty: a pivot, which has none
    } cases[] = {
        {{"report", "weekly-hours", "--from-week", "2024-12-29", "--to-week", "2025-01-05"},
         "Weekly hours by kind, weeks ending 2024-12-29 to 2025-01-05\n"},
        {{"report", "timesheet-analysis", "--from-week", "2024-12-29", "--to-week", "2025-01-05"},
         "Resource timesheet analysis, weeks ending 2024-12-29 to 2025-01-05\n"},
        {{"report", "order-billings", "--from-week", "2025-01-05", "--to-week", "2025-01-05", "--layout", "1"},
         "Order billings, forecast against actual, weeks ending 2025-01-05 to 2025-01-05\n"},
        {{"pivot", "PRJFR021", "--from-date", "2024-12-29", "--to-date", "2025-01-05", "--print"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--db", db.ConnectionString()});
        const Finished finished = RunOrlanSending(Redirected::Error, "/dev/null", arguments);
        EXPECT_EQ(finished.exitCode, 0) << Join(c.arguments, " ") << "\n" << finished.output;
        EXPECT_EQ(finished.output.rfind(c.title, 0), 0u) << Join(c.arguments, " ") << "\n" << finished.output;
    }

    // A week none of whose days the calendar's periods hold is no week of the calendar.
    const Finished outside = Report({"weekly-hours", "--from-week", "2025-01-05", "--to-week", "2025-01-12"});
    EXPECT_EQ(outside.exitCode, 2) << outside.output;
    EXPECT_EQ(outside.output, "orlan: --to-week 2025-01-12: no period of the financial calendar holds a day of that week\n");
}

}  // namespace
}  // namespace orlan::host
