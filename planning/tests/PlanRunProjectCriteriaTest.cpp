#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "OrlanShared/ModuleSupport.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "clsPRPProjects/ProjectCriteria.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using orlan::data::Statement;
using testing::At;
using testing::D;
using testing::Row;

// Projects P1 (open, customer C1, category CAT, centre PC, business LOB,
// project analysis code 2 "A2", customer analysis code 1 "K1") with plan 101
// from 1 to 31 March 2021, a resource pool; P2 (completed, customer O'K)
// with plan 102 starting 1 April 2021 and no finish date; P3 (open) without a plan.
class ProjectCriteriaTest : public testing::PlanningTest {
protected:
    ProjectCriteriaTest() {
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
        ThisComponent().Initialize(context);
        Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "OP"}, {"IsStatusOpen", true}});
        Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "CO"}, {"IsStatusOpen", false}});
        Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"AnalysisCode1", "K1"}});
        Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "O'K"}});
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Status", "OP"}, {"Customer Code", "C1"},
                           {"Category", "CAT"}, {"Profit Centre", "PC"}, {"LineOfBusinessCode", "LOB"},
                           {"AnalysisCode2", "A2"}});
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P2"}, {"Status", "CO"}, {"Customer Code", "O'K"}});
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P3"}, {"Status", "OP"}});
        AddPlan("P1", 101, At(2021, 3, 1, 8, 0), At(2021, 3, 31, 17, 0), true);
        AddPlan("P2", 102, At(2021, 4, 1, 8, 0), Variant::Null(), false);
    }
    void AddPlan(const std::string& project, int plan, const Variant& start, const Variant& finish, bool pool) {
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", project}, {"MSP_PROJ_ID", plan}});
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", plan}, {"PROJ_NAME", project}, {"PROJ_INFO_START_DATE", start},
                                     {"PROJ_INFO_FINISH_DATE", finish}, {"PROJ_IS_RES_POOL", pool}});
    }
    void SaveFilter(const Row& changes) {
        Execute("DELETE FROM ProjectPlanUpdateFilter");
        Insert("ProjectPlanUpdateFilter",
               orlan::testkit::WithChanges({{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"},
                                            {"ppufSystemPID", 4242}, {"ppufObjectID", "PRJFS015"},
                                            {"ppufOption", "Change"}, {"ppufUniqueID", 1}},
                                           changes));
    }
    // The saved filter, open as the builders read it.
    struct SavedFilter {
        SavedFilter() { recordset.OpenReadOnly(fetch); }
        const Statement fetch = prpselection::SavedFilterStatement("PRJFS015", std::string("Change"), 1);
        const std::string object = "PRJFS015";
        OrlanShared::support::ScopedRecordset recordset{ThisComponent()};
        prpprojects::ProjectFilterSource Source(const clsPlanRunControls& types) {
            return {types, object, *recordset, fetch};
        }
    };
    // The conditions of the saved filter for the run type, as the builder gives them.
    Statement Conditions(const std::string& runType, std::int32_t run = 7) {
        SavedFilter filter;
        EXPECT_FALSE(filter.recordset.Empty());
        return prpprojects::BuildProjectsViaFilterWhereSQL(filter.Source(types), run, runType);
    }
    // A column of the rows the filter selection of the run type selects, sorted.
    std::string Selected(const std::string& runType, const std::string& column = "\"Project Code\"",
                         std::int32_t run = 7) {
        SavedFilter filter;
        const Statement statement = prpprojects::BuildProjectsViaFilterStatement(filter.Source(types), run, runType);
        if (statement.sql.empty()) return "no statement";
        return List("SELECT s." + column + " AS K FROM (" + statement + ") s ORDER BY K");
    }
    // The run's items of the run type from the filter selection (or the given statement).
    bool BuildItems(const std::string& runType, std::int32_t run, Statement statement = {},
                    const ProjectPlanValues& direct = {}) {
        if (statement.sql.empty()) {
            SavedFilter filter;
            statement = prpprojects::BuildProjectsViaFilterStatement(filter.Source(types), run, runType);
        }
        OrlanShared::support::ScopedRecordset selection(ThisComponent());
        selection.OpenReadOnly(statement);
        return prpprojects::AddProjectPlanRunItems(types, run, runType, selection.Ptr().get(), direct);
    }
    std::string Items(std::int32_t run, const std::string& columns) const {
        return Listed(columns, "ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run) +
                                   " ORDER BY ppriProjectCode, ppriItemID");
    }
    // The columns ("a, b") of the rows of the table (and its WHERE and ORDER
    // BY): a row's values joined by "/" (a Null "-", a flag 1 or 0), the rows by ",".
    std::string Listed(const std::string& columns, const std::string& from) const {
        std::string list;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), "SELECT " + columns + " FROM " + from)) {
            std::string line;
            for (const auto& name : SplitColumns(columns)) {
                const Variant& v = row.at(name);
                std::string text = v.IsNull() ? std::string("-") : orlan::CStr(v);
                if (text == "True" || text == "False") text = text == "True" ? "1" : "0";
                line += (line.empty() ? "" : "/") + text;
            }
            list += (list.empty() ? "" : ",") + line;
        }
        return list;
    }
    static std::vector<std::string> SplitColumns(const std::string& columns) {
        std::vector<std::string> names;
        std::size_t from = 0;
        while (from <= columns.size()) {
            const std::size_t to = std::min(columns.find(", ", from), columns.size());
            names.push_back(columns.substr(from, to - from));
            from = to + 2;
        }
        return names;
    }
    // A column of the rows the related build of the run type selects, sorted.
    std::string Related(const std::string& runType, const std::string& column = "\"Project Code\"") {
        SavedFilter filter;
        const prpprojects::ProjectFilterSource source = filter.Source(types);
        const bool calendarRun = runType.find("Calendar") != std::string::npos;
        const Statement statement = calendarRun ? prpprojects::BuildProjectsViaCalendarsStatement(source, runType)
                                                : prpprojects::BuildProjectsViaResourcesStatement(source, runType);
        if (statement.sql.empty()) return "no statement";
        return List("SELECT s." + column + " AS K FROM (" + statement + ") s ORDER BY K");
    }
    std::string List(const Statement& sql) const {
        orlan::data::Recordset rows;
        rows.Open(sql.sql, sql.parameters, db.Connection());
        std::string list;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            const Variant& first = rows.Fields(0L).Value();
            list += (list.empty() ? "" : ",") + (first.IsNull() ? "" : orlan::CStr(first));
        }
        return list;
    }
    std::string List(const std::string& sql) const { return List(Statement{sql, {}}); }
    // The projects the conditions choose from the project tables.
    std::string Projects(const Statement& conditions) const {
        return List(
            "SELECT PROJECT.\"Project Code\" AS K FROM PROJECT"
            " LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID"
            " AND CUSTOMER.\"Customer Code\" = PROJECT.\"Customer Code\""
            " LEFT JOIN \"PROJECT STATUS\" ON \"PROJECT STATUS\".CompanyID = PROJECT.CompanyID"
            " AND \"PROJECT STATUS\".Status = PROJECT.Status"
            " LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = "
            "PROJECT.\"Project Code\""
            " LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID" +
            (conditions.sql.empty() ? Statement{} : " WHERE " + conditions) + " ORDER BY K");
    }

    clsPlanRunControls types;
};

