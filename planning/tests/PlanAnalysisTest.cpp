#include <gtest/gtest.h>

#include <map>

#include "AnalysisFixture.h"
#include "ProjectScheduler/clsMSPAnalysis.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::At;
using testing::D;

// P1's plan (1) over two weeks of March 2024: Ann Lee on "Dig" (task 7,
// assignment 101) and "Pour" (task 8, assignment 102), and a "Crane" that is
// no employee on "Dig" (assignment 103). The week of 4 to 10 March has its
// week end in WEEKENDDAYS; 11 March and later have none.
class PlanAnalysisTest : public testing::AnalysisTest {
protected:
    PlanAnalysisTest() {
        for (int day = 4; day <= 10; ++day) Insert("WEEKENDDAYS", {{"Days", D(2024, 3, day)}, {"Week End Date", D(2024, 3, 10)}});
        AddPlan(1, "P1");
        AddResource(1, 1, "Ann Lee");
        AddResource(1, 2, "Crane");
        AddTask(1, 7, {{"TASK_NAME", "Dig"}});
        AddTask(1, 8, {{"TASK_NAME", "Pour"}});
        AddTask(1, 9, {{"TASK_NAME", "Unassigned"}});
        AddAssignment(1, 101, 7, 1);
        AddAssignment(1, 102, 8, 1);
        AddAssignment(1, 103, 7, 2);
        AddAssignment(1, 104, 8, 1);  // no time-phased values
    }

    ProjectAnalysisLoad PlanLoad(std::int32_t id) const {
        ProjectAnalysisLoad load = Load(id);
        load.vstrAnalyzeMAPBaselineWorkTo = "Baseline Work";
        return load;
    }

    // task/employee/day: the amounts that are not 0, by column suffix.
    std::map<std::string, std::string> Amounts() const {
        std::map<std::string, std::string> amounts;
        for (const auto& row : DetailRows()) {
            std::string values;
            for (const char* column : {"wkfuPlanWorkHours", "wkfuBaselineWorkHours", "wkfuBaselineCost",
                                       "wkfuBaseline2Cost", "wkfuActualWorkHours"}) {
                const double value = orlan::CDbl(row.at(column));
                if (value != 0) values += std::string(values.empty() ? "" : " ") + (column + 4) + "=" + orlan::CStr(value);
            }
            const orlan::Date day = orlan::CDate(row.at("wkfuDate"));
            amounts[orlan::CStr(row.at("wkfuProjectTaskName")).substr(11) + "/" + orlan::CStr(row.at("wkfuTask_UID")) +
                    "/" + orlan::CStr(row.at("wkfuEmployeeNumber")) + "/" + std::to_string(orlan::Day(day))] = values;
        }
        return amounts;
    }
};

TEST_F(PlanAnalysisTest, PlannedAndBaselineWorkAndCostGoToTheirDaysAndColumns) {
    AddDayWork(1, 101, D(2024, 3, 4), 240);         // remaining work
    AddDayWork(1, 101, D(2024, 3, 4), 60, 2);       // actual work: the same series
    AddDayWork(1, 101, D(2024, 3, 5), 300, 4);      // baseline work
    AddDayCost(1, 101, D(2024, 3, 5), 9.5);         // baseline cost, same row as the baseline work
    AddDayWork(1, 102, At(2024, 3, 6, 8, 0), 120);  // from 08:00: stored on its day
    AddDayWork(1, 103, D(2024, 3, 4), 480);         // the crane: unallocated
    for (const long unused : {3L, 6L, 7L, 8L, 9L, 10L, 11L}) AddDayWork(1, 102, D(2024, 3, 7), 600, unused);
    AddDayWork(1, 102, D(2024, 3, 8), 0);
    AddDayWork(1, 102, D(2024, 3, 8), -60);
    const std::int32_t id = NewAnalysis();
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(PlanLoad(id)));
    EXPECT_EQ(Amounts(), (std::map<std::string, std::string>{
                             {"Work/7/E1/4", "PlanWorkHours=5"},
                             {"Work/7/E1/5", "BaselineWorkHours=5 BaselineCost=9.5"},
                             {"Work/8/E1/6", "PlanWorkHours=2"},
                             {"Work/7/~~~~~~~~/4", "PlanWorkHours=8"}}));
    const auto crane = DetailRows("wkfuEmployeeNumber = '~~~~~~~~'");
    ASSERT_EQ(crane.size(), 1u);
    EXPECT_EQ(orlan::CStr(crane[0].at("wkfuEmployeeName")), "Unallocated");
    EXPECT_EQ(orlan::CStr(crane[0].at("wkfuProjectTaskName")), "P1-Fit-out-Work");
    EXPECT_EQ(orlan::CStr(crane[0].at("wkfuCustomerName")), "Harbour Ltd");
    EXPECT_DOUBLE_EQ(orlan::CDbl(crane[0].at("wkfuBudgetHours")), 1.5);
    const auto pour = DetailRows("wkfuTask_UID = 8");
    ASSERT_EQ(pour.size(), 1u);
    EXPECT_EQ(orlan::CDate(pour[0].at("wkfuDate")), D(2024, 3, 6));
    EXPECT_TRUE(ErrorLog().empty());
}

