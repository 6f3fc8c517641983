// A stop that comes while the engine works or waits (a statement running,
// rows being read, a wait for another connection's lock, a commit) ends
// that call soon, fails it as the stop on every back end, and leaves
// nothing of the step it cut short.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "ConformanceFixture.h"
#include "orlan/data/StatementCounts.h"
#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::data {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr const char* kToldAsTheStop = "The statement was cancelled: the program was interrupted by SIGINT.";

// Waits for what shows a window, within a bound generous for a busy machine.
bool Await(const std::function<bool()>& came) {
    const auto deadline = steady_clock::now() + 30s;
    while (!came()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Stops the program as its watching thread does when SIGINT comes, once
// the window shows (or the bound passed).
class StopWhen {
public:
    explicit StopWhen(std::function<bool()> windowCame)
        : stopping_(std::async(std::launch::async, [this, came = std::move(windowCame)] {
              windowCame_ = Await(came);
              stoppedAt_ = steady_clock::now();
              interruption::RequestStop(SIGINT);
              interruption::CancelAll();
          })) {}
    ~StopWhen() { stopping_.wait(); }
    StopWhen(const StopWhen&) = delete;
    StopWhen& operator=(const StopWhen&) = delete;

    // Once the call ended: whether the window came, and how long the call went on after the stop.
    bool WindowCame() {
        stopping_.wait();
        return windowCame_;
    }
    steady_clock::duration WentOnFor() {
        const auto ended = steady_clock::now();
        stopping_.wait();
        return ended - stoppedAt_;
    }

private:
    std::atomic<bool> windowCame_{false};
    steady_clock::time_point stoppedAt_;
    std::future<void> stopping_;
};

// Another connection, on a thread of its own (SQLite's handles are per
// thread), holding the write lock of a row it inserted (HELD) until it is
// let go or `longest` passed.
class HeldByAnother {
public:
    explicit HeldByAnother(testkit::TestDatabase& db, std::chrono::milliseconds longest = std::chrono::hours(1))
        : holder_(std::async(std::launch::async, [&db, longest, this] {
              const ConnectionPtr other = db.OpenConnection();
              other->BeginTrans();
              other->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('HELD')");
              held_.set_value();
              release_.get_future().wait_for(longest);
              other->RollbackTrans();
          })) {
        held_.get_future().wait();
    }
    ~HeldByAnother() { LetGo(); }
    HeldByAnother(const HeldByAnother&) = delete;
    HeldByAnother& operator=(const HeldByAnother&) = delete;

    void LetGo() {
        if (!holder_.valid()) return;
        release_.set_value();
        holder_.get();
    }

private:
    std::promise<void> held_, release_;
    std::future<void> holder_;
};

class StopUnderWayTest : public ConformanceTest {
protected:
    void TearDown() override { interruption::WithdrawStopRequest(); }

    bool OnServer() const { return db.Dialect() == SqlDialect::PostgreSql; }

    // What shows the connection's next call in its window: on a server,
    // its session as the condition on pg_stat_activity says; on SQLite, the
    // call counted as it goes to the engine, which sees a stop however soon
    // after that it comes.
    std::function<bool()> Window(const ConnectionPtr& connection, const std::string& serverCondition) const {
        if (!OnServer()) {
            const std::uint64_t before = ProcessStatementCounts().statements;
            return [before] { return ProcessStatementCounts().statements > before; };
        }
        Recordset process;
        process.Open("SELECT pg_backend_pid()", connection);
        const std::string session = "pid = " + std::to_string(CLng(process.Fields(0L)));
        const ConnectionPtr observer = db.OpenConnection();
        return [observer, session, serverCondition] {
            Recordset shown;
            shown.Open("SELECT COUNT(*) FROM pg_stat_activity WHERE " + session + " AND " + serverCondition, observer);
            return CLng(shown.Fields(0L)) > 0;
        };
    }

    // The call fails as the stop, soon after it.
    void ExpectStopped(const ConnectionPtr& connection, StopWhen& stop, const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "it went on";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand);
            EXPECT_EQ(e.Description(), kToldAsTheStop);
            EXPECT_EQ(connection->Errors().Item(0).SQLState, "HY008");
        }
        EXPECT_LT(stop.WentOnFor(), 5s) << "it went on past the stop";
        EXPECT_TRUE(stop.WindowCame()) << "the window never showed";
    }
};

