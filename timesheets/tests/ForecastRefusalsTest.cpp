// What the forecast grid refuses of what it is handed, with the message it
// names the fault by, and what it keeps as it stands.
#include <gtest/gtest.h>

#include "ForecastFixture.h"
#include "HoursCapture/messages.h"

namespace HoursCapture::testing {
namespace {

using namespace std::string_literals;

using ForecastRefusalsTest = ForecastTest;

TEST_F(ForecastRefusalsTest, WeeklyNotesHoldingANulCharacterFailTheSaveNamingTheColumnAndWriteNothing) {
    ASSERT_FALSE(LoadForecast());
    AddForecastLine(1, {{1, 8}});
    EXPECT_FALSE(SaveForecast({"Empty"}, "a\0b"s));
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL026S02"});
    EXPECT_NE(ErrorLog()[0].description.find("The text for column WeeklyNotes holds a NUL character"), std::string::npos)
        << ErrorDescriptions();
    EXPECT_EQ(Count("ForecastTimesheetHeader"), 0);
    EXPECT_EQ(ForecastDayCount(), 0);
}

TEST_F(ForecastRefusalsTest, AWeekEndingOutsideTheValidDatesIsRefusedWithTheWeeksOwnMessage) {
    EXPECT_FALSE(LoadForecast(kYearOne));
    EXPECT_FALSE(SaveForecast({"Empty"}, "notes", kYearOne));
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL026-B01", "COMCL026S01"})) << ErrorDescriptions();
    EXPECT_TRUE(ErrorLog()[0].description.ends_with(
        "\r\nThe dates handed in are not the calendar's seven days of the week ending 0001-01-07."))
        << ErrorDescriptions();
    EXPECT_TRUE(ErrorLog()[1].description.ends_with(
        "\r\nThe week ending 0001-01-07 does not have its seven days in the calendar."))
        << ErrorDescriptions();
    // Seven dates as the calendar gives them for that week (none) are not taken for it either.
    EXPECT_FALSE(forecast.pBuildForecastEntryWorkfile("E1", kYearOne, std::vector<orlan::Date>(7), false));
    EXPECT_EQ(ErrorLog().size(), 3u);
    EXPECT_EQ(ErrorDescriptions().find("Invalid procedure call"), std::string::npos) << ErrorDescriptions();
}

TEST_F(ForecastRefusalsTest, HoursNoRuleLimitsAreSavedAsTheyStand) {
    ASSERT_FALSE(LoadForecast());
    AddForecastLine(1, {{1, 1e9}});
    AddForecastLine(2, {{2, -5}});
    AddForecastLine(3, {{3, 25}});
    ASSERT_TRUE(SaveForecast());
    EXPECT_TRUE(ErrorLog().empty()) << ErrorDescriptions();
    EXPECT_EQ(CDbl(ForecastDayRow(1, 1).at("Hours")), 1e9);
    EXPECT_EQ(CDbl(ForecastDayRow(2, 2).at("Hours")), -5);
    EXPECT_EQ(CDbl(ForecastDayRow(3, 3).at("Hours")), 25);
}

}  // namespace
}  // namespace HoursCapture::testing
