/*
 * Builds the firm that the timesheet run tests start from and gives them short ways to add to it
 * and read it back. The constructor initialises the run controls and the timesheet selector, then
 * inserts employees, customers, projects, charge stages and week headers. A test adds a line with
 * AddLine, makes a run with AddRun and ties the two together with AddItem, in that order, since
 * AddItem reads the line back from the database. Selected and ItemCount then query the run's items
 * directly, without going through the classes under test.
 */
#include "PlanRunTimesheetsFixture.h"

#include "CommonKit/CommonKit.h"

namespace ProjectScheduler::testing {

using orlan::Variant;

// Lines and runs are left to the tests; the rows put in here are the ones those lines and runs
// refer to.
PlanRunTimesheetsTest::PlanRunTimesheetsTest() {
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
    runs.pInitializeProjectPlanRunControls(context);
    timesheets.pInitializeTimesheetsSelected(context);
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}, {"ProfitCentre", "PC1"}});
    Insert("EMPLOYEE", {{"Employee Number", "E2"}, {"First Name", "Bob"}, {"Surname", "Ray"}, {"ProfitCentre", "PC2"}});
    // Status "OP" is open and "CO" is not. Statuses are kept by company, so company 2 needs its
    // own "OP" row for P9.
    Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "OP"}, {"IsStatusOpen", true}});
    Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "CO"}, {"IsStatusOpen", false}});
    Insert("\"PROJECT STATUS\"", {{"CompanyID", 2}, {"Status", "OP"}, {"IsStatusOpen", true}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"AnalysisCode1", "GOLD"}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"AnalysisCode1", "TIN"}});
    // P2 differs from P1 in customer and category, P3 in status alone, and P9 in company alone. A
    // selection on one of these can therefore be checked by which projects drop out: category
    // "DEV" keeps P1 and P3 within company 1 and leaves out P2.
    const struct {
        int company;
        const char* code;
        const char* customer;
        const char* status;
        const char* category;
    } projects[] = {{1, "P1", "C1", "OP", "DEV"}, {1, "P2", "C2", "OP", "OPS"}, {1, "P3", "C1", "CO", "DEV"},
                    {2, "P9", "C1", "OP", "DEV"}};
    Insert("TimesheetAppPro", {{"tiapProcessType", "CHG"}, {"tiapProcessID", 1}});
    // Ids and sequences differ on purpose of the data: stages 1, 2 and 3 stand at sequences 5, 20
    // and 50, so a comparison of ids cannot pass for one of sequences.
    for (const auto& [stage, sequence] : {std::pair{kDraftStage, 5}, {kUserStage, 20}, {kSystemStage, 50}})
        Insert("TimesheetAppProStages", {{"tiasProcessType", "CHG"},
                                         {"tiasProcessID", 1},
                                         {"tiasProcessStageID", stage},
                                         {"tiasProcessStageSequence", sequence}});
    for (const auto& p : projects) {
        Insert("PROJECT", {{"CompanyID", p.company},
                           {"Project Code", p.code},
                           {"Customer Code", p.customer},
                           {"Status", p.status},
                           {"Category", p.category}});
        // Both the process and its three stages are attached to each project, closed P3 and
        // company 2's P9 included, so stages do not set the projects apart.
        Insert("ProjectTimesheetAppPro", {{"ptapProjectCode", p.code}, {"ptapProcessType", "CHG"}, {"ptapProcessID", 1}});
        for (std::int32_t stage : {kDraftStage, kUserStage, kSystemStage})
            Insert("ProjectTimesheetAppProStages", {{"ptasProjectCode", p.code},
                                                    {"ptasProcessType", "CHG"},
                                                    {"ptasProcessID", 1},
                                                    {"ptasProcessStageID", stage}});
    }
    // Both headers are for the week that AddLine and AddItem write, so a line of E1 or E2 has its
    // header already.
    for (const char* employee : {"E1", "E2"})
        Insert("DAYSHEETHEADER", {{"Employee Number", employee}, {"Week End Date", D(2021, 3, 7)}});
    // The first element alone is spelled as a pair; it deduces two character pointers, and the
    // remaining elements take that type. A status is inserted only when the count for its code is
    // 0, which keeps rows already in the table from being doubled.
    for (const auto& [status, description] : {std::pair{"10", "Created"}, {"20", "Updating"}, {"30", "Review"},
                                              {"90", "Cancelled"}, {"99", "Completed"}})
        if (Scalar(std::string("SELECT COUNT(*) FROM ProjectPlanRunStatus WHERE pprsStatus = '") + status + "'") ==
            Variant(0))
            Insert("ProjectPlanRunStatus", {{"pprsStatus", status}, {"pprsDescription", description}});
}

