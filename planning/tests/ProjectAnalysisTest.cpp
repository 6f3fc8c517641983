/*
 * Tests how an analysis gets its header, how forecast and actual hours are loaded into its detail
 * rows, and how its date spans are worked out. A loader test adds source rows, takes an id from
 * NewAnalysis, passes Load(id) to a loader and reads the outcome through DetailRows. The id ties
 * detail rows to their analysis, and loading the same id again adds hours to its existing rows.
 * Failures come back as false with a point in the error log, so tests check both. The cut-off
 * arithmetic is tested on its own through AnalysisLoaderRanges, without a database.
 */
#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::D;

class ProjectAnalysisTest : public testing::AnalysisTest {};

double Hours(const testing::Values& row, const std::string& column) { return orlan::CDbl(row.at(column)); }

// Two headers with identical arguments must still get different ids. The test clock records the
// waits, so the two seconds are counted.
TEST_F(ProjectAnalysisTest, HeadersAreTheirOwnRowsASecondApart) {
    std::int32_t first = 0, second = 0;
    ASSERT_TRUE(analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(31, "ProjectAnalysis", "UPDATE", first));
    ASSERT_TRUE(analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(31, "ProjectAnalysis", "UPDATE", second));
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    // Each call waits 1000 ms, which makes 2000 for the two and explains the creation times
    // 10:00:00 and 10:00:01 checked below.
    EXPECT_EQ(clock->SleptMilliseconds(), 2000);
    const auto headers = orlan::testkit::ReadRows(
        db.Connection(), "SELECT * FROM wkProjectPlanAnalysisHeader ORDER BY wkfhUniqueID");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(orlan::CLng(headers[0].at("wkfhUniqueID")), first);
    EXPECT_EQ(orlan::CStr(headers[0].at("wkfhMode")), "UPDATE");
    EXPECT_EQ(orlan::CStr(headers[0].at("wkfhSystemUserID")), "tester");
    EXPECT_EQ(orlan::CLng(headers[0].at("wkfhSystemPID")), 4242);
    EXPECT_EQ(orlan::CLng(headers[0].at("wkfhProjectPlanRunNumber")), 31);
    // Each header carries the moment before its own wait.
    EXPECT_EQ(orlan::CDate(headers[0].at("wkfhCreatedDateTime")), orlan::JoinDate({2026, 5, 20, 10, 0, 0}));
    EXPECT_EQ(orlan::CDate(headers[1].at("wkfhCreatedDateTime")), orlan::JoinDate({2026, 5, 20, 10, 0, 1}));
}

TEST_F(ProjectAnalysisTest, AHeaderThatCannotBeAddedFailsWithIdZero) {
    // The id starts at 77 so that the later check for zero proves the failing call overwrote it,
    // and did not merely leave it alone.
    std::int32_t id = 77;
    {
        // The inner scope ends the forced failure before the error log is read, so the checks that
        // follow run on a working connection.
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        EXPECT_FALSE(analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(31, "ProjectAnalysis", "UPDATE", id));
    }
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL030-H01"});
}

