#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"

namespace OrlanShared {
namespace {

using modProjectResourcePlanning::GetMSPTaskName;

// Project P1 is plan 7 and P2 plan 8; both plans have a task 3.
class ProjectPlanningTest : public testing::FinanceTest {
protected:
    ProjectPlanningTest() {
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P1"}, {"MSP_PROJ_ID", 7}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P'2"}, {"MSP_PROJ_ID", 8}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 7}, {"TASK_UID", 3}, {"TASK_NAME", "Design"}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 7}, {"TASK_UID", 4}, {"TASK_NAME", orlan::Variant::Null()}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 8}, {"TASK_UID", 3}, {"TASK_NAME", "Build"}});
    }
};

TEST_F(ProjectPlanningTest, ATaskNameComesFromTheProjectsOwnPlan) {
    EXPECT_EQ(GetMSPTaskName(component, "P1", 3), "Design");
    EXPECT_EQ(GetMSPTaskName(component, "P'2", 3), "Build");
    EXPECT_EQ(GetMSPTaskName(component, "P1", 4), "");   // a task without a name
    EXPECT_EQ(GetMSPTaskName(component, "P1", 9), "");   // no such task
    EXPECT_EQ(GetMSPTaskName(component, "P3", 3), "");   // a project without a plan
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ProjectPlanningTest, AFailureGivesNoName) {
    testing::EmptyDatabaseComponent empty(db);
    EXPECT_EQ(GetMSPTaskName(empty.component, "P1", 3), "");
    ASSERT_EQ(empty.ErrorLog().size(), 1u);
    EXPECT_EQ(empty.ErrorLog()[0].point, "PRJMD007-T01");
    EXPECT_EQ(empty.ErrorLog()[0].description.rfind("PRJMD007-T01:- Error Getting MSP Task Name.\r\n", 0), 0u);
    EXPECT_NE(empty.ErrorLog()[0].detail.find("'P1'"), std::string::npos);
}

}  // namespace
}  // namespace OrlanShared