TEST_F(StopUnderWayTest, AStatementRunningWhenTheStopComesFailsAsTheStop) {
    Db()->SetCommandTimeout(0);
    const std::string statement =
        OnServer() ? "SELECT pg_sleep(60)"
                   : "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000000000) "
                     "SELECT COUNT(*) FROM n";
    StopWhen stop(Window(Db(), "state = 'active' AND query LIKE 'SELECT pg_sleep%'"));
    ExpectStopped(Db(), stop, [&] { Db()->Execute(statement); });
}

// Over ODBC the driver closes the cursor of a statement cancelled after it
// ran; libpq has the rows whole by then.
TEST_F(StopUnderWayTest, RowsBeingReadWhenTheStopComesAreReadWholeOrFailAsTheStop) {
    constexpr long kRows = 400000;
    Db()->SetCommandTimeout(0);
    const std::string last = std::to_string(kRows);
    const std::string read =
        OnServer() ? "SELECT x, 'the text of a row to read' FROM generate_series(1, " + last + ") x"
                   : "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " + last +
                         ") SELECT x, 'the text of a row to read' FROM n";
    // On a server, once it has sent the rows: the driver reads them.
    StopWhen stop(Window(Db(), "state <> 'active' AND query LIKE 'SELECT x, %'"));
    try {
        Recordset rows;
        rows.Open(read, Db());
        EXPECT_EQ(rows.RecordCount(), kRows) << "read, but not whole";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Description(), kToldAsTheStop);
        EXPECT_EQ(Db()->Errors().Item(0).SQLState, "HY008");
    }
    EXPECT_TRUE(stop.WindowCame()) << "the window never showed";
}

TEST_F(StopUnderWayTest, AWaitForAnotherConnectionsLockEndsAtTheStopAndTheStepIsUndone) {
    HeldByAnother held(db);
    {
        // On SQLite the beginning waits, on a server the insert of the same key.
        StopWhen stop(Window(Db(), "wait_event_type = 'Lock'"));
        ExpectStopped(Db(), stop, [&] {
            Db()->BeginTrans();
            Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('MINE')");
            Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('HELD')");
            Db()->CommitTrans();
        });
    }
    if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
    held.LetGo();
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count(), 0) << "nothing of the step the stop cut short is kept";
}

// What still goes after the stop (a clean-up of the logon's own rows) waits
// for another SQLite writer as briefly as on a server: long enough for a
// lock about to go, never the half minute a step would wait. (The servers'
// case is StopTest's.)
TEST_F(StopUnderWayTest, ACleanUpAfterTheStopWaitsForAnotherWriterAShortWhileAtMost) {
    if (OnServer()) GTEST_SKIP() << "SQLite's wait for another writer";
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('MINE')");
    for (const std::chrono::milliseconds holdFor : {500ms, 60000ms}) {
        SCOPED_TRACE(holdFor.count());
        HeldByAnother held(db, holdFor);
        interruption::RequestStop(SIGINT);
        const auto started = steady_clock::now();
        bool deleted = false;
        {
            const interruption::OwnRowsCleanUp cleanUp;
            try {
                Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = 'MINE'");
                deleted = true;
            } catch (const RuntimeError&) {
            }
        }
        const auto waited = steady_clock::now() - started;
        held.LetGo();
        interruption::WithdrawStopRequest();
        EXPECT_LT(waited, 10s) << "the clean-up waited as long as a step would";
        if (holdFor < 1s) {
            EXPECT_TRUE(deleted) << "a lock about to go is waited for";
            EXPECT_EQ(Count("ItemCode = 'MINE'"), 0);
        } else {
            EXPECT_FALSE(deleted);
            EXPECT_GE(waited, 1s) << "it gave up at once";
        }
    }
}

