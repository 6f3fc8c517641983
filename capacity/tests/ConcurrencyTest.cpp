// Master calendar rebuilds of several logons at once: while one logon
// rebuilds, whatever its company, every other is refused with the holder
// named and changes nothing; logons at once, in threads or in processes,
// leave what one rebuild after the other gives and create a calendar once.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <thread>

#include "AvailabilityFixture.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/MasterCalendarHost.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/ClaimHeldElsewhere.h"

namespace CapacityPlanner::testing {
namespace {

using orlan::testkit::TestDatabase;
using ::testing::HasSubstr;

// A rebuild as a logon's front-end asks for it on a fresh object.
struct Rebuild {
    const char* name;
    // Appended to the class's code, this gives the point a refusal is logged under, for instance
    // COMCL032-010 for the rebuild by employee.
    const char* refusalStep;
    // The calendar id is passed in because it is known only once the fixture has filled the
    // database, while these constants exist before that.
    std::function<bool(clsAvailability&, std::int32_t fiveDay)> run;
};

// Takes no employee or calendar: it works from the menu selection stored for the logon, which the
// fixture's constructor saves.
const Rebuild kByMenu{"by menu", "-008",
                      [](clsAvailability& a, std::int32_t) { return a.pReconcileEmployeeMasterCalendarByMainMenu(); }};
const Rebuild kByCalendar{"by calendar", "-009", [](clsAvailability& a, std::int32_t fiveDay) {
                              return a.pReconcileEmployeeMasterCalendarByCalendar(fiveDay);
                          }};
const Rebuild kByEmployee{"by employee", "-010", [](clsAvailability& a, std::int32_t) {
                              return a.pReconcileEmployeeMasterCalendarByEmployee("E1");
                          }};
// An entry is employee number, first day and last day, with the day before the month. E1 gets part
// of February and E4 the whole of March.
const Rebuild kByList{"by list", "-011", [](clsAvailability& a, std::int32_t) {
                          return a.pReconcileEmployeeMasterCalendarByEmployeeArray(
                              {"E1|10/02/2024|20/02/2024", "E4|01/03/2024|31/03/2024"});
                      }};
// E1's calendar changes (its first period is on another calendar than its
// latest): the rebuild answers True when it goes through.
const Rebuild kOneEmployee{"one employee", "-012", [](clsAvailability& a, std::int32_t) {
                               return a.pReconcileMasterCalendar("E1", "Ann Able");
                           }};

// The refusal test runs through this list, so a further way to rebuild is covered by adding it
// here with its refusal step.
const Rebuild* const kRebuilds[] = {&kByMenu, &kByCalendar, &kByEmployee, &kByList, &kOneEmployee};

// Gives the tests numbered logons, a comparable picture of the calendars, a way back to the
// starting state, and rebuilds run either on the test's connection or on connections of their own.
class ConcurrencyTest : public AvailabilityTest {
protected:
    // The database is a file because other threads and processes open it through their own
    // connections, and an in-memory SQLite database normally belongs to the one connection that
    // opened it.
    ConcurrencyTest() : AvailabilityTest(TestDatabase::SqliteStorage::File) {
        // Logons 1 to 3 are the ones that compete; the menu rebuild needs a saved selection for
        // the logon that runs it.
        for (int logon = 0; logon <= 3; ++logon)
            host::SaveEveryEmployeeSelection(*db.Connection(), LogonContext(logon));
        // Taken before any rebuild, so the copy holds the base calendars and no master calendar.
        for (const char* table : kRestoredTables)
            start[table] = RowsOf(std::string("SELECT * FROM ") + table);
    }

    // Works on a copy, so the test's own context stays as it is. The user ID is what the log and
    // the refusal texts show, which lets a test tell who was refused and who held the claim.
    OrlanShared::CallerContext LogonContext(int logon) const {
        OrlanShared::CallerContext own = context;
        own.vstrSystemUserID = "logon" + std::to_string(logon);
        own.vlngPID = 7000 + logon;
        return own;
    }

