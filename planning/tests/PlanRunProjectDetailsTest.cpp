/*
 * Runs ReadMSPProjectPlanDetails against a few database rows and compares the record it returns.
 * The fixture's constructor inserts projects, cross-references, a calendar and a resource; a test
 * then calls Plan to put in the one plan row and Read to fetch the details for a run type and its
 * keys. The first test varies the plan row under one run type, the second keeps the row and varies
 * the run type. Plan has to come before Read, because the constructor inserts no plan row.
 */
#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "clsPRPProjects/ProjectCriteria.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::At;
using testing::D;
using testing::Row;
using orlan::Variant;

// Project P1 "Bridge" (open) with plan 101, whose calendar 1 is paired with
// work calendar 7 and whose resource 5 with employee E1; P'2 without a plan.
class ProjectPlanDetailsTest : public testing::PlanningTest {
protected:
    ProjectPlanDetailsTest() {
        // The component is reached through a global accessor, so a connection it holds from an
        // earlier test is dropped before Initialize gives it this test's context.
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
        ThisComponent().Initialize(context);
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Bridge"}, {"Status", "OP"}});
        // The apostrophe ends a quoted SQL literal early unless it is doubled, so reading P'2 also
        // tests the quoting of the project key.
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P'2"}, {"Project Title", "Road"}, {"Status", "OP"}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P1"}, {"MSP_PROJ_ID", 101},
                                                {"LastOpenedDateTime", At(2021, 6, 1, 9, 30)},
                                                {"LastOpenedBySystemUserID", "ann"}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 1}, {"CAL_NAME", "Std"}});
        Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", 7}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 1}});
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 101}, {"RES_UID", 5}, {"RES_NAME", "Ann Lee"}});
        Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 101}, {"MSP_RES_UID", 5}});
    }
    // Empties the table first, so a second call replaces the plan instead of adding one. A column
    // missing from changes keeps what the table gives it, which differs from an explicit Null.
    void Plan(const Row& changes) {
        Execute("DELETE FROM MSP_PROJECTS_Lite");
        Insert("MSP_PROJECTS_Lite", orlan::testkit::WithChanges({{"PROJ_ID", 101}, {"PROJ_NAME", "P1"}}, changes));
    }
    prpprojects::ProjectPlanDetails Read(const std::string& runType, const std::string& project, int calendar = 0,
                                         const std::string& employee = "") {
        return prpprojects::ReadMSPProjectPlanDetails(types, runType, {project, calendar, employee});
    }
    clsPlanRunControls types;
};

TEST_F(ProjectPlanDetailsTest, PlanValuesFollowThePlanRow) {
    const orlan::Date never = orlan::DateSerial(1900, 1, 1);
    // A Null read-only flag gives status 0, two zeros give 1, read-write 1 gives 2 even with
    // read-only 1, and read-only 2 gives 3. The schedule flag maps True to 1, False to 2 and an
    // unset column to 0. A pool name of blanks counts as no pool.
    const struct {
        Row plan;
        int status;
        const char* lockedBy;
        orlan::Date lockedAt;
        int scheduleFrom;
        bool shares;
        const char* pool;
        bool isPool;
    } cases[] = {
        {{{"PROJ_READ_WRITE", Variant::Null()}, {"PROJ_READ_ONLY", Variant::Null()}}, 0, "", never, 0, false, "", false},
        {{{"PROJ_READ_WRITE", 0}, {"PROJ_READ_ONLY", Variant::Null()}}, 0, "", never, 0, false, "", false},
        {{{"PROJ_READ_WRITE", 0}, {"PROJ_READ_ONLY", 0}, {"PROJ_INFO_SCHED_FROM", false}}, 1, "", never, 2, false, "",
         false},
        // Only a plan open for editing tells who holds it and since when, to the second.
        {{{"PROJ_READ_WRITE", 1}, {"PROJ_READ_ONLY", 1}, {"PROJ_MACHINE_ID", "PC-9"},
          {"PROJ_LAST_SAVED", At(2021, 6, 2, 14, 5, 33)}, {"PROJ_INFO_SCHED_FROM", true}},
         2, "PC-9", At(2021, 6, 2, 14, 5, 33), 1, false, "", false},
        {{{"PROJ_READ_WRITE", 0}, {"PROJ_READ_ONLY", 2}, {"PROJ_MACHINE_ID", "PC-9"},
          {"PROJ_LAST_SAVED", At(2021, 6, 2, 14, 5, 33)}},
         3, "", never, 0, false, "", false},
        {{{"PROJ_POOL_ATTACHED_TO", "Pool"}}, 1, "", never, 0, true, "Pool", false},
        {{{"PROJ_POOL_ATTACHED_TO", "  "}, {"PROJ_IS_RES_POOL", true}}, 1, "", never, 0, false, "", true},
    };
    int at = 0;
    for (const auto& c : cases) {
        // Counted from 1 and printed with a failure, to tell which row of the table failed.
        ++at;
        Plan(c.plan);
        const auto details = Read("Add Calendar", "P1");
        EXPECT_TRUE(details.found) << at;
        EXPECT_EQ(details.planStatus, c.status) << at;
        EXPECT_EQ(details.lockedBy, c.lockedBy) << at;
        EXPECT_EQ(details.lockedDateTime.Serial(), c.lockedAt.Serial()) << at;
        EXPECT_EQ(details.values.scheduleFrom, c.scheduleFrom) << at;
        EXPECT_EQ(details.values.shareResources, c.shares) << at;
        EXPECT_EQ(details.values.resourcePoolName, c.pool) << at;
        EXPECT_EQ(details.values.isToBeResourcePool, c.isPool) << at;
        // No case sets a column for precedence or priority, so both hold their reset values
        // throughout.
        EXPECT_TRUE(details.values.resourcePoolTakesPrecedence) << at;
        EXPECT_EQ(details.values.priority, 500) << at;
    }
}

