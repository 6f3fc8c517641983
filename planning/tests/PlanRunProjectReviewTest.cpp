#include <gtest/gtest.h>

#include <functional>

#include "PlanMirrorFixture.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::D;
using testing::PlanWork;
using testing::Row;
using orlan::Variant;

const Variant kNull = Variant::Null();
const orlan::Date kNoWeek = orlan::DateSerial(1900, 1, 1);

// The review of a run: run items, the logon's project, calendar and
// resource review rows (and another logon's), and the plans they meet.
class ProjectReviewTest : public testing::PlanMirrorTest {
public:
    ProjectReviewTest() { projects.pInitializeProjectsSelected(context); }

    void Item(long run, const std::string& type, const std::string& project, const Variant& calendar,
              const Variant& employee, const Variant& week = kNull) const {
        Insert("ProjectPlanRunItems", {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", project},
                                       {"ppriCalendarID", calendar}, {"ppriEmployeeNumber", employee},
                                       {"ppriTimesheetWeekEndDate", week}});
    }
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
        return Lines("SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate, wkppSystemUserID "
                     "FROM wkProjectPlanProjectsSelected ORDER BY wkppSystemUserID DESC, wkppProjectCode, "
                     "wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate");
    }
    std::string ItemRows() const {
        return Lines("SELECT ppriProjectCode, ppriCalendarID, ppriEmployeeNumber, ppriTimesheetWeekEndDate FROM "
                     "ProjectPlanRunItems ORDER BY ppriProjectCode, ppriCalendarID, ppriEmployeeNumber, "
                     "ppriTimesheetWeekEndDate");
    }
    std::string Lines(const std::string& sql) const {
        std::string list;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql))
            list += (list.empty() ? "" : ",") + LineOf(row, sql);
        return list;
    }
    // The columns in the order the statement names them; a date as its day of the month.
    static std::string LineOf(const orlan::testkit::ReadRow& row, const std::string& sql) {
        std::string line;
        std::size_t from = sql.find("SELECT ") + 7;
        const std::size_t end = sql.find(" FROM ");
        while (from < end) {
            const std::size_t to = std::min(sql.find(", ", from), end);
            const Variant& v = row.at(sql.substr(from, to - from));
            std::string text = v.IsNull() ? "-" : v.IsDate() ? std::to_string(orlan::Day(v.AsDate())) : orlan::CStr(v);
            if (sql.substr(from, to - from) == "wkppSystemUserID") text = text == "tester" ? "" : "@" + text;
            line += (line.empty() ? "" : "/") + text;
            from = to + 2;
        }
        while (!line.empty() && line.back() == '/') line.pop_back();
        return line;
    }

    clsPRPProjects projects;
};

TEST_F(ProjectReviewTest, EachRemovalTakesItsUntickedRowsWithTheRunItemsTheyStandFor) {
    const orlan::Date w7 = D(2026, 3, 7);
    const orlan::Date w14 = D(2026, 3, 14);
    struct Case {
        const char* name;
        std::function<void(const ProjectReviewTest&)> arrange;
        std::function<bool(clsPRPProjects&)> remove;
        bool answer;
        const char* reviewLeft;
        const char* itemsLeft;
    };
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
    const auto workRun = [w7, w14](const ProjectReviewTest& t) {
        for (const auto& [p, e, w] : {std::tuple{"P1", "E1", w7}, {"P1", "E1", w14}, {"P2", "E2", w7}, {"P3", "E1", w7}})
            t.Item(1, "Update Actual Work", p, kNull, e, w);
        t.Review("P1", 0, "E1", w7, kNull, 0);
        t.Review("P1", 0, "E1", w14, kNull, 0);
        t.Review("P2", 0, "E2", w7, kNull, 0);
        t.Review("P3", 0, "E1", w7, kNull, -1);
    };
    const auto calendarRun = [](const char* type) {
        return [type](const ProjectReviewTest& t) {
            for (const auto& [p, c] : {std::pair{"P1", 5}, {"P1", 6}, {"P2", 5}}) t.Item(1, type, p, c, kNull);
            t.Review("P1", 5, " ", kNoWeek, false);
            t.Review("P1", 6, " ", kNoWeek, false);
            t.Review("P2", 5, " ", kNoWeek, true);
        };
    };
    const auto resourceRun = [](const ProjectReviewTest& t) {
        for (const auto& [p, e] : {std::pair{"P1", "E1"}, {"P1", "E2"}, {"P2", "E1"}})
            t.Item(1, "Change Resource Detail", p, kNull, e);
        t.Review("P1", 0, "E1", kNoWeek, false);
        t.Review("P1", 0, "E2", kNoWeek, false);
        t.Review("P2", 0, "E1", kNoWeek, true);
    };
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
             resourceRun(t);
             t.Review("P3", 0, "E1", w7, false);  // not a row of a resource run's week
             t.ResourceReview("E1", "Ann Lee", false);
             t.ResourceReview("E2", "Bob Roe", true);
         },
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedResourceProjects(1, "Change Resource Detail"); }, true,
         "P1/0/E2/1,P3/0/E1/7", "P1/-/E2/-"},
        {"an unticked resource week of a work run",
         [&](const ProjectReviewTest& t) {
             workRun(t);
             t.ResourceReview("E1", "Ann Lee", false, w14);
         },
         [](clsPRPProjects& p) { return p.pRemoveNonSelectedResourceProjects(1, "Update Actual Work"); }, true,
         "P1/0/E1/7,P2/0/E2/7,P3/0/E1/7", "P1/-/E1/7,P2/-/E2/7,P3/-/E1/7"},
        {"nothing unticked", [](const ProjectReviewTest& t) { t.Review("P1", 5, " ", kNoWeek, true); },
         [](clsPRPProjects& p) {
             return p.pRemoveNonSelectedProjects(1, "Add Resource") ||
                    p.pRemoveNonSelectedProjectsByCalendar(1, "Add Calendar", 0) ||
                    p.pRemoveNonSelectedProjectsByResource(1, "Add Resource", "", kNoWeek) ||
                    p.pRemoveNonSelectedCalendarProjects(1, "Add Calendar") ||
                    p.pRemoveNonSelectedResourceProjects(1, "Add Resource");
         },
         false, "P1/5/ /1", ""},
    };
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
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler
