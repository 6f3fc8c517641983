#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "orlan/value/RuntimeError.h"

namespace ProjectScheduler {
namespace {

using testing::D;

class PlanRunResourcesTest : public testing::PlanningTest {
protected:
    PlanRunResourcesTest() {
        // The statement executor keeps the connection it opened past a test: let it open this test's database.
        OrlanShared::Component& common = CommonKit::ThisComponent();
        common.connection.reset();
        common.storedConnectionText.clear();
        resources.pInitializeResourcesSelected(context);
    }
    clsPRPResources resources;
};

TEST_F(PlanRunResourcesTest, EachRunTypeNamesItsFilterFormsAndOption) {
    const struct {
        const char* type;
        const char* own;
        const char* related;
        const char* option;
    } cases[] = {{"Add Resource", "PRJFS014", "PRJFS014", "Add"},
                 {"Change Resource Detail", "PRJFS014", "PRJFS015", "Change"},
                 {"Delete Resource", "PRJFS014", "PRJFS015", "Delete"},
                 {"Planning", "PRJFS017", "PRJFS021", "Select"},
                 {"Analysis", "PRJFS022", "PRJFS023", "Select"},
                 {"Update Actual Work", "PRJFS016", "PRJFS016", "Update"},
                 {"Update Remaining Work", "PRJFS016", "PRJFS016", "Update"},
                 {"Add Calendar", "PRJFS014", "PRJFS014", "Change"},
                 {"planning", "PRJFS014", "PRJFS014", "Change"},
                 {"", "PRJFS014", "PRJFS014", "Change"}};
    for (const auto& c : cases) {
        EXPECT_EQ(resources.pProjectPlanUpdateRunFilterObjectID(c.type), c.own) << c.type;
        EXPECT_EQ(resources.pProjectPlanUpdateRunRELATEDFilterObjectID(c.type), c.related) << c.type;
        EXPECT_EQ(resources.pProjectPlanUpdateRunFilterOptionID(c.type), c.option) << c.type;
    }
    clsPRPResources uninitialised;
    EXPECT_THROW(uninitialised.pProjectPlanUpdateRunFilterOptionID("Planning"), orlan::RuntimeError);
}

TEST_F(PlanRunResourcesTest, ClearingTheReviewRowsTouchesOnlyTheCallersLogon) {
    for (const auto& [user, pid] : {std::pair{"tester", 4242}, {"tester", 4243}, {"other", 4242}})
        Insert("wkProjectPlanResourcesSelected", {{"wkprSystemUserID", user}, {"wkprSystemPID", pid},
                                                  {"wkprEmployeeNumber", "E1"}, {"wkprWeekEndDate", D(1900, 1, 1)}});
    EXPECT_TRUE(resources.pClearWorkfiles());
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanResourcesSelected")), 2);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanResourcesSelected WHERE wkprSystemPID = 4242 "
                                 "AND wkprSystemUserID = 'tester'")),
              0);
}

TEST_F(PlanRunResourcesTest, AnEmployeeWithoutAMasterCalendarHasTheStandardCalendar) {
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    std::string name = "stale";
    std::int16_t id = 9;
    EXPECT_TRUE(resources.pGetEmployeeBaseWorkingCalendar("E1", name, id));
    EXPECT_EQ(name, "Standard");
    EXPECT_EQ(id, 0);
}

}  // namespace
}  // namespace ProjectScheduler
