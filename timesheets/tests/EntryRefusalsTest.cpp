// What the timesheet grid refuses of what it is handed, with the message it
// names the fault by, and what it keeps as it stands.
#include <gtest/gtest.h>

#include "EntryFixture.h"

namespace HoursCapture::testing {
namespace {

using namespace std::string_literals;

// The error log gathers over a test and is not emptied between calls, so the checks below pick out
// a refusal by its position in the log.
class EntryRefusalsTest : public EntryTest {
protected:
    // Takes the employee and notes as std::string so that a NUL inside them reaches the component.
    // The deleted list holds just "Empty", which names no line; a list with no entry at all would
    // itself fail the save.
    bool SaveAs(const std::string& employee, const std::string& notes, orlan::Date week = kWeek) {
        std::vector<orlan::Date> days = DaysOf(week);
        std::vector<std::string> deleted = {"Empty"};
        return entry.pSaveTimesheetEntryWorkfile(employee, week, days, notes, deleted);
    }
};

TEST_F(EntryRefusalsTest, ATextHoldingANulCharacterFailsTheSaveNamingWhatHeldItAndWritesNothing) {
    ASSERT_FALSE(Load());
    AddGridLine(1, {{1, 8}});
    // The s suffix keeps the full length of three characters. A plain literal turned into a string
    // would end at the NUL and hold just the a, and the save would have nothing to refuse.
    EXPECT_FALSE(SaveAs("E1", "a\0b"s));
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL005S02"});
    EXPECT_NE(ErrorLog()[0].description.find("The text for column WeeklyNotes holds a NUL character"), std::string::npos)
        << ErrorLog()[0].description;
    EXPECT_FALSE(SaveAs("E1\0"s, "notes"));
    EXPECT_EQ(ErrorLog().size(), 2u);
    EXPECT_NE(ErrorLog()[1].description.find("holds a NUL character"), std::string::npos) << ErrorLog()[1].description;
    EXPECT_EQ(Count("DAYSHEETHEADER"), 0);
    EXPECT_EQ(DayRowCount(), 0);
}

TEST_F(EntryRefusalsTest, AWeekEndingOutsideTheValidDatesIsRefusedWithTheWeeksOwnMessage) {
    std::vector<orlan::Date> days = DaysOf(kYearOne);
    std::vector<std::string> deleted = {"Empty"};
    EXPECT_FALSE(entry.pSaveTimesheetEntryWorkfile("E1", kYearOne, days, "notes", deleted));
    EXPECT_FALSE(entry.pSaveTimesheetRemainingWork("E1", kYearOne, days));
    EXPECT_FALSE(entry.pPostTimesheetEntryWorkfile("E1", kYearOne, days));
    // Only the ending is compared, so the text before it may differ between the three procedures.
    const std::string refused = "\r\nThe week ending 0001-01-07 does not have its seven days in the calendar.";
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL005S01", "COMCL005S08", "COMCL005P01"}))
        << ErrorDescriptions();
    for (const auto& row : ErrorLog())
        EXPECT_TRUE(row.description.ends_with(refused)) << row.point << ": " << row.description;

    // Loading the week sends no statement of it: the date it cannot write is named.
    EXPECT_FALSE(entry.pBuildTimesheetEntryWorkfile("E1", kYearOne, days, false));
    ASSERT_EQ(ErrorLog().size(), 4u);
    EXPECT_NE(ErrorLog()[3].description.find("The date for column Week End Date, 0001-01-07, lies outside"),
              std::string::npos)
        << ErrorLog()[3].description;
    EXPECT_EQ(ErrorDescriptions().find("Invalid procedure call"), std::string::npos) << ErrorDescriptions();
    EXPECT_EQ(Count("DAYSHEETHEADER"), 0);
}

TEST_F(EntryRefusalsTest, HoursNoRuleLimitsAreSavedAsDraftDaysAndPricedAsTheyStand) {
    ASSERT_FALSE(Load());
    // Line n has its hours on day n, so DayRow(item, item) finds each one again. The values are a
    // huge number, a negative one and more hours than a day has.
    AddGridLine(1, {{1, 1e9}});
    AddGridLine(2, {{2, -5}});
    AddGridLine(3, {{3, 25}});
    ASSERT_TRUE(Save());
    EXPECT_TRUE(ErrorLog().empty()) << ErrorDescriptions();
    const std::pair<int, double> days[] = {{1, 1e9}, {2, -5}, {3, 25}};
    for (const auto& [item, hours] : days) {
        const Values day = DayRow(item, item);
        EXPECT_EQ(CDbl(day.at("Hours")), hours) << item;
        EXPECT_EQ(CDbl(day.at("DefaultBillableHours")), hours) << item;
        // The rate does not depend on the hours: -5 hours are stored as -5 billable hours at a
        // rate of 100.
        EXPECT_EQ(CDbl(day.at("DefaultBillableRate")), 100) << item;
        EXPECT_EQ(CLng(day.at("TimeApprovalChargeStageID")), 105) << item;
    }
}

}  // namespace
}  // namespace HoursCapture::testing
