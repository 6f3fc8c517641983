/*
 * Tests clsPRPResources against database tables, checking returned values and the rows left
 * behind. The main path starts with items inserted in ProjectPlanRunItems;
 * pBuildResourcesSelectedWorkfile turns those that fit the run type into review rows in
 * wkProjectPlanResourcesSelected, the tests change the ticks there, and the remove and update
 * calls carry the result back to the run items. The review table has to be cleared before a
 * rebuild, because a build over existing rows is refused. PlanRunResourcesTest supplies an
 * initialised object, and the two fixtures derived from it add run-item helpers and a set of
 * projects with plans.
 */
#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/RuntimeError.h"

namespace ProjectScheduler {
namespace {

using testing::D;

// GoogleTest constructs a new fixture object for each test, so no state held in resources passes
// from one test to the next.
class PlanRunResourcesTest : public testing::PlanningTest {
protected:
    // Initialisation has to come before the tests use resources: the run-type lookup throws
    // orlan::RuntimeError on an object that has not had it.
    PlanRunResourcesTest() {
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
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
    // A valid run type is passed, so the exception can come only from the missing initialisation
    // and not from the argument.
    clsPRPResources uninitialised;
    EXPECT_THROW(uninitialised.pProjectPlanUpdateRunFilterOptionID("Planning"), orlan::RuntimeError);
}

TEST_F(PlanRunResourcesTest, ClearingTheReviewRowsTouchesOnlyTheCallersLogon) {
    // The rows differ from the caller, user tester with process 4242, in nothing, in the process,
    // and in the user. Both parts must match for a row to be cleared, so 3 - 1 = 2 remain. Naming
    // std::pair on the first element fixes the list's type and lets the others be plain braces.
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
    // Both outputs start with values that cannot be the answer, so the checks prove that the call
    // overwrites them instead of leaving them alone when no calendar is found.
    std::string name = "stale";
    std::int16_t id = 9;
    EXPECT_TRUE(resources.pGetEmployeeBaseWorkingCalendar("E1", name, id));
    EXPECT_EQ(name, "Standard");
    EXPECT_EQ(id, 0);
}

// One run holding an item of every kind; each family's build takes only its own.
TEST_F(PlanRunResourcesTest, TheReviewRowsOfEachFamilyComeFromItsItems) {
    using testing::Row;
    // The given columns override or extend the defaults, so each call below states just what makes
    // its item different. The hours 6 and 2 come from here and are checked again in the
    // work-family row.
    auto add = [&](const Row& columns) {
        const Row defaults = {{"ppriRunID", 5}, {"ppriType", "Run"}, {"ppriEmployeeName", "Ann Lee"},
                              {"ppriSelectedFlag", true}, {"ppriSelectedFlagForWorkRunType", 1},
                              {"ppriTimesheeetTotalActualHours", 6}, {"ppriTimesheeetTotalRemainingHours", 2}};
        Insert("ProjectPlanRunItems", orlan::testkit::WithChanges(defaults, columns));
    };
    add({{"ppriEmployeeNumber", "E1"}});                                                      // employee
    add({{"ppriEmployeeNumber", "E2"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)}});         // employee week
    // E3 proves that a stored zero date counts the same as an absent week: it appears under "Add
    // Resource" beside E1 but not under "Update Actual Work", where E2 alone qualifies.
    add({{"ppriEmployeeNumber", "E3"}, {"ppriTimesheetWeekEndDate", orlan::Date()}});         // the zero date: no week
    add({{"ppriEmployeeNumber", "E4"}, {"ppriProjectCode", "P1"}});                           // employee-project
    add({{"ppriProjectCode", "P2"}});                                                         // project
    add({{"ppriCalendarID", 3}});                                                             // calendar
    add({{"ppriRunID", 6}, {"ppriEmployeeNumber", "E9"}});                                    // another run
    // The resource family takes items with an employee and no project, with or without a week.
    // Planning needs both employee and project, which leaves E4, and the work family needs a week.
    // P2 and the calendar item have no employee, and E9 belongs to run 6. A type that selects
    // nothing still builds successfully, with no rows.
    const struct {
        const char* type;
        const char* employees;
    } cases[] = {{"Add Resource", "E1,E2,E3"},
                 {"Delete Resource", "E1,E2,E3"},
                 {"Planning", "E4"},
                 {"Update Actual Work", "E2"},
                 {"Add Calendar", ""},
                 {"add resource", ""}};
    for (const auto& c : cases) {
        // Rows left from the previous case would make the next build return false, so the clear
        // must come first and must succeed.
        ASSERT_TRUE(resources.pClearWorkfiles());
        EXPECT_TRUE(resources.pBuildResourcesSelectedWorkfile(5, c.type)) << c.type;
        std::string employees;
        // The ORDER BY gives the joined string a fixed order to compare with; without it the
        // database may return the rows in any order.
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), "SELECT wkprEmployeeNumber FROM wkProjectPlanResourcesSelected ORDER BY wkprEmployeeNumber"))
            employees += (employees.empty() ? "" : ",") + orlan::CStr(row.at("wkprEmployeeNumber"));
        EXPECT_EQ(employees, c.employees) << c.type;
    }
    // A work-family row carries the week's hours, in hours and as work.
    ASSERT_TRUE(resources.pClearWorkfiles());
    ASSERT_TRUE(resources.pBuildResourcesSelectedWorkfile(5, "Update Remaining Work"));
    const auto rows = orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM wkProjectPlanResourcesSelected");
    // This has to be an ASSERT: with no rows, the rows[0] reads below would go out of bounds.
    ASSERT_EQ(rows.size(), 1u);
    // E2's item has no project code, and the review row holds a single space in its place, not
    // null or an empty string. Code that looks for rows without a project has to allow for that.
    EXPECT_EQ(rows[0].at("wkprProjectCode"), orlan::Variant(" "));
    EXPECT_EQ(orlan::CDate(rows[0].at("wkprWeekEndDate")), D(2021, 3, 7));
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkprActualWork")), 6);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("wkprRemainingWorkHours")), 2);
    EXPECT_TRUE(orlan::CBool(rows[0].at("wkprSelectFlagForWorkRunType")));
    // Built twice without a clear: the second build is refused whole.
    EXPECT_FALSE(resources.pBuildResourcesSelectedWorkfile(5, "Update Remaining Work"));
    // The count shows that the refused build added nothing: the one row is still the one from the
    // first build.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkProjectPlanResourcesSelected")), 1);
    // Resource- and project-family rows have no week: the zero date, 30 December 1899.
    for (const char* type : {"Change Resource Detail", "Planning"}) {
        ASSERT_TRUE(resources.pClearWorkfiles());
        ASSERT_TRUE(resources.pBuildResourcesSelectedWorkfile(5, type));
        EXPECT_EQ(orlan::CDate(Scalar("SELECT MIN(wkprWeekEndDate) FROM wkProjectPlanResourcesSelected")), D(1899, 12, 30))
            << type;
    }
}