// The plan's values come in no order of the rows' keys (by task, by value,
// as the server answers): new rows take their ids by key (task, employee,
// day, plan task), the same on every back end.
TEST_F(PlanAnalysisTest, NewRowsTakeTheirIdsInKeyOrderWhateverOrderThePlansValuesCameIn) {
    AddDayWork(1, 103, D(2024, 3, 4), 480);  // the crane on Dig
    AddDayWork(1, 101, D(2024, 3, 5), 60);   // Ann Lee on Dig
    AddDayWork(1, 102, D(2024, 3, 4), 60);   // Ann Lee on Pour
    AddDayWork(1, 101, D(2024, 3, 4), 60);
    const std::int32_t id = NewAnalysis();
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(PlanLoad(id)));
    std::vector<std::string> order;
    for (const auto& row : orlan::testkit::ReadRows(
             db.Connection(), "SELECT wkfuEmployeeNumber, wkfuDate, wkfuTask_UID FROM wkProjectPlanAnalysisDetail "
                              "ORDER BY wkfuUniqueID"))
        order.push_back(orlan::CStr(row.at("wkfuEmployeeNumber")) + "/" +
                        std::to_string(orlan::Day(orlan::CDate(row.at("wkfuDate")))) + "/" +
                        orlan::CStr(row.at("wkfuTask_UID")));
    EXPECT_EQ(order, (std::vector<std::string>{"E1/4/7", "E1/4/8", "E1/5/7", "~~~~~~~~/4/7"}));
}

TEST_F(PlanAnalysisTest, TargetsChooseTheColumnsAndForecastAndPlanMeetInOneRow) {
    AddForecast("P1", "E1", D(2024, 3, 4), 1.5, 7);
    AddDayWork(1, 101, D(2024, 3, 4), 240);
    AddDayWork(1, 101, D(2024, 3, 4), 120, 4);
    AddDayCost(1, 101, D(2024, 3, 4), 12);
    const std::int32_t id = NewAnalysis();
    ProjectAnalysisLoad load = Load(id);  // forecast, plan and baseline work all "Work"
    load.vstrAnalyzeMAPBaselineCostTo = "Baseline2 Cost";
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load));
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load));
    EXPECT_EQ(Amounts(), (std::map<std::string, std::string>{{"Work/7/E1/4", "PlanWorkHours=7.5 Baseline2Cost=12"}}));
    // Targets that name no column add nothing; the row is still there.
    const std::int32_t other = NewAnalysis();
    load = Load(other);
    load.vstrAnalyzeMAPPlanWorkTo = "Actual";
    load.vstrAnalyzeMAPBaselineWorkTo = "";
    load.vstrAnalyzeMAPBaselineCostTo = "baseline cost";
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load));
    const auto rows = DetailRows("wkfuForecastHeaderID = " + std::to_string(other));
    ASSERT_EQ(rows.size(), 1u);
    for (const char* column : {"wkfuPlanWorkHours", "wkfuBaselineWorkHours", "wkfuBaselineCost", "wkfuBaseline2Cost"})
        EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at(column)), 0) << column;
}