namespace OrlanShared {
namespace {

using modProjectResourcePlanning::FindResourceBaseCalendar;
using modProjectResourcePlanning::UpdateEmployeeLastUsed;
using testing::D;

class ResourceFactsTest : public testing::FinanceTest {
protected:
    ResourceFactsTest() {
        Insert("EMPLOYEE", {{"Employee Number", "E1"}});
        Insert("EMPLOYEE", {{"Employee Number", "O'N"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Calendar A"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Calendar B"}});
        calendarA = orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = 'Calendar A'"));
        calendarB = orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames WHERE wcnmCalendarName = 'Calendar B'"));
    }
    void Log(const std::string& employee, const char* object, const char* field, orlan::Date when, const char* user) {
        Insert("EmployeeMaintenanceLog", {{"EmployeeNumber", employee}, {"ObjectID", object}, {"FieldName", field},
                                          {"MaintenanceDateTime", when}, {"SystemUserID", user}});
    }
    orlan::Variant Stamp(const std::string& employee, const char* column) {
        return Scalar(std::string("SELECT ") + column + " FROM EMPLOYEE WHERE \"Employee Number\" = '" +
                      orlan::Replace(employee, "'", "''") + "'");
    }
    std::int32_t calendarA = 0;
    std::int32_t calendarB = 0;
};

orlan::Date AtHour(int hour) { return orlan::Date(D(2024, 5, 6).Serial() + hour / 24.0); }

TEST_F(ResourceFactsTest, TheEmployeesStampIsThatOfHisLatestChangeThatMattersToThePlans) {
    Log("E1", "HRMFM001", "Surname", AtHour(9), "clerk");  // a field the plans do not use
    EXPECT_TRUE(UpdateEmployeeLastUsed(component, "E1"));
    EXPECT_TRUE(Stamp("E1", "empmLastPlanningUpdatedDateTime").IsNull());

    Log("E1", "HRMFM037", "Hourly Cost", AtHour(10), "payroll");
    Log("E1", "SYSFM006", "Anything", AtHour(11), "planner");
    Log("E1", "HRMFM001", "Surname", AtHour(12), "clerk");
    Log("E1", "HRMFM058", "Skill Code", AtHour(13), "clerk");  // a field of another object
    Log("O'N", "HRMFM001", "Analysis Code 9", AtHour(8), "hr");
    EXPECT_TRUE(UpdateEmployeeLastUsed(component, "E1"));
    EXPECT_EQ(orlan::CDate(Stamp("E1", "empmLastPlanningUpdatedDateTime")), AtHour(11));
    EXPECT_EQ(orlan::CStr(Stamp("E1", "empmLastPlanningUpdatedBySystemUserID")), "planner");
    EXPECT_TRUE(UpdateEmployeeLastUsed(component, "O'N"));
    EXPECT_EQ(orlan::CDate(Stamp("O'N", "empmLastPlanningUpdatedDateTime")), AtHour(8));

    // Taken as it is, also when older than what the record held.
    Execute("UPDATE EMPLOYEE SET empmLastPlanningUpdatedDateTime = '2030-01-01' WHERE \"Employee Number\" = 'E1'");
    EXPECT_TRUE(UpdateEmployeeLastUsed(component, "E1"));
    EXPECT_EQ(orlan::CDate(Stamp("E1", "empmLastPlanningUpdatedDateTime")), AtHour(11));

    // An employee without a record gets nothing and nothing is reported.
    Log("E9", "SYSFM005", "All Fields", AtHour(14), "planner");
    EXPECT_TRUE(UpdateEmployeeLastUsed(component, "E9"));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceFactsTest, TheBaseCalendarIsThatOfTheLatestPeriodAndTheCountThatOfPeriodsWithANamedCalendar) {
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", D(2014, 1, 6)},
                                    {"TerminationDate", D(2016, 2, 29)}, {"CalendarID", calendarA}});
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", D(2016, 3, 1)},
                                    {"TerminationDate", D(2049, 12, 31)}, {"CalendarID", calendarB}});
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", D(2050, 1, 1)},
                                    {"TerminationDate", D(2050, 12, 31)}, {"CalendarID", 99999}});
    std::string name = "kept?";
    std::int32_t id = 5, count = 5;
    orlan::Date hire = D(2001, 1, 1), termination = D(2001, 1, 1);
    EXPECT_TRUE(FindResourceBaseCalendar(component, "E1", name, id, hire, termination, count));
    EXPECT_EQ(name, "Calendar B");
    EXPECT_EQ(id, calendarB);
    EXPECT_EQ(hire, D(2016, 3, 1));
    EXPECT_EQ(termination, D(2049, 12, 31));
    EXPECT_EQ(count, 2);

    EXPECT_TRUE(FindResourceBaseCalendar(component, "O'N", name, id, hire, termination, count));
    EXPECT_EQ(name, "");
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(hire.IsZero());
    EXPECT_TRUE(termination.IsZero());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(ErrorLog().empty());
}

// An employee still employed may have no termination date: the look-up
// answers the day that says so, and reports nothing.
TEST_F(ResourceFactsTest, APeriodWithoutATerminationDateIsOneTheEmployeeHasNotLeft) {
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", D(2016, 3, 1)}, {"CalendarID", calendarB}});
    std::string name;
    std::int32_t id = 0, count = 9;
    orlan::Date hire, termination = D(2001, 1, 1);
    EXPECT_TRUE(FindResourceBaseCalendar(component, "E1", name, id, hire, termination, count));
    EXPECT_EQ(name, "Calendar B");
    EXPECT_EQ(id, calendarB);
    EXPECT_EQ(hire, D(2016, 3, 1));
    EXPECT_EQ(termination, D(2049, 12, 31));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceFactsTest, AFailureToStampIsReported) {
    testing::EmptyDatabaseComponent empty(db);
    EXPECT_FALSE(UpdateEmployeeLastUsed(empty.component, "E1"));
    ASSERT_EQ(empty.ErrorLog().size(), 1u);
    EXPECT_EQ(empty.ErrorLog()[0].description.rfind("PRJMD007-RX6:- Update Orlan Employee Last Used.\r\n", 0), 0u);
}

}  // namespace
}  // namespace OrlanShared