class ResourceRemovalTest : public PlanRunResourcesTest {
protected:
    // Items start ticked for ordinary runs but unticked for work runs, as the two flags are
    // separate. A work-run test must therefore set ppriSelectedFlagForWorkRunType to 1 on the
    // items it wants to keep.
    void AddItem(const testing::Row& columns) {
        const testing::Row defaults = {{"ppriRunID", 5}, {"ppriType", "Run"}, {"ppriSelectedFlag", true},
                                       {"ppriSelectedFlagForWorkRunType", 0}};
        Insert("ProjectPlanRunItems", orlan::testkit::WithChanges(defaults, columns));
    }
    // ASSERT_TRUE returns from the function it stands in, so a failure here ends Build and is
    // reported, but the calling test carries on with its next statement.
    void Build(const std::string& type) {
        ASSERT_TRUE(resources.pClearWorkfiles());
        ASSERT_TRUE(resources.pBuildResourcesSelectedWorkfile(5, type));
    }
    // Returns the values sorted and joined by commas, with duplicates kept, so two items of P1
    // give "P1,P1". An empty table gives an empty string. The alias K lets the value be read under
    // one name whatever column is asked for.
    std::string Left(const std::string& table, const std::string& columns) const {
        std::string left;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), "SELECT " + columns + " AS K FROM " + table +
                                                                             " ORDER BY " + columns))
            left += (left.empty() ? "" : ",") + orlan::CStr(row.at("K"));
        return left;
    }
};