TEST_F(ProjectCriteriaTest, CalendarAndResourceRunsChooseProjectsByTheProjectTables) {
    const struct {
        Row filter;
        const char* projects;
    } cases[] = {
        {{{"FromProjectCode", "!!!!!!!!"}, {"From Customer Code", "!!!!!!!!"}, {"FromProjectCategory", "!!!"},
          {"FromProjectProfitCentre", "!!"}, {"FromLineOfBusinessCode", "!!!!!!!!"}, {"FromProjectStatus", "!!"},
          {"OpenCompletedAll", 3}, {"FromProjectStartDate", D(1900, 1, 1)},
          {"ProjectStartAndFinishSpanDate", D(1900, 1, 1)}},
         "P1,P2,P3"},
        {{{"FromProjectCode", "P2"}}, "P2"},
        {{{"FromProjectCode", "!!!"}}, ""},
        // The analysis codes replace the project code.
        {{{"FromProjectCode", "P2"}, {"ProjectAnalysis", true}, {"ProjectAnalysis2", "A2"}}, "P1"},
        {{{"FromProjectCode", "P2"}, {"ProjectAnalysis", true}}, "P1,P2,P3"},
        {{{"From Customer Code", "O'K"}}, "P2"},
        {{{"From Customer Code", "O'K"}, {"CustomerAnalysis", true}, {"CustomerAnalysis1", "K1"}}, "P1"},
        {{{"FromProjectCategory", "CAT"}}, "P1"},
        {{{"FromProjectProfitCentre", "PC"}}, "P1"},
        {{{"FromLineOfBusinessCode", "LOB"}}, "P1"},
        {{{"FromProjectStatus", "CO"}}, "P2"},
        {{{"OpenCompletedAll", 1}}, "P1,P3"},
        {{{"OpenCompletedAll", 2}}, "P2"},
        {{{"FromProjectStartDate", D(2021, 3, 1)}, {"ToProjectStartDate", D(2021, 3, 31)}}, "P1"},
        {{{"FromProjectStartDate", D(2021, 3, 2)}, {"ToProjectStartDate", D(2021, 4, 1)}}, "P2"},
        // The plan spans the day from its first day on; a plan without a finish spans none.
        {{{"ProjectStartAndFinishSpanDate", D(2021, 3, 1)}}, "P1"},
        {{{"ProjectStartAndFinishSpanDate", D(2021, 3, 31)}}, "P1"},
        {{{"ProjectStartAndFinishSpanDate", D(2021, 4, 2)}}, ""},
        {{{"RestrictProjectsToResourcePoolsOnly", true}}, "P1"},
    };
    int at = 0;
    for (const auto& c : cases) {
        ++at;
        SaveFilter(c.filter);
        for (const char* type : {"Add Calendar", "Change Calendar Detail", "Delete Resource"})
            EXPECT_EQ(Projects(Conditions(type)), c.projects) << at << " " << type;
    }
    SaveFilter({});
    EXPECT_EQ(Conditions("Add Calendar").sql, "");
    EXPECT_EQ(Conditions("Add Project Plan").sql, "");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ProjectCriteriaTest, DetectedChangesReplaceTheOtherCriteria) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"empmLastPlanningUpdatedDateTime", At(2021, 5, 1, 10, 0)}});
    Insert("EMPLOYEE", {{"Employee Number", "E2"}, {"CompanyID", 1}, {"empmLastPlanningUpdatedDateTime", At(2021, 5, 1, 10, 0)}});
    Insert("EMPLOYEE", {{"Employee Number", "E3"}, {"CompanyID", 1}});
    const auto pair = [&](const char* employee, int uid, const Variant& synchronised) {
        Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", employee}, {"MSP_PROJ_ID", 101},
                                                     {"MSP_RES_UID", uid}, {"LastSynchronisedDateTime", synchronised}});
    };
    pair("E1", 1, At(2021, 5, 1, 9, 59));
    pair("E2", 2, At(2021, 5, 1, 10, 0));
    pair("E3", 3, Variant::Null());
    SaveFilter({{"AutoDetectUpdates", true}, {"FromProjectCode", "P2"}});
    EXPECT_EQ(List("SELECT EmployeeNumber FROM EmployeeMSPResourceCrossReference INNER JOIN EMPLOYEE ON "
                   "EMPLOYEE.\"Employee Number\" = EmployeeMSPResourceCrossReference.EmployeeNumber WHERE " +
                   Conditions("Change Resource Detail") + " ORDER BY 1"),
              "E1,E3");

    Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", "E1"}, {"ObjectID", "HRMFM001"}, {"FieldName", "x"},
                                      {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Delete"}});
    Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", "E2"}, {"ObjectID", "HRMFM001"}, {"FieldName", "x"},
                                      {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Change"}});
    Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", "E3"}, {"ObjectID", "HRMFM002"}, {"FieldName", "x"},
                                      {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Delete"}});
    EXPECT_EQ(List("SELECT EmployeeNumber FROM EmployeeMaintenanceLog WHERE " + Conditions("Delete Resource") +
                   " ORDER BY 1"),
              "E1");

    Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", 1}, {"ObjectID", "SYSFM069"}, {"FieldName", "x"},
                                          {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Delete"}});
    Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", 2}, {"ObjectID", "SYSFM069"}, {"FieldName", "x"},
                                          {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Add"}});
    EXPECT_EQ(List("SELECT WorkCalendarID FROM WorkCalendarMaintenanceLog WHERE " + Conditions("Delete Calendar") +
                   " ORDER BY 1"),
              "1");

    // Without the detection the same runs read the project criteria.
    SaveFilter({{"AutoDetectUpdates", false}, {"FromProjectCode", "P2"}});
    for (const char* type : {"Change Resource Detail", "Delete Resource", "Delete Calendar"})
        EXPECT_EQ(Projects(Conditions(type)), "P2") << type;
}

TEST_F(ProjectCriteriaTest, UpdateRunsTakeEveryTimesheetItemOfTheRun) {
    SaveFilter({{"FromProjectCode", "P2"}});
    EXPECT_EQ(orlan::data::ShownStatement(Conditions("Update Actual Work", 7)),
              "ProjectPlanRunTimesheetItems.pprtRunID = 7");
    EXPECT_EQ(orlan::data::ShownStatement(Conditions("Update Remaining Work", 8)),
              "ProjectPlanRunTimesheetItems.pprtRunID = 8");
}

TEST_F(ProjectCriteriaTest, AnalysisFiltersChooseTheirView) {
    const struct {
        Row filter;
        bool actual;
        const char* view;
    } cases[] = {
        {{}, true, prpprojects::kAnalysisView},
        {{{"PlanORUsageAdvancedCriteria", 1}}, true, prpprojects::kPlanView},
        {{{"PlanORUsageAdvancedCriteria", 1}, {"ProjectTaskStartDate", D(1900, 1, 1)},
          {"ProjectTaskFinishDate", D(2100, 1, 1)}},
         true, prpprojects::kPlanView},
        {{{"PlanORUsageAdvancedCriteria", 1}, {"ProjectTaskStartDate", D(2021, 3, 1)},
          {"ProjectTaskFinishDate", D(2100, 1, 1)}},
         true, prpprojects::kPlanTaskView},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 1}}, true,
         prpprojects::kForecastUsageView},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 2}}, false,
         prpprojects::kActualUsageView},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 3}}, true,
         prpprojects::kActualUsageView},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 3}}, false,
         prpprojects::kForecastUsageView},
        {{{"PlanORUsageAdvancedCriteria", 2}}, true, prpprojects::kUsageView},
        {{{"PlanORUsageAdvancedCriteria", 5}}, true, nullptr},
    };
    int at = 0;
    for (const auto& c : cases) {
        ++at;
        SaveFilter(c.filter);
        SavedFilter filter;
        const auto view = prpprojects::AnalysisViewOf(*filter.recordset, c.actual);
        EXPECT_EQ(view.value_or("none"), c.view ? c.view : "none") << at;
    }
    SaveFilter({{"PlanORUsageAdvancedCriteria", 5}, {"FromProjectCode", "P1"}});
    EXPECT_EQ(Conditions("Planning").sql, "");
}

