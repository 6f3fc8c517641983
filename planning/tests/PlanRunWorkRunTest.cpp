#include <gtest/gtest.h>

#include <map>

#include "PlanRunUpdateFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler::testing {
namespace {

// Work runs over P1 and P2, each with a plan whose task "Build" has Ann Lee
// (E1) assigned.
class PlanRunWorkRunTest : public PlanRunExecutionTest {
protected:
    void SetUp() override {
        PlanRunExecutionTest::SetUp();
        Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
        for (const char* code : {"P1", "P2"}) {
            AddProject(code, "Fit-out");
            buildUID[code] = WriteWorkPlan(std::string(code) + "-Fit-out.mpp");
        }
        AddProjectPlan(1, "P1");
        AddProjectPlan(2, "P2");
    }
    // The plan file; answers the unique id of its task "Build".
    long WriteWorkPlan(const std::string& file) {
        orlan::project::ProjectObject holder;
        App().NewPlan();
        App().SetTaskField("Name", Variant("Build"), 1);
        App().SetResourceField("Name", Variant("Ann Lee"), 1);
        App().ActivePlan().Tasks().Item(1).Assignments().Add(1, 1.0);
        const long uid = App().ActivePlan().Tasks().Item(1).UniqueID();
        App().SavePlanAs(PathOf(file));
        App().ClosePlan(0);
        return uid;
    }
    std::int32_t WorkRun(const std::string& type) {
        const std::int32_t run = AddRun(type);
        for (const char* code : {"P1", "P2"})
            AddItem(run, type, code, true,
                    {{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
                     {"ppriSelectedFlagForWorkRunType", true}});
        return run;
    }
    std::map<std::string, long> buildUID;
};

// A work run takes its projects as the other runs take their items: in the
// order of the items, a project at its first; not in the order the server
// groups them in.
TEST_F(PlanRunWorkRunTest, ProjectsAreUpdatedInTheOrderOfTheirItems) {
    const std::int32_t run = AddRun(kActualWork);
    for (const char* code : {"P2", "P1"}) {
        AddItem(run, kActualWork, code, true,
                {{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
                 {"ppriSelectedFlagForWorkRunType", true}});
        AddTimesheetItem(run, kActualWork, AddLine("E1", code, 1, D(2025, 6, 4), buildUID[code], 1), "E1", code);
    }
    App().ClearCallLog();
    EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, kActualWork));
    std::vector<std::string> opened;
    for (const std::string& call : CallsOf("OpenPlan"))
        for (const char* code : {"P1", "P2"})
            if (call.find(std::string(code) + "-Fit-out.mpp") != std::string::npos) opened.push_back(code);
    EXPECT_EQ(opened, (std::vector<std::string>{"P2", "P1"}));
}

TEST_F(PlanRunWorkRunTest, EachProjectsTimesheetRowsReachItsPlanAndAreCountedAndStamped) {
    const struct {
        const char* type;
        long timesheetRows;  // actual work: one a day and task; remaining work: one a line
        std::vector<std::string> remainingSet;
    } cases[] = {
        {kActualWork, 3, {}},
        // The latest day of each employee and task: P1's 16 June, P2's only line.
        {kRemainingWork, 4, {"\"Remaining Work\", 300", "\"Remaining Work\", 60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Execute("DELETE FROM DAYSHEETDETAIL");
        const std::int32_t run = WorkRun(c.type);
        const struct {
            const char* project;
            double hours;
            orlan::Date day;
            double remaining;
        } lines[] = {{"P1", 4, D(2025, 6, 3), 8}, {"P1", 2, D(2025, 6, 3), 6}, {"P1", 3, D(2025, 6, 4), 5},
                     {"P2", 1, D(2025, 6, 4), 1}};
        for (const auto& line : lines)
            AddTimesheetItem(run, c.type,
                             AddLine("E1", line.project, line.hours, line.day, buildUID[line.project], line.remaining),
                             "E1", line.project);
        App().ClearCallLog();

        EXPECT_TRUE(runUpdate->pUpdateProjectPlans(run, c.type));
        EXPECT_EQ(ThisComponent().connection->TransactionLevel(), 0) << "each plan's stamps are committed";
        const Values row = RunRow(run);
        EXPECT_EQ(orlan::CStr(row.at("pprcStatus")), "99");
        EXPECT_EQ(orlan::CLng(row.at("pprcNoOfProjectRecords")), 2);
        EXPECT_EQ(orlan::CLng(row.at("pprcNoOfTimesheetRecords")), c.timesheetRows);
        EXPECT_EQ(CallsOf("SavePlan").size(), 2u);
        if (std::string(c.type) == kRemainingWork) {
            EXPECT_EQ(CallsOf("Assignment.SetRemainingWork"), c.remainingSet);
        }
        const std::string stamp = std::string(c.type) == kActualWork ? "LastACTUALWORKProjectPlanRunID"
                                                                      : "LastREMAININGWORKProjectPlanRunID";
        EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE " + stamp + " = " + std::to_string(run)), 4);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectMSPPlanCrossReference WHERE LastUpdatedDateTime IS NOT NULL"), 2);
        EXPECT_TRUE(ErrorLog().empty());
        Execute("UPDATE ProjectMSPPlanCrossReference SET LastUpdatedDateTime = NULL");
    }
    // The actual hours of one day and task were summed into the plan: 6 hours on 3 June.
    orlan::project::ProjectObject holder;
    App().OpenPlan(PathOf("P1-Fit-out.mpp"));
    const auto ann = App().ActivePlan().Tasks().Item(1).Assignments().Item(1);
    const auto onDay = [&](orlan::Date day) {
        const Variant value =
            ann.TimeScaleData(Variant(day), Variant(day), 10, orlan::project::pjTimescaleDays, 1).Item(1).Value();
        return value.IsEmpty() ? 0.0 : orlan::CDbl(value);
    };
    EXPECT_EQ(onDay(D(2025, 6, 3)), 360);
    EXPECT_EQ(onDay(D(2025, 6, 4)), 180);
}

}  // namespace
}  // namespace ProjectScheduler::testing