TEST_F(ResourceRemovalTest, UntickedEmployeesLeaveTheReviewAndTheRunAndANullTickIsNoUntick) {
    // The apostrophe in O'Neil would end a quoted SQL literal early if the name were put into a
    // statement unescaped, so removing this employee also tests how the removal handles such
    // names.
    for (const char* employee : {"E1", "E2", "O'Neil"}) AddItem({{"ppriEmployeeNumber", employee}});
    Build("Add Resource");
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelect = 0 WHERE wkprEmployeeNumber = 'O''Neil'");
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelect = NULL WHERE wkprEmployeeNumber = 'E2'");
    // Passing E1 and a week does not narrow the removal in this run type: O'Neil, the one row with
    // a tick of 0, goes from both tables. E2 stays because a null tick is not equal to 0.
    EXPECT_TRUE(resources.pRemoveNonSelectedResources(5, "Add Resource", std::string("E1"), D(2021, 3, 7)));
    EXPECT_EQ(Left("wkProjectPlanResourcesSelected", "wkprEmployeeNumber"), "E1,E2");
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriEmployeeNumber"), "E1,E2");
    // Nothing with a tick of 0 is left, so the call returns false. That means no row was removed,
    // not that an error occurred, which the empty error log at the end confirms.
    EXPECT_FALSE(resources.pRemoveNonSelectedResources(5, "Add Resource"));
    // The employee's rows, whatever the week given.
    EXPECT_TRUE(resources.pRemoveRelatedResources(5, "Add Resource", "E2", D(2030, 1, 6)));
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriEmployeeNumber"), "E1");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ResourceRemovalTest, AWorkRunRemovesByEmployeeAndWeek) {
    AddItem({{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)}});
    AddItem({{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 14)}});
    AddItem({{"ppriEmployeeNumber", "E2"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)}});
    AddItem({{"ppriEmployeeNumber", "E3"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)},
             {"ppriSelectedFlagForWorkRunType", 1}});
    Build("Update Actual Work");
    // With no employee given, the week alone narrows the removal. The unticked rows of 7 March go,
    // E1's and E2's; E1's row of 14 March is also unticked but lies in another week, and E3 is
    // ticked.
    EXPECT_TRUE(resources.pRemoveNonSelectedResources(5, "Update Actual Work", std::nullopt, D(2021, 3, 7)));
    EXPECT_EQ(Left("wkProjectPlanResourcesSelected", "wkprEmployeeNumber"), "E1,E3");
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriEmployeeNumber"), "E1,E3");
    // E1's row for 7 March has already gone, so this finds nothing although E1 still has a row for
    // 14 March. In a work run the week is part of the key, whereas "Add Resource" ignores it.
    EXPECT_FALSE(resources.pRemoveRelatedResources(5, "Update Actual Work", "E1", D(2021, 3, 7)));
    EXPECT_TRUE(resources.pRemoveRelatedResources(5, "Update Actual Work", "E1", D(2021, 3, 14)));
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriEmployeeNumber"), "E3");
}

TEST_F(ResourceRemovalTest, ProjectsUntickedInTheProjectReviewTakeTheirResourcesOut) {
    AddItem({{"ppriEmployeeNumber", "E1"}, {"ppriProjectCode", "P1"}});
    AddItem({{"ppriEmployeeNumber", "E2"}, {"ppriProjectCode", "P1"}});
    AddItem({{"ppriEmployeeNumber", "E1"}, {"ppriProjectCode", "P2"}});
    Build("Planning");
    // The project review is filled by hand, under the user and process that the resources object
    // works for. P1 is unticked and P2 ticked.
    for (const auto& [project, select] : {std::pair{"P1", false}, {"P2", true}})
        Insert("wkProjectPlanProjectsSelected", {{"wkppSystemUserID", "tester"}, {"wkppSystemPID", 4242},
                                                 {"wkppProjectCode", project}, {"wkppWeekEndDate", D(1900, 1, 1)},
                                                 {"wkppSelect", select}});
    // "Add Resource" is not a project run type, so the call returns false and leaves the run items
    // alone even though P1 is unticked.
    EXPECT_FALSE(resources.pRemoveNonSelectedProjectResources(5, "Add Resource"));
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriProjectCode"), "P1,P1,P2");
    // The project decides, not the employee: both P1 rows go, while E1 keeps the row for P2.
    EXPECT_TRUE(resources.pRemoveNonSelectedProjectResources(5, "Planning"));
    EXPECT_EQ(Left("wkProjectPlanResourcesSelected", "wkprProjectCode"), "P2");
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriProjectCode"), "P2");
    EXPECT_TRUE(resources.pRemoveRelatedResourcesForProject(5, "Planning", "P2"));
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriProjectCode"), "");
}