// P1's task runs from 15 February to 15 April, P2's from 1 to 10 May; E1
// worked on P1 on 3 March and has forecast time on P2 on 4 May.
TEST_F(ProjectCriteriaTest, PlanningAndAnalysisFiltersChooseProjectsThroughTheirView) {
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 101}, {"TASK_UID", 1}, {"TASK_START_DATE", At(2021, 2, 15, 8, 0)},
                              {"TASK_FINISH_DATE", At(2021, 4, 15, 17, 0)}});
    Insert("MSP_TASKS_Lite", {{"PROJ_ID", 102}, {"TASK_UID", 1}, {"TASK_START_DATE", At(2021, 5, 1, 8, 0)},
                              {"TASK_FINISH_DATE", At(2021, 5, 10, 17, 0)}});
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2021, 3, 7)}, {"Employee Number", "E1"}, {"Item Number", 1},
                              {"Todays Date", D(2021, 3, 3)}, {"Project Code", "P1"}, {"Hours", 8}});
    Insert("ForecastTimesheetDetail", {{"Week End Date", D(2021, 5, 9)}, {"Employee Number", "E1"},
                                       {"Item Number", 1}, {"Todays Date", D(2021, 5, 4)}, {"Project Code", "P2"},
                                       {"Hours", 4}});
    const struct {
        Row filter;
        const char* projects;
    } cases[] = {
        {{}, "P1,P2"},
        {{{"FromProjectCode", "P2"}}, "P2"},
        {{{"ProjectAnalysis", true}, {"ProjectAnalysis2", "A2"}}, "P1"},
        {{{"CustomerAnalysis", true}, {"CustomerAnalysis1", "K1"}}, "P1"},
        {{{"From Customer Code", "O'K"}}, "P2"},
        {{{"OpenCompletedAll", 2}}, "P2"},
        {{{"OpenCompletedAll", 3}}, "P1,P2"},
        {{{"PlanORUsageAdvancedCriteria", 1}, {"FromProjectStartDate", D(2021, 4, 1)},
          {"ToProjectStartDate", D(2021, 4, 30)}},
         "P2"},
        // The task covering the whole span is found by the last branch alone.
        {{{"PlanORUsageAdvancedCriteria", 1}, {"OpenCompletedAll", 1}, {"ProjectTaskStartDate", D(2021, 3, 1)},
          {"ProjectTaskFinishDate", D(2021, 3, 31)}},
         "P1"},
        {{{"PlanORUsageAdvancedCriteria", 1}, {"OpenCompletedAll", 1}, {"ProjectTaskStartDate", D(2021, 5, 1)},
          {"ProjectTaskFinishDate", D(2021, 5, 1)}},
         ""},
        {{{"PlanORUsageAdvancedCriteria", 1}, {"OpenCompletedAll", 3}, {"ProjectTaskStartDate", D(2021, 5, 10)},
          {"ProjectTaskFinishDate", D(2021, 6, 1)}},
         "P2"},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 2}}, "P1"},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 1}}, "P2"},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 2}, {"BeginDate", D(2021, 3, 3)},
          {"EndDate", D(2021, 3, 3)}},
         "P1"},
        {{{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 2}, {"BeginDate", D(2021, 3, 4)},
          {"EndDate", D(2021, 5, 31)}},
         ""},
        // Both usages: each day is both service dates.
        {{{"PlanORUsageAdvancedCriteria", 2}, {"BeginDate", D(2021, 5, 1)}, {"EndDate", D(2021, 5, 31)}}, "P2"},
    };
    int at = 0;
    for (const auto& c : cases) {
        ++at;
        SaveFilter(c.filter);
        SavedFilter filter;
        const std::string view = prpprojects::AnalysisViewOf(*filter.recordset, true).value_or("none");
        filter.recordset.Close();
        for (const char* type : {"Planning", "Analysis"}) {
            const Statement conditions = Conditions(type);
            EXPECT_EQ(List("SELECT DISTINCT " + view + ".ProjectCode AS K FROM " + view +
                           (conditions.sql.empty() ? Statement{} : " WHERE " + conditions) + " ORDER BY K"),
                      c.projects)
                << at << " " << type;
        }
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ProjectCriteriaTest, EachRunTypeSelectsItsRowsWithTheFilterConditions) {
    // P1's plan calendar 1 is paired with calendar "Std", since deleted; P2's
    // plan resource 5 with employee E1 "Ann Lee".
    Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 1}, {"CAL_NAME", "Std"}});
    Execute("INSERT INTO WorkCalendarNames (wcnmCompanyID, wcnmCalendarName, wcnmTimeZoneID) VALUES (1, 'Std', 3)");
    const Variant calendar = Scalar("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames");
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", calendar}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 1}});
    Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", calendar}, {"ObjectID", "SYSFM069"}, {"FieldName", "x"},
                                          {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Delete"},
                                          {"OldFieldValue", "Old Std"}});
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 102}, {"RES_UID", 5}, {"RES_NAME", "Ann Lee"}});
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 5}});
    // Timesheet items of run 7 on P3 (no plan) twice in one week, and on P1; one of run 8.
    const auto item = [&](int run, int id, const char* project, orlan::Date week) {
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", run}, {"pprtType", "Update Actual Work"},
                                                {"pprtTimesheetUniqueID", id}, {"pprtEmployeeNumber", "E1"},
                                                {"pprtWeekEndDate", week}, {"pprtProjectCode", project}});
    };
    item(7, 1, "P3", D(2021, 3, 7));
    item(7, 2, "P3", D(2021, 3, 7));
    item(7, 3, "P1", D(2021, 3, 14));
    item(8, 4, "P2", D(2021, 3, 14));
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2021, 3, 7)}, {"Employee Number", "E1"}, {"Item Number", 1},
                              {"Todays Date", D(2021, 3, 3)}, {"Project Code", "P1"}, {"Hours", 8}});
    Insert("ForecastTimesheetDetail", {{"Week End Date", D(2021, 5, 9)}, {"Employee Number", "E1"},
                                       {"Item Number", 1}, {"Todays Date", D(2021, 5, 4)}, {"Project Code", "P2"},
                                       {"Hours", 4}});

    SaveFilter({});
    EXPECT_EQ(Selected("Add Calendar"), "P1,P2,P3");
    EXPECT_EQ(Selected("Change Calendar Detail"), "P1");
    EXPECT_EQ(Selected("Change Calendar Detail", "wcnmCalendarName"), "Std");
    EXPECT_EQ(Selected("Change Calendar Detail", "wcnmTimeZoneID"), "3");
    EXPECT_EQ(Selected("Delete Calendar", "wcnmCalendarName"), "Std");
    EXPECT_EQ(Selected("Change Resource Detail", "\"Employee Name\""), "Ann Lee");
    EXPECT_EQ(Selected("Update Actual Work", "\"Project Code\""), "P1,P3");
    EXPECT_EQ(Selected("Update Remaining Work", "\"Project Code\"", 8), "P2");
    EXPECT_EQ(Selected("Add Project Plan"), "no statement");
    SaveFilter({{"FromProjectCode", "P2"}});
    EXPECT_EQ(Selected("Add Resource"), "P2");
    EXPECT_EQ(Selected("Change Calendar Detail"), "");
    EXPECT_EQ(Selected("Delete Resource"), "P2");

    // The detection reads a deleted calendar from the log, whatever the other criteria.
    SaveFilter({{"AutoDetectUpdates", true}, {"FromProjectCode", "P2"}});
    EXPECT_EQ(Selected("Delete Calendar"), "P1");
    EXPECT_EQ(Selected("Delete Calendar", "wcnmCalendarName"), "Old Std");
    EXPECT_EQ(Selected("Delete Calendar", "wcnmTimeZoneID"), "");
    EXPECT_EQ(Selected("Change Resource Detail"), "P2");

    // Both usages: the actual-usage projects united with the forecast-usage ones, each with its own range.
    SaveFilter({{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 3}});
    EXPECT_EQ(Selected("Planning"), "P1,P2");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 3},
                {"BeginDate", D(2021, 5, 1)}, {"EndDate", D(2021, 5, 31)}});
    EXPECT_EQ(Selected("Analysis"), "P2");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 1}, {"ForecastORActualORBothTimeUsage", 3}});
    EXPECT_EQ(Selected("Planning"), "P1,P2");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 7}});
    EXPECT_EQ(Selected("Planning"), "no statement");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ProjectCriteriaTest, RunItemsAreAddedOnceAndRefreshedByALaterBuild) {
    SaveFilter({});
    ASSERT_TRUE(BuildItems("Add Calendar", 1));
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriType, ppriSelectedFlag, ppriRefreshRelatedRecordsFlag, ppriPlanPriority"),
              "P1/Add Calendar/0/1/500,P2/Add Calendar/0/1/500,P3/Add Calendar/0/1/500");
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriPlanResourcePoolTakesPrecedence, ppriPlanIsToBeResourcePool"),
              "P1/1/1,P2/1/0,P3/1/0");
    // The user's tick survives a rebuild; an item the new selection leaves out loses its refresh flag.
    Execute("UPDATE ProjectPlanRunItems SET ppriSelectedFlag = 1 WHERE ppriProjectCode = 'P1'");
    SaveFilter({{"OpenCompletedAll", 1}});
    ASSERT_TRUE(BuildItems("Add Calendar", 1));
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriSelectedFlag, ppriRefreshRelatedRecordsFlag"), "P1/1/1,P2/0/0,P3/0/1");

    // The same project twice in one selection is one item.
    ASSERT_TRUE(
        BuildItems("Add Resource", 2,
                   {"SELECT \"Project Code\", \"Project Title\", Status FROM PROJECT WHERE \"Project Code\" = 'P2'"
                    " UNION ALL SELECT \"Project Code\", \"Project Title\", Status FROM PROJECT WHERE "
                    "\"Project Code\" = 'P2'",
                    {}}));
    EXPECT_EQ(Items(2, "ppriProjectCode, ppriEmployeeNumber"), "P2/-");

    // A direct plan run takes the caller's plan values, and starts ticked.
    ProjectPlanValues direct;
    direct.priority = 700;
    direct.calendarName = "Std";
    direct.templateFilename = "t.mpt";
    ASSERT_TRUE(BuildItems(
        "Add Project Plan", 3,
        {"SELECT \"Project Code\", \"Project Title\", Status FROM PROJECT WHERE \"Project Code\" = 'P1'", {}}, direct));

    EXPECT_EQ(Items(3, "ppriProjectCode, ppriSelectedFlag, ppriPlanPriority, ppriPlanCalendarName, "
                       "ppriPlanProjectTemplateFilename, ppriPlanStatus"),
              "P1/1/700/Std/t.mpt/0");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ProjectCriteriaTest, CalendarResourceAndWorkRunsKeyTheirItemsByTheirRow) {
    Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 1}, {"CAL_NAME", "Std"}});
    Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 2}, {"CAL_NAME", "Night"}});
    Execute("INSERT INTO WorkCalendarNames (wcnmCompanyID, wcnmCalendarName) VALUES (1, 'Std')");
    Execute("INSERT INTO WorkCalendarNames (wcnmCompanyID, wcnmCalendarName) VALUES (1, 'Night')");
    const Variant first = Scalar("SELECT MIN(wcnmCalendarID) FROM WorkCalendarNames");
    const Variant second = Scalar("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames");
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", first}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 1},
                                                     {"LastSynchronisedBySystemUserID", "sync"}});
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", second}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 2}});
    Insert("EMPLOYEE", {{"Employee Number", "E'1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 102}, {"RES_UID", 5}, {"RES_NAME", "Ann Lee"}});
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E'1"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 5}});
    const auto item = [&](int id, const char* project, orlan::Date week) {
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 3}, {"pprtType", "Update Actual Work"},
                                                {"pprtTimesheetUniqueID", id}, {"pprtEmployeeNumber", "E'1"},
                                                {"pprtWeekEndDate", week}, {"pprtProjectCode", project}});
    };
    item(1, "P1", At(2021, 3, 7, 0, 0));
    item(2, "P1", At(2021, 3, 14, 0, 0));
    SaveFilter({});
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(BuildItems("Change Calendar Detail", 1));
        ASSERT_TRUE(BuildItems("Delete Resource", 2));
        ASSERT_TRUE(BuildItems("Update Actual Work", 3));
    }
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriCalendarName, ppriLastSynchronisedBySystemUserID, ppriPlanCalendarID"),
              "P1/Std/sync/" + orlan::CStr(first) + ",P1/Night/-/" + orlan::CStr(second));
    EXPECT_EQ(Items(2, "ppriProjectCode, ppriEmployeeNumber, ppriEmployeeName, ppriSelectedFlag"), "P2/E'1/Ann Lee/0");
    EXPECT_EQ(Items(3, "ppriProjectCode, ppriEmployeeNumber, ppriSelectedFlagForWorkRunType, ppriRefreshRelatedRecordsFlag"),
              "P1/E'1/0/1,P1/E'1/0/1");
    EXPECT_TRUE(ErrorPoints().empty());
}