std::int32_t PlanRunTimesheetsTest::AddLine(const Line& line) {
    // Item numbers count on over the whole table, not per employee: with two lines stored, the
    // next gets 3 whoever it belongs to.
    const long item = orlan::CLng(Scalar("SELECT COUNT(*) FROM DAYSHEETDETAIL")) + 1;
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2021, 3, 7)},
                              {"Employee Number", line.employee},
                              {"Item Number", item},
                              {"Todays Date", line.day},
                              {"Project Code", line.project},
                              {"ServiceID", line.service},
                              {"Hours", line.hours},
                              {"HoursRemaining", line.remaining},
                              {"Billable", line.billable},
                              {"ServiceChargeBasis", line.chargeBasis},
                              {"TimeApprovalChargeProcessID", 1},
                              {"TimeApprovalChargeStageID", line.stage},
                              {"MSP_TASK_UID", line.task},
                              {"LastACTUALWORKProjectPlanRunID", line.lastActualRun},
                              {"LastREMAININGWORKProjectPlanRunID", line.lastRemainingRun}});
    // The database gives the line its id, and the highest id is taken to be the new line's. This
    // holds while ids grow and nothing else inserts between the two statements.
    return orlan::CLng(Scalar("SELECT MAX(TimesheetUniqueID) FROM DAYSHEETDETAIL"));
}

// The filter is stored under the context's user and process id, so it belongs to the same logon
// that the selector was initialised with. The number becomes ppufUniqueID, which lets a test keep
// several filters side by side.
void PlanRunTimesheetsTest::SaveFilter(const Row& changes, std::int32_t number) {
    const Row defaults = {{"ppufCompanyID", 1},
                          {"ppufSystemUserID", context.vstrSystemUserID},
                          {"ppufSystemPID", context.vlngPID},
                          {"ppufObjectID", "PRJFS016"},
                          {"ppufOption", "Update"},
                          {"ppufUniqueID", number},
                          {"FromEmployeeProfitCentre", "!!"},
                          {"FromEmployeeCode", "!!!!!!!!"},
                          {"From Customer Code", "!!!!!!!!"},
                          {"FromProjectCode", "!!!!!!!!"},
                          {"FromProjectCategory", "!!!"},
                          {"FromProjectType", "!!!"},
                          {"OpenCompletedAll", 3},
                          {"BillingStatus", "All"}};
    Insert("ProjectPlanUpdateFilter", orlan::testkit::WithChanges(defaults, changes));
}

// The run is made through the run controls, not by a plain insert, and its number is read from the
// record after pAddNew has filled it in. A refusal is reported but does not stop the test, so a
// failure here may show again further down.
std::int32_t PlanRunTimesheetsTest::AddRun(RunType type) {
    clsPlanRunControl record;
    record.RunTitle = "Timesheets";
    EXPECT_TRUE(runs.pAddNew(record, type));
    return record.RunID;
}

// Writes the status straight into the table, which lets a test put a run in any state without
// carrying it out.
void PlanRunTimesheetsTest::SetRunStatus(std::int32_t run, const std::string& status) {
    Execute("UPDATE ProjectPlanRunControl SET pprcStatus = '" + status + "' WHERE pprcRunID = " + std::to_string(run));
}

void PlanRunTimesheetsTest::AddItem(std::int32_t run, const std::string& type, std::int32_t line, bool selected) {
    // Employee and project are copied from the stored line so that the item agrees with it. The
    // line must exist: for an unknown id FirstRow answers an empty row, which has neither column
    // to read.
    const auto week = FirstRow("SELECT \"Employee Number\", \"Project Code\" FROM DAYSHEETDETAIL WHERE TimesheetUniqueID = " +
                                 std::to_string(line));
    Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run},
                                            {"pprtType", type},
                                            {"pprtTimesheetUniqueID", line},
                                            {"pprtEmployeeNumber", week.at("Employee Number")},
                                            {"pprtWeekEndDate", D(2021, 3, 7)},
                                            {"pprtProjectCode", week.at("Project Code")},
                                            {"pprtSelectedFlag", selected}});
}

// A query without rows gives an empty row instead of an error, so a caller that reads a column
// must know that the row is there.
Values PlanRunTimesheetsTest::FirstRow(const std::string& sql) const {
    const auto rows = orlan::testkit::ReadRows(db.Connection(), sql);
    return rows.empty() ? Values{} : rows.front();
}

// Run, type and line together pick the item; the same line may stand on several runs with a
// different tick on each.
bool PlanRunTimesheetsTest::Selected(std::int32_t run, const std::string& type, std::int32_t line) const {
    return orlan::CBool(Scalar("SELECT pprtSelectedFlag FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " +
                               std::to_string(run) + " AND pprtType = '" + type +
                               "' AND pprtTimesheetUniqueID = " + std::to_string(line)));
}

long PlanRunTimesheetsTest::ItemCount(std::int32_t run, const std::string& type) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtRunID = " +
                              std::to_string(run) + " AND pprtType = '" + type + "'"));
}

// The cross reference ties the project code to the plan id, and the plan and task rows hang on
// that id. Each call needs a plan id of its own, though the task uids 11 and 12 repeat from plan
// to plan.
void PlanRunTimesheetsTest::AddPlan(const std::string& project, std::int32_t planID) {
    Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", project}, {"MSP_PROJ_ID", planID}});
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", planID}, {"PROJ_NAME", project + "-Plan"}});
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", planID}, {"TASK_UID", 11}, {"TASK_NAME", "Build"}, {"TASK_IS_SUMMARY", false}});
    // The summary task lets a test book a line on a task that is there but holds other tasks;
    // Line's default task is 11, the ordinary one.
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", planID}, {"TASK_UID", 12}, {"TASK_NAME", "Phase"}, {"TASK_IS_SUMMARY", true}});
}

}  // namespace ProjectScheduler::testing
