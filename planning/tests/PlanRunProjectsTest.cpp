/*
 * Checks how clsPRPProjects turns a plan run's type into filter settings and how it reads and
 * clears rows belonging to a run or a logon. The fixture initialises one such object for each
 * test. The tests then insert rows directly into the tables, call the object and compare its
 * return value, its output arguments and what is left in the tables. The run type is the thread
 * through most of it: it selects the filter form and option, and it also narrows the search for a
 * run's items.
 */
#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::D;
using testing::Row;
using orlan::Variant;

class PlanRunProjectsTest : public testing::PlanningTest {
protected:
    PlanRunProjectsTest() {
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
        // The member is already constructed when this body runs, but its filter lookup throws
        // until it has been given the context here.
        projects.pInitializeProjectsSelected(context);
    }
    clsPRPProjects projects;
};

// Own and related form differ only for some types: "Change Calendar Detail" gives PRJFS015 and
// PRJFS013 with option "Change". The last two rows pin the fallback. Matching is case-sensitive,
// so "analysis" gets PRJFS015 and no option, just as an empty type does.
TEST_F(PlanRunProjectsTest, EachRunTypeNamesItsFilterFormsAndOption) {
    const struct {
        const char* type;
        const char* own;
        const char* related;
        const char* option;
    } cases[] = {{"Add Project Plan", "PRJFS015", "PRJFS015", ""},
                 {"Delete Project Plan", "PRJFS015", "PRJFS015", ""},
                 {"Add Calendar", "PRJFS015", "PRJFS015", "Add"},
                 {"Change Calendar Detail", "PRJFS015", "PRJFS013", "Change"},
                 {"Delete Calendar", "PRJFS015", "PRJFS013", "Delete"},
                 {"Add Resource", "PRJFS015", "PRJFS015", "Add"},
                 {"Change Resource Detail", "PRJFS015", "PRJFS014", "Change"},
                 {"Delete Resource", "PRJFS015", "PRJFS014", "Delete"},
                 {"Update Actual Work", "PRJFS016", "PRJFS016", "Update"},
                 {"Update Remaining Work", "PRJFS016", "PRJFS016", "Update"},
                 {"Planning", "PRJFS021", "PRJFS017", "Select"},
                 {"Analysis", "PRJFS023", "PRJFS022", "Select"},
                 {"analysis", "PRJFS015", "PRJFS015", ""},
                 {"", "PRJFS015", "PRJFS015", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(projects.pProjectPlanUpdateRunFilterObjectID(c.type), c.own) << c.type;
        EXPECT_EQ(projects.pProjectPlanUpdateRunRELATEDFilterObjectID(c.type), c.related) << c.type;
        EXPECT_EQ(projects.pProjectPlanUpdateRunFilterOptionID(c.type), c.option) << c.type;
    }
    // "Planning" is a known type, so the throw can only come from the skipped initialisation.
    clsPRPProjects uninitialised;
    EXPECT_THROW(uninitialised.pProjectPlanUpdateRunFilterObjectID("Planning"), orlan::RuntimeError);
}

TEST_F(PlanRunProjectsTest, ThePlanValuesOfARunAreReadBackFromItsFirstItem) {
    ProjectPlanValues values;
    values.scheduleFrom = 1;
    values.startDate = D(2021, 3, 1);
    values.calendarName = "Office";
    values.priority = 500;
    values.templateFilename = "ORLAN.mpt";
    // The quote in the code must come through unchanged here, and again below when it is read from
    // a row.
    projects.pSetupADD_DELETE_PLAN_Parameters("P'1", values);
    EXPECT_EQ(projects.ProjectCodeToPlan(), "P'1");
    EXPECT_EQ(projects.PlanValues().calendarName, "Office");

    const Row item = {{"ppriRunID", 5}, {"ppriType", "Add Project Plan"}, {"ppriProjectCode", "P'1"},
                      {"ppriPlanScheduleFrom", 1}, {"ppriPlanStartDate", D(2021, 3, 1)},
                      {"ppriPlanFinishDate", D(2021, 6, 30)}, {"ppriPlanCurrentDate", D(2021, 3, 2)},
                      {"ppriPlanStatusDate", D(2021, 3, 3)}, {"ppriPlanCalendarID", 7},
                      {"ppriPlanCalendarName", "Office"}, {"ppriPlanShareResources", true},
                      {"ppriPlanResourcePoolName", "Pool"}, {"ppriPlanResourcePoolTakesPrecedence", true},
                      {"ppriPlanPriority", 500}, {"ppriPlanProjectTemplateFilename", Variant::Null()},
                      {"ppriPlanIsToBeResourcePool", false}};
    Insert("ProjectPlanRunItems", item);
    // A second item of the same run and type, differing only in its project, makes the lookup
    // choose: it must answer P'1, the first one inserted.
    Insert("ProjectPlanRunItems", orlan::testkit::WithChanges(item, {{"ppriProjectCode", "P2"}}));
    std::string project;
    ProjectPlanValues read;
    // The run exists but has no item of this type, so the type must be part of the search.
    EXPECT_FALSE(projects.pFindProjectAssignedToRun(5, "Delete Project Plan", project, read));
    EXPECT_EQ(project, "");
    ASSERT_TRUE(projects.pFindProjectAssignedToRun(5, "Add Project Plan", project, read));
    EXPECT_EQ(project, "P'1");
    EXPECT_EQ(read.finishDate, D(2021, 6, 30));
    EXPECT_EQ(read.calendarID, 7);
    EXPECT_TRUE(read.shareResources);
    EXPECT_EQ(read.resourcePoolName, "Pool");
    EXPECT_EQ(read.priority, 500);
    // A Null template filename is allowed and reads as empty text, without an error point.
    EXPECT_EQ(read.templateFilename, "");
    EXPECT_TRUE(ErrorPoints().empty());
    // A plan value left Null is reported and nothing of the item is answered.
    Execute("UPDATE ProjectPlanRunItems SET ppriPlanCalendarName = NULL");
    // The update has no WHERE, so neither item can stand in for the other. Both outputs still hold
    // the earlier answer, P'1 and calendar 7, so the empty code and the 0 prove that a failed read
    // resets them.
    EXPECT_FALSE(projects.pFindProjectAssignedToRun(5, "Add Project Plan", project, read));
    EXPECT_EQ(project, "");
    EXPECT_EQ(read.calendarID, 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL034-001"});
}

TEST_F(PlanRunProjectsTest, TheAutomaticDetectionFlagIsReadFromTheRunTypesOwnFilter) {
    Insert("ProjectPlanUpdateFilter", {{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"}, {"ppufSystemPID", 4242},
                                       {"ppufObjectID", "PRJFS015"}, {"ppufOption", "Change"}, {"ppufUniqueID", 3},
                                       {"AutoDetectUpdates", true}});
    bool automatic = false;
    // The stored row has option "Change" and ID 3. "Delete Calendar" looks for option "Delete" and
    // misses; the next call has the right option but ID 4 and misses too.
    EXPECT_FALSE(projects.pRETURNFilterOptionsUsed(3, "Delete Calendar", automatic));
    EXPECT_FALSE(projects.pRETURNFilterOptionsUsed(4, "Change Calendar Detail", automatic));
    EXPECT_FALSE(automatic);
    EXPECT_TRUE(projects.pRETURNFilterOptionsUsed(3, "Change Calendar Detail", automatic));
    EXPECT_TRUE(automatic);
    Execute("UPDATE ProjectPlanUpdateFilter SET AutoDetectUpdates = NULL");
    // This type shares PRJFS015 and "Change" with the calendar type, so it finds the same row. The
    // result says the row was found, while the Null flag must overwrite the true left by the
    // previous call.
    EXPECT_TRUE(projects.pRETURNFilterOptionsUsed(3, "Change Resource Detail", automatic));
    EXPECT_FALSE(automatic);
}

TEST_F(PlanRunProjectsTest, ClearingTheReviewRowsTouchesOnlyTheCallersLogon) {
    // One row matches the caller on both user and process; the other two each differ in just one
    // of them, so a delete that tested only one column would remove too much.
    for (const auto& [user, pid] : {std::pair{"tester", 4242}, {"tester", 4243}, {"other", 4242}})
        Insert("wkProjectPlanProjectsSelected", {{"wkppSystemUserID", user}, {"wkppSystemPID", pid},
                                                 {"wkppProjectCode", "P1"}, {"wkppWeekEndDate", D(1900, 1, 1)}});
    EXPECT_TRUE(projects.pClearWorkfiles());
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanProjectsSelected")), 2);
    // Two rows left would also fit the wrong row having gone, so the caller's own is counted
    // separately.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = "
                                 "'tester' AND wkppSystemPID = 4242")),
              0);
}

}  // namespace
}  // namespace ProjectScheduler