// A selection answers in no order of its own: the items take their ids by
// their keys (project, then week), the same on every back end, whatever
// order the rows come in; here they come backwards.
TEST_F(ProjectCriteriaTest, ItemsTakeTheirIdsInTheOrderOfTheirKeys) {
    for (const auto& [id, week] : {std::pair{1, At(2021, 3, 7, 0, 0)}, std::pair{2, At(2021, 3, 14, 0, 0)}})
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 2}, {"pprtType", "Update Actual Work"},
                                                {"pprtTimesheetUniqueID", id}, {"pprtEmployeeNumber", "E1"},
                                                {"pprtWeekEndDate", week}, {"pprtProjectCode", "P1"}});
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    SaveFilter({});
    const struct {
        const char* runType;
        const char* backwards;  // the selection's rows in the opposite order
        const char* columns;
        std::string expected;  // by id
    } cases[] = {
        {"Add Calendar", "s.\"Project Code\" DESC", "ppriProjectCode", "P1,P2,P3"},
        {"Update Actual Work", "s.\"Week End Date\" DESC", "ppriProjectCode, ppriTimesheetWeekEndDate",
         "P1/" + orlan::CStr(orlan::Variant(D(2021, 3, 7))) + ",P1/" + orlan::CStr(orlan::Variant(D(2021, 3, 14)))},
    };
    std::int32_t run = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runType);
        SavedFilter filter;
        const Statement selection = prpprojects::BuildProjectsViaFilterStatement(filter.Source(types), run, c.runType);
        ASSERT_TRUE(BuildItems(c.runType, run, "SELECT * FROM (" + selection + ") s ORDER BY " + c.backwards));
        EXPECT_EQ(Listed(c.columns, "ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run) + " ORDER BY ppriItemID"),
                  c.expected);
        ++run;
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ProjectCriteriaTest, AFailedBuildLeavesTheItemsAsTheyWere) {
    SaveFilter({});
    ASSERT_TRUE(BuildItems("Add Calendar", 1));
    EXPECT_FALSE(prpprojects::AddProjectPlanRunItems(types, 1, "Add Calendar", nullptr, {}));
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriRefreshRelatedRecordsFlag"), "P1/1,P2/1,P3/1");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL034-008"});
    // A selection row without the columns the run type reads fails the whole build.
    EXPECT_FALSE(BuildItems("Change Calendar Detail", 4,
                            {"SELECT \"Project Code\", \"Project Title\", Status FROM PROJECT", {}}));
    EXPECT_EQ(Items(4, "ppriProjectCode"), "");
}