    // Every calendar's days by the calendar's name (a master calendar's
    // number is the database's to give), and the maintenance log but when.
    std::vector<std::string> Everything() const {
        // Two runs are equal when these lines are equal, so whatever may rightly differ between
        // runs has to stay out of them.
        std::vector<std::string> lines;
        for (const Values& row :
             RowsOf("SELECT WorkCalendarNames.wcnmCalendarName, WorkCalendars.wcalDay, WorkCalendars.wcalHours, "
                    "WorkCalendars.wcalWorkingDay, WorkCalendars.wcalStartTime1 FROM WorkCalendars "
                    "INNER JOIN WorkCalendarNames ON WorkCalendarNames.wcnmCalendarID = WorkCalendars.wcalCalendarID "
                    "ORDER BY WorkCalendarNames.wcnmCalendarName, WorkCalendars.wcalDay"))
            lines.push_back(orlan::CStr(row.at("wcnmCalendarName")) + "|" +
                            orlan::IsoDate(orlan::CDate(row.at("wcalDay"))) + "|" + orlan::CStr(row.at("wcalHours")) +
                            "|" + orlan::CStr(row.at("wcalWorkingDay")) + "|" + orlan::CStr(row.at("wcalStartTime1")));
        // The join above drops a calendar without days. Listing the names separately keeps such a
        // calendar visible, and one created twice gives two lines.
        for (const Values& row : RowsOf("SELECT wcnmCalendarName FROM WorkCalendarNames ORDER BY wcnmCalendarName"))
            lines.push_back("name " + orlan::CStr(row.at("wcnmCalendarName")));
        for (const Values& row : RowsOf("SELECT ObjectID, EmployeeNumber, NewFieldValue FROM EmployeeMaintenanceLog "
                                        "ORDER BY EmployeeNumber"))
            lines.push_back("log " + orlan::CStr(row.at("ObjectID")) + " " + orlan::CStr(row.at("EmployeeNumber")));
        return lines;
    }

    // Back to the calendars as the fixture made them.
    void Restart() const {
        // The rows go back with the ids they had, so fiveDay and partTime remain valid. The map is
        // sorted by table name, which puts the calendar names in before their days.
        for (const auto& [table, rows] : start) {
            Execute("DELETE FROM " + table);
            for (const Values& row : rows)
                orlan::testkit::InsertTestRow(*db.Connection(), table, Row(row.begin(), row.end()));
        }
        // These logs are emptied because an entry left from an earlier run would count as part of
        // the next outcome.
        for (const char* table : {"OrlanErrorLog", "EmployeeMaintenanceLog"})
            Execute(std::string("DELETE FROM ") + table);
    }

    // Runs on the test's own connection and thread, for rebuilds that are meant to follow one
    // another.
    bool RunHere(const Rebuild& rebuild, int logon) const {
        clsAvailability object;
        object.pInitializeAvailability(LogonContext(logon));
        return rebuild.run(object, fiveDay);
    }

    // The rebuild run by the logon on a thread of its own, with connections
    // of its own; 0 when it answered True, 1 when False.
    int RunOnOwnThread(const Rebuild& rebuild, int logon) const {
        // Neither of the two answers, so a run that never gave one cannot be taken for True or
        // False.
        int answer = 255;
        // Capturing by reference is sound because the thread is joined before this method returns.
        std::thread([&] {
            OrlanShared::CallerContext own = LogonContext(logon);
            // Without the test's connection in its context, the object has to work on one of its
            // own, as a separate logon would.
            own.vadoDBConnection.reset();
            {
                // The inner block destroys the object before the component's connection is dropped
                // below it.
                clsAvailability object;
                object.pInitializeAvailability(own);
                answer = rebuild.run(object, fiveDay) ? 0 : 1;
            }
            ThisComponent().connection.reset();
        }).join();
        return answer;
    }