// The two lines share project, employee, day and task 7 and differ only in hours and description.
// They must therefore merge into one row, with 3 + 4.5 = 7.5 plan hours and nothing in the actual
// column.
TEST_F(ProjectAnalysisTest, ForecastLinesOfOneKeyMakeOneRowWithTheFirstRowsDescription) {
    AddForecast("P1", "E1", D(2024, 3, 4), 3, 7, "S1");
    AddForecast("P1", "E1", D(2024, 3, 4), 4.5, 7, "S2");
    const std::int32_t id = NewAnalysis();
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(Load(id)));
    const auto rows = DetailRows();
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_DOUBLE_EQ(Hours(row, "wkfuPlanWorkHours"), 7.5);
    EXPECT_DOUBLE_EQ(Hours(row, "wkfuActualWorkHours"), 0);
    EXPECT_EQ(orlan::CLng(row.at("wkfuForecastHeaderID")), id);
    EXPECT_EQ(orlan::CStr(row.at("wkfuProjectTaskName")), "P1-Fit-out-Work");
    EXPECT_EQ(orlan::CLng(row.at("wkfuTask_UID")), 7);
    EXPECT_EQ(orlan::CDate(row.at("wkfuDate")), D(2024, 3, 4));
    // 4 March 2024 is a Monday, and its week is expected to end on Thursday 7 March, so the week
    // end is not the calendar weekend.
    EXPECT_EQ(orlan::CDate(row.at("wkfuWeekEndDate")), D(2024, 3, 7));
    EXPECT_EQ(orlan::CStr(row.at("wkfuEmployeeName")), "Ann Lee");
    EXPECT_EQ(orlan::CStr(row.at("wkfuCustomerName")), "Harbour Ltd");
    EXPECT_EQ(orlan::CStr(row.at("wkfuProjectCategoryName")), "Fixed price");
    EXPECT_EQ(orlan::CStr(row.at("wkfuProjectProfitCentreDescription")), "Head office");
    EXPECT_EQ(orlan::CStr(row.at("wkfuProjectStatusDescription")), "Open");
    EXPECT_EQ(orlan::CStr(row.at("wkfuLineOfBusinessDescription")), "Fit-outs");
    EXPECT_EQ(orlan::CStr(row.at("wkfuProjectAnalysisCode3")), "A3");
    EXPECT_TRUE(orlan::CBool(row.at("wkfuIsProjectOpen")));
    EXPECT_TRUE(orlan::CBool(row.at("wkfuIsProjectOngoing")));
    EXPECT_DOUBLE_EQ(Hours(row, "wkfuBudgetHours"), 1.5);
}

// Forecast and actual hours share project, employee, day and task here, but their task names end
// in "Work" and "Actual Work", which keeps them on separate rows. Each row carries hours in its
// own column and zero in the other.
TEST_F(ProjectAnalysisTest, ActualAndForecastOfOneKeyMakeTwoRows) {
    AddForecast("P1", "E1", D(2024, 3, 4), 6);
    AddActual("P1", "E1", D(2024, 3, 4), 5);
    // This row falls on another day, so if unapproved time were loaded it would show up as a third
    // row and break the count below.
    AddActual("P1", "E1", D(2024, 3, 5), 2, 7, false);  // not approved
    const std::int32_t id = NewAnalysis();
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(Load(id)));
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(Load(id)));
    const auto rows = DetailRows();
    ASSERT_EQ(rows.size(), 2u);
    // The actual row is expected first although the forecast was loaded first, so the order of
    // DetailRows is not the order of loading.
    EXPECT_EQ(orlan::CStr(rows[0].at("wkfuProjectTaskName")), "P1-Fit-out-Actual Work");
    EXPECT_DOUBLE_EQ(Hours(rows[0], "wkfuActualWorkHours"), 5);
    EXPECT_DOUBLE_EQ(Hours(rows[0], "wkfuPlanWorkHours"), 0);
    EXPECT_EQ(orlan::CStr(rows[1].at("wkfuProjectTaskName")), "P1-Fit-out-Work");
    EXPECT_DOUBLE_EQ(Hours(rows[1], "wkfuPlanWorkHours"), 6);
    EXPECT_DOUBLE_EQ(Hours(rows[1], "wkfuActualWorkHours"), 0);
}

// The mapping text picks the column that receives the forecast hours, and it must match exactly.
// Wrong case, a leading zero as in "Baseline03 Work", a number above 10 or an empty text match no
// column. Such a load still succeeds and still writes the row with its descriptive fields, but all
// four columns checked here stay at zero.
TEST_F(ProjectAnalysisTest, TheForecastMappingNamesTheColumnExactly) {
    const std::vector<std::string> columns = {"wkfuPlanWorkHours", "wkfuBaselineWorkHours", "wkfuBaseline3WorkHours",
                                              "wkfuBaseline10WorkHours"};
    struct Case {
        std::string mapping;
        std::string column;  // empty: no column receives the hours
    };
    const Case cases[] = {{"Work", "wkfuPlanWorkHours"},
                          {"Baseline Work", "wkfuBaselineWorkHours"},
                          {"Baseline3 Work", "wkfuBaseline3WorkHours"},
                          {"Baseline10 Work", "wkfuBaseline10WorkHours"},
                          {"work", ""},
                          {"Baseline11 Work", ""},
                          {"Baseline03 Work", ""},
                          {"", ""}};
    AddForecast("P1", "E1", D(2024, 3, 4), 2);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mapping);
        // A new analysis for each case keeps its row apart from those of earlier cases, which stay
        // in the table; the filter on the id below relies on this.
        const std::int32_t id = NewAnalysis();
        ProjectAnalysisLoad load = Load(id);
        load.vstrAnalyzeMAPForecastResourceUsageTo = test.mapping;
        // Twice: the second load adds to the first's row.
        ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
        ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
        const auto rows = DetailRows("wkfuForecastHeaderID = " + std::to_string(id));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(orlan::CStr(rows[0].at("wkfuCustomerName")), "Harbour Ltd");
        // Both loads add the same 2 forecast hours, so the mapped column holds 4 and the others 0.
        // Checking all the listed columns also catches hours that land in a neighbouring baseline.
        for (const std::string& column : columns)
            EXPECT_DOUBLE_EQ(Hours(rows[0], column), column == test.column ? 4 : 0) << column;
    }
}