TEST_F(ResourceRemovalTest, TheTicksReachTheRunItemsOfTheirFamily) {
    // With no review rows there is nothing to carry over, and the result is false.
    EXPECT_FALSE(resources.pUpdatedSelectedResources(5, "Add Resource"));
    AddItem({{"ppriEmployeeNumber", "E1"}});
    AddItem({{"ppriEmployeeNumber", "E2"}});
    AddItem({{"ppriEmployeeNumber", "E3"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)}});
    Build("Add Resource");
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelect = 0 WHERE wkprEmployeeNumber = 'E1'");
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelect = NULL WHERE wkprEmployeeNumber = 'E2'");
    EXPECT_TRUE(resources.pUpdatedSelectedResources(5, "Add Resource"));
    EXPECT_FALSE(orlan::CBool(Scalar("SELECT ppriSelectedFlag FROM ProjectPlanRunItems WHERE ppriEmployeeNumber = 'E1'")));
    // The null tick reaches the run item as null and is not turned into false, so an undecided row
    // stays distinguishable from an unticked one.
    EXPECT_TRUE(Scalar("SELECT ppriSelectedFlag FROM ProjectPlanRunItems WHERE ppriEmployeeNumber = 'E2'").IsNull());
    Build("Update Actual Work");
    // No WHERE is needed, since E3 is the one item with a week and so the one review row. Its
    // work-run flag was 0 by AddItem's default, so the 1 read below must have come from the
    // review.
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelectFlagForWorkRunType = 1");
    EXPECT_TRUE(resources.pUpdatedSelectedResources(5, "Update Actual Work"));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT ppriSelectedFlagForWorkRunType FROM ProjectPlanRunItems WHERE ppriEmployeeNumber = 'E3'")), 1);
}

TEST_F(ResourceRemovalTest, AReviewRowStaysWhileItsRunItemCouldNotBeRemoved) {
    AddItem({{"ppriEmployeeNumber", "E1"}});
    Build("Delete Resource");
    // Run items are deleted through the statement executor, on a connection of its own.
    orlan::testkit::ScopedStatementFailure failure(CommonKit::ThisComponent().connection, 1);
    // The failure is set up after Build so that it strikes the removal and not the build. The
    // return value is left unchecked; what matters is that both rows survive together. If the
    // review row went alone, the run would keep an employee whom the review no longer shows.
    resources.pRemoveRelatedResources(5, "Delete Resource", "E1", D(1900, 1, 1));
    // Proves that the planned failure was reached. Without this, a call that did nothing would
    // also leave both rows and pass.
    EXPECT_TRUE(failure.Failed());
    EXPECT_EQ(Left("wkProjectPlanResourcesSelected", "wkprEmployeeNumber"), "E1");
    EXPECT_EQ(Left("ProjectPlanRunItems", "ppriEmployeeNumber"), "E1");
}

// Projects P01 to P11 ticked in the review of employee E1 ("Ann O'Lee"), each with a plan.
class ResourceChecksTest : public PlanRunResourcesTest {
protected:
    ResourceChecksTest() {
        Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "O'Lee"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Office"}, {"wcnmCompanyID", 1}});
        // The insert does not supply the calendar's ID, so the highest one is read back straight
        // afterwards for use in the availability and cross-reference rows.
        calendar = orlan::CLng(Scalar("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames"));
        for (int n = 1; n <= 11; ++n) {
            // The padding to two digits makes text order agree with number order: P02 sorts before
            // P10, where P2 would sort after it. The expected lists depend on this.
            const std::string project = (n < 10 ? "P0" : "P") + std::to_string(n);
            // Project n has plan 100 + n, so P05 is plan 105. The tests below name plans by that
            // number and expect project codes back.
            Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", project}, {"MSP_PROJ_ID", 100 + n}});
            Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", project}});
            // The tick is set for n up to 10, so P11 is in the review but unticked and serves as
            // the project that the checks must pass over.
            Insert("wkProjectPlanProjectsSelected", {{"wkppSystemUserID", "tester"}, {"wkppSystemPID", 4242},
                                                     {"wkppProjectCode", project}, {"wkppEmployeeNumber", "E1"},
                                                     {"wkppWeekEndDate", D(1900, 1, 1)}, {"wkppSelect", n <= 10}});
        }
    }
    // The plan of project n holds the work calendar as a base calendar.
    void GiveBaseCalendar(int n) {
        // The two rows are tied by plan and calendar UID, so these must agree: for n = 3 both hold
        // plan 103 and UID 1.
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 100 + n}, {"CAL_UID", 1}, {"CAL_IS_BASE_CAL", true}, {"CAL_NAME", "Office"}});
        Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", calendar}, {"MSP_PROJ_ID", 100 + n}, {"MSP_CAL_UID", 1}});
    }
    std::int32_t calendar = 0;
};