    static constexpr const char* kRestoredTables[] = {"WorkCalendars", "WorkCalendarNames", "EMPLOYEE"};
    std::map<std::string, std::vector<Values>> start;
};

TEST_F(ConcurrencyTest, WhileAnotherCompanysLogonRebuildsEveryRebuildIsRefusedNamingTheHolderAndChangesNothing) {
    const auto before = Everything();
    // The claim covers the master calendars of all companies, so a holder in company 2 must stop a
    // rebuild in company 1.
    OrlanShared::CallerContext otherCompany = context;
    otherCompany.vlngCompanyID = 2;
    {
        // Holds the claim until the end of this block; the rebuild after the block shows that it
        // was given up.
        const orlan::testkit::ClaimHeldElsewhere held(otherCompany, OrlanShared::MasterCalendarClaim(), "ann",
                                                      "rebuilding the master calendar of employee E9");
        for (const Rebuild* rebuild : kRebuilds) {
            // Cleared for each rebuild, so the single entry expected below is this rebuild's own.
            Execute("DELETE FROM OrlanErrorLog");
            EXPECT_FALSE(rebuild->run(availability, fiveDay)) << rebuild->name;
            const auto log = ErrorLog();
            ASSERT_EQ(log.size(), 1u) << rebuild->name;
            EXPECT_EQ(log[0].point, std::string("COMCL032") + rebuild->refusalStep) << rebuild->name;
            EXPECT_EQ(log[0].number, OrlanShared::kErrClaimedByAnotherLogon) << rebuild->name;
            EXPECT_THAT(log[0].description, HasSubstr("Every employee's master calendar is in use by ann on "));
            EXPECT_THAT(log[0].description, HasSubstr("(rebuilding the master calendar of employee E9), since "));
            // The comparison includes the maintenance log, so a refused rebuild may not leave a
            // row there either.
            EXPECT_EQ(Everything(), before) << rebuild->name;
        }
    }
    // Removes the last refusal, which would otherwise fail the check for an empty log.
    Execute("DELETE FROM OrlanErrorLog");
    EXPECT_TRUE(availability.pReconcileEmployeeMasterCalendarByEmployee("E1")) << "free once released";
    EXPECT_TRUE(ErrorLog().empty());
}

// Three logons make eight attempts each, 24 in all, alternating between the rebuild by employee
// and the one by list. How many get through depends on timing, so the test checks what must hold
// for any mix.
TEST_F(ConcurrencyTest, RebuildsOfOneEmployeeAtOnceInThreadsTakeTurnsOrAreRefusedAndCreateTheCalendarOnce) {
    constexpr int kLogons = 3;
    constexpr int kRounds = 8;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<int> rebuilt(kLogons, 0);
    std::vector<std::thread> logons;
    for (int logon = 0; logon < kLogons; ++logon)
        logons.emplace_back([&, logon] {
            for (int round = 0; round < kRounds; ++round)
                if (RunOnOwnThread(round % 2 == 0 ? kByEmployee : kByList, logon + 1) == 0)
                    ++rebuilt[static_cast<std::size_t>(logon)];
        });
    // The counts and the log are read only after all the threads have ended.
    for (std::thread& logon : logons) logon.join();
    // Each round that did not go through was refused, another logon named.
    const auto log = ErrorLog();
    long refused = 0;
    // With 8, 5 and 3 rounds done, for example, 0 + 3 + 5 = 8 were refused and the log must hold 8
    // entries.
    for (int done : rebuilt) refused += kRounds - done;
    EXPECT_EQ(static_cast<long>(log.size()), refused);
    for (const auto& logged : log) {
        EXPECT_EQ(logged.number, OrlanShared::kErrClaimedByAnotherLogon) << logged.description;
        EXPECT_THAT(logged.description, HasSubstr("is in use by logon"));
    }
    // If every attempt were refused, the checks above would still pass, so at least one has to get
    // through.
    EXPECT_GT(rebuilt[0] + rebuilt[1] + rebuilt[2], 0);
    EXPECT_EQ(Count("WorkCalendarNames", "wcnmCalendarName = 'Ann Able Master Calendar-E1'"), 1);
    const auto afterContest = DaysOf(MasterCalendarOf("E1"));
    // One more rebuild without competition must leave the same days, which shows that the contest
    // ended in a complete calendar.
    ASSERT_TRUE(availability.pReconcileEmployeeMasterCalendarByEmployee("E1"));
    EXPECT_EQ(afterContest, DaysOf(MasterCalendarOf("E1")));
    // No claim may outlive its rebuild, or later logons would be refused.
    EXPECT_EQ(Count("OrlanClaim"), 0);
}

// Two logons' rebuilds started together in two processes.
struct Race {
    const char* name;
    // The first rebuild is run by logon 1 and the second by logon 2, in the expected outcomes as
    // well as in the race.
    const Rebuild* first;
    const Rebuild* second;
};

// The first pair has both processes wanting to create the same calendar. The others let different
// kinds of rebuild meet.
const Race kRaces[] = {
    {"two rebuilds of one employee", &kByEmployee, &kByEmployee},
    {"by calendar and by menu", &kByCalendar, &kByMenu},
    {"a list and one employee", &kByList, &kOneEmployee},
};

// Timing decides whether both rebuilds run or one is refused, so the test first records every
// permitted result in sequence and then holds the race to them.
TEST_F(ConcurrencyTest, RebuildsStartedTogetherInProcessesLeaveWhatOneRebuildAfterTheOtherGives) {
    constexpr int kRounds = 2;
    for (const Race& race : kRaces) {
        const Rebuild* rebuilds[] = {race.first, race.second};
        std::map<std::string, std::vector<std::string>> expected;
        // A single digit stands for the other logon being refused, two digits for both running in
        // that order. Each order starts from the restored calendars.
        for (const std::string order : {"1", "2", "12", "21"}) {
            Restart();
            for (const char logon : order)
                ASSERT_TRUE(RunHere(*rebuilds[logon - '1'], logon - '0')) << race.name << " " << order;
            expected[order] = Everything();
        }
        for (int round = 0; round < kRounds; ++round) {
            Restart();
            // Index 0 is logon 1 and index 1 is logon 2. Each child opens its own connections.
            const std::vector<int> answers = orlan::testkit::RunInChildProcesses(
                2, [&](int index) { return RunOnOwnThread(*rebuilds[index], index + 1); });
            const std::string where = std::string(race.name) + ", round " + std::to_string(round);
            // Collects the logons that got through, in order of number and not of time: 12 means
            // that both ran, whichever came first.
            std::string ran;
            for (int index = 0; index < 2; ++index) {
                ASSERT_TRUE(answers[index] == 0 || answers[index] == 1) << where << ": " << answers[index];
                if (answers[index] == 0) ran += std::to_string(index + 1);
            }
            const auto log = ErrorLog();
            // One entry per refusal: none when both ran, one when a single logon did.
            EXPECT_EQ(log.size(), 2 - ran.size()) << where;
            for (const auto& logged : log) {
                EXPECT_EQ(logged.number, OrlanShared::kErrClaimedByAnotherLogon) << where << ": " << logged.description;
                // With two logons the other one is 3 less this one: if logon 1 was refused, logon
                // 2 must have run and be named as the holder. Should both be refused, nothing ran
                // and the comparison fails.
                const int refused = logged.userId == "logon1" ? 1 : 2;
                EXPECT_EQ(ran, std::to_string(3 - refused)) << where;
                EXPECT_THAT(logged.description, HasSubstr("in use by logon" + std::to_string(3 - refused)));
            }
            const auto outcome = Everything();
            if (ran.size() == 2) {
                // Which of the two ran first is not known, so either sequence is accepted. The
                // second comparison is the one that reports a mismatch.
                if (outcome != expected["12"]) {
                    EXPECT_EQ(outcome, expected["21"]) << where;
                }
            } else if (!ran.empty()) {
                // The refused rebuild must leave no trace: the outcome is the one the other logon
                // gives alone.
                EXPECT_EQ(outcome, expected[ran]) << where;
            }
            EXPECT_EQ(Count("OrlanClaim"), 0) << where;
        }
    }
}

}  // namespace
}  // namespace CapacityPlanner::testing
