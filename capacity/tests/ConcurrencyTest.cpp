// Logons rebuilding one employee's master calendar at once, each on a thread
// and a connection of its own: the rebuilds take turns, the calendar is
// created once, and what is left is what one rebuild gives.
#include <gtest/gtest.h>

#include <thread>

#include "AvailabilityFixture.h"
#include "CapacityPlanner/CapacityPlanner.h"

namespace CapacityPlanner::testing {
namespace {

constexpr int kLogons = 3;
constexpr int kRounds = 8;

class ConcurrencyTest : public AvailabilityTest {
protected:
    ConcurrencyTest() : AvailabilityTest(orlan::testkit::TestDatabase::SqliteStorage::File) {}
};

// One logon's rounds; answers those that did not go through.
int RebuildAsLogon(OrlanShared::CallerContext context, long pid) {
    context.vlngPID = pid;
    context.vadoDBConnection = nullptr;  // a connection of the logon's own
    int failed = 0;
    {
        clsAvailability availability;
        availability.pInitializeAvailability(context);
        for (int round = 0; round < kRounds; ++round) {
            bool answer = round % 2 == 0 ? availability.pReconcileEmployeeMasterCalendarByEmployee("E1")
                                         : availability.pReconcileEmployeeMasterCalendarByEmployee(
                                               "E1", D(2024, 2, 10), D(2024, 2, 20));
            if (!answer) ++failed;
        }
    }
    ThisComponent().connection.reset();
    return failed;
}

TEST_F(ConcurrencyTest, RebuildsOfOneEmployeeAtOnceTakeTurnsAndCreateTheCalendarOnce) {
    std::vector<int> failed(kLogons, -1);
    std::vector<std::thread> logons;
    for (int logon = 0; logon < kLogons; ++logon)
        logons.emplace_back([&, logon] { failed[static_cast<std::size_t>(logon)] = RebuildAsLogon(context, 7001 + logon); });
    for (std::thread& logon : logons) logon.join();
    EXPECT_EQ(failed, std::vector<int>(kLogons, 0));
    EXPECT_EQ(Count("WorkCalendarNames", "wcnmCalendarName = 'Ann Able Master Calendar-E1'"), 1);
    const auto afterContest = DaysOf(MasterCalendarOf("E1"));
    ASSERT_TRUE(availability.pReconcileMasterCalendar("E1", "Ann Able"));
    EXPECT_EQ(afterContest, DaysOf(MasterCalendarOf("E1")));
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CapacityPlanner::testing