// P1's plan uses calendars "Std" (flagged in the logon's calendar review,
// never synchronised) and "Sys" (system-controlled, flagged); P2's plan
// holds E1 (flagged, synchronised after their last update) and E2 (flagged,
// deleted). Another logon flagged E1 too.
TEST_F(ProjectCriteriaTest, RelatedBuildsFollowTheLogonsFlaggedReviewRows) {
    Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 1}, {"CAL_NAME", "Std"}});
    Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 2}, {"CAL_NAME", "Sys"}});
    Execute("INSERT INTO WorkCalendarNames (wcnmCompanyID, wcnmCalendarName) VALUES (1, 'Std')");
    Execute("INSERT INTO WorkCalendarNames (wcnmCompanyID, wcnmCalendarName, wcnmIsSystemControlledCalendar) "
            "VALUES (1, 'Sys', 1)");
    const Variant standard = Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = 'Std'");
    const Variant system = Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = 'Sys'");
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", standard}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 1}});
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", system}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 2}});
    for (const Variant& calendar : {standard, system})
        Insert("wkProjectPlanCalendarsSelected", {{"wkpcSystemUserID", "tester"}, {"wkpcSystemPID", 4242},
                                                  {"wkpcCalendarID", calendar}, {"wkpcRefreshRelatedRecordsFlag", true}});
    Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", standard}, {"ObjectID", "SYSFM069"}, {"FieldName", "x"},
                                          {"MaintenanceDateTime", At(2021, 5, 1, 9, 0)}, {"MaintenanceOption", "Delete"},
                                          {"OldFieldValue", "Old Std"}});
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"},
                        {"empmLastPlanningUpdatedDateTime", At(2021, 5, 1, 9, 0)}});
    Insert("EMPLOYEE", {{"Employee Number", "E2"}, {"CompanyID", 1}, {"First Name", "Bob"}, {"Surname", "Ray"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 102}, {"RES_UID", 1}, {"RES_NAME", "Ann Lee"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 102}, {"RES_UID", 2}, {"RES_NAME", "Bob Ray"}});
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 1},
                                                 {"LastSynchronisedDateTime", At(2021, 5, 2, 9, 0)}});
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E2"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 2}});
    const auto flag = [&](const char* user, const char* employee, const char* project) {
        Insert("wkProjectPlanResourcesSelected", {{"wkprSystemUserID", user}, {"wkprSystemPID", 4242},
                                                  {"wkprEmployeeNumber", employee}, {"wkprProjectCode", project},
                                                  {"wkprWeekEndDate", D(1900, 1, 1)},
                                                  {"wkprRefreshRelatedRecordsFlag", true}});
    };
    flag("tester", "E1", " ");
    flag("tester", "E2", " ");
    flag("other", "E1", " ");
    Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", "E2"}, {"ObjectID", "HRMFM001"}, {"FieldName", "x"},
                                      {"MaintenanceDateTime", At(2021, 5, 3, 9, 0)}, {"MaintenanceOption", "Delete"},
                                      {"OldFieldValue", "Bob Ray"}});

    SaveFilter({});
    EXPECT_EQ(Related("Change Calendar Detail", "wcnmCalendarName"), "Std");
    EXPECT_EQ(Related("Delete Calendar", "wcnmCalendarName"), "Std,Sys");
    EXPECT_EQ(Related("Change Resource Detail", "\"Employee Name\""), "Ann Lee,Bob Ray");
    EXPECT_EQ(Related("Delete Resource", "\"Employee Number\""), "E1,E2");
    EXPECT_EQ(Related("Add Calendar"), "no statement");
    SaveFilter({{"OpenCompletedAll", 1}});
    EXPECT_EQ(Related("Change Calendar Detail"), "P1");
    EXPECT_EQ(Related("Change Resource Detail"), "");
    SaveFilter({{"RestrictProjectsToResourcePoolsOnly", true}});
    EXPECT_EQ(Related("Delete Resource"), "");

    // Detection: the never-synchronised calendar, the employee changed since
    // the last synchronisation (none here: E2 has no update stamp), and the logged deletions.
    SaveFilter({{"AutoDetectUpdates", true}});
    EXPECT_EQ(Related("Change Calendar Detail", "wcnmCalendarName"), "Std");
    EXPECT_EQ(Related("Delete Calendar", "wcnmCalendarName"), "Old Std");
    EXPECT_EQ(Related("Change Resource Detail", "\"Employee Number\""), "E2");
    EXPECT_EQ(Related("Delete Resource", "\"Employee Name\""), "Bob Ray");
    // A Null detection flag reads as not set, in the select as in the conditions.
    SaveFilter({{"AutoDetectUpdates", Variant::Null()}});
    EXPECT_EQ(Related("Delete Resource", "\"Employee Number\""), "E1,E2");

    // Planning: the projects of the flagged resources' time, both usages united.
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2021, 3, 7)}, {"Employee Number", "E1"}, {"Item Number", 1},
                              {"Todays Date", D(2021, 3, 3)}, {"Project Code", "P1"}, {"Hours", 8}});
    Insert("ForecastTimesheetDetail", {{"Week End Date", D(2021, 5, 9)}, {"Employee Number", "E2"},
                                       {"Item Number", 1}, {"Todays Date", D(2021, 5, 4)}, {"Project Code", "P2"},
                                       {"Hours", 4}});
    Execute("DELETE FROM wkProjectPlanResourcesSelected");
    flag("tester", "E1", "P1");
    flag("tester", "E2", "P2");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 3}});
    EXPECT_EQ(Related("Planning"), "P1,P2");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 2}, {"ForecastORActualORBothTimeUsage", 2}});
    EXPECT_EQ(Related("Analysis"), "P1");
    SaveFilter({{"PlanORUsageAdvancedCriteria", 0}});
    EXPECT_EQ(Related("Planning"), "no statement");
}

