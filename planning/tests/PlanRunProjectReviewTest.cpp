/*
 * Drives clsPRPProjects against database tables holding a run's items and the review rows in which
 * a logon ticks projects, calendars and resources. The fixtures build on each other:
 * ProjectReviewTest supplies row writers, readers that flatten a table into one string, and a
 * guard that makes a table fail; the derived fixtures add plans, calendars, employees and filters.
 * A test arranges rows, calls a removal, check, build or refresh, and compares the answer, the
 * rows left behind and the logged error points. Review rows belong to a user and process id, so
 * many tests add rows of another logon to show that these are left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PlanMirrorFixture.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {
namespace {

using testing::D;
using testing::PlanWork;
using testing::Row;
using orlan::Variant;

// Stands for an unset column; several tests depend on Null being treated differently from False or
// 0.
const Variant kNull = Variant::Null();
// Review rows mark "no week" with this date, while run items hold Null in their week column. It
// prints as day 1 in the expected strings.
const orlan::Date kNoWeek = orlan::DateSerial(1900, 1, 1);

// The review of a run: run items, the logon's project, calendar and
// resource review rows (and another logon's), and the plans they meet.
class ProjectReviewTest : public testing::PlanMirrorTest {
public:
    // The object under test gets the fixture's context here, before any test calls it.
    ProjectReviewTest() { projects.pInitializeProjectsSelected(context); }

    // Writes one run item. Calendar, employee and week may be Null, and which of them are filled
    // tells a project item from a calendar, resource or work item.
    void Item(long run, const std::string& type, const std::string& project, const Variant& calendar,
              const Variant& employee, const Variant& week = kNull) const {
        Insert("ProjectPlanRunItems", {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", project},
                                       {"ppriCalendarID", calendar}, {"ppriEmployeeNumber", employee},
                                       {"ppriTimesheetWeekEndDate", week}});
    }
    // There are two tick columns: work runs are arranged through workSelect, where -1 is ticked
    // and 0 is not, and the other runs through select. The defaults make the row the test logon's
    // own; passing another user makes it foreign.
    void Review(const std::string& project, long calendar, const std::string& employee, orlan::Date week,
                const Variant& select, const Variant& workSelect = 0, const std::string& user = "tester") const {
        Insert("wkProjectPlanProjectsSelected",
               {{"wkppSystemUserID", user}, {"wkppSystemPID", 4242}, {"wkppProjectCode", project},
                {"wkppCalendarID", calendar}, {"wkppEmployeeNumber", employee}, {"wkppWeekEndDate", week},
                {"wkppSelect", select}, {"wkppSelectFlagForWorkRunType", workSelect}});
    }
    void CalendarReview(long calendar, const std::string& name, bool select, const std::string& user = "tester") const {
        Insert("wkProjectPlanCalendarsSelected", {{"wkpcSystemUserID", user}, {"wkpcSystemPID", 4242},
                                                  {"wkpcCalendarID", calendar}, {"wkpcCalendarName", name},
                                                  {"wkpcSelect", select}});
    }
    // Both tick columns get the same value, so one call serves work runs and other runs alike. A
    // blank project stands for a resource row that is tied to no project.
    void ResourceReview(const std::string& employee, const std::string& name, bool select,
                        orlan::Date week = kNoWeek, const std::string& project = " ",
                        const std::string& user = "tester") const {
        Insert("wkProjectPlanResourcesSelected",
               {{"wkprSystemUserID", user}, {"wkprSystemPID", 4242}, {"wkprEmployeeNumber", employee},
                {"wkprProjectCode", project}, {"wkprWeekEndDate", week}, {"wkprEmployeeName", name},
                {"wkprSelect", select}, {"wkprSelectFlagForWorkRunType", select}});
    }
    // project/calendar/employee/day of the month of each row, sorted.
    std::string ReviewRows() const {
        // Sorting the user in descending order puts "tester" ahead of "other", so foreign rows
        // come last in the expected strings.
        return Lines("SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate, wkppSystemUserID "
                     "FROM wkProjectPlanProjectsSelected ORDER BY wkppSystemUserID DESC, wkppProjectCode, "
                     "wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate");
    }
    std::string ItemRows() const {
        // Databases differ in where they sort Nulls; COALESCE gives Null calendars and employees a
        // fixed place.
        return Lines("SELECT ppriProjectCode, ppriCalendarID, ppriEmployeeNumber, ppriTimesheetWeekEndDate FROM "
                     "ProjectPlanRunItems ORDER BY ppriProjectCode, COALESCE(ppriCalendarID, 0), "
                     "COALESCE(ppriEmployeeNumber, ''), ppriTimesheetWeekEndDate");
    }
    // Joins the rows with commas. An empty result gives "", which is what a test expects of an
    // emptied table.
    std::string Lines(const std::string& sql) const {
        std::string list;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql))
            list += (list.empty() ? "" : ",") + LineOf(row, sql);
        return list;
    }
    // The columns in the order the statement names them; a date as its day of the month.
    static std::string LineOf(const orlan::testkit::ReadRow& row, const std::string& sql) {
        std::string line;
        // Takes the column names from the text between SELECT and FROM, split at ", ". In "SELECT
        // a, b FROM t" the names start at 7 and 10 and the list ends at 11. This works for plain
        // column names; a function call with a comma inside would be cut in two.
        std::size_t from = sql.find("SELECT ") + 7;
        const std::size_t end = sql.find(" FROM ");
        while (from < end) {
            // For the last column the search runs on into ORDER BY or finds nothing, so it is held
            // to the end of the list; from then passes end and the loop stops.
            const std::size_t to = std::min(sql.find(", ", from), end);
            const Variant& v = row.at(sql.substr(from, to - from));
            // Null prints as "-", which keeps it apart from an empty string. A date loses its
            // month, year and time, so tests that need those compare serials instead.
            std::string text = v.IsNull() ? "-" : v.IsDate() ? std::to_string(orlan::Day(v.AsDate())) : orlan::CStr(v);
            // The test logon's own rows print no user, and the slash this leaves at the end is
            // stripped below; a foreign row ends in "/@other". Empty values in the middle of a
            // line keep their slashes.
            if (sql.substr(from, to - from) == "wkppSystemUserID") text = text == "tester" ? "" : "@" + text;
            // Flags read back as Booleans on one database and numbers on the other.
            if (text == "True" || text == "False") text = text == "True" ? "1" : "0";
            line += (line.empty() ? "" : "/") + text;
            from = to + 2;
        }
        while (!line.empty() && line.back() == '/') line.pop_back();
        return line;
    }

    // A table renamed for the scope, so that statements on it fail (the
    // database outlives the test on some back ends).
    class TableOutOfReach {
    public:
        // The new name is the old one with "Away" added, and the destructor relies on the same
        // rule to find the table again.
        TableOutOfReach(const ProjectReviewTest& test, std::string table) : test_(test), table_(std::move(table)) {
            test_.Execute("ALTER TABLE " + table_ + " RENAME TO " + table_ + "Away");
        }
        // Runs at the end of the scope, also when a test returns early, so later tests find the
        // table under its own name.
        ~TableOutOfReach() { test_.Execute("ALTER TABLE " + table_ + "Away RENAME TO " + table_); }

    private:
        // A reference, so the guard has to be a local of the test body: it is then destroyed while
        // the fixture and its connection still exist.
        const ProjectReviewTest& test_;
        std::string table_;
    };

    clsPRPProjects projects;
};

// Table-driven: a case fills the tables, makes one removal and states the answer and what is left
// on both sides. Comparing the review rows and the run items together shows that a removal takes a
// review row and its run item as a pair.
TEST_F(ProjectReviewTest, EachRemovalTakesItsUntickedRowsWithTheRunItemsTheyStandFor) {
    const orlan::Date w7 = D(2026, 3, 7);
    const orlan::Date w14 = D(2026, 3, 14);
    struct Case {
        const char* name;
        std::function<void(const ProjectReviewTest&)> arrange;
        // A function object, because the removals differ in name and arguments and some capture a
        // week date.
        std::function<bool(clsPRPProjects&)> remove;
        bool answer;
        const char* reviewLeft;
        const char* itemsLeft;
    };
    // Makes the arrangement for a run type that works on whole projects. P1 is ticked and P2
    // unticked, and another logon has unticked P2 as well. The removal should take P2's plain item
    // and leave the one for E1, which has an employee.
    const auto projectRun = [](const char* type) {
        return [type](const ProjectReviewTest& t) {
            for (const char* p : {"P1", "P2", "P3"}) t.Item(1, type, p, kNull, kNull);
            t.Item(1, type, "P2", kNull, "E1");  // another kind of item of the project
            t.Review("P1", 0, " ", kNoWeek, true);
            t.Review("P2", 0, " ", kNoWeek, false);
            t.Review("P3", 0, " ", kNoWeek, kNull);  // a Null tick is no untick
            t.Review("P2", 0, " ", kNoWeek, false, 0, "other");
        };
    };
    // Items and review rows for employees' weeks. The ordinary tick is left Null and the work tick
    // decides: three rows are unticked and P3's is ticked with -1.
    const auto workRun = [w7, w14](const ProjectReviewTest& t) {
        for (const auto& [p, e, w] : {std::tuple{"P1", "E1", w7}, {"P1", "E1", w14}, {"P2", "E2", w7}, {"P3", "E1", w7}})
            t.Item(1, "Update Actual Work", p, kNull, e, w);
        t.Review("P1", 0, "E1", w7, kNull, 0);
        t.Review("P1", 0, "E1", w14, kNull, 0);
        t.Review("P2", 0, "E2", w7, kNull, 0);
        t.Review("P3", 0, "E1", w7, kNull, -1);
    };
    // The same calendar 5 appears unticked for P1 and ticked for P2, so a removal that looked at
    // the calendar alone would take one row too many.
    const auto calendarRun = [](const char* type) {
        return [type](const ProjectReviewTest& t) {
            for (const auto& [p, c] : {std::pair{"P1", 5}, {"P1", 6}, {"P2", 5}}) t.Item(1, type, p, c, kNull);
            t.Review("P1", 5, " ", kNoWeek, false);
            t.Review("P1", 6, " ", kNoWeek, false);
            t.Review("P2", 5, " ", kNoWeek, true);
        };
    };
    // The resource counterpart: E1 is unticked for P1 but ticked for P2, and E2 is unticked for
    // P1.
    const auto resourceRun = [](const ProjectReviewTest& t) {
        for (const auto& [p, e] : {std::pair{"P1", "E1"}, {"P1", "E2"}, {"P2", "E1"}})
            t.Item(1, "Change Resource Detail", p, kNull, e);
        t.Review("P1", 0, "E1", kNoWeek, false);
        t.Review("P1", 0, "E2", kNoWeek, false);
        t.Review("P2", 0, "E1", kNoWeek, true);
    };
    // In the expected strings "P1/0/ /1" is a review row of project P1 with calendar 0, a blank
    // employee and no week, and "P1/-/-/-" is its run item with three Nulls. The work run cases
    // show the week at work: asking for E1 in the week of the 7th takes that row and leaves E1's
    // row of the 14th.
    const Case cases[] = {
        {"unticked project rows", projectRun("Add Resource"),
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjects(1, "Add Resource", std::string("E9")); }, true,
         "P1/0/ /1,P3/0/ /1,P2/0/ /1/@other", "P1/-/-/-,P2/-/E1/-,P3/-/-/-"},
        {"planning run: the employee argument is not read", projectRun("Planning"),
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjects(1, "Planning", std::string("E9"), D(2026, 3, 7)); },
         true, "P1/0/ /1,P3/0/ /1,P2/0/ /1/@other", "P1/-/-/-,P2/-/E1/-,P3/-/-/-"},
        {"work run, one employee's week", workRun,
         [w7](clsPRPProjects& p) { return p.pRemoveNonSelectedProjects(1, "Update Actual Work", std::string("E1"), w7); },
         true, "P1/0/E1/14,P2/0/E2/7,P3/0/E1/7", "P1/-/E1/14,P2/-/E2/7,P3/-/E1/7"},
        {"work run, every unticked row", workRun,
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjects(1, "Update Actual Work"); }, true, "P3/0/E1/7",
         "P3/-/E1/7"},
        {"calendar 5 only", calendarRun("Delete Calendar"),
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByCalendar(1, "Delete Calendar", 5); }, true,
         "P1/6/ /1,P2/5/ /1", "P1/6/-/-,P2/5/-/-"},
        {"calendar 0: every calendar", calendarRun("Delete Calendar"),
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByCalendar(1, "Delete Calendar", 0); }, true,
         "P2/5/ /1", "P2/5/-/-"},
        {"by calendar on a work run removes nothing", workRun,
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByCalendar(1, "Update Actual Work", 0); }, false,
         "P1/0/E1/7,P1/0/E1/14,P2/0/E2/7,P3/0/E1/7", "P1/-/E1/7,P1/-/E1/14,P2/-/E2/7,P3/-/E1/7"},
        {"by calendar on a planning run: no items to delete, so the rows stay", projectRun("Planning"),
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByCalendar(1, "Planning", 0); }, true,
         "P1/0/ /1,P2/0/ /1,P3/0/ /1,P2/0/ /1/@other", "P1/-/-/-,P2/-/-/-,P2/-/E1/-,P3/-/-/-"},
        {"by resource, blank employee: every unticked row", resourceRun,
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByResource(1, "Change Resource Detail", " ", kNoWeek); },
         true, "P2/0/E1/1", "P2/-/E1/-"},
        {"by resource, one employee", resourceRun,
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByResource(1, "Change Resource Detail", "E2", kNoWeek); },
         true, "P1/0/E1/1,P2/0/E1/1", "P1/-/E1/-,P2/-/E1/-"},
        {"by resource on a work run: the employee's week", workRun,
         [w14](clsPRPProjects& p) { return p.pRemoveNonSelectedProjectsByResource(1, "Update Actual Work", "E1", w14); },
         true, "P1/0/E1/7,P2/0/E2/7,P3/0/E1/7", "P1/-/E1/7,P2/-/E2/7,P3/-/E1/7"},
        {"an unticked calendar takes its projects, ticked or not",
         [&](const ProjectReviewTest& t) {
             // The tick on the calendar decides here, not the one on the project row. Unticked
             // calendar 5 takes P1's row and P2's ticked row; calendar 6 is ticked, so P1's
             // unticked row for it stays, and the other logon's untick of 6 has no effect.
             calendarRun("Change Calendar Detail")(t);
             t.CalendarReview(5, "Office", false);
             t.CalendarReview(6, "Site", true);
             t.CalendarReview(7, "Night", false);  // no project rows
             t.CalendarReview(6, "Site", false, "other");
         },
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedCalendarProjects(1, "Change Calendar Detail"); }, true,
         "P1/6/ /1", "P1/6/-/-"},
        {"an unticked resource takes its projects of no week",
         [&](const ProjectReviewTest& t) {
             // Ann Lee's untick takes E1 from P1 and from P2, where the project row was ticked.
             // Bob Roe is ticked, so P1's unticked row for E2 stays.
             resourceRun(t);
             t.Review("P3", 0, "E1", w7, false);  // not a row of a resource run's week
             t.ResourceReview("E1", "Ann Lee", false);
             t.ResourceReview("E2", "Bob Roe", true);
         },
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedResourceProjects(1, "Change Resource Detail"); }, true,
         "P1/0/E2/1,P3/0/E1/7", "P1/-/E2/-"},
        {"an unticked resource week of a work run",
         [&](const ProjectReviewTest& t) {
             // The untick names the week of the 14th, so of E1's three rows only P1's in that week
             // goes.
             workRun(t);
             t.ResourceReview("E1", "Ann Lee", false, w14);
         },
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedResourceProjects(1, "Update Actual Work"); }, true,
         "P1/0/E1/7,P2/0/E2/7,P3/0/E1/7", "P1/-/E1/7,P2/-/E2/7,P3/-/E1/7"},
        {"nothing unticked", [](const ProjectReviewTest& t) { t.Review("P1", 5, " ", kNoWeek, true); },
         [](clsPRPProjects& p) {
             // The chain stops at the first true, so an answer of false proves that all five
             // removals ran and found nothing. The one review row is ticked and has to survive
             // them.
             return p.pRemoveNonSelectedProjects(1, "Add Resource") ||
                    p.pRemoveNonSelectedProjectsByCalendar(1, "Add Calendar", 0) ||
                    p.pRemoveNonSelectedProjectsByResource(1, "Add Resource", "", kNoWeek) ||
                    p.pRemoveNonSelectedCalendarProjects(1, "Add Calendar") ||
                    p.pRemoveNonSelectedResourceProjects(1, "Add Resource");
         },
         false, "P1/5/ /1", ""},
    };
    // The cases share one database, so the four tables are emptied before each; otherwise rows
    // left by one case would show up in the next.
    for (const Case& c : cases) {
        Execute("DELETE FROM ProjectPlanRunItems");
        Execute("DELETE FROM wkProjectPlanProjectsSelected");
        Execute("DELETE FROM wkProjectPlanCalendarsSelected");
        Execute("DELETE FROM wkProjectPlanResourcesSelected");
        c.arrange(*this);
        EXPECT_EQ(c.remove(projects), c.answer) << c.name;
        EXPECT_EQ(ReviewRows(), c.reviewLeft) << c.name;
        EXPECT_EQ(ItemRows(), c.itemsLeft) << c.name;
    }
    // Checked once after the loop, as a failed statement in any case would have left an error
    // point.
    EXPECT_TRUE(ErrorPoints().empty());
}


// P1's plan 101: calendar "Office" (1) paired with work calendar 5 and the
// base of Ann Lee's and Bob Roe's resource calendars; "Site O'Hare" (2) and
// "Night" (3) unpaired. Review: calendars 5 and 6 ticked, 7 not.
class ProjectCalendarChecksTest : public ProjectReviewTest {
public:
    ProjectCalendarChecksTest() {
        AddProject("P1");
        AddProject("P2");
        AddPlan(101, "P1");
        // The three calendars are base calendars of the plan. Just one of them gets a pair below;
        // the others can be matched to a review row by name alone.
        for (const auto& [uid, name, base] :
             {std::tuple{1, "Office", true}, {2, "Site O'Hare", true}, {3, "Night", true}})
            Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", uid}, {"CAL_NAME", name}, {"CAL_IS_BASE_CAL", base}});
        Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", 5}, {"MSP_PROJ_ID", 101}, {"MSP_CAL_UID", 1}});
        AddResource(101, 1, "Ann Lee");
        AddResource(101, 2, "Bob Roe");
        // Resource calendars 10 and 11 are no base calendars themselves but point to base uid 1.
        // That gives the path the base calendar check follows: work calendar 5, plan calendar 1,
        // resource calendar 10, resource 1, "Ann Lee".
        for (const auto& [uid, resource] : {std::pair{10, 1}, {11, 2}})
            Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", uid}, {"CAL_BASE_UID", 1}, {"RES_UID", resource},
                                          {"CAL_IS_BASE_CAL", false}, {"CAL_NAME", "Resource"}});
        CalendarReview(5, "Office", true);
        // Calendar 6 has no pair, and its name carries an apostrophe, so matching it by name also
        // tests the quoting.
        CalendarReview(6, "Site O'Hare", true);
        CalendarReview(7, "Night", false);
    }
};

// The two checks complement each other: one names ticked calendars that are paired with a calendar
// of the project's plan, the other names ticked calendars without a pair whose name the plan
// already holds.
TEST_F(ProjectCalendarChecksTest, TickedCalendarsArePairedOrHeldUnpairedByTheProjectsPlan) {
    // The old text shows that the list is replaced and not appended to.
    std::string list = "stale";
    EXPECT_TRUE(projects.pCheckCalendarsSelectedForThisProject("P1", list));
    EXPECT_EQ(list, "Office");
    // A paired plan calendar of the name does not count, nor an unticked calendar.
    EXPECT_TRUE(projects.pCheckCalendarsAlreadyExistForThisProject("P1", list));
    // "Office" is missing because it is paired, and "Night" because it is unticked, although the
    // plan holds both names.
    EXPECT_EQ(list, "Site O'Hare");
    // P2 exists but has no plan, so there is nothing to match, and the list from the call before
    // is cleared.
    EXPECT_FALSE(projects.pCheckCalendarsSelectedForThisProject("P2", list));
    EXPECT_EQ(list, "");
    EXPECT_FALSE(projects.pCheckCalendarsAlreadyExistForThisProject("P2", list));
    // Another logon's ticks are not this review's.
    Execute("UPDATE wkProjectPlanCalendarsSelected SET wkpcSystemUserID = 'other'");
    EXPECT_FALSE(projects.pCheckCalendarsSelectedForThisProject("P1", list));
    EXPECT_FALSE(projects.pCheckCalendarsAlreadyExistForThisProject("P1", list));
    EXPECT_EQ(list, "");
    EXPECT_TRUE(ErrorPoints().empty());
}

// The check needs three things at once: a review row for the project and calendar, the logon's own
// tick on the calendar, and a resource calendar of the plan built on it.
TEST_F(ProjectCalendarChecksTest, ACalendarUnderResourceCalendarsIsNamedOncePerReviewRowUpToNine) {
    // Both strings are outputs. The first call answers false although calendar 5 is ticked and has
    // resource calendars on it, because no review row pairs it with P1 yet.
    std::string calendars;
    std::string resources;
    EXPECT_FALSE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 5, calendars,
                                                                          resources));
    Review("P1", 5, " ", kNoWeek, false);
    Review("P1", 6, " ", kNoWeek, false);
    EXPECT_TRUE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 5, calendars,
                                                                         resources));
    EXPECT_EQ(calendars, "Office");
    // Bob Roe's calendar has the same base, yet one review row yields one name.
    EXPECT_EQ(resources, "Ann Lee");
    // Calendar 6 is no base of the plan's resource calendars.
    EXPECT_FALSE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 6, calendars,
                                                                          resources));
    // A negative answer clears the names found by the call before.
    EXPECT_EQ(resources, "");
    // Ten review rows of the project and calendar: nine named, then "and more....".
    for (int i = 1; i < 10; ++i) Review("P1", 5, "E" + std::to_string(i), kNoWeek, false);
    EXPECT_TRUE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 5, calendars,
                                                                         resources));
    // Ten matching rows give nine names and a closing line. Names are separated by a carriage
    // return and line feed, with none in front of the first.
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += std::string(i ? "\r\n" : "") + "Ann Lee";
    EXPECT_EQ(resources, nine + "\r\nand more....");
    // The calendar's tick must be the logon's own.
    Execute("UPDATE wkProjectPlanCalendarsSelected SET wkpcSelect = 0 WHERE wkpcCalendarID = 5");
    // The logon's own row for calendar 5 has just been unticked, so the one tick left on it
    // belongs to someone else and must not count.
    CalendarReview(5, "Office", true, "other");
    EXPECT_FALSE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 5, calendars,
                                                                          resources));
    EXPECT_EQ(calendars, "");
    EXPECT_TRUE(ErrorPoints().empty());
}

// Employees E1 Ann Lee (availability on calendar 5, "Office"), E2 Bob Roe
// and E4 Dee Kay (on calendar 6, "Site", not in P1's plan), E3 Cy O'Dea
// (no availability); all ticked in the resource review but E4.
class ProjectResourceChecksTest : public ProjectCalendarChecksTest {
public:
    ProjectResourceChecksTest() {
        for (const auto& [number, first, surname] : {std::tuple{"E1", "Ann", "Lee"}, {"E2", "Bob", "Roe"},
                                                      {"E3", "Cy", "O'Dea"}, {"E4", "Dee", "Kay"}})
            AddEmployee(number, first, surname);
        Insert("WorkCalendarNames", {{"wcnmCalendarID", 5}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Office"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarID", 6}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Site"}});
        // E3 gets no availability period and so leads to no calendar. E2 and E4 share calendar 6,
        // which lets two resources lead to one calendar name.
        for (const auto& [employee, calendar] : {std::pair{"E1", 5}, {"E2", 6}, {"E4", 6}})
            Insert("EmployeeAvailability", {{"EmployeeNumber", employee}, {"HireDate", D(2020, 1, 1)}, {"TerminationDate", D(2049, 12, 31)}, {"CalendarID", calendar}});
        // Together with Ann Lee and Bob Roe from the base fixture the plan now holds three of the
        // four employees; Dee Kay is not a resource of it.
        AddResource(101, 3, "Cy O'Dea");
        ResourceReview("E1", "Ann Lee", true);
        ResourceReview("E2", "Bob Roe", true);
        ResourceReview("E3", "Cy O'Dea", true);
        // E4 is ticked like the other three, so its calendar is checked as well.
        ResourceReview("E4", "Dee Kay", true);
    }
};

// On an add run a ticked resource that the plan already holds is reported by name. Other run types
// are not asked this question.
TEST_F(ProjectResourceChecksTest, TickedResourcesTheProjectsPlanHoldsAreNamedOnAnAddResourceRun) {
    std::string list = "stale";
    // A change run answers false without naming anyone, although three ticked resources are in the
    // plan; the old text is cleared all the same.
    EXPECT_FALSE(projects.pCheckResourcesSelectedForThisProject(1, "Change Resource Detail", "P1", list));
    EXPECT_EQ(list, "");
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSelect = 0 WHERE wkprEmployeeNumber = 'E2'");
    EXPECT_TRUE(projects.pCheckResourcesSelectedForThisProject(1, "Add Resource", "P1", list));
    // Bob Roe is in the plan but unticked, and Dee Kay is ticked but not in the plan, so neither
    // is listed.
    EXPECT_EQ(list, "Ann Lee\r\nCy O'Dea");
    EXPECT_FALSE(projects.pCheckResourcesSelectedForThisProject(1, "Add Resource", "P2", list));
    EXPECT_EQ(list, "");
}

// True means that no calendar is lacking. An add run looks at the ticked resources, a change run
// at the one employee passed in, and a delete run has nothing to check.
TEST_F(ProjectResourceChecksTest, AvailabilityCalendarsMustBeBaseCalendarsOfThePlan) {
    std::string resources = "stale";
    std::string calendars = "stale";
    // Ann's calendar is the plan's; Bob's and Dee's share one that is not; Cy has none and is passed over.
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Add Resource", "P1", "",
                                                                                   resources, calendars));
    // Two resources fail but their common calendar is named once, so the two lists need not be of
    // equal length.
    EXPECT_EQ(resources, "Bob Roe\r\nDee Kay");
    EXPECT_EQ(calendars, "Site");
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Delete Resource", "P1", "",
                                                                                  resources, calendars));
    // Joined to check both at once: a true answer leaves neither list with old names.
    EXPECT_EQ(resources + calendars, "");
    // A change run asks about one employee under review for the project, ticked by this logon.
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Change Resource Detail", "P1",
                                                                                  "E2", resources, calendars));
    // Until this row exists the change run answers true for E2, because the employee is not under
    // review for P1.
    Review("P1", 0, "E2", kNoWeek, true);
    Review("P1", 0, "E1", kNoWeek, true);
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Change Resource Detail", "P1",
                                                                                   "E2", resources, calendars));
    // Dee Kay fails on an add run but is not named here, since the question is about E2.
    EXPECT_EQ(resources, "Bob Roe");
    EXPECT_EQ(calendars, "Site");
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Change Resource Detail", "P1",
                                                                                  "E1", resources, calendars));
    // The tick is handed to another logon and the test logon gets an unticked row, so E2 is no
    // longer asked about and the answer turns true.
    Execute("UPDATE wkProjectPlanResourcesSelected SET wkprSystemUserID = 'other' WHERE wkprEmployeeNumber = 'E2'");
    ResourceReview("E2", "Bob Roe", false);
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Change Resource Detail", "P1",
                                                                                  "E2", resources, calendars));
    EXPECT_TRUE(ErrorPoints().empty());
}

// Checks the two limits apart: the resource list overflows while the calendar list, with its
// repeats removed, does not.
TEST_F(ProjectResourceChecksTest, CalendarNamesAreListedOnceEachUpToTen) {
    // Twelve failing resources on twelve calendars (names that contain each other).
    Execute("DELETE FROM wkProjectPlanResourcesSelected");
    // Numbers 10 to 21 halved give 5, 5, 6, 6 and so on up to 10, 10: twelve calendars with six
    // names, two calendars to a name. Repeats are therefore judged by name and not by calendar id.
    for (int i = 10; i < 22; ++i) {
        const std::string number = "F" + std::to_string(i);
        AddEmployee(number, "Fay", std::to_string(i));
        Insert("WorkCalendarNames", {{"wcnmCalendarID", i}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Cal" + std::to_string(i / 2)}});
        Insert("EmployeeAvailability", {{"EmployeeNumber", number}, {"HireDate", D(2020, 1, 1)}, {"TerminationDate", D(2049, 12, 31)}, {"CalendarID", i}});
        ResourceReview(number, "Fay " + std::to_string(i), true);
    }
    // "Cal1" is part of "Cal10". A plain search for it in the list text would take it as listed
    // once "Cal10" is there, and it would be lost.
    Insert("WorkCalendarNames", {{"wcnmCalendarID", 30}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Cal1"}});
    AddEmployee("F30", "Fay", "30");
    Insert("EmployeeAvailability", {{"EmployeeNumber", "F30"}, {"HireDate", D(2020, 1, 1)}, {"TerminationDate", D(2049, 12, 31)}, {"CalendarID", 30}});
    ResourceReview("F30", "Fay 30", true);
    std::string resources;
    std::string calendars;
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Add Resource", "P1", "",
                                                                                   resources, calendars));
    // Nine line breaks are ten lines: nine of the thirteen names and the closing line.
    EXPECT_EQ(std::count(resources.begin(), resources.end(), '\n'), 9);
    EXPECT_NE(resources.find("\r\nand more...."), std::string::npos);
    // Cal5 to Cal10 once each (Cal1 is part of Cal10 and still listed): seven names, no "and more....".
    std::vector<std::string> lines;
    // Splits at the two-character line break. When no further break is found, to is held to the
    // length, the last piece is taken and from passes the end. A trailing break would add an empty
    // piece and fail the comparison.
    for (std::size_t from = 0; from <= calendars.size();) {
        const std::size_t to = std::min(calendars.find("\r\n", from), calendars.size());
        lines.push_back(calendars.substr(from, to - from));
        from = to + 2;
    }
    // The order of the names is not part of what is tested. Sorted as text, "Cal10" comes directly
    // after "Cal1" and before "Cal5".
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Cal1", "Cal10", "Cal5", "Cal6", "Cal7", "Cal8", "Cal9"}));
}

// True means that each ticked resource the run asks about has availability. The names of those
// without it are listed under the same limit of nine.
TEST_F(ProjectResourceChecksTest, TickedResourcesWithoutAvailabilityAreNamedUpToNine) {
    std::string list = "stale";
    // A planning run is not checked, so it answers true even though Cy O'Dea has no availability.
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_EmployeeAvailability(1, "Planning", "P1", list));
    EXPECT_EQ(list, "");
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_EmployeeAvailability(1, "Change Resource Detail", "P1", list));
    EXPECT_EQ(list, "Cy O'Dea");
    // Eleven more without availability, N10 to N20, make twelve with Cy O'Dea. They exist as
    // review rows alone, with no employee added for them.
    for (int i = 10; i < 21; ++i) ResourceReview("N" + std::to_string(i), "Ned " + std::to_string(i), true);
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_EmployeeAvailability(1, "Add Resource", "P1", list));
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 9);
    // The closing line is 12 characters and its line break 2, hence 14. It has to be the very end
    // of the text.
    EXPECT_EQ(list.substr(list.size() - 14), "\r\nand more....");
    EXPECT_TRUE(ErrorPoints().empty());
    // A period without a termination date is one the employee has not left:
    // the employee has availability and nothing is reported.
    Execute("DELETE FROM wkProjectPlanResourcesSelected");
    // Its period has a hire date and no termination date, so that column is left unset.
    AddEmployee("E5", "Eve", "Oak");
    Insert("EmployeeAvailability", {{"EmployeeNumber", "E5"}, {"HireDate", D(2020, 1, 1)}, {"CalendarID", 5}});
    ResourceReview("E5", "Eve Oak", true);
    EXPECT_TRUE(projects.pCheckResourcesSelected_Have_EmployeeAvailability(1, "Add Resource", "P1", list));
    EXPECT_EQ(list, "");
    EXPECT_TRUE(ErrorPoints().empty());
}

// A caller cannot tell an error from a finding by the answer: checks that look for an obstacle say
// true, and those that ask whether a condition is met say false. The error points are what shows
// the difference.
TEST_F(ProjectResourceChecksTest, AFailedCheckAnswersAsARefusal) {
    // The guards restore both tables when the test body ends, before the fixture is torn down.
    const TableOutOfReach resources(*this, "wkProjectPlanResourcesSelected");
    const TableOutOfReach calendars(*this, "wkProjectPlanCalendarsSelected");
    std::string a;
    std::string b;
    EXPECT_TRUE(projects.pCheckCalendarsSelectedForThisProject("P1", a));
    EXPECT_TRUE(projects.pCheckCalendarsAlreadyExistForThisProject("P1", a));
    EXPECT_TRUE(projects.pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(1, "Delete Calendar", "P1", 5, a, b));
    EXPECT_TRUE(projects.pCheckResourcesSelectedForThisProject(1, "Add Resource", "P1", a));
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(1, "Add Resource", "P1", "", a, b));
    EXPECT_FALSE(projects.pCheckResourcesSelected_Have_EmployeeAvailability(1, "Add Resource", "P1", a));
    // Six calls leave six error points, in the order of the calls.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL034-023", "COMCL034-024", "COMCL034-124", "COMCL034-025",
                                                      "COMCL034-136", "COMCL034-135"}));
}


// P1 (plan 101) and P2 (plan 102, sharing the pool plan 103 of P3); Ann
// Lee (E1) is a resource of each plan.
class ResourceDeleteChecksTest : public ProjectReviewTest {
public:
    // P4 is a project without a plan, which the test with Null flags uses.
    ResourceDeleteChecksTest() {
        for (const char* p : {"P1", "P2", "P3", "P4"}) AddProject(p);
        AddEmployee("E1", "Ann", "Lee");
        AddEmployee("E2", "Bob", "Roe");
        AddPlan(101, "P1");
        AddPlan(102, "P2");
        AddPlan(103, "P3");
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_IS_RES_POOL = 1 WHERE PROJ_ID = 103");
        // The path ties plan 102 to the pool of P3: its file name begins with that project's code.
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_POOL_ATTACHED_TO = 'C:\\Plans\\P3-Fit-out.mpp' WHERE PROJ_ID = 102");
        for (long plan : {101, 102, 103}) AddResource(plan, 1, "Ann Lee");
        // There is no WHERE clause, so all four projects start out allowing deletion but refusing
        // it where time is recorded.
        Execute("UPDATE PROJECT SET AllowDeleteOfResources = 1, DisallowDeleteOfResourcesIfTimeRecorded = 1");
    }
};

// The two questions run in opposite directions: the first is true when deleting is allowed, the
// second when it is refused. The second needs both the project's flag and work on an assignment of
// the employee.
TEST_F(ResourceDeleteChecksTest, AProjectRefusesToDropAResourceWithWorkInItsPlans) {
    EXPECT_TRUE(projects.pCheckProjectAllowsResourceDelete("P1"));
    // An unknown project allows nothing; further down the same code also refuses nothing, because
    // no flag and no plan are found for it.
    EXPECT_FALSE(projects.pCheckProjectAllowsResourceDelete("P9"));
    // No assignment, or sums all 0: nothing recorded.
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P1", "E1"));
    // An assignment exists from here on, but its planned, actual and remaining work are 0, so it
    // does not count as work.
    AddAssignment(101, 1, 1, 1, {{"ASSN_WORK", 0.0}, {"ASSN_ACT_WORK", 0.0}, {"ASSN_REM_WORK", 0.0}});
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P1", "E1"));
    // Remaining work alone is work; and one of several assignments is enough.
    AddAssignment(101, 2, 1, 1, {{"ASSN_WORK", 0.0}, {"ASSN_ACT_WORK", 0.0}, {"ASSN_REM_WORK", PlanWork(2)}});
    EXPECT_TRUE(projects.pCheckProjectDisAllowsResourceDelete("P1", "E1"));
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P1", "E2"));
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P9", "E1"));
    // The work on P1 is still there; clearing the flag is enough to lift the refusal.
    Execute("UPDATE PROJECT SET DisallowDeleteOfResourcesIfTimeRecorded = 0 WHERE \"Project Code\" = 'P1'");
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P1", "E1"));
    // A pool's work is the work of the plans that share it, not its own.
    AddAssignment(103, 1, 1, 1, {{"ASSN_ACT_WORK", PlanWork(1)}});
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P3", "E1"));
    // Negative actual work counts too, so the test is for a sum other than 0 and not for a
    // positive one. It is recorded in P2's plan and makes P3, the pool, refuse.
    AddAssignment(102, 1, 1, 1, {{"ASSN_ACT_WORK", -PlanWork(1)}, {"ASSN_WORK", 0.0}, {"ASSN_REM_WORK", 0.0}});
    EXPECT_TRUE(projects.pCheckProjectDisAllowsResourceDelete("P3", "E1"));
    EXPECT_FALSE(projects.pCheckProjectDisAllowsResourceDelete("P2", "E2"));
    EXPECT_TRUE(ErrorPoints().empty());

    // A flag left Null cannot be answered: deleting is not allowed either way.
    Execute("UPDATE PROJECT SET AllowDeleteOfResources = NULL, DisallowDeleteOfResourcesIfTimeRecorded = NULL");
    EXPECT_FALSE(projects.pCheckProjectAllowsResourceDelete("P4"));
    // The answers differ, false above and true here, but both keep the resource. E2 has no work
    // and P4 no plan, so the Null flag alone causes this.
    EXPECT_TRUE(projects.pCheckProjectDisAllowsResourceDelete("P4", "E2"));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL034-026", "COMCL034-027"}));
}

// These checks ask whether a review row exists at all, not whether it is ticked. A row has to
// belong to the test logon; a foreign one does not count even when it is ticked.
TEST_F(ResourceDeleteChecksTest, TheReviewPairsACalendarAnEmployeeOrAProjectTickedOrNot) {
    EXPECT_FALSE(projects.pCheckIfAnyProjectsAssignedForCalendar(1, "Delete Calendar", 5));
    // Unticked, and still enough for the answer true; the ticked row for calendar 6 below is
    // another logon's and is not.
    Review("P1", 5, " ", kNoWeek, false);
    Review("P2", 6, " ", kNoWeek, true, 0, "other");
    EXPECT_TRUE(projects.pCheckIfAnyProjectsAssignedForCalendar(1, "Delete Calendar", 5));
    EXPECT_FALSE(projects.pCheckIfAnyProjectsAssignedForCalendar(1, "Delete Calendar", 6));

    // One row for the week of the 7th serves four questions. Work runs compare the week, so the
    // 14th is not found; an add run ignores it, and the 14th is found.
    Review("P1", 0, "E1", D(2026, 3, 7), kNull, 0);
    EXPECT_TRUE(projects.pCheckIfAnyProjectsAssignedForResource(1, "Update Actual Work", "E1", D(2026, 3, 7)));
    EXPECT_FALSE(projects.pCheckIfAnyProjectsAssignedForResource(1, "Update Remaining Work", "E1", D(2026, 3, 14)));
    EXPECT_TRUE(projects.pCheckIfAnyProjectsAssignedForResource(1, "Add Resource", "E1", D(2026, 3, 14)));
    EXPECT_FALSE(projects.pCheckIfAnyProjectsAssignedForResource(1, "Add Resource", "E2", D(2026, 3, 7)));

    ResourceReview("E1", "Ann Lee", false, kNoWeek, "P1");
    ResourceReview("E1", "Ann Lee", true, kNoWeek, "P2", "other");
    EXPECT_TRUE(projects.pCheckIfAnyResourcesAssignedForProject(1, "Planning", "P1"));
    EXPECT_FALSE(projects.pCheckIfAnyResourcesAssignedForProject(1, "Planning", "P2"));
    EXPECT_TRUE(ErrorPoints().empty());

    // A review that cannot be read frees nothing.
    const TableOutOfReach resources(*this, "wkProjectPlanResourcesSelected");
    // The same question answered false a moment ago. Now that the table cannot be read it answers
    // true, so a failure looks like an existing assignment.
    EXPECT_TRUE(projects.pCheckIfAnyResourcesAssignedForProject(1, "Planning", "P2"));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL034-033"});
}


// Open projects P1 (plan 101) and P2 (plan 102, sharing a pool), completed
// P3 (plan 103); each plan holds calendar "Office" and resource "Ann Lee"
// (uid 1), P1's also calendar "Locked" (uid 2) of a system-controlled work
// calendar. P2's plan is paired with work calendar 5 and employee E1.
class CrossReferenceReconcileTest : public ProjectReviewTest {
public:
    // The status table decides which projects count as open: "OP" does and "CO" does not. Its name
    // contains a space and so has to be quoted in the SQL.
    CrossReferenceReconcileTest() {
        Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "OP"}, {"IsStatusOpen", true}});
        Insert("\"PROJECT STATUS\"", {{"CompanyID", 1}, {"Status", "CO"}, {"IsStatusOpen", false}});
        AddEmployee("E1", "Ann", "Lee");
        Insert("WorkCalendarNames", {{"wcnmCalendarID", 5}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Office"}});
        // Its name matches the second calendar of P1's plan, so only the system-controlled flag
        // can keep the two from being paired.
        Insert("WorkCalendarNames", {{"wcnmCalendarID", 6}, {"wcnmCompanyID", 1}, {"wcnmCalendarName", "Locked"},
                                     {"wcnmIsSystemControlledCalendar", true}});
        // The three plans get the same calendar and resource under uid 1, so differences in the
        // pairs come from the project's status or the pool, not from the plan's content.
        for (const auto& [code, plan, status] : {std::tuple{"P1", 101, "OP"}, {"P2", 102, "OP"}, {"P3", 103, "CO"}}) {
            AddProject(code);
            Execute(std::string("UPDATE PROJECT SET Status = '") + status + "' WHERE \"Project Code\" = '" + code + "'");
            AddPlan(plan, code);
            Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", plan}, {"CAL_UID", 1}, {"CAL_NAME", "Office"}, {"CAL_IS_BASE_CAL", true}});
            AddResource(plan, 1, "Ann Lee");
        }
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", 101}, {"CAL_UID", 2}, {"CAL_NAME", "Locked"}, {"CAL_IS_BASE_CAL", true}});
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_POOL_ATTACHED_TO = 'Pool.mpp' WHERE PROJ_ID = 102");
        // The only pairs at the start belong to plan 102, which shares a pool: the plan that
        // should lose them while the others gain theirs.
        Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", 5}, {"MSP_PROJ_ID", 102}, {"MSP_CAL_UID", 1}});
        Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 1}});
    }
    // The open projects, with or without automatic detection.
    void SaveFilter(const Variant& autoDetect) const {
        Execute("DELETE FROM ProjectPlanUpdateFilter");
        Insert("ProjectPlanUpdateFilter", {{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"}, {"ppufSystemPID", 4242},
                                           {"ppufObjectID", "PRJFS015"}, {"ppufOption", "Change"}, {"ppufUniqueID", 1},
                                           {"OpenCompletedAll", 1}, {"AutoDetectUpdates", autoDetect}});
    }
    // Prints calendar/plan/uid, so "5/102/1" is work calendar 5 paired with calendar 1 of plan
    // 102.
    std::string CalendarPairs() const {
        return Lines("SELECT WorkCalendarID, MSP_PROJ_ID, MSP_CAL_UID FROM WorkCalendarMSPCalendarCrossReference "
                     "ORDER BY MSP_PROJ_ID, WorkCalendarID");
    }
    std::string ResourcePairs() const {
        return Lines("SELECT EmployeeNumber, MSP_PROJ_ID, MSP_RES_UID FROM EmployeeMSPResourceCrossReference "
                     "ORDER BY MSP_PROJ_ID");
    }
};

// A build that starts from the saved filter first corrects the calendar pairs of the plans it
// covers. The test compares the pair table before and after, with the filter's conditions applied
// and then with automatic detection.
TEST_F(CrossReferenceReconcileTest, ANewFilterSelectionPairsTheCalendarsItCoversFirst) {
    SaveFilter(false);
    // Related builds and other filters reconcile nothing.
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", true);
    // Uses 9 where the saved filter has the id 1; the calls around it differ in the last argument
    // and in the run type. Each of the three differences keeps the pairs from being touched.
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Calendar Detail", 9, "", false);
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Add Calendar", 1, "", false);
    // Had any of the three calls reconciled, P2's pair would be gone by now.
    EXPECT_EQ(CalendarPairs(), "5/102/1");
    // The open projects' "Office" is paired in every plan that shares no pool
    // (P3's too, outside the filter), never a system-controlled calendar;
    // P2 shares a pool and loses its pair.
    EXPECT_TRUE(projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", false));
    EXPECT_EQ(CalendarPairs(), "5/101/1,5/103/1");
    // Puts back the pair just removed, so that the next builds have something to keep or to take
    // away.
    Insert("WorkCalendarMSPCalendarCrossReference", {{"WorkCalendarID", 5}, {"MSP_PROJ_ID", 102}, {"MSP_CAL_UID", 1}});
    // Outside the filter, P2's pair stays.
    Execute("UPDATE PROJECT SET Status = 'CO' WHERE \"Project Code\" = 'P2'");
    EXPECT_TRUE(projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", false));
    EXPECT_EQ(CalendarPairs(), "5/101/1,5/102/1,5/103/1");
    // With automatic detection the filter's conditions are not applied.
    SaveFilter(true);
    // P2 is still completed, yet it is covered now and loses its pair again.
    EXPECT_TRUE(projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", false));
    EXPECT_EQ(CalendarPairs(), "5/101/1,5/103/1");
}

// The same correction for resources, where employee E1 is paired with "Ann Lee" in the plans. It
// depends on the run type as well: adding a resource changes nothing.
TEST_F(CrossReferenceReconcileTest, ANewFilterSelectionPairsTheResourcesItCovers) {
    SaveFilter(kNull);
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Resource Detail", 1, "", true);
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Add Resource", 1, "", false);
    EXPECT_EQ(ResourcePairs(), "E1/102/1");
    // A Null detection flag is no False: every project with a plan is covered.
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Resource Detail", 1, "", false);
    // P1 and P3 gain a pair, and P2, which shares a pool, loses its own.
    EXPECT_EQ(ResourcePairs(), "E1/101/1,E1/103/1");
    // Restores P2's pair and drops P1's, so the last build has to add one and, with P2 completed
    // and the conditions applied, leave the other alone.
    Insert("EmployeeMSPResourceCrossReference", {{"EmployeeNumber", "E1"}, {"MSP_PROJ_ID", 102}, {"MSP_RES_UID", 1}});
    Execute("DELETE FROM EmployeeMSPResourceCrossReference WHERE MSP_PROJ_ID = 101");
    SaveFilter(false);
    Execute("UPDATE PROJECT SET Status = 'CO' WHERE \"Project Code\" = 'P2'");
    projects.pBuildProjectsSelectedForUpdating(true, 1, "Change Resource Detail", 1, "", false);
    EXPECT_EQ(ResourcePairs(), "E1/101/1,E1/102/1,E1/103/1");
}


// P1's plan 101 is open for editing (and read-only) on PC-9 since 2 March
// 14:05:33 and scheduled from its finish; P2's plan is gone; P3 has none.
class PlanDetailsRefreshTest : public ProjectReviewTest {
public:
    PlanDetailsRefreshTest() {
        // The titles differ from the "Old" of the stale items, so a refreshed title can be
        // recognised.
        for (const char* p : {"P1", "P2", "P3"}) AddProject(p, "C1", 1, std::string("Title ") + p);
        AddPlan(101, "P1");
        // With both flags at 1 the plan counts as open for editing, which reads back as status 2;
        // a schedule flag of 0 reads back as 2 as well.
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 1, PROJ_READ_ONLY = 1, PROJ_MACHINE_ID = 'PC-9', "
                "PROJ_INFO_SCHED_FROM = 0, PROJ_INFO_CAL_NAME = 'Office' WHERE PROJ_ID = 101");
    }
    // Every plan column stale.
    void StaleItem(long run, const std::string& type, const std::string& project, const Variant& employee,
                   const Variant& week = kNull) const {
        Insert("ProjectPlanRunItems",
               {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", project}, {"ppriEmployeeNumber", employee},
                {"ppriTimesheetWeekEndDate", week}, {"ppriProjectTitle", "Old"}, {"ppriPlanPriority", 1},
                {"ppriPlanStatus", 1}, {"ppriPlanScheduleFrom", 1}, {"ppriPlanStartDate", D(2020, 1, 1)},
                {"ppriPlanResourcePoolTakesPrecedence", true}, {"ppriPlanLockedByName", "Old"},
                {"ppriPlanProjectTemplateFilename", "Chosen.mpt"}, {"ppriPlanIsToBeResourcePool", true},
                {"ppriLastOpenedDateTime", D(2020, 1, 1)}});
    }
    // The order of the values is project, week, title, status, schedule, priority, precedence,
    // locked by, calendar, template and pool flag; the expected strings below are read that way.
    std::string Details(long run) const {
        return Lines("SELECT ppriProjectCode, ppriTimesheetWeekEndDate, ppriProjectTitle, ppriPlanStatus, "
                     "ppriPlanScheduleFrom, ppriPlanPriority, ppriPlanResourcePoolTakesPrecedence, ppriPlanLockedByName, "
                     "ppriPlanCalendarName, ppriPlanProjectTemplateFilename, ppriPlanIsToBeResourcePool FROM "
                     "ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run) +
                     " ORDER BY ppriProjectCode, ppriTimesheetWeekEndDate");
    }
};

// Compares the two ways to refresh. The workfile way starts from the logon's review rows, the plan
// items way from the items of the run, and they differ in which items they reach and in whether
// the title is renewed.
TEST_F(PlanDetailsRefreshTest, TheReviewRowsRefreshEveryItemTheyStandFor) {
    // The date is bound as a parameter, which avoids a date literal in the form of one particular
    // database.
    db.Connection()->Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_LAST_SAVED = ? WHERE PROJ_ID = 101", {D(2026, 3, 2)});

    for (int week : {7, 14}) StaleItem(1, "Update Actual Work", "P1", "E1", D(2026, 3, week));
    StaleItem(1, "Update Actual Work", "P2", "E1", D(2026, 3, 7));
    // There are no review rows yet, so it answers false and leaves the items as they are.
    EXPECT_FALSE(projects.pRefreshProjectPlanDetailsViaWorkfile(1, "Update Actual Work"));
    EXPECT_EQ(Details(1), "P1/7/Old/1/1/1/1/Old/-/Chosen.mpt/1,P1/14/Old/1/1/1/1/Old/-/Chosen.mpt/1,"
                          "P2/7/Old/1/1/1/1/Old/-/Chosen.mpt/1");
    // One review row, for the week of the 7th. The refresh matches by project and so also reaches
    // the item of the 14th.
    Review("P1", 0, "E1", D(2026, 3, 7), kNull, -1);
    Review("P2", 0, "E1", D(2026, 3, 7), kNull, -1, "other");
    EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaWorkfile(1, "Update Actual Work"));
    // Both weeks of P1 take the plan's state; the run's own choices stay; P2 is not this logon's.
    EXPECT_EQ(Details(1), "P1/7/Old/2/2/500/1/PC-9/Office/Chosen.mpt/1,P1/14/Old/2/2/500/1/PC-9/Office/Chosen.mpt/1,"
                          "P2/7/Old/1/1/1/1/Old/-/Chosen.mpt/1");
    // The lock time of the item is the time the plan was last saved, passed on because the plan is
    // open for editing.
    EXPECT_EQ(Scalar("SELECT ppriPlanLockedDateTime FROM ProjectPlanRunItems WHERE ppriProjectCode = 'P1'").AsDate().Serial(),
              D(2026, 3, 2).Serial());
    // Every item of the run: P2's plan is gone, so its details are cleared.
    EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaPlanItems(1, "Update Actual Work"));
    // This way also renews the title, which the workfile way left at "Old". For P2 the plan
    // columns turn to 0 or empty, while the template and the pool flag remain.
    EXPECT_EQ(Details(1), "P1/7/Title P1/2/2/500/1/PC-9/Office/Chosen.mpt/1,"
                          "P1/14/Title P1/2/2/500/1/PC-9/Office/Chosen.mpt/1,P2/7//0/0/0/0///Chosen.mpt/1");
    // Cleared dates are not all alike: the last-opened time goes to 1 January 1900, and the start
    // date below to the empty date.
    EXPECT_EQ(Scalar("SELECT ppriLastOpenedDateTime FROM ProjectPlanRunItems WHERE ppriProjectCode = 'P2'").AsDate().Serial(),
              D(1900, 1, 1).Serial());
    EXPECT_EQ(Scalar("SELECT ppriPlanStartDate FROM ProjectPlanRunItems WHERE ppriProjectCode = 'P2'").AsDate().Serial(),
              orlan::Date().Serial());
    EXPECT_TRUE(ErrorPoints().empty());
}

// A failed read has to be told apart from a missing plan: the missing plan of P2 clears the item,
// but a plan table that cannot be read must not.
TEST_F(PlanDetailsRefreshTest, APlanThatCannotBeReadLeavesTheItemAsItWas) {
    StaleItem(1, "Update Actual Work", "P1", "E1", D(2026, 3, 7));
    Review("P1", 0, "E1", D(2026, 3, 7), kNull, -1);
    {
        // The inner block limits the failure to the two refreshes; the table is back before the
        // results are read.
        const TableOutOfReach plans(*this, "MSP_PROJECTS_Lite");
        // Both ways answer true in spite of the failure, so the answer says that there were items
        // to treat, not that they were refreshed.
        EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaPlanItems(1, "Update Actual Work"));
        EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaWorkfile(1, "Update Actual Work"));
    }
    EXPECT_EQ(Details(1), "P1/7/Old/1/1/1/1/Old/-/Chosen.mpt/1");
    // The same point twice, once for each way: both reach the plan through the same read.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL034-011", "COMCL034-011"}));
}

// For a planning run a project without a plan is a normal case. It gets its title, priority 500
// and precedence 1, and the remaining plan values are reset; compare P2 above, where an actual
// work run cleared the priority and title too.
TEST_F(PlanDetailsRefreshTest, AProjectWithoutAPlanKeepsItsTitleAndTheDefaultsOfAPlanToBe) {
    StaleItem(2, "Planning", "P3", kNull);
    // P1 has a plan and would visibly change if this item were refreshed; the employee on it is
    // what keeps it out.
    StaleItem(2, "Planning", "P1", "E1");  // a resource item of the run: not a project item
    EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaPlanItems(2, "Planning"));
    EXPECT_EQ(Details(2), "P1/-/Old/1/1/1/1/Old/-/Chosen.mpt/1,P3/-/Title P3/0/0/500/1///Chosen.mpt/1");
    // A direct plan run's items are not the plans' to refresh.
    StaleItem(3, "Add Project Plan", "P1", kNull);
    // Gives the workfile way a ticked row to start from, so that the unchanged item is due to the
    // run type and not to an empty review.
    Review("P1", 0, " ", kNoWeek, true);
    EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaPlanItems(3, "Add Project Plan"));
    EXPECT_TRUE(projects.pRefreshProjectPlanDetailsViaWorkfile(3, "Add Project Plan"));
    // Both calls answered true, yet the values the run was given for its new plan are untouched.
    EXPECT_EQ(Details(3), "P1/-/Old/1/1/1/1/Old/-/Chosen.mpt/1");
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