TEST_F(ProjectPlanDetailsTest, EachRunTypeReadsItsPlanRow) {
    Plan({{"PROJ_INFO_START_DATE", At(2021, 3, 1, 8, 0)}, {"PROJ_INFO_FINISH_DATE", At(2021, 3, 31, 17, 0)},
          {"PROJ_INFO_CAL_NAME", "Std"}, {"PROJ_INFO_STATUS_DATE", Variant::Null()}});
    const auto outer = Read("Planning", "P1");
    EXPECT_TRUE(outer.found);
    EXPECT_EQ(outer.projectTitle, "Bridge");
    EXPECT_EQ(outer.values.startDate.Serial(), At(2021, 3, 1, 8, 0).Serial());
    EXPECT_EQ(outer.values.finishDate.Serial(), At(2021, 3, 31, 17, 0).Serial());
    // A Null date in the plan reads as serial 0, unlike the 1900 date that marks an absent lock.
    EXPECT_EQ(outer.values.statusDate.Serial(), 0);
    EXPECT_EQ(outer.values.calendarName, "Std");
    // The name comes from the plan row, but the id stays 0 although "Std" is paired with 7: this
    // run passes no calendar.
    EXPECT_EQ(outer.values.calendarID, 0);
    EXPECT_EQ(outer.lastOpenedBy, "ann");
    EXPECT_EQ(outer.lastOpenedDateTime.Serial(), At(2021, 6, 1, 9, 30).Serial());

    // A project without a plan: its title, and the reset plan values.
    const auto unplanned = Read("Add Resource", "P'2");
    EXPECT_TRUE(unplanned.found);
    EXPECT_EQ(unplanned.projectTitle, "Road");
    EXPECT_EQ(unplanned.values.priority, 500);
    EXPECT_EQ(unplanned.lastOpenedDateTime.Serial(), 0);
    // An actual work run needs the plan itself, where adding a resource was content with the
    // project.
    EXPECT_FALSE(Read("Update Actual Work", "P'2").found);
    EXPECT_TRUE(Read("Update Actual Work", "P1").found);

    // Found through the pair: work calendar 7 leads to plan 101 and calendar uid 1. Calendar 8 has
    // no pair and so finds nothing.
    const auto calendar = Read("Change Calendar Detail", "P1", 7);
    EXPECT_TRUE(calendar.found);
    EXPECT_EQ(calendar.values.calendarID, 7);
    EXPECT_FALSE(Read("Delete Calendar", "P1", 8).found);
    EXPECT_TRUE(Read("Delete Resource", "P1", 0, "E1").found);
    EXPECT_FALSE(Read("Change Resource Detail", "P1", 0, "E2").found);
    // The plan runs take the values their caller gave.
    EXPECT_FALSE(Read("Add Project Plan", "P1").found);
    // Priority 0 instead of 500 shows that the reset values are not filled in for this run type
    // either.
    EXPECT_EQ(Read("Add Project Plan", "P1").values.priority, 0);
}

}  // namespace
}  // namespace ProjectScheduler
