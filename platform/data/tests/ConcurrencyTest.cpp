// Two users at once: connections, threads and processes on one database.
#include <atomic>
#include <set>
#include <thread>

#include "ConformanceFixture.h"
#include "orlan/testkit/ChildProcesses.h"

namespace orlan::data {
namespace {

using testkit::TestDatabase;

constexpr const char* kCounterDdl = R"(
CREATE TABLE ConcurrencyCounter (CounterID INTEGER NOT NULL PRIMARY KEY, LastNumber INTEGER NOT NULL);
CREATE TABLE ConcurrencyDraw (DrawnNumber INTEGER NOT NULL PRIMARY KEY, DrawnBy INTEGER NOT NULL);
)";

// A database in a file on SQLite, so that other processes reach it too.
class ConcurrencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplyDdl(*db.Connection(), kConformanceDdl);
        ApplyDdl(*db.Connection(), kCounterDdl);
        db.Connection()->Execute("INSERT INTO ConcurrencyCounter (CounterID, LastNumber) VALUES (1, 0)");
    }

    long Count(const std::string& table) {
        Recordset rs;
        rs.Open("SELECT COUNT(*) FROM " + table, db.Connection());
        return CLng(rs.Fields(0L));
    }

    TestDatabase db{TestDatabase::SqliteStorage::File};
};

// The counter pattern of a document-number draw: a read first, then the
// counter's row is taken and the number recorded, all in one transaction.
void DrawNumber(const ConnectionPtr& connection, long drawnBy) {
    connection->BeginTrans();
    try {
        Recordset seen;
        seen.Open("SELECT COUNT(*) FROM ConcurrencyDraw", connection);
        seen.Close();
        connection->Execute("UPDATE ConcurrencyCounter SET LastNumber = LastNumber + 1 WHERE CounterID = 1");
        Recordset counter;
        counter.Open("SELECT LastNumber FROM ConcurrencyCounter WHERE CounterID = 1", connection);
        const long number = CLng(counter["LastNumber"]);
        counter.Close();
        connection->Execute("INSERT INTO ConcurrencyDraw (DrawnNumber, DrawnBy) VALUES (?, ?)",
                            {Variant(number), Variant(drawnBy)});
        connection->CommitTrans();
    } catch (...) {
        if (connection->TransactionLevel() > 0) connection->RollbackTrans();
        throw;
    }
}

TEST_F(ConcurrencyTest, OnSqliteAConnectionNeverEndsALevelThatStandsUnderAnothersLevel) {
    if (db.Kind() != BackendKind::Sqlite) GTEST_SKIP() << "a PostgreSQL connection is a session of its own";
    auto first = db.Connection();
    auto second = db.OpenConnection();
    first->BeginTrans();
    first->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('FIRST')");
    second->BeginTrans();
    second->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('SECOND')");

    // The first cannot roll back under the second's open level: nothing changes.
    EXPECT_RAISES(first->RollbackTrans(), dberr::ErrorsInCommand);
    EXPECT_EQ(first->TransactionLevel(), 1);
    EXPECT_RAISES(first->CommitTrans(), dberr::ErrorsInCommand);
    EXPECT_EQ(Count("ConformanceItem"), 2);

    // Once the second's level ends, the first's rollback undoes its own
    // transaction, which the second joined.
    second->CommitTrans();
    EXPECT_EQ(second->TransactionLevel(), 0);
    first->RollbackTrans();
    EXPECT_EQ(first->TransactionLevel(), 0);
    EXPECT_EQ(Count("ConformanceItem"), 0);
}

TEST_F(ConcurrencyTest, AClosedConnectionsLevelIsRolledBackWhenTheLevelAboveItEnds) {
    if (db.Kind() != BackendKind::Sqlite) GTEST_SKIP() << "a PostgreSQL connection is a session of its own";
    auto first = db.OpenConnection();
    auto second = db.OpenConnection();
    first->BeginTrans();
    first->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('FIRST')");
    second->BeginTrans();
    first->Close();
    EXPECT_EQ(Count("ConformanceItem"), 1);
    second->CommitTrans();
    EXPECT_EQ(Count("ConformanceItem"), 0);
}

TEST_F(ConcurrencyTest, ASqliteConnectionRefusesUseFromAnotherThread) {
    if (db.Kind() != BackendKind::Sqlite) GTEST_SKIP() << "only SQLite handles belong to a thread";
    auto connection = db.OpenConnection();
    std::thread other([&] { EXPECT_RAISES(connection->Execute("DELETE FROM ConformanceItem"), dberr::ErrorsInCommand); });
    other.join();
}

// Each thread adds rows in transactions of its own and rolls every third
// back: the rows stored are exactly those reported committed.
TEST_F(ConcurrencyTest, ThreadsCommitAndRollBackOnlyTheirOwnWork) {
    constexpr int kThreads = 4;
    constexpr int kTransactions = 30;
    std::atomic<int> committed{0};
    std::vector<std::string> failures;
    std::mutex failuresMutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            try {
                auto connection = db.OpenConnection();
                for (int i = 0; i < kTransactions; ++i) {
                    connection->BeginTrans();
                    connection->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)",
                                        {Variant("T" + std::to_string(t) + "-" + std::to_string(i))});
                    if (i % 3 == 2) {
                        connection->RollbackTrans();
                    } else {
                        connection->CommitTrans();
                        ++committed;
                    }
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(failuresMutex);
                failures.push_back(e.what());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(Count("ConformanceItem"), committed.load());
}

TEST_F(ConcurrencyTest, ThreadsDrawingNumbersInTransactionsWaitAndNeverShareOne) {
    constexpr int kThreads = 4;
    constexpr int kDraws = 25;
    std::vector<std::string> failures;
    std::mutex failuresMutex;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto connection = db.OpenConnection();
            for (int i = 0; i < kDraws; ++i) {
                try {
                    DrawNumber(connection, t);
                } catch (const std::exception& e) {
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(e.what());
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(Count("ConcurrencyDraw"), kThreads * kDraws);
}

TEST_F(ConcurrencyTest, ProcessesDrawingNumbersInTransactionsWaitAndNeverShareOne) {
    constexpr int kProcesses = 3;
    constexpr int kDraws = 40;
    const std::string target = db.ConnectionString();
    const std::vector<int> statuses = testkit::RunInChildProcesses(kProcesses, [&](int index) {
        auto connection = Connection::Create();
        connection->Open(target);
        int failed = 0;
        for (int i = 0; i < kDraws; ++i) {
            try {
                DrawNumber(connection, index);
            } catch (const RuntimeError& e) {
                std::fprintf(stderr, "draw %d of process %d: %s\n", i, index, e.Description().c_str());
                ++failed;
            }
        }
        return failed == 0 ? 0 : 1;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));
    EXPECT_EQ(Count("ConcurrencyDraw"), kProcesses * kDraws);
}

}  // namespace
}  // namespace orlan::data
