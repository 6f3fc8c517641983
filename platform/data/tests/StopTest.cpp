// Once the program is asked to stop, a connection sends nothing more but the
// rollback of what it had begun, and the statement under way is cancelled.
#include <signal.h>

#include <chrono>
#include <future>
#include <thread>

#include "ConformanceFixture.h"
#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

using namespace std::chrono_literals;

class StopTest : public ConformanceTest {
protected:
    void TearDown() override { interruption::WithdrawStopRequest(); }

    void ExpectStopped(const char* what, const std::function<void()>& step) {
        SCOPED_TRACE(what);
        try {
            step();
            ADD_FAILURE() << "it went on";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand);
            EXPECT_EQ(e.Description(), "The statement was not run: the program was interrupted by SIGINT.");
            EXPECT_EQ(Db()->Errors().Item(0).SQLState, "HY008");
        }
    }
};

TEST_F(StopTest, AfterTheStopNothingMoreIsSentAndTheTransactionUnderWayIsUndone) {
    const auto insert = [&](const char* code) {
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {Variant(code)});
    };
    Db()->BeginTrans();
    insert("A1");
    interruption::RequestStop(SIGINT);
    ExpectStopped("a statement", [&] { insert("A2"); });
    ExpectStopped("statements together", [&] {
        Db()->ExecuteEach({{"INSERT INTO ConformanceItem (ItemCode) VALUES ('A3')", {}},
                           {"INSERT INTO ConformanceItem (ItemCode) VALUES ('A4')", {}}});
    });
    ExpectStopped("a query", [&] {
        Recordset rs;
        rs.Open("SELECT ItemCode FROM ConformanceItem", Db());
    });
    ExpectStopped("the commit", [&] { Db()->CommitTrans(); });
    EXPECT_EQ(Db()->TransactionLevel(), 0) << "a commit refused undoes its level";
    ExpectStopped("a new transaction", [&] { Db()->BeginTrans(); });
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 0) << "nothing of the transaction the stop cut short is kept";
}

TEST_F(StopTest, AWayOutStillGoesAfterTheStop) {
    interruption::RequestStop(SIGINT);
    {
        const interruption::WayOut wayOut;
        EXPECT_NO_THROW(Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('W1')"));
    }
    ExpectStopped("once off the way out", [&] { Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('W2')"); });
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 1);
}

TEST_F(StopTest, ARollbackStillGoesAfterTheStop) {
    Db()->BeginTrans();
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('B1')");
    interruption::RequestStop(SIGINT);
    EXPECT_NO_THROW(Db()->RollbackTrans());
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Db()->TransactionLevel(), 0);
    EXPECT_EQ(Count(), 0);
}

TEST_F(StopTest, AStatementUnderWayWhenTheStopComesIsCancelled) {
    const std::string longStatement =
        db.Dialect() == SqlDialect::Sqlite
            ? "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT COUNT(*) FROM n"
            : "SELECT pg_sleep(60)";
    Db()->SetCommandTimeout(0);
    // As the watching thread does when the signal comes.
    const auto stopper = std::async(std::launch::async, [] {
        std::this_thread::sleep_for(300ms);
        interruption::RequestStop(SIGINT);
        interruption::CancelAll();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(Db()->Execute(longStatement), RuntimeError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the statement ran on";
    stopper.wait();
}

}  // namespace
}  // namespace orlan::data
