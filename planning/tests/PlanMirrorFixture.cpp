#include "PlanMirrorFixture.h"

#include "CommonKit/CommonKit.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::testing {

using orlan::Variant;

PlanMirrorTest::PlanMirrorTest() {
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Harbour Ltd"}});
    for (int day = 2; day <= 8; ++day) Insert("WEEKENDDAYS", {{"Days", D(2026, 3, day)}, {"Week End Date", WeekEnd()}});
}

void PlanMirrorTest::AddProject(const std::string& code, const std::string& customer, long company,
                                const std::string& title) const {
    Insert("PROJECT", {{"CompanyID", company}, {"Project Code", code}, {"Project Title", title},
                       {"Customer Code", customer}, {"Profit Centre", "PC1"}, {"Category", "FIX"}});
}

void PlanMirrorTest::AddEmployee(const std::string& number, const std::string& first,
                                 const std::string& surname) const {
    Insert("EMPLOYEE", {{"Employee Number", number}, {"First Name", first}, {"Surname", surname},
                        {"ProfitCentre", "PC1"}, {"CompanyID", 1}});
}

void PlanMirrorTest::AddPlan(long plan, const std::string& projectCode) const {
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", plan}, {"PROJ_NAME", projectCode + "-Fit-out.mpp"}});
    Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", projectCode}, {"MSP_PROJ_ID", plan}});
    AddTask(plan, 0, {{"TASK_ID", 0}, {"TASK_IS_SUMMARY", true}, {"TASK_WORK", PlanWork(100)}});
}

void PlanMirrorTest::AddTask(long plan, long uid, const Row& changes) const {
    Insert("MSP_TASKS_Lite",
           orlan::testkit::WithChanges({{"PROJ_ID", plan},
                                        {"TASK_UID", uid},
                                        {"TASK_ID", uid},
                                        {"TASK_NAME", "Task " + std::to_string(uid)},
                                        {"TASK_IS_SUMMARY", false},
                                        {"TASK_START_DATE", D(2026, 3, 2)},
                                        {"TASK_FINISH_DATE", D(2026, 3, 6)},
                                        {"TASK_WORK", PlanWork(8)},
                                        {"TASK_ACT_WORK", 0.0},
                                        {"TASK_REM_WORK", PlanWork(8)},
                                        {"TASK_PCT_WORK_COMP", 0}},
                                       changes));
}

void PlanMirrorTest::AddResource(long plan, long uid, const std::string& name) const {
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", plan}, {"RES_UID", uid}, {"RES_NAME", name}});
}

void PlanMirrorTest::AddAssignment(long plan, long uid, long task, long resource, const Row& changes) const {
    Insert("MSP_ASSIGNMENTS_Lite", orlan::testkit::WithChanges({{"PROJ_ID", plan},
                                                                {"ASSN_UID", uid},
                                                                {"TASK_UID", task},
                                                                {"RES_UID", resource},
                                                                {"ASSN_START_DATE", D(2026, 3, 2)},
                                                                {"ASSN_FINISH_DATE", D(2026, 3, 6)},
                                                                {"ASSN_WORK", PlanWork(8)},
                                                                {"ASSN_ACT_WORK", 0.0},
                                                                {"ASSN_REM_WORK", PlanWork(8)},
                                                                {"ASSN_UNITS", 1.0}},
                                                               changes));
}

void PlanMirrorTest::AddDayWork(long plan, long assignment, orlan::Date day, double minutes, long field) const {
    Insert("MSP_TIMEPHASED_DATA_Lite", {{"PROJ_ID", plan},
                                        {"TD_UID", nextTimephasedUID_++},
                                        {"TD_FIELD_ID", field},
                                        {"TD_CATEGORY", 3},
                                        {"TD_REF_UID", assignment},
                                        {"TD_DATE", day},
                                        {"TD_VALUE", minutes * 1000.0}});
}

}  // namespace ProjectScheduler::testing
