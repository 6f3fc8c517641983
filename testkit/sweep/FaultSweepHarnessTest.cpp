// The sweep itself: between runs it copies back only the tables the run's
// statements wrote, so a write it cannot see must stop it, not leak into the
// next run's start.
#include <thread>

#include <gtest/gtest.h>

#include "orlan/testkit/FaultSweep.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/ui/CapturingEventLog.h"
#include "orlan/value/Value.h"

namespace orlan::sweep {
namespace {

class FaultSweepHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testkit::TestDatabase::OnServer()) GTEST_SKIP() << "the sweep runs from a copy on SQLite";
    }

    SweepResult Swept(const std::function<bool()>& run) {
        const Snapshot before(db);
        FaultSweep sweep(db, events, clock, clock->LocalNow(), [] {}, {}, {});
        return sweep.Sweep({"adding a currency", run}, before);
    }

    // A write of the thread's own connection, which the sweep counts and refuses in turn.
    bool AddCurrencyHere(const char* code) {
        try {
            testkit::InsertTestRow(*db.Connection(), "CurrencyCodes", {{"cucoCurrencyCode", code}});
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    testkit::TestDatabase db;
    ui::CapturingEventLog events;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateSerial(2026, 3, 4));
};

TEST_F(FaultSweepHarnessTest, AWriteOnTheThreadIsSweptAndCopiedBackBetweenRuns) {
    // Each refusal leaves a point found wrong (no log row names a step); the
    // second is reached only if its run starts without the rows the runs
    // before it added, which would refuse the first insert as a duplicate.
    const SweepResult result = Swept([&] { return AddCurrencyHere("AUD") && AddCurrencyHere("NZD"); });
    EXPECT_EQ(result.statements, 2);
    EXPECT_EQ(result.points, 2);
    ASSERT_EQ(result.failures.size(), 2u);
    for (const std::string& failure : result.failures)
        EXPECT_NE(failure.find("no error-log row names the step"), std::string::npos) << failure;
}

TEST_F(FaultSweepHarnessTest, AWriteTheSweepCannotSeeStopsItBeforeAnyPoint) {
    const std::string text = db.ConnectionString();
    const SweepResult result = Swept([&] {
        // Another thread's connection goes past the thread's watcher, to a
        // table no statement of the thread writes.
        std::thread([&] {
            auto other = data::Connection::Create();
            other->Open(text);
            testkit::InsertTestRow(*other, "FinancialCalendarTypes", {{"CalendarType", "OTHER"}, {"DefaultTypeFlag", false}});
        }).join();
        return AddCurrencyHere("AUD");
    });
    EXPECT_EQ(result.points, 0);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("tables written by statements the sweep does not see: financialcalendartypes"),
              std::string::npos)
        << result.failures[0];
}

}  // namespace
}  // namespace orlan::sweep
