/*
 * Tests the pairing of projects with their plans and, in a second fixture built on the first, of
 * employees with the resources in those plans. The first fixture stores projects and plan headers
 * and holds the clock still, so stamps can be compared exactly. The second adds employees,
 * resources and the project pairs through which a project's plan is found. Tests seed rows, run a
 * reconcile, an update or a delete, and then count what is left; pairs and plan rows are separate
 * tables, so each delete is checked against both.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Clock.h"

namespace OrlanShared {
namespace {

namespace plan = modProjectResourcePlanning;
using testing::D;

// Projects P1, P10 and O'K with plans; plan 1 is the resource pool.
class PlanCrossReferenceTest : public testing::FinanceTest {
protected:
    // The codes are chosen to catch loose matching: P1 is the start of P10, and O'K holds an
    // apostrophe. The last two plans can yield no project, one because its code is unknown and one
    // because its name has no dash.
    PlanCrossReferenceTest() {
        for (const char* code : {"P1", "P10", "O'K"})
            Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", code}, {"Project Title", std::string("Title ") + code}});
        Plan(1, "POOL-Resources.mpp");
        Plan(7, "P10-Fitout.mpp");
        Plan(8, "P1-Move.mpp");
        Plan(9, "O'K-Works.mpp");
        Plan(12, "X99-Not a project.mpp");
        Plan(13, "NODASH.mpp");
    }
    void Plan(long id, const std::string& name, const orlan::Variant& pool = orlan::Variant::Null()) const {
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", id}, {"PROJ_NAME", name}, {"PROJ_POOL_ATTACHED_TO", pool}});
    }
    // Writes a bare pair with no stamps, unlike one made through the functions under test.
    void Pair(const std::string& code, long planID) const {
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", code}, {"MSP_PROJ_ID", planID}});
    }
    // Apostrophes are doubled here, so O'K can be looked up; Column puts the code in as it stands
    // and takes only codes without one.
    long PlanOf(const std::string& code) const {
        return orlan::CLng(Scalar("SELECT MSP_PROJ_ID FROM ProjectMSPPlanCrossReference WHERE ProjectCode = '" +
                                  orlan::Replace(code, "'", "''") + "'"));
    }
    orlan::Variant Column(const std::string& code, const std::string& column) const {
        return Scalar("SELECT " + column + " FROM ProjectMSPPlanCrossReference WHERE ProjectCode = '" + code + "'");
    }
    // The clock starts at noon on 2 March 2026 and moves only when a test sets it. It must be
    // declared before the scoped clock, which is built from it.
    std::shared_ptr<orlan::ManualClock> now = std::make_shared<orlan::ManualClock>(orlan::Date(D(2026, 3, 2).Serial() + 0.5));
    orlan::ScopedClock clock{now};
};

TEST_F(PlanCrossReferenceTest, TheWholeTableReconcilePairsEachPlanWhoseNameYieldsAProject) {
    Pair("GONE", 99);  // a plan that no longer exists keeps its pair
    plan::ReconcileProjectCrossReference(component);
    EXPECT_EQ(PlanOf("P1"), 8);
    EXPECT_EQ(PlanOf("P10"), 7);
    EXPECT_EQ(PlanOf("O'K"), 9);
    EXPECT_EQ(PlanOf("GONE"), 99);
    // Three plans yield a project, and the pair of GONE makes four. POOL, X99 and NODASH add none,
    // as no such project is stored.
    EXPECT_EQ(Count("ProjectMSPPlanCrossReference"), 4);
    EXPECT_EQ(orlan::CStr(Column("P1", "CreatedBySystemUserID")), "tester");
    // Exact equality holds because orlan::Now() reads the same stopped clock.
    EXPECT_EQ(orlan::CDate(Column("P1", "LastSynchronisedDateTime")), orlan::Now());
    EXPECT_TRUE(Column("P1", "LastOpenedDateTime").IsNull());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanCrossReferenceTest, TheReconcileOfOneCodeTakesOnlyThePlanNamedByThatCode) {
    // "P10-Fitout.mpp" comes first by id but is not P1's.
    plan::ReconcileProjectCrossReference(component, std::string("P1"));
    // Taking the first plan whose name merely starts with "P1" would give 7.
    EXPECT_EQ(PlanOf("P1"), 8);
    EXPECT_EQ(Count("ProjectMSPPlanCrossReference"), 1);
    plan::ReconcileProjectCrossReference(component, std::string("P2"));  // no plan: nothing written
    plan::ReconcileProjectCrossReference(component, std::string("O'K"));
    EXPECT_EQ(PlanOf("O'K"), 9);
    EXPECT_EQ(Count("ProjectMSPPlanCrossReference"), 2);
}

// The last flag asks for the opened stamp. The test works with two moments, noon on 2 March and
// the start of 3 March, to tell which stamps each call moves.
TEST_F(PlanCrossReferenceTest, RePointingKeepsTheCreatedAndOpenedStampsAndStampingChangesOnlyWhatIsAsked) {
    plan::AddOrUpdateProjectCrossReference(component, "P1", 8);
    plan::UpdateProjectCrossReference(component, "P1", false, false, true);
    // The clock has not moved yet, so the creation and the first opening share one moment, and
    // this value also serves to check the updated stamp of the new pair.
    const orlan::Date created = orlan::CDate(Column("P1", "CreatedDateTime"));
    EXPECT_EQ(orlan::CDate(Column("P1", "LastOpenedDateTime")), created);

    now->Set(D(2026, 3, 3));
    plan::UpdateProjectCrossReference(component, "P1", false, false, true);
    EXPECT_EQ(orlan::CDate(Column("P1", "LastOpenedDateTime")), D(2026, 3, 3));
    EXPECT_EQ(orlan::CDate(Column("P1", "LastUpdatedDateTime")), created);
    // Plan 12 is named after X99, not P1: a direct call pairs what it is given and does not check
    // the name. Created stays at 2 March, updated moves to 3 March.
    plan::AddOrUpdateProjectCrossReference(component, "P1", 12);
    EXPECT_EQ(PlanOf("P1"), 12);
    EXPECT_EQ(orlan::CDate(Column("P1", "CreatedDateTime")), created);
    EXPECT_EQ(orlan::CDate(Column("P1", "LastUpdatedDateTime")), D(2026, 3, 3));
    EXPECT_EQ(orlan::CDate(Column("P1", "LastOpenedDateTime")), D(2026, 3, 3));

    plan::UpdateProjectCrossReference(component, "P2", true, true, true);  // no row: nothing, no report
    EXPECT_EQ(Count("ProjectMSPPlanCrossReference"), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanCrossReferenceTest, LookUpsOfNamesTitlesAndPairs) {
    // The title has a value beforehand to show that a failed lookup empties it.
    std::string title = "kept?";
    EXPECT_TRUE(plan::GetProjectTitle(component, "O'K", title));
    EXPECT_EQ(title, "Title O'K");
    EXPECT_FALSE(plan::GetProjectTitle(component, "P2", title));
    EXPECT_EQ(title, "");

    EXPECT_TRUE(plan::CheckPlanNameExists(component, "P1-Move"));  // stored as ".mpp", asked as ".MPP"
    EXPECT_TRUE(plan::CheckPlanNameExists(component, "O'K-Works"));
    // A name one letter short and one a character too long both fail, so the match is on the whole
    // name before the extension.
    EXPECT_FALSE(plan::CheckPlanNameExists(component, "P1-Mov"));
    EXPECT_FALSE(plan::CheckPlanNameExists(component, "P1-Move2"));

    Pair("P1", 8);
    EXPECT_TRUE(plan::CheckProjectCrossReferenceExists(component, "P1"));
    // P10 has a project and a plan, but this check looks only for the stored pair.
    EXPECT_FALSE(plan::CheckProjectCrossReferenceExists(component, "P10"));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanCrossReferenceTest, DeletingAPairOrItsHeaderRowTouchesOnlyThatProject) {
    Pair("P1", 8);
    Pair("P10", 7);
    // This removes the plan's header row and leaves the pair. The plan is found through the pair,
    // so the header row has to go first; once the pair is deleted, the code leads to no plan.
    plan::DeletePlanProjectReference(component, "P1");
    plan::DeletePlanProjectReference(component, "P2");  // no pair: nothing
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_ID = 8"), 0);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite"), 5);
    EXPECT_TRUE(plan::CheckProjectCrossReferenceExists(component, "P1"));
    plan::DeleteProjectCrossReference(component, "P1");
    EXPECT_FALSE(plan::CheckProjectCrossReferenceExists(component, "P1"));
    EXPECT_TRUE(plan::CheckProjectCrossReferenceExists(component, "P10"));
    EXPECT_TRUE(ErrorLog().empty());
}

// Each call on the empty database logs one row under its own step and returns normally. The
// reconcile stops at its first failure and so adds a single row.
TEST_F(PlanCrossReferenceTest, FailuresAreReportedUnderTheirSteps) {
    testing::EmptyDatabaseComponent empty(db);
    std::string title;
    EXPECT_FALSE(plan::GetProjectTitle(empty.component, "P1", title));
    EXPECT_FALSE(plan::CheckPlanNameExists(empty.component, "P1-Move"));
    plan::ReconcileProjectCrossReference(empty.component);
    plan::AddOrUpdateProjectCrossReference(empty.component, "P1", 8);
    EXPECT_EQ(empty.ErrorLog().size(), 4u);
    std::vector<std::string> points;
    for (const auto& row : empty.ErrorLog()) points.push_back(row.point);
    EXPECT_EQ(points, (std::vector<std::string>{"PRJMD007-PX3", "PRJMD007-PX5", "PRJMD007-PX1", "PRJMD007-PX6"}));
}

// Employees Ann Lee (E1), Bob Ray (E2) and O'Neil (E'3); projects P1 (plan 8,
// its own resources), P10 (plan 7, sharing the pool) and O'K (plan 9).
class ResourceCrossReferenceTest : public PlanCrossReferenceTest {
protected:
    // The base constructor has already stored the plans without a pool; this one attaches plan 7
    // and adds the pairs that lead from code to plan.
    ResourceCrossReferenceTest() {
        Employee("E1", "Ann", "Lee");
        Employee("E2", "Bob", "Ray");
        Employee("E'3", "Sean", "O'Neil");
        // The pool is given with its full path, while plan 1 is stored under the bare file name,
        // so a pool reference need not equal the plan's name.
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_POOL_ATTACHED_TO = 'D:\\Plans\\POOL-Resources.mpp' WHERE PROJ_ID = 7");
        Pair("POOL", 1);
        Pair("P1", 8);
        Pair("P10", 7);
        Pair("O'K", 9);
        // Ann and Bob appear in all four plans, which makes eight rows. Plan 8 gets three more,
        // one of them with a name no employee has and one with no name: eleven in all.
        for (long id : {1L, 7L, 8L, 9L}) {
            Resource(id, 1, "Ann Lee");
            Resource(id, 2, "Bob Ray");
        }
        Resource(8, 3, "Sean O'Neil");
        Resource(8, 4, "Nobody Known");
        Resource(8, 5, orlan::Variant::Null());
    }
    void Employee(const std::string& number, const std::string& first, const std::string& surname) const {
        Insert("EMPLOYEE", {{"Employee Number", number}, {"First Name", first}, {"Surname", surname}});
    }
    void Resource(long planID, long uid, const orlan::Variant& name) const {
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", planID}, {"RES_UID", uid}, {"RES_NAME", name}});
    }
    long Pairs(const std::string& where = "1 = 1") const { return Count("EmployeeMSPResourceCrossReference", where); }
};

// Resources match on first name, a space and surname. The plan attached to the pool loses its old
// pair, and the unknown and empty names in plan 8 are passed over without a report.
TEST_F(ResourceCrossReferenceTest, TheReconcilePairsNamedEmployeesOfPlansWithTheirOwnResources) {
    // A pair left from before P10's plan joined the pool.
    plan::AddOrUpdateResourceCrossReference(component, "E1", 1, 7, false, false);
    plan::ReconcileResourceCrossReference(component, false, false);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 7"), 0);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8"), 3);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8 AND EmployeeNumber = 'E''3' AND MSP_RES_UID = 3"), 1);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 1"), 2);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 9"), 2);
    // Three pairs for plan 8, two for the pool and two for plan 9.
    EXPECT_EQ(Pairs(), 7);
    // Unlike a new project pair, a new employee pair leaves the updated and synchronised stamps
    // empty unless they are asked for.
    EXPECT_EQ(Pairs("CreatedBySystemUserID = 'tester' AND LastUpdatedDateTime IS NULL AND LastSynchronisedDateTime IS NULL"), 7);
    EXPECT_TRUE(plan::CheckResourceCrossReferenceExists(component, "E'3"));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceCrossReferenceTest, TheReconcileOfOneProjectLeavesTheOthersAndStampsAsAsked) {
    // When a project is given, the employee does not narrow the run: E2 is passed, yet both E1 and
    // E2 are paired with plan 9.
    plan::ReconcileResourceCrossReference(component, true, false, std::string("O'K"), std::string("E2"));
    EXPECT_EQ(Pairs(), 2);
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 9 AND LastUpdatedBySystemUserID = 'tester' AND LastSynchronisedDateTime IS NULL"), 2);

    // A new resource id re-points the pair and keeps its created stamp.
    Execute("UPDATE EmployeeMSPResourceCrossReference SET CreatedDateTime = '2020-01-01' WHERE EmployeeNumber = 'E1'");
    // The row is found by employee and plan. The resource id goes from 1 to 6, and the last flag
    // sets the synchronised stamp.
    plan::AddOrUpdateResourceCrossReference(component, "E1", 6, 9, false, true);
    EXPECT_EQ(Pairs("EmployeeNumber = 'E1' AND MSP_RES_UID = 6 AND LastSynchronisedDateTime IS NOT NULL"), 1);
    EXPECT_EQ(orlan::CDate(Scalar("SELECT CreatedDateTime FROM EmployeeMSPResourceCrossReference WHERE EmployeeNumber = 'E1'")),
              D(2020, 1, 1));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceCrossReferenceTest, DeletesWorkOnTheProjectsOwnPlan) {
    plan::ReconcileResourceCrossReference(component, false, false);
    plan::DeleteResourceCrossReference(component, "P2");  // no plan: nothing
    // With an employee only that pair goes, which takes plan 8 from three to two; the next call,
    // without one, clears the rest.
    plan::DeleteResourceCrossReference(component, "P1", std::string("E'3"));
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8"), 2);
    plan::DeleteResourceCrossReference(component, "P1");
    EXPECT_EQ(Pairs("MSP_PROJ_ID = 8"), 0);
    EXPECT_EQ(Pairs(), 4);

    // The pairs of plan 8 are already gone, so the resource row has to be found through the
    // employee's name. Ann's rows in the other three plans stay.
    plan::DeletePlanResourceReference(component, "P1", std::string("E1"));
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_NAME = 'Ann Lee'"), 3);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "PROJ_ID = 8 AND RES_NAME = 'Ann Lee'"), 0);
    plan::DeletePlanResourceReference(component, "O'K");
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "PROJ_ID = 9"), 0);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "PROJ_ID = 1"), 2);
    plan::DeletePlanResourceReference(component, "P2");
    // Eleven rows less Ann's in plan 8 and the two of plan 9.
    EXPECT_EQ(Count("MSP_RESOURCES_Lite"), 8);
    EXPECT_TRUE(ErrorLog().empty());
}

// The calendar is looked up by a name built from first name, surname, the words "Master Calendar"
// and the employee number. If there is none, the answer is "Standard" with id 0.
TEST_F(ResourceCrossReferenceTest, TheWorkingCalendarIsTheMasterCalendarOrStandard) {
    Insert("WorkCalendarNames", {{"wcnmCalendarName", "Ann Lee Master Calendar-E1"}});
    // No condition is needed, as this is the only work calendar stored.
    const long id = orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames"));
    std::string name = "kept?";
    std::int32_t calendar = 42;
    plan::FindResourceWorkingCalendar(component, "E1", name, calendar);
    EXPECT_EQ(name, "Ann Lee Master Calendar-E1");
    EXPECT_EQ(calendar, id);
    // E2 is an employee without such a calendar and E9 is no employee at all; both get the same
    // answer and no report. The variables still hold the values of the call before, so they must
    // be overwritten.
    for (const char* employee : {"E2", "E9"}) {
        plan::FindResourceWorkingCalendar(component, employee, name, calendar);
        EXPECT_EQ(name, "Standard");
        EXPECT_EQ(calendar, 0);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceCrossReferenceTest, APairThatFailsIsReportedAndTheReconcileGoesOn) {
    {
        // The reconcile's read is the first statement; the first pair's write the third.
        orlan::testkit::ScopedStatementFailure failure(component.connection, 3);
        plan::ReconcileResourceCrossReference(component, false, false);
        // Confirms that the failure was really triggered; otherwise the counts below would say
        // nothing about it. The failure ends with this block, before those counts run their own
        // statements.
        EXPECT_TRUE(failure.Failed());
    }
    // Seven pairs would be written in a full run; one is lost and the other six still go in.
    EXPECT_EQ(Pairs(), 6);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"PRJMD007-RX4"}));
    // A search backwards from position 0 can match only at the start, so this checks how the text
    // begins and leaves the rest of it open.
    EXPECT_EQ(ErrorLog()[0].description.rfind("PRJMD007-RX4:- Update Resource Cross Reference.\r\n", 0), 0u);
}

}  // namespace
}  // namespace OrlanShared