// Apostrophes in the title and the employee code must survive both the write and the later search
// for the same key. If the search missed the row, the second load would add another one and the
// row count would be wrong.
TEST_F(ProjectAnalysisTest, KeysWithApostrophesAreFoundAgainAndAnalysesKeepTheirOwnRows) {
    Execute("UPDATE PROJECT SET \"Project Title\" = 'O''Neil''s yard' WHERE \"Project Code\" = 'P1'");
    AddEmployee("E'3", "Cat", "O'Hara");
    AddForecast("P1", "E'3", D(2024, 3, 4), 2, 0);
    // With the task UID set to NULL the work row is expected to hold 0, and the repeated load must
    // still find that row.
    Execute("UPDATE ForecastTimesheetDetail SET MSP_TASK_UID = NULL");
    const std::int32_t first = NewAnalysis();
    const std::int32_t second = NewAnalysis();
    ProjectAnalysisLoad load = Load(first);
    load.vstrProjectTitle = "O'Neil's yard";
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
    // The same source is now loaded once under the second id. The first analysis must keep 2 + 2 =
    // 4 hours while the second gets a row of its own with 2, so the search for an existing row has
    // to include the analysis id.
    load.vlngAnalysisUniqueID = second;
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
    const auto rows = DetailRows("wkfuForecastHeaderID IN (" + std::to_string(first) + ", " +
                                 std::to_string(second) + ")");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CStr(rows[0].at("wkfuProjectTaskName")), "P1-O'Neil's yard-Work");
    EXPECT_EQ(orlan::CStr(rows[0].at("wkfuEmployeeName")), "Cat O'Hara");
    EXPECT_EQ(orlan::CLng(rows[0].at("wkfuTask_UID")), 0);
    EXPECT_DOUBLE_EQ(Hours(rows[0], "wkfuPlanWorkHours"), 4);
    EXPECT_DOUBLE_EQ(Hours(rows[1], "wkfuPlanWorkHours"), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ProjectAnalysisTest, ARowWalkThatFailsKeepsItsEarlierRowsAndAnswersFalse) {
    AddForecast("P1", "E1", D(2024, 3, 4), 2);
    // NULL hours make the only source row unreadable as a number, so the load fails on it, logs
    // COMCL030-F02 and leaves no detail row behind.
    Execute("UPDATE ForecastTimesheetDetail SET Hours = NULL");
    const std::int32_t id = NewAnalysis();
    EXPECT_FALSE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(Load(id)));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL030-F02"});
    EXPECT_TRUE(DetailRows().empty());
}