// The clean-up of the logon's own rows follows its work and is no part of
// it: a stop that cuts its delete short leaves the rows, undoes nothing and
// fails no work before it; what else fails on a clean-up is raised.
TEST_F(StopUnderWayTest, ACleanUpTheStopCutsShortLeavesItsRowsAndUndoesNothing) {
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('MINE')");
    Db()->SetCommandTimeout(0);
    const std::string slowDelete =
        OnServer() ? "DELETE FROM ConformanceItem WHERE ItemCode = 'MINE' AND (SELECT 1 FROM pg_sleep(60)) = 1"
                   : "DELETE FROM ConformanceItem WHERE ItemCode = 'MINE' AND (WITH RECURSIVE n(x) AS (SELECT 1 UNION "
                     "ALL SELECT x + 1 FROM n WHERE x < 2000000000) SELECT COUNT(*) FROM n) > 0";
    {
        StopWhen stop(Window(Db(), "state = 'active' AND query LIKE 'DELETE%'"));
        EXPECT_NO_THROW(interruption::CleanUpOwnRows([&] { Db()->Execute(slowDelete); }));
        EXPECT_LT(stop.WentOnFor(), 5s) << "it went on past the stop";
        EXPECT_TRUE(stop.WindowCame()) << "the window never showed";
    }
    EXPECT_TRUE(interruption::OwnRowsLeft());
    EXPECT_FALSE(interruption::StopHeeded()) << "a clean-up cut short undid nothing";
    EXPECT_THROW(interruption::CleanUpOwnRows([&] {
                     Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('AFTER')");
                 }),
                 RuntimeError);
    interruption::WithdrawStopRequest();
    EXPECT_EQ(Count("ItemCode = 'MINE'"), 1);
    EXPECT_EQ(Count("ItemCode = 'AFTER'"), 0);
}

TEST_F(StopUnderWayTest, ACommitUnderWayWhenTheStopComesIsCancelledAndNothingOfItIsKept) {
    if (!OnServer()) GTEST_SKIP() << "a SQLite commit does no deferred work and waits for no reader (write-ahead log)";
    // A commit that takes a minute: a check deferred to it.
    Db()->Execute("CREATE TABLE SlowCommit (Code VARCHAR(10))");
    Db()->Execute("CREATE OR REPLACE FUNCTION slow_commit_check() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$ BEGIN PERFORM pg_sleep(60); RETURN NULL; END $$");
    Db()->Execute("CREATE CONSTRAINT TRIGGER slow_commit AFTER INSERT ON slowcommit DEFERRABLE INITIALLY DEFERRED "
                  "FOR EACH ROW EXECUTE FUNCTION slow_commit_check()");
    const ConnectionPtr committer = db.OpenConnection();
    std::vector<bool> heard;
    committer->AddTransactionEndListener([&](bool committed) { heard.push_back(committed); });
    committer->SetCommandTimeout(0);
    committer->BeginTrans();
    committer->Execute("INSERT INTO SlowCommit (Code) VALUES ('A')");
    const std::function<bool()> idle = Window(committer, "state = 'idle'");
    {
        StopWhen stop(Window(committer, "state = 'active' AND query = 'COMMIT'"));
        ExpectStopped(committer, stop, [&] { committer->CommitTrans(); });
    }
    EXPECT_EQ(committer->TransactionLevel(), 0);
    EXPECT_EQ(heard, std::vector<bool>{false});
    interruption::WithdrawStopRequest();
    // Told undone once the server had ended it: the session stands idle, the row is not there.
    EXPECT_TRUE(Await(idle));
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM SlowCommit")), 0);
    Db()->Execute("DROP FUNCTION slow_commit_check() CASCADE");
}

}  // namespace
}  // namespace orlan::data