TEST_F(ResourceChecksTest, OnlyTickedProjectsWhosePlansHoldTheNameAreListed) {
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 102}, {"RES_UID", 1}, {"RES_NAME", "Ann O'Lee"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 105}, {"RES_UID", 1}, {"RES_NAME", "Ann O'Lee"}});
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 111}, {"RES_UID", 1}, {"RES_NAME", "Ann O'Lee"}});  // not ticked
    Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", 103}, {"RES_UID", 1}, {"RES_NAME", "Bob Ray"}});
    std::string projects = "stale";
    // True here means that the name was found in at least one ticked project's plan. Plans 102 and
    // 105 give P02 and P05; 111 belongs to the unticked P11, and 103 holds another name.
    EXPECT_TRUE(resources.pCheckProjectsSelectedForThisResource(1, "Add Resource", "Ann O'Lee", projects));
    EXPECT_EQ(projects, "P02\r\nP05");
    // The same name is in the same plans, but this check does not apply to "Change Resource
    // Detail": it returns false and empties the list left by the previous call.
    EXPECT_FALSE(resources.pCheckProjectsSelectedForThisResource(1, "Change Resource Detail", "Ann O'Lee", projects));
    EXPECT_EQ(projects, "");
    EXPECT_FALSE(resources.pCheckProjectsSelectedForThisResource(1, "Add Resource", "Nobody", projects));
}

TEST_F(ResourceChecksTest, PlansLackingTheBaseCalendarAreListedNineAtMost) {
    std::string projects;
    std::string calendars;
    // No availability: no base calendar to look for.
    EXPECT_TRUE(resources.pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(1, "Add Resource", "E1", "", projects, calendars));
    EXPECT_FALSE(resources.pCheckResource_Has_EmployeeAvailability("E1"));
    // The availability row links E1 to the Office calendar, and from here on the ticked plans are
    // expected to hold it.
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E1"}, {"HireDate", D(2020, 1, 1)}, {"CalendarID", calendar}});
    EXPECT_TRUE(resources.pCheckResource_Has_EmployeeAvailability("E1"));
    // Ten ticked projects lack it: nine listed, then "and more....".
    EXPECT_FALSE(resources.pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(1, "Add Resource", "E1", "", projects, calendars));
    EXPECT_EQ(projects, "P01\r\nP02\r\nP03\r\nP04\r\nP05\r\nP06\r\nP07\r\nP08\r\nP09\r\nand more....");
    EXPECT_EQ(calendars, "Office");
    // Nine lack it: nine listed, nothing more.
    GiveBaseCalendar(1);
    EXPECT_FALSE(resources.pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(1, "Change Resource Detail", "E1", "", projects, calendars));
    EXPECT_EQ(projects, "P02\r\nP03\r\nP04\r\nP05\r\nP06\r\nP07\r\nP08\r\nP09\r\nP10");
    // P11 never receives the calendar, yet the next check passes, because an unticked project is
    // not examined. Both output strings are emptied on success, so no earlier list remains.
    for (int n = 2; n <= 10; ++n) GiveBaseCalendar(n);
    EXPECT_TRUE(resources.pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(1, "Add Resource", "E1", "", projects, calendars));
    EXPECT_EQ(projects, "");
    EXPECT_EQ(calendars, "");
    EXPECT_TRUE(resources.pCheckProjectsSelected_Have_BASE_CALENDAR_ForThisResource(1, "Planning", "E1", "", projects, calendars));
}

TEST_F(ResourceChecksTest, AnEmployeeMayBePlannedUnlessMarkedOtherwise) {
    EXPECT_TRUE(resources.pCheckResourceAvailableForPlanning("E1"));
    // This fixture adds no EMPLOYEE row for E9, and an employee who is not found counts as
    // available.
    EXPECT_TRUE(resources.pCheckResourceAvailableForPlanning("E9"));
    Execute("UPDATE EMPLOYEE SET IsAvailableForResourcePlanning = 0");
    EXPECT_FALSE(resources.pCheckResourceAvailableForPlanning("E1"));
    // A null flag also gives false, but here an error point is recorded as well, so this answer
    // comes by way of the error path.
    Execute("UPDATE EMPLOYEE SET IsAvailableForResourcePlanning = NULL");
    EXPECT_FALSE(resources.pCheckResourceAvailableForPlanning("E1"));
    EXPECT_EQ(ErrorPoints().back(), "COMCL035-018");
}

}  // namespace
}  // namespace ProjectScheduler