TEST_F(ProjectCriteriaTest, TheReviewRowsCopyTheRunItemsOfEachRunTypeGroup) {
    clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context);
    // P1's plan is open for editing since 2 June 14:05:33 by PC-9.
    Execute("DELETE FROM MSP_PROJECTS_Lite WHERE PROJ_ID = 101");
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 101}, {"PROJ_NAME", "P1"}, {"PROJ_IS_RES_POOL", true},
                                 {"PROJ_READ_WRITE", 1}, {"PROJ_READ_ONLY", 0}, {"PROJ_MACHINE_ID", "PC-9"},
                                 {"PROJ_LAST_SAVED", At(2021, 6, 2, 14, 5, 33)}});
    SaveFilter({});
    ASSERT_TRUE(BuildItems("Add Calendar", 1));
    Execute("UPDATE ProjectPlanRunItems SET ppriSelectedFlag = 1 WHERE ppriProjectCode = 'P2'");
    ASSERT_TRUE(projects.pBuildProjectsSelectedWorkfile(1, "Add Calendar", ""));
    const auto review = [&](const std::string& columns) {
        return Listed(columns, "wkProjectPlanProjectsSelected ORDER BY wkppProjectCode");
    };
    EXPECT_EQ(review("wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppSelect, wkppPlanStatus, "
                     "wkppPlanLockedByName, wkppIsPlanAResourcePool"),
              "P1/0/ /0/2/PC-9/1,P2/0/ /1/1//0,P3/0/ /0/0//0");
    EXPECT_EQ(Scalar("SELECT wkppPlanLockedDateTime FROM wkProjectPlanProjectsSelected WHERE wkppProjectCode = 'P1'")
                  .AsDate()
                  .Serial(),
              At(2021, 6, 2, 14, 5, 33).Serial());
    EXPECT_TRUE(Scalar("SELECT wkppPlanLockedDateTime FROM wkProjectPlanProjectsSelected WHERE wkppProjectCode = 'P2'")
                    .IsNull());
    // Rows the logon still has make the build fail, and write nothing.
    EXPECT_FALSE(projects.pBuildProjectsSelectedWorkfile(1, "Add Calendar", ""));
    EXPECT_EQ(review("wkppProjectCode"), "P1,P2,P3");

    // A planning run copies its project items only, with their refresh flags.
    ASSERT_TRUE(projects.pClearWorkfiles());
    ASSERT_TRUE(BuildItems("Planning", 2));
    Execute("INSERT INTO ProjectPlanRunItems (ppriRunID, ppriType, ppriProjectCode, ppriEmployeeNumber) "
            "VALUES (2, 'Planning', 'P1', 'E1')");
    ASSERT_TRUE(projects.pBuildProjectsSelectedWorkfile(2, "Planning", ""));
    EXPECT_EQ(review("wkppProjectCode, wkppEmployeeNumber, wkppRefreshRelatedRecordsFlag"), "P1/ /1,P2/ /1");

    // A work run copies its employee-week items with their week and work flag.
    ASSERT_TRUE(projects.pClearWorkfiles());
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 3}, {"pprtType", "Update Actual Work"},
                                            {"pprtTimesheetUniqueID", 1}, {"pprtEmployeeNumber", "E1"},
                                            {"pprtWeekEndDate", D(2021, 3, 7)}, {"pprtProjectCode", "P3"}});
    ASSERT_TRUE(BuildItems("Update Actual Work", 3));
    ASSERT_TRUE(projects.pBuildProjectsSelectedWorkfile(3, "Update Actual Work", ""));
    EXPECT_EQ(review("wkppProjectCode, wkppEmployeeNumber, wkppSelectFlagForWorkRunType"), "P3/E1/0");
    EXPECT_EQ(Scalar("SELECT wkppWeekEndDate FROM wkProjectPlanProjectsSelected").AsDate().Serial(),
              D(2021, 3, 7).Serial());

    // The plan runs have no review rows.
    ASSERT_TRUE(projects.pClearWorkfiles());
    EXPECT_TRUE(projects.pBuildProjectsSelectedWorkfile(1, "Add Project Plan", ""));
    EXPECT_EQ(review("wkppProjectCode"), "");
}

