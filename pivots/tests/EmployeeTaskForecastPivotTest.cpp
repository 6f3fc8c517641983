/*
 * Runs the HRMFR005 pivot against forecast lines and checks the rows it writes to its work table.
 * A test adds lines, saves the criteria, generates and then reads the rows back, since generation
 * takes its date range, unit and company from the criteria saved beforehand. Days reduces the rows
 * to employee and day for short comparisons. Covered are the edges of the January range,
 * replacement of earlier rows on a second run, the unit factor in the SQL text, and a failure that
 * must leave the earlier rows in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "EmployeeHoursFixture.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

class EmployeeTaskForecastPivotTest : public EmployeeHoursTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the pivot is then initialised from a context which
        // that fixture supplies.
        EmployeeHoursTest::SetUp();
        pivot.pInitializeHRMFR005(ContextFor("HRMFR005"));
    }
    // Employee number and day of each row, in the order written.
    std::vector<std::string> Days() {
        std::vector<std::string> days;
        for (const auto& row : PivotRows("HRMFR005"))
            days.push_back(row.at("wkgpTextField10").AsString() + " " +
                           std::to_string(orlan::Day(row.at("wkgpDateField2").AsDate())));
        // Sorting makes the comparison independent of row order. It is a text sort, so day 31
        // comes before day 8 in the expected lists.
        std::sort(days.begin(), days.end());
        return days;
    }
    clsHRMFR005 pivot;
};

TEST_F(EmployeeTaskForecastPivotTest, WritesEachAvailableEmployeesForecastOnceWithItsTaskName) {
    // Five lines lead to three rows: 8 January with a known task, 1 January with task 99, which
    // has no name, and 31 January with 0 hours. The line of 1 February is past the range, and the
    // E3 line gives no row although its day is inside it.
    Line designed;
    designed.task = Variant(1L);
    AddForecast(designed);
    Line unknownTask;
    unknownTask.day = Jan(1);
    unknownTask.task = Variant(99L);
    AddForecast(unknownTask);
    Line lastDay;
    lastDay.day = Jan(31);
    lastDay.hours = Variant(0.0);
    AddForecast(lastDay);
    Line afterRange;
    afterRange.day = orlan::DateSerial(2024, 2, 1);
    AddForecast(afterRange);
    Line notEmployed;
    notEmployed.employee = "E3";
    AddForecast(notEmployed);
    Criteria("HRMFR005");

    ASSERT_TRUE(pivot.pGenerateHRMFR005()) << ErrorText();
    ASSERT_TRUE(pivot.pGenerateHRMFR005()) << "again: replaced, not doubled" << ErrorText();
    // E1 has two periods overlapping January, and still each row once.
    EXPECT_EQ(Days(), (std::vector<std::string>{"Ann Lee (E1) 1", "Ann Lee (E1) 31", "Ann Lee (E1) 8"}));
    for (const auto& row : PivotRows("HRMFR005")) {
        const int day = orlan::Day(row.at("wkgpDateField2").AsDate());
        EXPECT_EQ(row.at("wkgpTextField1").AsString(), "2024");
        // 31 January 2024 is a Wednesday, so its week runs into February and the row takes period
        // 02, though the day itself is in January.
        EXPECT_EQ(row.at("wkgpTextField2").AsString(), day == 31 ? "02" : "01") << "the period of the day's week";
        EXPECT_EQ(row.at("wkgpTextField4").AsString(), "Acme");
        EXPECT_EQ(row.at("wkgpTextField9").AsString(), "Rollout");
        EXPECT_EQ(row.at("wkgpTextField19").AsString(), "Bo Ng") << "supervisor";
        EXPECT_EQ(row.at("wkgpTextField21").AsString(), "Full time");
        EXPECT_EQ(row.at("wkgpTextField23").AsString(), "Orlan North");
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("wkgpDoubleField1")), day == 31 ? 0 : 7.5) << "a day of 0 hours is written";
        // An unmatched task must leave a Null name and still keep the row; an inner join to the
        // tasks would lose the lines of 1 and 31 January.
        if (day == 8) EXPECT_EQ(row.at("wkgpTextField14").AsString(), "Design");
        else EXPECT_TRUE(row.at("wkgpTextField14").IsNull()) << "no such task, or none";
    }
    EXPECT_TRUE(pivot.pCheckHRMFR005RecordsGenerated());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EmployeeTaskForecastPivotTest, TheRangesFirstAndLastDaysCountHoweverTheirLinesDatesAreWritten) {
    // Each line's hours tell it apart; SQLite may hold a day as its date alone.
    auto at = [](orlan::Date day, double hour) { return orlan::Date(day.Serial() + hour / 24); };
    const std::vector<std::pair<orlan::Date, double>> lines = {
        {Jan(1), 1}, {at(Jan(1), 10), 2}, {Jan(31), 3}, {at(Jan(31), 10), 4}, {at(orlan::DateSerial(2023, 12, 31), 23), 5}};
    for (const auto& [day, hours] : lines) {
        Line line;
        line.day = day;
        line.hours = Variant(hours);
        AddForecast(line);
    }
    Execute("UPDATE ForecastTimesheetDetail SET \"Todays Date\" = '2024-01-01' WHERE Hours = 1");
    Execute("UPDATE ForecastTimesheetDetail SET \"Todays Date\" = '2024-01-31' WHERE Hours = 3");
    Criteria("HRMFR005");

    ASSERT_TRUE(pivot.pGenerateHRMFR005()) << ErrorText();
    std::vector<double> written;
    for (const auto& row : PivotRows("HRMFR005")) written.push_back(orlan::CDbl(row.at("wkgpDoubleField1")));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<double>{1, 2, 3})) << "the last day up to its midnight";
}

TEST_F(EmployeeTaskForecastPivotTest, TheUnitFactorIsWrittenIntoTheStatement) {
    AddForecast(Line{});
    struct Case {
        const char* unit;
        const char* factor;
        double stored;
    };
    // The single line has 7.5 hours: DAY stores 7.5 * 0.125 = 0.9375 and QTR stores 7.5 * 4 = 30.
    // The other units fall back to factor 1, so the hours are stored unchanged.
    const Case cases[] = {{"DAY", "* 0.125", 0.9375}, {"QTR", "* 4", 30}, {"ZERO", "* 1", 7.5}, {"NONE", "* 1", 7.5}, {"", "* 1", 7.5}};
    for (const Case& c : cases) {
        Criteria("HRMFR005", {{"ServiceUnitOfMeasure", Variant(c.unit)}});
        ASSERT_TRUE(pivot.pGenerateHRMFR005()) << c.unit << ErrorText();
        // Looks for the factor in the SQL text itself, while the stored amount below proves that
        // it was applied. A factor of 1 is written out too, so the expression has one shape for
        // every case here.
        EXPECT_NE(pivot.LastStatement().find(std::string("vwORLANHRMFR005.Hours ") + c.factor + " AS ForecastWork"),
                  std::string::npos) << c.unit << ": " << pivot.LastStatement();
        const auto rows = PivotRows("HRMFR005");
        // One row in each round also shows that a run replaces the row of the round before.
        ASSERT_EQ(rows.size(), 1u) << c.unit;
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkgpDoubleField1")), c.stored) << c.unit;
    }
}

TEST_F(EmployeeTaskForecastPivotTest, TheEmployeesCompanyNarrowsAndAnUnreadableRangeKeepsTheEarlierRows) {
    AddForecast(Line{});
    Line contractor;
    contractor.employee = "E2";
    contractor.project = "P2";
    AddForecast(contractor);

    // Company 2 leaves Bo Ng's line alone, though both employees have a line on 8 January.
    Criteria("HRMFR005", {{"FromSCOId", Variant(2L)}});
    ASSERT_TRUE(pivot.pGenerateHRMFR005()) << ErrorText();
    EXPECT_EQ(Days(), (std::vector<std::string>{"Bo Ng (E2) 8"}));
    EXPECT_EQ(PivotRows("HRMFR005").at(0).at("wkgpTextField21").AsString(), "CT") << "a basis without a description";

    // FromSCOId still says 2, yet with the flag set the company comes from the extended criteria,
    // here AU, and the result switches to Ann Lee.
    Criteria("HRMFR005", {{"FromSCOId", Variant(2L)}, {"EmployeeCompanyAnalysis", Variant(true)}});
    SaveExtendedCriteria("HRMFR005", {{"ConsolidatedEmployeeCompanyAnalysis1", Variant("AU")}});
    ASSERT_TRUE(pivot.pGenerateHRMFR005()) << ErrorText();
    EXPECT_EQ(Days(), (std::vector<std::string>{"Ann Lee (E1) 8"})) << "the range, not FromSCOId";

    // The flag stays set while its range row is gone. Generation must then fail before the old
    // rows are lost for good: Ann Lee's row from the previous run is still there, and the last
    // logged point names the failure.
    Execute("DELETE FROM MainMenuExtended");
    EXPECT_FALSE(pivot.pGenerateHRMFR005()) << "the flag without a range row";
    EXPECT_EQ(Days(), (std::vector<std::string>{"Ann Lee (E1) 8"}));
    EXPECT_EQ(ErrorPoints().back(), "COMCL043-001");
}

}  // namespace
}  // namespace CrossTabBuilder::testing
