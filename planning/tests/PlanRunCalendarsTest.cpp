/*
 * Checks how calendars are chosen for a planning run, kept as run items, and copied into a review
 * table where the user ticks them. The fixture seeds work calendars, plans and pairings between
 * them; a test then saves a filter or review rows, calls clsPRPCalendars and reads the tables back
 * as text. The run items outlast a rebuild of the review, so ticks must be written back to them
 * before the review is built again. Rows belong to a logon, made of user and process id, and the
 * helpers write as "tester" with 4242. The calendar object must be initialised before use, which
 * the fixture's constructor does first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CommonKit/CommonKit.h"
#include "PlanMirrorFixture.h"
#include "ProjectScheduler/clsPRPCalendars.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::At;
using testing::D;
using testing::Row;
using orlan::Variant;

const Variant kNone = Variant::Null();

// Work calendars of company 1: 5 "Office" (zone 3, created 10 January,
// changed for planning 1 March), 6 "Site O'Hare" (zone 4, created 10
// February, changed 20 February), 7 "Locked" (system-controlled); 8 of
// company 2. P1's plan 101 pairs "Office" (last synchronised 1 February:
// changed since) and "Site O'Hare" (synchronised 1 March), and "Night" of
// calendar 9, since deleted; P3's plan 103 holds "Office" unpaired and
// calendar 10 of company 2, deleted; P2's plan 102 shares a pool and is
// paired with "Office".
class PlanRunCalendarsTest : public testing::PlanMirrorTest {
public:
    using testing::PlanMirrorTest::Execute;
    PlanRunCalendarsTest() {
        calendars.pInitializeCalendarsSelected(context);
        // Only the first row spells out std::tuple: the list's element type is deduced from it and
        // the rows after it convert to that type. A new row must therefore match the first one's
        // types column by column.
        for (const auto& [id, company, name, zone, created, changed, system] :
             {std::tuple{5, 1, "Office", 3, D(2026, 1, 10), At(2026, 3, 1, 9, 0), false},
              {6, 1, "Site O'Hare", 4, D(2026, 2, 10), At(2026, 2, 20, 9, 0), false},
              {7, 1, "Locked", 3, D(2026, 1, 10), At(2026, 3, 1, 9, 0), true},
              {8, 2, "Elsewhere", 3, D(2026, 1, 10), At(2026, 3, 1, 9, 0), false}})
            Insert("WorkCalendarNames", {{"wcnmCalendarID", id}, {"wcnmCompanyID", company}, {"wcnmCalendarName", name},
                                         {"wcnmTimeZoneID", zone}, {"wcnmCreatedDate", created},
                                         {"wcnmLastPlanningUpdatedDateTime", changed},
                                         {"wcnmLastPlanningUpdatedBySystemUserID", "planner"},
                                         {"wcnmIsSystemControlledCalendar", system}});
        // The order of the seeding goes from projects to plans, then the plans' calendars, then
        // the pairings. A pairing refers to a plan calendar by plan number and CAL_UID together,
        // so UID 1 is "Office" in plans 101, 102 and 103 alike.
        for (const char* p : {"P1", "P2", "P3"}) AddProject(p);
        AddPlan(101, "P1");
        AddPlan(102, "P2");
        AddPlan(103, "P3");
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_POOL_ATTACHED_TO = 'Pool.mpp' WHERE PROJ_ID = 102");
        PlanCalendar(101, 1, "Office");
        PlanCalendar(101, 2, "Site O'Hare");
        PlanCalendar(101, 3, "Night");
        PlanCalendar(102, 1, "Office");
        PlanCalendar(103, 1, "Office");
        PlanCalendar(103, 4, "Far");
        Pair(5, 101, 1, At(2026, 2, 1, 8, 0));
        Pair(6, 101, 2, At(2026, 3, 1, 8, 0));
        Pair(9, 101, 3, At(2026, 2, 1, 8, 0));
        Pair(5, 102, 1, kNone);
        Pair(10, 103, 4, kNone);
        // Calendars 9 and 10 have no row in WorkCalendarNames; these log rows are what remains of
        // them. The old field value supplies the name and the log's user supplies the last
        // updater, which is how a deleted calendar's item comes to read "Night" and "ann" later.
        // Calendar 10 differs by its company, so a run for company 1 must leave it out.
        for (const auto& [id, company, name] : {std::tuple{9, 1, "Night"}, {10, 2, "Far"}})
            Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", id}, {"ObjectID", "SYSFM069"},
                                                  {"FieldName", "All Fields"}, {"MaintenanceDateTime", At(2026, 3, 3, 10, 0)},
                                                  {"CompanyID", company}, {"MaintenanceOption", "Delete"},
                                                  {"SystemUserID", "ann"}, {"OldFieldValue", name}});
    }
    // Adds a base calendar unless the changes say otherwise. Resource calendars pass
    // CAL_IS_BASE_CAL false together with RES_UID and CAL_BASE_UID, the latter being the CAL_UID
    // of the base calendar in the same plan.
    void PlanCalendar(long plan, long uid, const std::string& name, const Row& changes = {}) const {
        Insert("MSP_CALENDARS_Lite", orlan::testkit::WithChanges({{"PROJ_ID", plan}, {"CAL_UID", uid}, {"CAL_NAME", name},
                                                                  {"CAL_IS_BASE_CAL", true}},
                                                                 changes));
    }
    // A Null synchronisation time stands for a pairing that has not been synchronised yet.
    void Pair(long calendar, long plan, long uid, const Variant& synchronised) const {
        Insert("WorkCalendarMSPCalendarCrossReference",
               {{"WorkCalendarID", calendar}, {"MSP_PROJ_ID", plan}, {"MSP_CAL_UID", uid},
                {"LastSynchronisedDateTime", synchronised}, {"LastSynchronisedBySystemUserID", "sync"}});
    }
    // Removes whatever filter is there first, so one filter row exists at a time and a case cannot
    // pick up the filter of the case before it. AutoDetectUpdates is given as false because a Null
    // there is an error to the option check; tests that want Null pass it in the changes.
    void SaveFilter(const std::string& object, const std::string& option, const Row& changes = {}) const {
        Execute("DELETE FROM ProjectPlanUpdateFilter");
        Insert("ProjectPlanUpdateFilter",
               orlan::testkit::WithChanges({{"ppufCompanyID", 1}, {"ppufSystemUserID", "tester"}, {"ppufSystemPID", 4242},
                                            {"ppufObjectID", object}, {"ppufOption", option}, {"ppufUniqueID", 1},
                                            {"AutoDetectUpdates", false}},
                                           changes));
    }
    // Adds one row to the project review. Tests that need just the project in the review, with no
    // calendar named, pass calendar 0; passing another user gives a row outside the tester's
    // logon.
    void ProjectReview(const std::string& project, long calendar, bool select, const std::string& user = "tester") const {
        Insert("wkProjectPlanProjectsSelected",
               {{"wkppSystemUserID", user}, {"wkppSystemPID", 4242}, {"wkppProjectCode", project},
                {"wkppCalendarID", calendar}, {"wkppEmployeeNumber", " "}, {"wkppWeekEndDate", D(1900, 1, 1)},
                {"wkppSelect", select}});
    }
    // The rows, each as its columns in the order the statement names them.
    std::string List(const std::string& sql) const {
        // Takes the column names from the statement's own text, since the rows are read by name.
        // In "SELECT a, b FROM t" the names start at 7 and end at 11: the first comma at 8 gives
        // "a", the next start is 10, no further comma is found, so the end bounds "b". The select
        // list must therefore be plain column names parted by a comma and one space; expressions
        // holding commas belong after FROM.
        std::vector<std::string> columns;
        const std::size_t end = sql.find(" FROM ");
        for (std::size_t from = sql.find("SELECT ") + 7; from < end;) {
            const std::size_t to = std::min(sql.find(", ", from), end);
            columns.push_back(sql.substr(from, to - from));
            from = to + 2;
        }
        std::string list;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql)) {
            std::string line;
            for (const std::string& column : columns) {
                const Variant& v = row.at(column);
                // Null prints as "-" so that it can be told from an empty or blank text in the
                // expected strings.
                std::string text = v.IsNull() ? "-" : orlan::CStr(v);
                // Booleans are brought to 1 and 0, so the expected text is the same whether a back
                // end hands a flag over as a boolean or as a number.
                if (text == "True" || text == "False") text = text == "True" ? "1" : "0";
                line += (line.empty() ? "" : "/") + text;
            }
            list += (list.empty() ? "" : ",") + line;
        }
        return list;
    }
    // Lists the run's items without regard to ppriProjectCode, so project items would appear too.
    // It suits runs that hold calendar items alone.
    std::string ItemCalendars(long run) const {
        return List("SELECT ppriCalendarID FROM ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(run) +
                    " ORDER BY ppriCalendarID");
    }
    // Descending user order puts "tester" ahead of "other", so in "5,6,5" the first two rows are
    // the tester's and the last is the other user's.
    std::string ReviewCalendars() const {
        return List("SELECT wkpcCalendarID FROM wkProjectPlanCalendarsSelected ORDER BY wkpcSystemUserID DESC, "
                    "wkpcCalendarID");
    }

    clsPRPCalendars calendars;
};

// The type is compared with its case: "add calendar" gets no option, like a type that is not a
// calendar run at all, though both still get PRJFS013 as their form. An Add run has the same form
// for both ways of selecting, while Change and Delete go to PRJFS015 when they select through
// projects.
TEST_F(PlanRunCalendarsTest, EachRunTypeNamesItsFilterFormsAndOption) {
    const struct {
        const char* type;
        const char* own;
        const char* related;
        const char* option;
    } cases[] = {{"Add Calendar", "PRJFS013", "PRJFS013", "Add"},
                 {"Change Calendar Detail", "PRJFS013", "PRJFS015", "Change"},
                 {"Delete Calendar", "PRJFS013", "PRJFS015", "Delete"},
                 {"add calendar", "PRJFS013", "PRJFS013", ""},
                 {"Planning", "PRJFS013", "PRJFS013", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(calendars.pProjectPlanUpdateRunFilterObjectID(c.type), c.own) << c.type;
        EXPECT_EQ(calendars.pProjectPlanUpdateRunRELATEDFilterObjectID(c.type), c.related) << c.type;
        EXPECT_EQ(calendars.pProjectPlanUpdateRunFilterOptionID(c.type), c.option) << c.type;
    }
    // Even this plain lookup from text to text requires initialisation first, and throws a
    // RuntimeError without it.
    clsPRPCalendars uninitialised;
    EXPECT_THROW(uninitialised.pProjectPlanUpdateRunFilterOptionID("Add Calendar"), orlan::RuntimeError);

    // Starts as true to show that a missing filter leaves the caller's flag alone. It is set to
    // false before the next calls, so that the true seen at the end can have come only from the
    // saved filter.
    bool automatic = true;
    EXPECT_FALSE(calendars.pRETURNFilterOptionsUsed(1, "Change Calendar Detail", automatic));
    EXPECT_TRUE(automatic);
    SaveFilter("PRJFS013", "Change", {{"AutoDetectUpdates", true}});
    automatic = false;
    // The saved filter is for Change, so a Delete run does not find it although both share the
    // form PRJFS013: the option is part of the match. No error is logged for a filter that is not
    // there, unlike the Null flag below.
    EXPECT_FALSE(calendars.pRETURNFilterOptionsUsed(1, "Delete Calendar", automatic));
    EXPECT_TRUE(calendars.pRETURNFilterOptionsUsed(1, "Change Calendar Detail", automatic));
    EXPECT_TRUE(automatic);
    EXPECT_TRUE(ErrorPoints().empty());
    Execute("UPDATE ProjectPlanUpdateFilter SET AutoDetectUpdates = NULL");
    EXPECT_FALSE(calendars.pRETURNFilterOptionsUsed(1, "Change Calendar Detail", automatic));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL033-004"});
}

TEST_F(PlanRunCalendarsTest, EachSelectionTakesTheCalendarsItsFilterOrTheReviewedProjectsName) {
    ProjectReview("P1", 5, true);
    ProjectReview("P1", 6, false);
    ProjectReview("P3", 5, true);  // P3's plan holds "Office" unpaired: no calendar of the project
    ProjectReview("P1", 9, true);
    ProjectReview("P3", 10, true);
    ProjectReview("P2", 6, true, "other");
    struct Case {
        const char* name;
        const char* runType;
        const char* object;
        Row filter;
        bool related;
        const char* items;
    };
    // In the first case a from date of 1 January 1900 leaves the creation range out: both
    // calendars date from 2026, past the to date of 2000, and are still selected. Calendar 7 stays
    // out as system-controlled and 8 by its company. The case for 1 March has equal from and to
    // dates yet finds a change made at 09:00, so the to date takes in its whole day.
    const Case cases[] = {
        {"every calendar of the company, not system-controlled", "Add Calendar", "PRJFS013",
         {{"CalendarID", 0}, {"TimeZoneID", kNone}, {"FromDateCreated", D(1900, 1, 1)}, {"ToDateCreated", D(2000, 1, 1)}},
         false, "5,6"},
        {"one calendar", "Add Calendar", "PRJFS013", {{"CalendarID", 6}}, false, "6"},
        {"one time zone", "Add Calendar", "PRJFS013", {{"TimeZoneID", 3}}, false, "5"},
        {"created in February", "Add Calendar", "PRJFS013",
         {{"FromDateCreated", D(2026, 2, 1)}, {"ToDateCreated", D(2026, 2, 28)}}, false, "6"},
        {"changed for planning on 1 March", "Add Calendar", "PRJFS013",
         {{"FromDateLastUpdated", D(2026, 3, 1)}, {"ToDateLastUpdated", D(2026, 3, 1)}}, false, "5"},
        {"paired calendars of the plans", "Change Calendar Detail", "PRJFS013", {}, false, "5,6"},
        {"paired calendars changed since synchronised", "Change Calendar Detail", "PRJFS013",
         {{"AutoDetectUpdates", true}}, false, "5"},
        {"paired calendars to delete", "Delete Calendar", "PRJFS013", {{"TimeZoneID", 4}}, false, "6"},
        {"deleted calendars of the company", "Delete Calendar", "PRJFS013", {{"AutoDetectUpdates", true}}, false, "9"},
        // Every project the logon reviews, ticked or not.
        {"calendars of the reviewed projects", "Change Calendar Detail", "PRJFS015", {}, true, "5,6"},
        {"changed calendars of the reviewed projects", "Change Calendar Detail", "PRJFS015",
         {{"AutoDetectUpdates", true}}, true, "5"},
        {"deleted calendars of the reviewed projects", "Delete Calendar", "PRJFS015", {{"AutoDetectUpdates", true}},
         true, "9"},
        {"another run type selects nothing", "Planning", "PRJFS013", {}, false, ""},
    };
    // The run number goes up before each case, so the cases use 11 to 23 and their items do not
    // mix. The check after the loop reads run 19, the ninth case, "deleted calendars of the
    // company"; a case added ahead of it moves that number.
    long run = 10;
    for (const Case& c : cases) {
        ++run;
        // One side is made a std::string so that the text is compared; two const char pointers
        // would be compared by address.
        const std::string option = c.runType == std::string("Add Calendar")           ? "Add"
                                   : c.runType == std::string("Change Calendar Detail") ? "Change"
                                   : c.runType == std::string("Delete Calendar")        ? "Delete"
                                                                                        : "";
        SaveFilter(c.object, option, c.filter);
        // The leading true asks for a new selection through the saved filter. The last case
        // returns true with no items, because an unknown run type has nothing to select; a Change
        // run that finds nothing returns false and shows a message, as the next test expects.
        EXPECT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(true, run, c.runType, 1, "", c.related)) << c.name;
        EXPECT_EQ(ItemCalendars(run), c.items) << c.name;
    }
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(ErrorPoints().empty());
    // A deleted calendar's item carries the name it had and no time zone.
    EXPECT_EQ(List("SELECT ppriCalendarName, ppriCalendarTimeZoneID, ppriLastUpdatedBySystemUserID FROM "
                   "ProjectPlanRunItems WHERE ppriRunID = 19"),
              "Night/-/ann");
}

// An empty selection and a failed one both return false, and the message tells them apart. Failure
// is brought about by renaming a table away: without WorkCalendarNames the selecting step fails,
// without ProjectPlanRunItems the adding step does, and each has its own text.
TEST_F(PlanRunCalendarsTest, AnEmptyOrFailedSelectionTellsTheUserWhichAndAddsNothing) {
    struct Case {
        const char* name;
        const char* runType;
        const char* object;
        const char* option;
        bool related;
        std::function<void(const PlanRunCalendarsTest&)> arrange;
        const char* message;
        // Names the table to put back after the case; null means that the case renamed none.
        const char* renamed = nullptr;
    };
    const Case cases[] = {
        {"no plan holds the chosen calendars", "Change Calendar Detail", "PRJFS013", "Change", false,
         [](const PlanRunCalendarsTest& t) { t.Execute("UPDATE MSP_CALENDARS_Lite SET CAL_NAME = 'Renamed'"); },
         "No related projects found for this calendar selection"},
        {"no reviewed project holds a calendar", "Change Calendar Detail", "PRJFS015", "Change", true,
         [](const PlanRunCalendarsTest&) {}, "No related calendars for this project selection"},
        {"the selection fails", "Add Calendar", "PRJFS013", "Add", false,
         [](const PlanRunCalendarsTest& t) { t.Execute("ALTER TABLE WorkCalendarNames RENAME TO WorkCalendarNamesAway"); },
         "Error Selecting Calendars for Project Planning Run\r\n\r\nPlease contact Orlan Support for assistance.",
         "WorkCalendarNames"},
        {"the items cannot be written", "Add Calendar", "PRJFS013", "Add", false,
         [](const PlanRunCalendarsTest& t) { t.Execute("ALTER TABLE ProjectPlanRunItems RENAME TO ProjectPlanRunItemsAway"); },
         "Error Adding Calendars for Project Planning Run\r\n\r\nPlease contact Orlan Support for assistance.",
         "ProjectPlanRunItems"},
    };
    for (const Case& c : cases) {
        SaveFilter(c.object, c.option);
        c.arrange(*this);
        // Messages pile up over the cases, so the count is taken before the call and must grow by
        // exactly one. That check is an ASSERT because the next line reads the last message, which
        // must exist. The table is put back before the items are listed, since in the last case
        // the list reads that very table.
        const std::size_t shown = host.Messages().size();
        EXPECT_FALSE(calendars.pBuildCalendarsSelectedForUpdating(true, 1, c.runType, 1, "", c.related)) << c.name;
        ASSERT_EQ(host.Messages().size(), shown + 1) << c.name;
        EXPECT_EQ(host.Messages().back().text, c.message) << c.name;
        // Renamed for the case (the database outlives the test on some back ends).
        if (c.renamed) Execute(std::string("ALTER TABLE ") + c.renamed + "Away RENAME TO " + c.renamed);
        EXPECT_EQ(ItemCalendars(1), "") << c.name;
    }
}


TEST_F(PlanRunCalendarsTest, ItemsAreFoundAgainWithTheirTicksAndTheReviewFollowsThem) {
    SaveFilter("PRJFS013", "Add");
    Execute("INSERT INTO ProjectPlanRunItems (ppriRunID, ppriType, ppriProjectCode, ppriCalendarID) "
            "VALUES (1, 'Add Calendar', 'P1', 5)");  // a project item of the run: never a calendar item
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(true, 1, "Add Calendar", 1, "", false));
    // Calendar items have a Null project code, start unticked and carry the refresh flag 1. The
    // project item with calendar 5 keeps its own values, so the selection did not take it for
    // Office's item. COALESCE turns the Null code into an empty text, which fixes the Null row
    // ahead of "P1" on back ends that sort Nulls differently.
    EXPECT_EQ(List("SELECT ppriCalendarID, ppriProjectCode, ppriSelectedFlag, ppriRefreshRelatedRecordsFlag, "
                   "ppriCalendarName, ppriLastUpdatedBySystemUserID, ppriLastSynchronisedBySystemUserID FROM "
                   "ProjectPlanRunItems WHERE ppriRunID = 1 ORDER BY ppriCalendarID, COALESCE(ppriProjectCode, '')"),
              "5/-/0/1/Office/planner/-,5/P1/0/0/-/-/-,6/-/0/1/Site O'Hare/planner/-");
    EXPECT_EQ(ReviewCalendars(), "5,6");
    // The user ticks Office; a later selection of Site only keeps Office's tick, and only Site is found again.
    Execute("UPDATE wkProjectPlanCalendarsSelected SET wkpcSelect = 1 WHERE wkpcCalendarID = 5");
    // Must come before the next selection, which rebuilds the review from the items: a tick still
    // held in the review alone would be lost. Office then ends as 5/1/0, its tick kept and its
    // refresh flag cleared because the new filter did not find it, while Site is 6/0/1.
    ASSERT_TRUE(calendars.pUpdatedSelectedCalendars(1, "Add Calendar"));
    SaveFilter("PRJFS013", "Add", {{"CalendarID", 6}});
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(true, 1, "Add Calendar", 1, "", false));
    EXPECT_EQ(List("SELECT ppriCalendarID, ppriSelectedFlag, ppriRefreshRelatedRecordsFlag FROM ProjectPlanRunItems "
                   "WHERE ppriRunID = 1 AND ppriProjectCode IS NULL ORDER BY ppriCalendarID"),
              "5/1/0,6/0/1");
    EXPECT_EQ(List("SELECT wkpcCalendarID, wkpcProjectCode, wkpcSelect, wkpcRefreshRelatedRecordsFlag FROM "
                   "wkProjectPlanCalendarsSelected ORDER BY wkpcCalendarID"),
              "5/ /1/0,6/ /0/1");
    // A change run's item carries the pairing's synchronisation.
    SaveFilter("PRJFS013", "Change", {{"CalendarID", 6}});
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(true, 2, "Change Calendar Detail", 1, "", false));
    EXPECT_EQ(List("SELECT ppriCalendarID, ppriLastSynchronisedBySystemUserID FROM ProjectPlanRunItems WHERE "
                   "ppriRunID = 2"),
              "6/sync");

    // Without a new filter the review is only rebuilt; for another run type there is none.
    Insert("wkProjectPlanCalendarsSelected", {{"wkpcSystemUserID", "other"}, {"wkpcSystemPID", 4242},
                                              {"wkpcCalendarID", 5}, {"wkpcSelect", false}});
    // With false the items stay as they are and the logon's own review rows are replaced. The
    // other user's row for calendar 5 survives, both here and when the work files are cleared at
    // the end.
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(false, 1, "Add Calendar", 1, "", false));
    EXPECT_EQ(ReviewCalendars(), "5,6,5");
    EXPECT_TRUE(calendars.pBuildCalendarsSelectedWorkfile(1, "Planning", ""));
    EXPECT_EQ(ReviewCalendars(), "5,6,5");
    // Rows the logon still has make a second fill fail (a duplicate key is not logged).
    EXPECT_FALSE(calendars.pBuildCalendarsSelectedWorkfile(1, "Add Calendar", ""));
    ASSERT_TRUE(calendars.pClearWorkfiles());
    EXPECT_EQ(ReviewCalendars(), "5");
}

TEST_F(PlanRunCalendarsTest, TicksGoBackAndUntickedCalendarsLeaveWithTheirItems) {
    // With neither review rows nor items there is nothing to write back or remove, and both calls
    // report that as false.
    EXPECT_FALSE(calendars.pUpdatedSelectedCalendars(1, "Add Calendar"));
    EXPECT_FALSE(calendars.pRemoveNonSelectedCalendars(1, "Add Calendar"));
    for (long calendar : {5, 6, 7, 8}) {
        Insert("ProjectPlanRunItems", {{"ppriRunID", 1}, {"ppriType", "Add Calendar"}, {"ppriCalendarID", calendar},
                                       {"ppriSelectedFlag", true}});
        Insert("ProjectPlanRunItems", {{"ppriRunID", 1}, {"ppriType", "Add Calendar"}, {"ppriCalendarID", calendar},
                                       {"ppriProjectCode", "P1"}});
    }
    // The review is filled from the run's items alone, so calendars 7 and 8 come in although a
    // selection for company 1 would have left them out. The project items beside them add no
    // review rows.
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedWorkfile(1, "Add Calendar", ""));
    Execute("UPDATE wkProjectPlanCalendarsSelected SET wkpcSelect = 0 WHERE wkpcCalendarID IN (5, 6)");
    Execute("UPDATE wkProjectPlanCalendarsSelected SET wkpcSelect = NULL WHERE wkpcCalendarID = 7");
    // A Null tick is written back as Null and not turned into unticked. This matters for the
    // removal below, which takes 5 for its 0 but leaves 7.
    ASSERT_TRUE(calendars.pUpdatedSelectedCalendars(1, "Add Calendar"));
    EXPECT_EQ(List("SELECT ppriCalendarID, ppriSelectedFlag FROM ProjectPlanRunItems WHERE ppriProjectCode IS NULL "
                   "ORDER BY ppriCalendarID"),
              "5/0,6/0,7/-,8/1");
    // One calendar out of the review and the run; its project items stay.
    EXPECT_FALSE(calendars.pRemoveRelatedCalendars(1, "Add Calendar", 9));
    EXPECT_TRUE(calendars.pRemoveRelatedCalendars(1, "Add Calendar", 6));
    EXPECT_EQ(ReviewCalendars(), "5,7,8");
    // Every unticked one; a Null tick stays.
    EXPECT_TRUE(calendars.pRemoveNonSelectedCalendars(1, "Add Calendar"));
    EXPECT_EQ(ReviewCalendars(), "7,8");
    EXPECT_EQ(List("SELECT ppriCalendarID, ppriProjectCode FROM ProjectPlanRunItems ORDER BY ppriCalendarID, "
                   "COALESCE(ppriProjectCode, '')"),
              "5/P1,6/P1,7/-,7/P1,8/-,8/P1");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(PlanRunCalendarsTest, ACalendarHasDaysOnlyFromADayOtherThanTheFirstOf1900) {
    // No rows at all means no days. Calendar 5 then gets both 1 January 1900 and 2 March 2026 and
    // is still reported as having none, whereas calendar 6, with that same March day alone, is
    // reported as having days.
    EXPECT_FALSE(calendars.pCheckCalendarHasDaysGenerated(5));
    Insert("WorkCalendars", {{"wcalCalendarID", 5}, {"wcalDay", D(1900, 1, 1)}});
    Insert("WorkCalendars", {{"wcalCalendarID", 5}, {"wcalDay", D(2026, 3, 2)}});
    EXPECT_FALSE(calendars.pCheckCalendarHasDaysGenerated(5));
    Insert("WorkCalendars", {{"wcalCalendarID", 6}, {"wcalDay", D(2026, 3, 2)}});
    EXPECT_TRUE(calendars.pCheckCalendarHasDaysGenerated(6));
}

TEST_F(PlanRunCalendarsTest, TheTickedProjectsHoldingTheCalendarAreNamed) {
    // Both texts start as "stale" to show that the check empties its output even when it finds
    // nothing, so a caller does not display an earlier answer.
    std::string projects = "stale";
    std::string resources = "stale";
    EXPECT_FALSE(calendars.pCheckProjectsSelectedForThisCalendar(5, projects));
    EXPECT_EQ(projects, "");
    // Calendar 0 in these rows shows that the check works from the project and its plan's
    // pairings, not from the calendar in the review row. P3 also has an unticked row.
    ProjectReview("P1", 0, true);
    ProjectReview("P2", 0, true);
    ProjectReview("P3", 0, true);
    ProjectReview("P3", 6, false);
    // Office is paired in P1's and P2's plans, held unpaired in P3's.
    EXPECT_TRUE(calendars.pCheckProjectsSelectedForThisCalendar(5, projects));
    EXPECT_EQ(projects, "P1\r\nP2");
    // This check goes by name and reports the opposite group: ticked projects whose plan has a
    // calendar of that name without a pairing. Hence P3 for Office, and nobody for "Site O'Hare",
    // which P1 holds paired; its apostrophe also shows that the name may contain a quote.
    EXPECT_TRUE(calendars.pCheckProjectsAlreadyExistForThisCalendar("Office", projects));
    EXPECT_EQ(projects, "P3");
    EXPECT_TRUE(calendars.pCheckProjectsAlreadyExistForThisCalendar("Site O'Hare", projects) == false);
    // Resource calendars of P1's plan based on Office, seen from P1's review rows of that calendar.
    EXPECT_FALSE(calendars.pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(5, projects, resources));
    AddResource(101, 1, "Ann Lee");
    AddResource(101, 2, "Bob Roe");
    // CAL_BASE_UID 1 points to Office, which is UID 1 in plan 101. The check stays false until P1
    // has a review row naming calendar 5, added just below, since the earlier P1 row names
    // calendar 0.
    PlanCalendar(101, 11, "Ann", {{"RES_UID", 1}, {"CAL_BASE_UID", 1}, {"CAL_IS_BASE_CAL", false}});
    PlanCalendar(101, 12, "Bob", {{"RES_UID", 2}, {"CAL_BASE_UID", 1}, {"CAL_IS_BASE_CAL", false}});
    ProjectReview("P1", 5, true);
    EXPECT_TRUE(calendars.pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(5, projects, resources));
    EXPECT_EQ(projects, "P1");
    EXPECT_EQ(resources, "Ann Lee");
    EXPECT_FALSE(calendars.pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(6, projects, resources));
    // Ten review rows of P1 with the calendar: nine named, then "and more...." on both lists.
    for (int i = 1; i < 10; ++i)
        Insert("wkProjectPlanProjectsSelected",
               {{"wkppSystemUserID", "tester"}, {"wkppSystemPID", 4242}, {"wkppProjectCode", "P1"}, {"wkppCalendarID", 5},
                {"wkppEmployeeNumber", "E" + std::to_string(i)}, {"wkppWeekEndDate", D(1900, 1, 1)}, {"wkppSelect", true}});
    EXPECT_TRUE(calendars.pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(5, projects, resources));
    // Nine names have eight line breaks between them and the closing "and more...." adds a ninth.
    // The tail compared next is 14 characters long: the two of the line break and twelve of text.
    EXPECT_EQ(std::count(projects.begin(), projects.end(), '\n'), 9);
    EXPECT_EQ(resources.substr(resources.size() - 14), "\r\nand more....");
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(PlanRunCalendarsTest, AChangeRunThroughItsFilterFirstPairsThePlansCalendars) {
    // P1's Office pairing gone: it comes back; P3's unpaired Office is paired; P2 shares a pool and loses its pair.
    Execute("DELETE FROM WorkCalendarMSPCalendarCrossReference WHERE MSP_PROJ_ID = 101 AND WorkCalendarID = 5");
    // Gives P3's plan a calendar named like the system-controlled one, so the later lists, which
    // look for 5 and 7, would show it if it were paired by mistake.
    PlanCalendar(103, 2, "Locked");
    SaveFilter("PRJFS013", "Change", {{"CalendarID", 5}});
    // Selecting through the projects skips the pairing step: P2's pair is still the only one for
    // Office afterwards. The return value is not checked because the pairings are what matters
    // here.
    calendars.pBuildCalendarsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", true);
    EXPECT_EQ(List("SELECT WorkCalendarID, MSP_PROJ_ID FROM WorkCalendarMSPCalendarCrossReference WHERE "
                   "WorkCalendarID IN (5, 7) ORDER BY MSP_PROJ_ID"),
              "5/102");
    ASSERT_TRUE(calendars.pBuildCalendarsSelectedForUpdating(true, 1, "Change Calendar Detail", 1, "", false));
    // The new pairs have neither an update nor a synchronisation time, as they have not been
    // synchronised yet.
    EXPECT_EQ(List("SELECT WorkCalendarID, MSP_PROJ_ID, LastUpdatedDateTime, LastSynchronisedDateTime FROM "
                   "WorkCalendarMSPCalendarCrossReference WHERE WorkCalendarID IN (5, 7) ORDER BY MSP_PROJ_ID"),
              "5/101/-/-,5/103/-/-");
    EXPECT_EQ(ItemCalendars(1), "5");
    // With detection (or a Null flag) every calendar of the company that is not system-controlled.
    Execute("DELETE FROM WorkCalendarMSPCalendarCrossReference WHERE WorkCalendarID = 6");
    SaveFilter("PRJFS013", "Change", {{"CalendarID", 5}, {"AutoDetectUpdates", kNone}});
    // The filter names calendar 5, yet Site O'Hare gets its pair in plan 101 back: with a Null
    // flag the pairing step does not narrow itself to the filter's calendar. Only the pairings are
    // checked, not the outcome of the run.
    calendars.pBuildCalendarsSelectedForUpdating(true, 2, "Change Calendar Detail", 1, "", false);
    EXPECT_EQ(List("SELECT WorkCalendarID, MSP_PROJ_ID FROM WorkCalendarMSPCalendarCrossReference WHERE "
                   "WorkCalendarID IN (6, 7) ORDER BY MSP_PROJ_ID"),
              "6/101");
}

TEST_F(PlanRunCalendarsTest, TheCalendarIsStampedWithItsLatestChangeForPlanning) {
    // Calendar 6 has no entry in the maintenance log yet, so there is nothing to stamp and the
    // answer is false. Once an entry exists, its user replaces "planner" on the calendar.
    EXPECT_FALSE(calendars.pUpdateWorkCalendarLastUpdatedForPlanning(6));
    Insert("WorkCalendarMaintenanceLog", {{"WorkCalendarID", 6}, {"ObjectID", "SYSFM069"}, {"FieldName", "Calendar Name"},
                                          {"MaintenanceDateTime", At(2026, 3, 5, 11, 30)}, {"CompanyID", 1},
                                          {"SystemUserID", "bea"}});
    EXPECT_TRUE(calendars.pUpdateWorkCalendarLastUpdatedForPlanning(6));
    EXPECT_EQ(List("SELECT wcnmLastPlanningUpdatedBySystemUserID FROM WorkCalendarNames WHERE wcnmCalendarID = 6"), "bea");
}

}  // namespace
}  // namespace ProjectScheduler