TEST_F(ProjectCriteriaTest, TheBuildSelectsWritesItemsAndRebuildsTheReview) {
    clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context);
    Insert("wkProjectPlanProjectsSelected", {{"wkppSystemUserID", "tester"}, {"wkppSystemPID", 4242},
                                             {"wkppProjectCode", "OLD"}, {"wkppCalendarID", 0},
                                             {"wkppEmployeeNumber", " "}, {"wkppWeekEndDate", D(1900, 1, 1)}});
    Execute("DELETE FROM ProjectPlanUpdateFilter");
    Insert("ProjectPlanUpdateFilter", {{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"}, {"ppufSystemPID", 4242},
                                       {"ppufObjectID", "PRJFS015"}, {"ppufOption", "Add"}, {"ppufUniqueID", 1},
                                       {"FromProjectStatus", "OP"}});
    ASSERT_TRUE(projects.pBuildProjectsSelectedForUpdating(true, 1, "Add Calendar", 1, "", false));
    EXPECT_EQ(Items(1, "ppriProjectCode"), "P1,P3");
    EXPECT_EQ(List("SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected ORDER BY 1"), "P1,P3");
    // Without a new filter the review is rebuilt from the items as they stand.
    Execute("DELETE FROM ProjectPlanRunItems WHERE ppriProjectCode = 'P3'");
    ASSERT_TRUE(projects.pBuildProjectsSelectedForUpdating(false, 1, "Add Calendar", 1, "", false));
    EXPECT_EQ(List("SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected ORDER BY 1"), "P1");

    // A direct plan run: the one project, ticked, and the review left alone.
    ProjectPlanValues values;
    values.priority = 600;
    projects.pSetupADD_DELETE_PLAN_Parameters("P2", values);
    ASSERT_TRUE(projects.pBuildProjectsSelectedForUpdating(true, 2, "Add Project Plan", 0, "", false));
    EXPECT_EQ(Items(2, "ppriProjectCode, ppriSelectedFlag, ppriPlanPriority"), "P2/1/600");
    EXPECT_EQ(List("SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected ORDER BY 1"), "P1");

    // A filter that cannot be run: the user is told, nothing is added, the review stays cleared.
    Insert("ProjectPlanUpdateFilter", {{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"}, {"ppufSystemPID", 4242},
                                       {"ppufObjectID", "PRJFS021"}, {"ppufOption", "Select"}, {"ppufUniqueID", 1},
                                       {"PlanORUsageAdvancedCriteria", 7}});
    EXPECT_FALSE(projects.pBuildProjectsSelectedForUpdating(true, 3, "Planning", 1, "", false));
    EXPECT_EQ(Items(3, "ppriProjectCode"), "");
    EXPECT_EQ(List("SELECT wkppProjectCode FROM wkProjectPlanProjectsSelected ORDER BY 1"), "");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL034-006"});
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages().front().text,
              "Error Selecting Projects for Project Planning Run\r\n\r\nPlease contact Orlan Support for assistance.");

    // A saved filter that is not there opens no selection, so adding fails.
    EXPECT_FALSE(projects.pBuildProjectsSelectedForUpdating(true, 4, "Add Resource", 9, "", false));
    EXPECT_EQ(host.Messages().back().text,
              "Error Adding Projects for Project Planning Run\r\n\r\nPlease contact Orlan Support for assistance.");
}