TEST_F(PlanAnalysisTest, ActualWorkClearsPlannedHoursOfItsTaskAndDayUpToTheCutOff) {
    // Cut-off 5 March: actual work is read up to it; planned work (mapped to
    // "Work") from the baseline range's start, and cleared where actual work
    // of the same task and day exists up to the plan range's start, the 6th.
    for (int day = 4; day <= 7; ++day) AddDayWork(1, 101, D(2024, 3, day), 60);
    AddDayWork(1, 102, D(2024, 3, 4), 60);
    AddActual("P1", "E1", D(2024, 3, 4), 2.5, 7);   // clears task 7 on the 4th
    AddActual("P1", "E1", D(2024, 3, 4), 1, 99);    // another task: clears nothing
    AddActual("P1", "E1", D(2024, 3, 7), 2.5, 7);   // after the cut-off: not read
    const std::int32_t id = NewAnalysis();
    ProjectAnalysisLoad load = PlanLoad(id);
    load.vdteAnalyzeActualCutOffDate = D(2024, 3, 5);
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load));
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load));
    EXPECT_EQ(Amounts(), (std::map<std::string, std::string>{{"Actual Work/7/E1/4", "ActualWorkHours=2.5"},
                                                             {"Actual Work/99/E1/4", "ActualWorkHours=1"},
                                                             {"Work/7/E1/4", ""},
                                                             {"Work/7/E1/5", "PlanWorkHours=1"},
                                                             {"Work/7/E1/6", "PlanWorkHours=1"},
                                                             {"Work/7/E1/7", "PlanWorkHours=1"},
                                                             {"Work/8/E1/4", "PlanWorkHours=1"}}));
}

TEST_F(PlanAnalysisTest, TheAdjustmentNeedsActualHoursOnTheSameTaskAndDay) {
    struct Case {
        const char* name;
        double actualHours;
        long actualTask;
        int actualDay;
        const char* planned;
    };
    const Case cases[] = {{"actual work", 2.5, 7, 5, ""},
                          {"no actual hours", 0, 7, 5, "PlanWorkHours=1"},
                          {"another task", 2.5, 8, 5, "PlanWorkHours=1"},
                          {"another day", 2.5, 7, 4, "PlanWorkHours=1"}};
    AddDayWork(1, 101, D(2024, 3, 5), 60);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("DELETE FROM wkProjectPlanAnalysisDetail");
        AddActual("P1", "E1", D(2024, 3, test.actualDay), test.actualHours, test.actualTask);
        const std::int32_t id = NewAnalysis();
        ProjectAnalysisLoad load = PlanLoad(id);
        load.vdteAnalyzeActualCutOffDate = D(2024, 3, 5);
        load.vstrAnalyzeMAPPlanWorkTo = "Baseline Work";  // the plan range is not moved...
        ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load));
        // ...and the planned work still lands in the plan column through a
        // build of its own, cut off on the 5th.
        clsMSPAnalysis plan;
        plan.pInitializeMSPPlanAnalysis(context);
        PlanAnalysisBuild build;
        build.vstrProjectCode = "P1";
        build.vstrProjectTitle = "Fit-out";
        build.vlngAnalysisUniqueID = id;
        build.vstrAnalyzeMAPPlanWorkTo = "Work";
        build.vdtePLANDateFrom = D(2024, 3, 5);
        build.vdtePLANDateTo = D(2024, 12, 31);
        build.vdteBASELINEDateFrom = D(2024, 1, 1);
        build.vdteBASELINEDateTo = D(2024, 12, 31);
        EXPECT_TRUE(plan.pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(build));
        EXPECT_EQ(Amounts().at("Work/7/E1/5"), test.planned);
    }
}

