/*
 * Checks a search over stored plan tasks that answers with a success flag and leaves its findings
 * as rows in a work table, keyed by object and logon. The fixture loads two plans with tasks,
 * resources and assignments chosen so that the filters give different results. A test fills a
 * filter structure, runs the search and reads the rows back as short strings, one for a task and
 * one for an assignment. A new search replaces the logon's earlier rows, so results must be read
 * before the next one runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlanMirrorFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanDetails.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::D;
using testing::PlanWork;
using Found = std::set<std::string>;

// The name has 61 characters, more than the 50 the work table row is expected to keep, and matches
// no employee.
const std::string kCrane = "Crane Hire and Heavy Lifting Services of the Harbour District";

// The filters of one search, as the search form passes them when the user sets none.
struct SearchFilters {
    std::int32_t company = 0;
    std::string project, customer, employee;
    std::int16_t taskID = 0;
    std::string taskName;
    bool allDates = true;
    // These two dates also act as sentinels: a range that starts at the first or ends at the last
    // does not limit the result.
    orlan::Date from = D(1900, 1, 1), to = D(2100, 1, 1);
    bool restrict = false;
    // 1 selects completed work and 2 open work; 0 and other values such as 3 select both.
    std::int16_t option = 0;
};

// P1 (company 1, customer C1) has plan 1, P5 (company 2, customer C2) plan
// 5; P6 has no plan. Ann and Bob are employees, the crane hirer is not.
class PlanTaskSearchTest : public testing::PlanMirrorTest {
protected:
    PlanTaskSearchTest() {
        details.pInitializeMSPPlanDetails(context);
        Insert("CUSTOMER", {{"CompanyID", 2}, {"Customer Code", "C2"}, {"Customer Name", "Quay plc"}});
        AddProject("P1", "C1", 1);
        AddProject("P5", "C2", 2);
        AddProject("P6", "C1", 1);
        AddEmployee("E1", "Ann", "Lee");
        AddEmployee("E2", "Bob", "Ray");
        AddPlan(1, "P1");
        AddResource(1, 1, "Ann Lee");
        AddResource(1, 2, "Bob Ray");
        AddResource(1, 3, kCrane);
        // All 8 planned hours are actual and none remain, which is what makes an assignment count
        // as completed.
        const testing::Row done = {{"ASSN_WORK", PlanWork(8)}, {"ASSN_ACT_WORK", PlanWork(8)}, {"ASSN_REM_WORK", 0.0}};
        AddTask(1, 1, {{"TASK_NAME", "Dig trench"}});
        AddAssignment(1, 101, 1, 1);
        // A finished assignment on a task that is still open. It shows that completion is judged
        // row by row: the completed filter finds "P1/1/Crane" without the task row "P1/1/".
        AddAssignment(1, 102, 1, 3, done);
        AddTask(1, 2, {{"TASK_NAME", "Pour slab"}, {"TASK_REM_WORK", 0.0}, {"TASK_PCT_WORK_COMP", 100}});
        AddAssignment(1, 103, 2, 2, done);
        // The underscore lets a name filter carry a LIKE wildcard that has to match itself.
        AddTask(1, 3, {{"TASK_NAME", "Paint_it"}, {"TASK_START_DATE", D(2026, 4, 1)},
                       {"TASK_FINISH_DATE", D(2026, 4, 10)}});
        AddTask(1, 4, {{"TASK_NAME", "Phase"}, {"TASK_IS_SUMMARY", true}, {"TASK_START_DATE", D(2026, 2, 1)},
                       {"TASK_FINISH_DATE", D(2026, 5, 1)}});
        // With Null remaining work this task is neither completed nor open, so options 1 and 2
        // both leave it out while the unfiltered search shows it. The Null finish likewise keeps
        // it out of a real date range.
        AddTask(1, 5, {{"TASK_NAME", "Open-ended"}, {"TASK_START_DATE", D(2026, 2, 1)},
                       {"TASK_FINISH_DATE", Variant::Null()}, {"TASK_REM_WORK", Variant::Null()}});
        AddPlan(5, "P5");
        AddResource(5, 1, "Ann Lee");
        AddTask(5, 1, {{"TASK_NAME", "Dig again"}});
        AddAssignment(5, 501, 1, 1);
    }

    // The request number and unique id stay outside the filter structure because they have no
    // effect on the result. True means the search ran, not that it found something: the "O'Neil"
    // case succeeds with no rows.
    bool Search(const SearchFilters& f, const std::string& requestNumber = "", std::int16_t taskUID = 0) {
        return details.pPROJECT_PLAN_TASK_SEARCH(f.company, f.project, f.customer, f.employee, requestNumber, f.taskID,
                                                 taskUID, f.taskName, f.allDates, f.from, f.to, f.restrict, f.option);
    }
    // The logon's rows as project/task number/resource.
    Found Rows(const std::string& user = "tester") const {
        // A set makes the comparison independent of row order. It also folds equal strings, so the
        // number of rows is checked separately where the figures are tested.
        Found found;
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), "SELECT wkgwTextField1, wkgwNumericField1, COALESCE(wkgwTextField3, '') AS wkgwTextField3 FROM wkGenericSubFormMapping "
                                  "WHERE wkgwObjectID = 'PRJFS019' AND wkgwSystemUserID = '" + user + "'"))
            found.insert(orlan::CStr(row.at("wkgwTextField1")) + "/" + orlan::CStr(row.at("wkgwNumericField1")) + "/" +
                         orlan::CStr(row.at("wkgwTextField3")).substr(0, 5));
        return found;
    }

    clsMSPPlanDetails details;
};

TEST_F(PlanTaskSearchTest, FiltersSelectTasksAndAssignments) {
    // Six task rows and four assignment rows. P6 has no plan and so adds nothing.
    const Found everything = {"P1/1/",      "P1/1/Ann L", "P1/1/Crane", "P1/2/",      "P1/2/Bob R", "P1/3/",
                              "P1/4/",      "P1/5/",      "P5/1/",      "P5/1/Ann L"};
    struct Case {
        const char* what;
        SearchFilters filters;
        Found expected;
    };
    // Starts from fresh defaults and applies one change, so a case tests a single filter and
    // nothing leaks into the next.
    auto with = [](auto change) {
        SearchFilters f;
        change(f);
        return f;
    };
    // The employee filter and the restriction act on tasks as well as assignments. E2 leaves just
    // task 2, the one Bob is assigned to; the restriction drops the crane assignment and tasks 3,
    // 4 and 5, which have no employee assigned.
    const Case cases[] = {
        {"no filters: every task but the plan row, every resource's assignment", {}, everything},
        {"company", with([](SearchFilters& f) { f.company = 2; }), {"P5/1/", "P5/1/Ann L"}},
        {"project", with([](SearchFilters& f) { f.project = "P5"; }), {"P5/1/", "P5/1/Ann L"}},
        {"blank project is no filter", with([](SearchFilters& f) { f.project = "  "; }), everything},
        {"customer", with([](SearchFilters& f) { f.customer = "C2"; }), {"P5/1/", "P5/1/Ann L"}},
        {"employee limits tasks to the employee's", with([](SearchFilters& f) { f.employee = "E2"; }),
         {"P1/2/", "P1/2/Bob R"}},
        {"task number", with([](SearchFilters& f) { f.taskID = 2; }), {"P1/2/", "P1/2/Bob R"}},
        {"name anywhere in the task name", with([](SearchFilters& f) { f.taskName = "again"; }),
         {"P5/1/", "P5/1/Ann L"}},
        {"a wildcard in the name is a plain character", with([](SearchFilters& f) { f.taskName = "t_i"; }),
         {"P1/3/"}},
        {"a quote in the name", with([](SearchFilters& f) { f.taskName = "O'Neil"; }), {}},
        {"completed only", with([](SearchFilters& f) { f.option = 1; }), {"P1/1/Crane", "P1/2/", "P1/2/Bob R"}},
        {"open only", with([](SearchFilters& f) { f.option = 2; }),
         {"P1/1/", "P1/1/Ann L", "P1/3/", "P1/4/", "P5/1/", "P5/1/Ann L"}},
        {"any other option is both", with([](SearchFilters& f) { f.option = 3; }), everything},
        {"restricted to tasks with assignments of employees", with([](SearchFilters& f) { f.restrict = true; }),
         {"P1/1/", "P1/1/Ann L", "P1/2/", "P1/2/Bob R", "P5/1/", "P5/1/Ann L"}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Search(c.filters)) << c.what;
        // The rows of the previous case must be gone for this to hold, so the loop also exercises
        // the replacement of old results.
        EXPECT_EQ(Rows(), c.expected) << c.what;
    }
    // The request number and the unique id play no part.
    EXPECT_TRUE(Search({}, "R99", 3));
    EXPECT_EQ(Rows(), everything);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanTaskSearchTest, DateRangeFindsTasksWhoseSpanMeetsIt) {
    struct Case {
        const char* what;
        orlan::Date from, to;
        Found expected;
    };
    const Found everything = {"P1/1/", "P1/1/Ann L", "P1/1/Crane", "P1/2/", "P1/2/Bob R", "P1/3/",
                              "P1/4/", "P1/5/",      "P5/1/",      "P5/1/Ann L"};
    // A task is found when it starts no later than the range ends and finishes no earlier than it
    // starts. The 18:00 on 6 March still meets tasks finishing that day because the time is
    // dropped. One sentinel is enough to lift the whole range: 1900 to 31 March also finds task 3,
    // which starts on 1 April.
    const Case cases[] = {
        // Tasks 1 and 2 lie before, task 3 after; task 4 spans; task 5 has no finish.
        {"between the tasks", D(2026, 3, 9), D(2026, 3, 31), {"P1/4/"}},
        {"last day of the tasks, time of day ignored", orlan::JoinDate({2026, 3, 6, 18, 0, 0}), D(2026, 3, 8),
         {"P1/1/", "P1/1/Ann L", "P1/1/Crane", "P1/2/", "P1/2/Bob R", "P1/4/", "P5/1/", "P5/1/Ann L"}},
        {"from the first sentinel", D(1900, 1, 1), D(2026, 3, 31), everything},
        {"to the last sentinel", D(2026, 3, 9), D(2100, 1, 1), everything},
    };
    for (const Case& c : cases) {
        SearchFilters f;
        // The default is on, so it is switched off to bring the range into play.
        f.allDates = false;
        f.from = c.from;
        f.to = c.to;
        EXPECT_TRUE(Search(f)) << c.what;
        EXPECT_EQ(Rows(), c.expected) << c.what;
    }
}

TEST_F(PlanTaskSearchTest, RowsCarryTheTaskAndAssignmentFigures) {
    SearchFilters f;
    f.taskID = 1;
    f.project = "P1";
    ASSERT_TRUE(Search(f));
    const auto rows = orlan::testkit::ReadRows(
        db.Connection(),
        "SELECT * FROM wkGenericSubFormMapping WHERE wkgwObjectID = 'PRJFS019' ORDER BY wkgwTextField3");
    // The rows are used by position below. Sorting by resource puts the task row, which has none,
    // first, then Ann, then the crane hirer.
    ASSERT_EQ(rows.size(), 3u);
    const auto& task = rows[0];
    EXPECT_EQ(orlan::CLng(task.at("wkgwNumericField3")), 1);
    EXPECT_EQ(orlan::CLng(task.at("wkgwNumericField2")), 1);
    EXPECT_EQ(orlan::CStr(task.at("wkgwTextField4")), "Dig trench");
    EXPECT_DOUBLE_EQ(orlan::CDbl(task.at("wkgwDoubleField1")), PlanWork(8));
    EXPECT_DOUBLE_EQ(orlan::CDbl(task.at("wkgwDoubleField2")), 0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(task.at("wkgwDoubleField5")), 0);
    EXPECT_EQ(orlan::CDate(task.at("wkgwDateField1")), D(2026, 3, 2));
    const auto& ann = rows[1];
    EXPECT_EQ(orlan::CStr(ann.at("wkgwTextField3")), "Ann Lee");
    EXPECT_DOUBLE_EQ(orlan::CDbl(ann.at("wkgwDoubleField2")), 1);
    EXPECT_DOUBLE_EQ(orlan::CDbl(ann.at("wkgwDoubleField5")), 0);
    const auto& crane = rows[2];
    // Cut after 50 characters, the stored name ends in "Harbo".
    EXPECT_EQ(orlan::CStr(crane.at("wkgwTextField3")), kCrane.substr(0, 50));
    // The finished assignment: 8 hours actual, 0 remaining, hence 100 percent, against 0 percent
    // on Ann's untouched one.
    EXPECT_DOUBLE_EQ(orlan::CDbl(crane.at("wkgwDoubleField3")), PlanWork(8));
    EXPECT_DOUBLE_EQ(orlan::CDbl(crane.at("wkgwDoubleField4")), 0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(crane.at("wkgwDoubleField5")), 100);
}

TEST_F(PlanTaskSearchTest, ASearchReplacesOnlyItsLogonsRows) {
    // Two rows that must survive: one of another logon under the same object, and one of this
    // logon under another object. Clearing by just one of the two keys would lose one of them.
    Insert("wkGenericSubFormMapping", {{"wkgwObjectID", "PRJFS019"}, {"wkgwSystemUserID", "other"},
                                       {"wkgwSystemPID", 1}, {"wkgwCompanyID", 1}, {"wkgwTextField1", "P1"},
                                       {"wkgwNumericField1", 9}});
    Insert("wkGenericSubFormMapping", {{"wkgwObjectID", "CUSFM082"}, {"wkgwSystemUserID", "tester"},
                                       {"wkgwSystemPID", 4242}, {"wkgwCompanyID", 1}, {"wkgwTextField1", "INV1"}});
    SearchFilters first;
    first.project = "P1";
    ASSERT_TRUE(Search(first));
    SearchFilters second;
    second.project = "P5";
    ASSERT_TRUE(Search(second));
    EXPECT_EQ(Rows(), (Found{"P5/1/", "P5/1/Ann L"}));
    EXPECT_EQ(Rows("other"), (Found{"P1/9/"}));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM wkGenericSubFormMapping WHERE wkgwObjectID = 'CUSFM082'")), 1);
    for (const auto& row : ErrorLog()) ADD_FAILURE() << row.point << " " << row.description << " " << row.detail;
}

TEST_F(PlanTaskSearchTest, AFailedSearchIsReportedAndWritesNothing) {
    // A successful search first, so that the empty table at the end shows the old rows were
    // removed and not merely that no new ones came.
    ASSERT_TRUE(Search({}));
    bool result = true;
    {
        // The failure applies inside this block, so the checks after it can read the database
        // normally. Failed() proves that the search really met it.
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        result = Search({});
        ASSERT_TRUE(failure.Failed());
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(Rows(), Found{});
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL028-S01"});
}

}  // namespace
}  // namespace ProjectScheduler