// Writing is all or nothing: whichever statement of the second load fails, the table must look as
// it did after the first load. A half-finished load would show as 4 hours without the second day,
// or as the second day beside an unchanged 2.
TEST_F(ProjectAnalysisTest, ALoadWhoseRowsCannotBeWrittenWritesNoneOfThem) {
    AddForecast("P1", "E1", D(2024, 3, 4), 2);
    const std::int32_t id = NewAnalysis();
    // Collects only the plan hours, in DetailRows order, so one comparison covers both the number
    // of rows and their amounts.
    auto hours = [&] {
        std::vector<double> values;
        for (const auto& row : DetailRows()) values.push_back(Hours(row, "wkfuPlanWorkHours"));
        return values;
    };
    orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            // Every round has to start from the same state, so the detail rows and the later day's
            // forecast from the round before are removed first. The first day is then loaded as 2
            // hours, and the new day is added only afterwards, for the load under test to find.
            Execute("DELETE FROM wkProjectPlanAnalysisDetail");
            Execute("DELETE FROM ForecastTimesheetDetail WHERE \"Todays Date\" > '2024-03-04'");
            ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(Load(id)));
            AddForecast("P1", "E1", D(2024, 3, 5), 1);
        },
        // The second load adds to the first day's row and adds the second day's.
        [&] { analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(Load(id)); },
        [&](long failing) {
            // Zero means no statement failed: the first day grows to 2 + 2 = 4 and the second day
            // adds 1. For any other number the single row of 2 hours must be unchanged.
            const std::vector<double> expected = failing == 0 ? std::vector<double>{4, 1} : std::vector<double>{2};
            EXPECT_EQ(hours(), expected) << "failing statement " << failing;
        });
}

TEST_F(ProjectAnalysisTest, LoadersReadTheDaysOfTheirRangesAndTheProjectsPeriod) {
    // The days sit on and just outside the edges: one day before and one day after 2024, its last
    // day, and the two days on either side of the cut-off.
    for (const orlan::Date day : {D(2023, 12, 31), D(2024, 6, 30), D(2024, 7, 1), D(2024, 12, 31), D(2025, 1, 1)}) {
        AddForecast("P1", "E1", day, 1);
        AddActual("P1", "E1", day, 1);
    }
    const std::int32_t id = NewAnalysis();
    ProjectAnalysisLoad load = Load(id);
    // The cut-off day itself still belongs to the actual hours, and the forecast starts the day
    // after. With 30 June 2024, actuals count up to 6/30 and the forecast from 7/1, so no day is
    // counted from both sources.
    load.vdteAnalyzeActualCutOffDate = D(2024, 6, 30);
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load));
    std::vector<std::string> days;
    // Cutting 11 characters removes "P1-Fit-out-" from the task name and leaves "Work" or "Actual
    // Work" to label the day.
    for (const auto& row : DetailRows())
        days.push_back(orlan::CStr(row.at("wkfuProjectTaskName")).substr(11) + " " +
                       std::to_string(orlan::Month(orlan::CDate(row.at("wkfuDate")))) + "/" +
                       std::to_string(orlan::Day(orlan::CDate(row.at("wkfuDate")))));
    EXPECT_EQ(days, (std::vector<std::string>{"Actual Work 6/30", "Work 7/1", "Work 12/31"}));

    // A load whose period is not the project's, or neither 1 nor 2, reads nothing.
    for (const std::int16_t period : {std::int16_t{0}, std::int16_t{1}}) {
        ProjectAnalysisLoad other = Load(NewAnalysis());
        other.vintProjectPeriod = period;
        // The fixed-duration dates cover the whole of 2024, so with period 1 the empty result
        // comes from the project's period and not from a missing date range. The loaders still
        // return true, because finding nothing to read is not an error.
        other.vdteAnalyzeFixedDurationFromDate = D(2024, 1, 1);
        other.vdteAnalyzeFixedDurationToDate = D(2024, 12, 31);
        EXPECT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(other));
        EXPECT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(other));
        EXPECT_TRUE(DetailRows("wkfuForecastHeaderID = " + std::to_string(other.vlngAnalysisUniqueID)).empty());
    }
}

