// Whatever works through a plan run is refused while another logon holds
// the run: the answer is False, the error log names the holder, and nothing
// of the run, its items, its timesheet lines, the pairings or the plan files
// has changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlanClaimFixture.h"
#include "orlan/testkit/ClaimHeldElsewhere.h"
#include "orlan/testkit/TestRows.h"

namespace ProjectScheduler::testing {
namespace {

class PlanRunClaimTest : public PlanClaimTest {
protected:
    // Everything a run's operations could change, as text.
    std::vector<std::string> Snapshot() const {
        std::vector<std::string> lines;
        const char* queries[] = {
            "SELECT * FROM ProjectPlanRunControl ORDER BY pprcRunID",
            "SELECT * FROM ProjectPlanRunItems ORDER BY ppriItemID",
            "SELECT * FROM ProjectPlanRunTimesheetItems ORDER BY pprtRunID, pprtTimesheetUniqueID",
            "SELECT TimesheetUniqueID, LastACTUALWORKProjectPlanRunID, LastREMAININGWORKProjectPlanRunID "
            "FROM DAYSHEETDETAIL ORDER BY TimesheetUniqueID",
            "SELECT * FROM ProjectMSPPlanCrossReference ORDER BY ProjectCode",
            "SELECT PROJ_ID, PROJ_NAME, PROJ_MACHINE_ID FROM MSP_PROJECTS_Lite ORDER BY PROJ_ID"};
        for (const char* sql : queries)
            for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql)) {
                std::string line = sql;
                for (const auto& [column, value] : row)
                    line += " " + column + "=" + (value.IsNull() ? std::string("NULL") : orlan::CStr(value));
                lines.push_back(line);
            }
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Root()))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        lines.insert(lines.end(), files.begin(), files.end());
        return lines;
    }
};

TEST_F(PlanRunClaimTest, EveryOperationOnARunAnotherLogonHoldsIsRefusedNamingTheHolderAndChangesNothing) {
    AddProject("P1");
    AddProject("P2");
    WritePlan("P1");
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2025, 6, 8)}, {"Employee Number", "E1"}, {"Item Number", 1},
                              {"Todays Date", D(2025, 6, 3)}, {"Project Code", "P1"}, {"Hours", 6.0}});
    const std::int32_t work = AddRun(kActualWorkRun);
    AddItem(work, kActualWorkRun, "P1", {{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
                                         {"ppriSelectedFlagForWorkRunType", true}});
    Insert("ProjectPlanRunTimesheetItems", {{"pprtRunID", work}, {"pprtType", kActualWorkRun}, {"pprtProjectCode", "P1"},
                                            {"pprtEmployeeNumber", "E1"}, {"pprtWeekEndDate", D(2025, 6, 8)},
                                            {"pprtSelectedFlag", true}, {"pprtTimesheetUniqueID", 1}});
    const std::int32_t add = AddRun(kAddPlanRun);
    AddPlanItem(add, "P2");
    const std::int32_t planning = AddRun(kPlanningPlanRun);
    AddItem(planning, kPlanningPlanRun, "P1");

    const struct {
        const char* operation;
        std::int32_t run;
        const char* point;
        std::function<bool(clsPRPUpdate&)> attempt;
    } operations[] = {
        {"carrying out", add, "COMCL037-047", [&](clsPRPUpdate& u) { return u.pUpdateProjectPlans(add, kAddPlanRun); }},
        {"carrying out a work run", work, "COMCL037-047",
         [&](clsPRPUpdate& u) { return u.pUpdateProjectPlans(work, kActualWorkRun); }},
        {"the readiness check", add, "COMCL037-046",
         [&](clsPRPUpdate& u) { return u.pOkToProceedWithProjectPlanUpdate(add, kAddPlanRun); }},
        {"opening the plans", planning, "COMCL037-048",
         [&](clsPRPUpdate& u) { return u.pOpenProjectPlansForPlanning(planning, kPlanningPlanRun); }},
        {"cancelling", work, "COMCL037-043",
         [&](clsPRPUpdate& u) { return u.pCancelProjectPlanRun(work, kActualWorkRun); }},
        {"removing the items", work, "COMCL037-044",
         [&](clsPRPUpdate& u) { return u.pRemoveProjectsFromProjectPlanRun(work); }},
        {"removing the timesheet items", work, "COMCL037-045",
         [&](clsPRPUpdate& u) { return u.pRemoveProjectsFromProjectPlanTimesheetItems(work); }},
        {"stamping the timesheet lines", work, "COMCL037-049",
         [&](clsPRPUpdate& u) { return u.pUpdateDAYSHEETDETAILLastProjectPlanRun(work, kActualWorkRun); }},
    };
    clsPRPUpdate update;
    update.pInitializeUpdateProjects(context);
    for (const auto& each : operations) {
        SCOPED_TRACE(each.operation);
        Execute("DELETE FROM OrlanErrorLog");
        const std::vector<std::string> before = Snapshot();
        const std::size_t shownBefore = host.Ui().Messages().size();
        {
            const orlan::testkit::ClaimHeldElsewhere elsewhere(context, OrlanShared::PlanRunClaim(each.run),
                                                               "holder", "carrying out the plan run");
            EXPECT_FALSE(each.attempt(update));
        }
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(host.Ui().Messages().size(), shownBefore) << "no message of the operation's own";
        const auto log = ErrorLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].point, each.point);
        EXPECT_EQ(log[0].number, OrlanShared::kErrClaimedByAnotherLogon);
        EXPECT_NE(log[0].description.find("Plan run " + std::to_string(each.run) + " is in use by holder on "),
                  std::string::npos)
            << log[0].description;
        EXPECT_NE(log[0].description.find("(carrying out the plan run), since 2025-06-15 09:30:00"), std::string::npos)
            << log[0].description;
    }
    // Released, the run is the next logon's.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0);
    EXPECT_TRUE(update.pRemoveProjectsFromProjectPlanTimesheetItems(work));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems"), 0);
}

TEST_F(PlanRunClaimTest, TheClaimIsReleasedOnEveryWayOutFailuresIncluded) {
    AddProject("P1");
    const std::int32_t run = AddRun(kDeletePlanRun);
    AddItem(run, kDeletePlanRun, "P1");  // P1 has no plan: the item fails
    clsPRPUpdate update;
    update.pInitializeUpdateProjects(context);
    EXPECT_FALSE(update.pUpdateProjectPlans(run, kDeletePlanRun));
    EXPECT_FALSE(update.pOkToProceedWithProjectPlanUpdate(run, kDeletePlanRun));  // refused: no plan to delete
    EXPECT_FALSE(update.pCancelProjectPlanRun(run, "no such type"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM OrlanClaim"), 0);
    // And another logon takes the run at once.
    EXPECT_EQ(AsLogon(1, [&](clsPRPUpdate& other) { return other.pRemoveProjectsFromProjectPlanRun(run); }), kDone);
}

}  // namespace
}  // namespace ProjectScheduler::testing