TEST_F(PlanAnalysisTest, ABuildWithoutThePlanOrWithoutWorkUpToTheCutOffAnswersFalse) {
    clsMSPAnalysis plan;
    plan.pInitializeMSPPlanAnalysis(context);
    PlanAnalysisBuild build;
    build.vstrProjectCode = "P9";
    build.vlngAnalysisUniqueID = NewAnalysis();
    build.vstrAnalyzeMAPPlanWorkTo = "Work";
    build.vdtePLANDateFrom = D(2024, 3, 1);
    build.vdtePLANDateTo = D(2024, 12, 31);
    build.vdteBASELINEDateFrom = D(2024, 1, 1);
    build.vdteBASELINEDateTo = D(2024, 12, 31);
    EXPECT_FALSE(plan.pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(build));
    // P1's work lies after the cut-off: stored, and still False.
    AddDayWork(1, 101, D(2024, 3, 4), 60);
    build.vstrProjectCode = "P1";
    build.vstrProjectTitle = "Fit-out";
    EXPECT_FALSE(plan.pBuild_PLANRUN_ANALYSIS_SummaryWorkfileDetail(build));
    EXPECT_EQ(Amounts(), (std::map<std::string, std::string>{{"Work/7/E1/4", "PlanWorkHours=1"}}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanAnalysisTest, APlanWhoseRowsCannotBeWrittenWritesNoneOfThemAndTheRunGoesOn) {
    AddDayWork(1, 101, D(2024, 3, 4), 60);
    AddDayWork(1, 103, D(2024, 3, 5), 120);
    AddDayWork(1, 101, D(2024, 3, 5), 30, 4);
    const std::int32_t id = NewAnalysis();
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), [&] { Execute("DELETE FROM wkProjectPlanAnalysisDetail"); },
        [&] { EXPECT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(PlanLoad(id))); },
        [&](long failing) {
            const std::size_t rows = DetailRows().size();
            EXPECT_TRUE(rows == 0 || rows == 3) << "failing statement " << failing << ": " << rows << " rows";
            if (failing == 0) {
                EXPECT_EQ(rows, 3u);
            }
        });
    EXPECT_GT(statements, 3);
}

TEST_F(PlanAnalysisTest, TheWeekEndComesFromTheCalendarOrIsTheDayItself) {
    AddDayWork(1, 101, D(2024, 3, 10), 60);
    AddDayWork(1, 101, D(2024, 3, 11), 60);
    ASSERT_TRUE(analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(PlanLoad(NewAnalysis())));
    const auto rows = DetailRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CDate(rows[0].at("wkfuWeekEndDate")), D(2024, 3, 10));
    EXPECT_EQ(orlan::CDate(rows[1].at("wkfuWeekEndDate")), D(2024, 3, 11));
}

TEST(TimephasedValueTest, ValuesAreScaledByTheirSeries) {
    struct Case {
        Variant field;
        Variant stored;
        double value;
    };
    const Case cases[] = {{Variant(1), Variant(480000.0), 480}, {Variant(4), Variant(60000.0), 60},
                          {Variant(9), Variant(1000.0), 1},     {Variant(5), Variant(950.0), 9.5},
                          {Variant(10), Variant(100.0), 1},     {Variant(11), Variant(50.0), 50},
                          {Variant::Null(), Variant(70.0), 70}, {Variant(1), Variant::Null(), 0}};
    for (const Case& test : cases) EXPECT_DOUBLE_EQ(TimephasedValueOf(test.field, test.stored), test.value);
}

TEST(TimephasedValueTest, AValueIsStoredOnItsOwnDayWhenThatDayLiesInTheRange) {
    struct Case {
        const char* name;
        orlan::Date day;
        bool work;
        bool cost;
        orlan::Date workDate;
    };
    const orlan::Date none;
    const Case cases[] = {{"day before the start", D(2024, 2, 29), false, false, none},
                          {"first day", D(2024, 3, 1), true, true, D(2024, 3, 1)},
                          {"end day", D(2024, 3, 31), true, true, D(2024, 3, 31)},
                          {"a day from 08:00", At(2024, 3, 4, 8, 0), true, true, D(2024, 3, 4)},
                          {"end day from 08:00: past the range's end", At(2024, 3, 31, 8, 0), false, false, none},
                          {"day after the end", D(2024, 4, 1), false, false, none}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        orlan::Date workDate;
        EXPECT_EQ(TimephasedWorkDay(test.day, D(2024, 3, 1), D(2024, 3, 31), workDate), test.work);
        if (test.work) {
            EXPECT_EQ(workDate, test.workDate);
        }
        // The cost test compares the day with its time.
        orlan::Date costDate;
        EXPECT_EQ(TimephasedCostDay(test.day, D(2024, 3, 1), D(2024, 3, 31), costDate), test.cost);
        if (test.cost) {
            EXPECT_EQ(costDate, test.workDate);
        }
    }
}

}  // namespace
}  // namespace ProjectScheduler