TEST_F(ProjectCriteriaTest, TicksReachEveryItemTheReviewRowStandsFor) {
    clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context);
    EXPECT_FALSE(projects.pUpdatedSelectedProjects(1, "Add Calendar"));
    SaveFilter({});
    ASSERT_TRUE(BuildItems("Add Calendar", 1));
    ASSERT_TRUE(projects.pBuildProjectsSelectedWorkfile(1, "Add Calendar", ""));
    // A second item of P2 (as two logons building at once could leave).
    Execute("INSERT INTO ProjectPlanRunItems (ppriRunID, ppriType, ppriProjectCode, ppriSelectedFlag) "
            "VALUES (1, 'Add Calendar', 'P2', 0)");
    Execute("UPDATE wkProjectPlanProjectsSelected SET wkppSelect = 1 WHERE wkppProjectCode = 'P2'");
    Execute("UPDATE ProjectPlanRunItems SET ppriSelectedFlag = 1 WHERE ppriProjectCode = 'P3'");
    ASSERT_TRUE(projects.pUpdatedSelectedProjects(1, "Add Calendar"));
    EXPECT_EQ(Items(1, "ppriProjectCode, ppriSelectedFlag"), "P1/0,P2/1,P2/1,P3/0");

    // A work run's tick is its work flag, matched by the week's day.
    ASSERT_TRUE(projects.pClearWorkfiles());
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"CompanyID", 1}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    for (int week : {7, 14})
        Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", 3}, {"pprtType", "Update Actual Work"},
                                                {"pprtTimesheetUniqueID", week}, {"pprtEmployeeNumber", "E1"},
                                                {"pprtWeekEndDate", D(2021, 3, week)}, {"pprtProjectCode", "P1"}});
    ASSERT_TRUE(BuildItems("Update Actual Work", 3));
    ASSERT_TRUE(projects.pBuildProjectsSelectedWorkfile(3, "Update Actual Work", ""));
    db.Connection()->Execute(
        "UPDATE wkProjectPlanProjectsSelected SET wkppSelectFlagForWorkRunType = -1 "
        "WHERE wkppWeekEndDate > ?",
        {D(2021, 3, 8)});
    ASSERT_TRUE(projects.pUpdatedSelectedProjects(3, "Update Actual Work"));
    EXPECT_EQ(List("SELECT ppriSelectedFlagForWorkRunType FROM ProjectPlanRunItems WHERE ppriRunID = 3 "
                   "ORDER BY ppriTimesheetWeekEndDate"),
              "0,-1");
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
