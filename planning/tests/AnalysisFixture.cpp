/*
 * Seeds the database for analysis tests and supplies the rows, load and queries they work with.
 * The constructor lays down the project, its lookup descriptions, two employees and two approval
 * stages, then initialises the analysis. A test adds forecast, actual or cost lines, gets an ID
 * from NewAnalysis, passes it to Load and reads the outcome through DetailRows. NewAnalysis and
 * Load both use run 31 and type "ProjectAnalysis", so change them together.
 */
#include "AnalysisFixture.h"

#include <gtest/gtest.h>

namespace ProjectScheduler::testing {

// Members are built in the order they are declared, before this body runs, so scopedClock exists
// before `analysis` and outlives it.
AnalysisTest::AnalysisTest() {
    AddProject("P1");
    // The project must already be there, as an UPDATE of a missing row changes nothing. The budget
    // of 90 minutes is 1.5 hours.
    Execute("UPDATE PROJECT SET ProjectPeriod = 2, BudgetWorkMinutes = 90, Status = 'OP', "
            "LineOfBusinessCode = 'LB', AnalysisCode3 = 'A3' WHERE \"Project Code\" = 'P1'");
    Execute("INSERT INTO \"PROJECT STATUS\" (CompanyID, Status, Description, IsStatusOpen) VALUES (1, 'OP', 'Open', 1)");
    Execute("INSERT INTO \"PROJECT-CATEGORIES\" (Category, Name) VALUES ('FIX', 'Fixed price')");
    Execute("INSERT INTO \"PROFIT CENTRE\" (\"Profit Centre\", \"Profit Centre Description\") VALUES ('PC1', 'Head office')");
    Insert("LineOfBusiness", {{"LineOfBusinessCode", "LB"}, {"LineOfBusinessDescription", "Fit-outs"}});
    AddEmployee("E1", "Ann", "Lee");
    AddEmployee("E2", "Bob", "Ray");
    // Stage 10 is not posted and stage 90 is. AddActual picks between them by these IDs, so the
    // numbers must agree with the ones there.
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 10},
                                     {"tiasProcessStageSequence", 10}, {"tiasProcessIsPosted", false}});
    Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"}, {"tiasProcessID", 1}, {"tiasProcessStageID", 90},
                                     {"tiasProcessStageSequence", 90}, {"tiasProcessIsPosted", true}});
    analysis.pInitializeProjectAnalysis(context);
}

void AnalysisTest::AddForecast(const std::string& project, const std::string& employee, orlan::Date day,
                               double hours, long taskUID, const std::string& service) const {
    // The week end is three days after the day, whatever the weekday. Thursday 16 May 2024 falls
    // in the week ending Sunday 19 May; a test that needs a Sunday week end must pass a Thursday.
    Insert("ForecastTimesheetDetail", {{"Week End Date", orlan::Date(day.Serial() + 3)},
                                       {"Employee Number", employee},
                                       {"Item Number", nextLine_++},
                                       {"Todays Date", day},
                                       {"Project Code", project},
                                       {"ServiceID", service},
                                       {"MSP_TASK_UID", taskUID},
                                       {"Hours", hours}});
}

// Shares the nextLine_ counter with AddForecast, so no two lines of a fixture get the same item
// number, even for one employee on one day. The counter is mutable because these helpers are
// const.
void AnalysisTest::AddActual(const std::string& project, const std::string& employee, orlan::Date day,
                             double hours, long taskUID, bool approved) const {
    Insert("DAYSHEETDETAIL", {{"Week End Date", orlan::Date(day.Serial() + 3)},
                              {"Employee Number", employee},
                              {"Item Number", nextLine_++},
                              {"Todays Date", day},
                              {"Project Code", project},
                              {"ServiceID", "S1"},
                              {"MSP_TASK_UID", taskUID},
                              {"Hours", hours},
                              {"TimeApprovalChargeProcessID", 1},
                              {"TimeApprovalChargeStageID", approved ? 90 : 10}});
}

void AnalysisTest::AddDayCost(long plan, long assignment, orlan::Date day, double amount) const {
    // An amount of 12.50 is stored as 1250. Each cost row takes a fresh TD_UID from its own
    // counter, so several costs can be added for one assignment and day.
    Insert("MSP_TIMEPHASED_DATA_Lite", {{"PROJ_ID", plan},
                                        {"TD_UID", nextCostUID_++},
                                        {"TD_FIELD_ID", 5},
                                        {"TD_CATEGORY", 3},
                                        {"TD_REF_UID", assignment},
                                        {"TD_DATE", day},
                                        {"TD_VALUE", amount * 100.0}});
}

ProjectAnalysisLoad AnalysisTest::Load(std::int32_t analysisID) const {
    ProjectAnalysisLoad load;
    // The project code and period repeat what the constructor stored. They are not read back from
    // the database, so a change there has to be made here too.
    load.vlngRunNumber = 31;
    load.vstrRunType = "ProjectAnalysis";
    load.vstrProjectCode = "P1";
    load.vstrProjectTitle = "Fit-out";
    load.vintProjectPeriod = 2;
    load.vlngAnalysisUniqueID = analysisID;
    load.vdteAnalyzeOngoingProjectsFromDate = D(2024, 1, 1);
    load.vdteAnalyzeOngoingProjectsToDate = D(2024, 12, 31);
    load.vdteAnalyzeFixedDurationFromDate = D(1984, 1, 1);
    load.vdteAnalyzeFixedDurationToDate = D(2049, 12, 31);
    load.vstrAnalyzeMAPPlanWorkTo = "Work";
    load.vstrAnalyzeMAPForecastResourceUsageTo = "Work";
    load.vstrAnalyzeMAPBaselineWorkTo = "Work";
    load.vstrAnalyzeMAPBaselineCostTo = "Baseline Cost";
    return load;
}

std::int32_t AnalysisTest::NewAnalysis() {
    std::int32_t id = 0;
    // EXPECT_TRUE marks the test as failed but does not stop it, so the ID is returned even then;
    // it starts at 0.
    EXPECT_TRUE(analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(31, "ProjectAnalysis", "UPDATE", id));
    return id;
}

std::vector<Values> AnalysisTest::DetailRows(const std::string& extraCondition) const {
    // The extra condition is appended as it stands, so one containing OR needs its own brackets,
    // or it would let in rows of other modes. The fixed sort order lets tests address rows by
    // index.
    return orlan::testkit::ReadRows(db.Connection(),
                                    "SELECT * FROM wkProjectPlanAnalysisDetail WHERE wkfuMode = 'UPDATE'" +
                                        (extraCondition.empty() ? "" : " AND " + extraCondition) +
                                        " ORDER BY wkfuForecastHeaderID, wkfuProjectTaskName, wkfuEmployeeNumber, wkfuDate, wkfuTask_UID");
}

}  // namespace ProjectScheduler::testing