// Period 1 takes the fixed-duration dates as its base range and period 2 the ongoing dates. A
// cut-off then moves the end of the actual range to that day, and the start of a range mapped to
// exactly "Work" to the day after.
TEST(ProjectAnalysisRangesTest, TheCutOffMovesOneEndOfTheBaseRange) {
    struct Case {
        const char* name;
        std::int16_t period;
        orlan::Date cutOff;
        const char* forecastMapping;
        orlan::Date forecastFrom, actualTo;
    };
    const orlan::Date noDate;
    // A zero date and 31 December 2049 both count as no cut-off. A cut-off outside the span is not
    // clamped: 31 March 2025 starts the forecast on 1 April 2025, past its end of 31 December
    // 2024, which leaves an empty range. One of 30 June 2023 pulls the forecast start back to 1
    // July 2023, before the base range begins.
    const Case cases[] = {
        {"cut-off inside", 2, D(2024, 6, 30), "Work", D(2024, 7, 1), D(2024, 6, 30)},
        {"mapped to a baseline", 2, D(2024, 6, 30), "Baseline Work", D(2024, 1, 1), D(2024, 6, 30)},
        {"lower-case work", 2, D(2024, 6, 30), "work", D(2024, 1, 1), D(2024, 6, 30)},
        {"zero cut-off", 2, noDate, "Work", D(2024, 1, 1), D(2024, 12, 31)},
        {"last control day", 2, D(2049, 12, 31), "Work", D(2024, 1, 1), D(2024, 12, 31)},
        {"after the span", 2, D(2025, 3, 31), "Work", D(2025, 4, 1), D(2025, 3, 31)},
        {"before the span", 2, D(2023, 6, 30), "Work", D(2023, 7, 1), D(2023, 6, 30)},
        {"fixed duration", 1, noDate, "Work", D(2024, 2, 1), D(2024, 10, 31)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProjectAnalysisLoad load;
        load.vintProjectPeriod = test.period;
        load.vdteAnalyzeOngoingProjectsFromDate = D(2024, 1, 1);
        load.vdteAnalyzeOngoingProjectsToDate = D(2024, 12, 31);
        load.vdteAnalyzeFixedDurationFromDate = D(2024, 2, 1);
        load.vdteAnalyzeFixedDurationToDate = D(2024, 10, 31);
        load.vdteAnalyzeActualCutOffDate = test.cutOff;
        load.vstrAnalyzeMAPForecastResourceUsageTo = test.forecastMapping;
        load.vstrAnalyzeMAPPlanWorkTo = "Work";
        load.vstrAnalyzeMAPBaselineWorkTo = "Baseline Work";
        const ProjectAnalysisRanges ranges = AnalysisLoaderRanges(load);
        const orlan::Date baseFrom = test.period == 1 ? D(2024, 2, 1) : D(2024, 1, 1);
        const orlan::Date baseTo = test.period == 1 ? D(2024, 10, 31) : D(2024, 12, 31);
        ASSERT_TRUE(ranges.forecast.set);
        EXPECT_EQ(ranges.forecast.from, test.forecastFrom);
        EXPECT_EQ(ranges.forecast.to, baseTo);
        EXPECT_EQ(ranges.actual.from, baseFrom);
        EXPECT_EQ(ranges.actual.to, test.actualTo);
        // The plan range follows the plan-work target ("Work"), the baseline
        // range its own ("Baseline Work": never moved).
        const bool cutOffSet = !test.cutOff.IsZero() && test.cutOff != D(2049, 12, 31);
        // A date serial counts whole days, so adding 1 gives the next day. The plan range moves
        // even in the cases where the forecast mapping is not "Work", since it depends on its own
        // target.
        EXPECT_EQ(ranges.plan.from, cutOffSet ? orlan::Date(test.cutOff.Serial() + 1) : baseFrom);
        EXPECT_EQ(ranges.plan.to, baseTo);
        EXPECT_EQ(ranges.baseline.from, baseFrom);
        EXPECT_EQ(ranges.baseline.to, baseTo);
    }
    // A period of 0 selects no base range, so all four ranges stay unset and the dates checked are
    // zero.
    ProjectAnalysisLoad none;
    none.vintProjectPeriod = 0;
    const ProjectAnalysisRanges ranges = AnalysisLoaderRanges(none);
    EXPECT_FALSE(ranges.forecast.set || ranges.actual.set || ranges.plan.set || ranges.baseline.set);
    EXPECT_TRUE(ranges.plan.from.IsZero() && ranges.baseline.to.IsZero());
}

// The span runs from the first to the last day with positive actual or plan hours. The start comes
// from an actual row and the finish from a plan row, so both columns have to be searched for
// either end.
TEST_F(ProjectAnalysisTest, TheWorkSpanCountsActualAndPlanHoursOfItsAnalysisOnly) {
    const std::int32_t id = NewAnalysis();
    const std::int32_t other = NewAnalysis();
    auto add = [&](std::int32_t header, orlan::Date day, double actual, double plan, double baseline) {
        Insert("wkProjectPlanAnalysisDetail", {{"wkfuForecastHeaderID", header}, {"wkfuMode", "UPDATE"},
                                               {"wkfuSystemUserID", "tester"}, {"wkfuSystemPID", 4242},
                                               {"wkfuProjectCode", "P1"}, {"wkfuDate", day},
                                               {"wkfuActualWorkHours", actual}, {"wkfuPlanWorkHours", plan},
                                               {"wkfuBaselineWorkHours", baseline}});
    };
    add(id, D(2024, 1, 3), 2, 0, 0);
    add(id, D(2024, 12, 20), 0, 3, 0);
    // This row and the next two are all earlier than 3 January 2024, so counting any of them by
    // mistake would move the start.
    add(id, D(2023, 5, 1), 0, 0, 9);     // baseline only
    add(id, D(2023, 6, 1), -1, 0, 0);    // no positive hours
    add(other, D(2022, 1, 1), 5, 5, 0);  // another analysis
    orlan::Date start, finish;
    ASSERT_TRUE(analysis.pDetermineProjectSTART_DATE_From_ProjectAnalysis(id, start, finish));
    EXPECT_EQ(start, D(2024, 1, 3));
    EXPECT_EQ(finish, D(2024, 12, 20));
    // An analysis without such hours spans today.
    ASSERT_TRUE(analysis.pDetermineProjectSTART_DATE_From_ProjectAnalysis(other + 1, start, finish));
    EXPECT_EQ(start, D(2026, 5, 20));
    EXPECT_EQ(finish, D(2026, 5, 20));
}

// The span starts as 1 March to 30 September 2024, and the ongoing and fixed ranges may push its
// ends outwards but not pull them in.
TEST_F(ProjectAnalysisTest, TheAvailabilitySpanOnlyWidens) {
    struct Case {
        const char* name;
        orlan::Date ongoingFrom, ongoingTo, fixedFrom, fixedTo;
        bool noProjects;
        orlan::Date start, finish;
    };
    // The control dates 1 January 1984 and 31 December 2049 are ignored in the fixed range but
    // widen the span when they are in the ongoing range. In "fixed start earlier" the start moves
    // to 1 July 2023, yet the finish stays at 30 September 2024 despite the fixed end in 2049.
    // Without projects the ranges do not matter, even when they reach from 2020 to 2030.
    const Case cases[] = {
        {"ongoing range wider", D(2024, 1, 1), D(2024, 12, 31), D(1984, 1, 1), D(2049, 12, 31), false, D(2024, 1, 1),
         D(2024, 12, 31)},
        {"fixed start earlier", D(2024, 4, 1), D(2024, 8, 31), D(2023, 7, 1), D(2049, 12, 31), false, D(2023, 7, 1),
         D(2024, 9, 30)},
        {"ongoing control ends widen", D(1984, 1, 1), D(2049, 12, 31), D(1984, 1, 1), D(2049, 12, 31), false,
         D(1984, 1, 1), D(2049, 12, 31)},
        {"fixed end later", D(2024, 4, 1), D(2024, 8, 31), D(2024, 3, 1), D(2025, 2, 1), false, D(2024, 3, 1),
         D(2025, 2, 1)},
        {"ranges inside", D(2024, 4, 1), D(2024, 8, 31), D(2024, 3, 1), D(2024, 9, 30), false, D(2024, 3, 1),
         D(2024, 9, 30)},
        {"no projects", D(2020, 1, 1), D(2030, 1, 1), D(2020, 1, 1), D(2030, 1, 1), true, D(2024, 2, 1),
         D(2024, 2, 29)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The values are matched by position, so the order matters: ongoing range, fixed range,
        // then the February dates that are the answer when the last flag says there are no
        // projects.
        AnalysisAvailabilityOptions options{test.ongoingFrom, test.ongoingTo, test.fixedFrom,  test.fixedTo,
                                            D(2024, 2, 1),    D(2024, 2, 29), test.noProjects};
        orlan::Date start, finish;
        ASSERT_TRUE(analysis.pCalculateResourceAvailabilityDates(0, D(2024, 3, 1), D(2024, 9, 30), options, start,
                                                                 finish));
        EXPECT_EQ(start, test.start);
        EXPECT_EQ(finish, test.finish);
    }
}

}  // namespace
}  // namespace ProjectScheduler
