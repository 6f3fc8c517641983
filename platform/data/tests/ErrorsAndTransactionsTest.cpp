#include "ConformanceFixture.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/testkit/StatementFailure.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace orlan::data {
namespace {

struct ViolationCase {
    const char* name;
    const char* sql;
};

TEST_F(ConformanceTest, EveryIntegrityViolationCarriesState23000) {
    const long id = AddItem("DUP");
    const std::string missingParent = "INSERT INTO ConformanceLine (ItemID, LineNumber) VALUES (" + std::to_string(id + 99) + ", 1)";
    const ViolationCase cases[] = {
        {"unique", "INSERT INTO ConformanceItem (ItemCode) VALUES ('dup')"},  // unique without regard to case
        {"not null", "INSERT INTO ConformanceItem (Description) VALUES ('no code')"},
        {"check", "INSERT INTO ConformanceItem (ItemCode, Quantity) VALUES ('NEG', -1)"},
        {"foreign key", missingParent.c_str()},
    };
    for (const auto& c : cases) {
        try {
            Db()->Execute(c.sql);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::IntegrityViolation) << c.name;
            EXPECT_EQ(e.Source(), kProviderSource) << c.name;
            ASSERT_EQ(Db()->Errors().Count(), 1) << c.name;
            EXPECT_EQ(Db()->Errors().Item(0).SQLState, "23000") << c.name;
        }
    }
    // A duplicate through a recordset is the same error.
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs["ItemCode"] = "DUP";
    EXPECT_RAISES(rs.Update(), dberr::IntegrityViolation);
    EXPECT_EQ(Db()->Errors().Item(0).SQLState, "23000");
}

TEST_F(ConformanceTest, OtherFailuresAreProviderErrorsWithoutState23000) {
    EXPECT_RAISES(Db()->Execute("SELEC nothing"), dberr::ErrorsInCommand);
    EXPECT_NE(Db()->Errors().Item(0).SQLState, "23000");
    Recordset rs;
    EXPECT_RAISES(rs.Open("SELECT * FROM NoSuchTable", Db()), dberr::ErrorsInCommand);
    EXPECT_EQ(rs.State(), adStateClosed);
}

TEST_F(ConformanceTest, EveryErrorHasANativeNumberAndAOneLineDescription) {
    AddItem("ONCE");
    const char* failing[] = {"INSERT INTO ConformanceItem (ItemCode) VALUES ('ONCE')", "SELEC nothing",
                             "SELECT NoSuchColumn FROM ConformanceItem", "SELECT * FROM NoSuchTable"};
    for (const char* sql : failing) {
        try {
            Db()->Execute(sql);
            ADD_FAILURE() << sql << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Description().find('\n'), std::string::npos) << sql << ": " << e.Description();
            EXPECT_FALSE(e.Description().empty()) << sql;
            ASSERT_EQ(Db()->Errors().Count(), 1) << sql;
            EXPECT_NE(Db()->Errors().Item(0).NativeError, 0) << sql;
            EXPECT_EQ(Db()->Errors().Item(0).Description.rfind(e.Description(), 0), 0u) << sql;
        }
    }
}

TEST_F(ConformanceTest, FieldsAreSpelledAsTheSchemaSpellsThemWhateverThisProcessLoaded) {
    // A connection of its own, which has read nothing of the schema yet.
    auto fresh = db.OpenConnection();
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem", fresh);
    std::vector<std::string> names;
    for (long i = 0; i < rs.FieldCount(); ++i) names.push_back(rs.Fields(i).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"ItemID", "ItemCode", "Description", "Amount", "Rate", "Quantity",
                                               "IsActive", "StartDate"}));
    rs.Close();
    // A column keeps the schema's spelling however the statement writes it; an alias keeps the statement's.
    rs.Open("SELECT itemcode, i.AMOUNT, COUNT(*) AS HowMany FROM ConformanceItem i GROUP BY itemcode, i.AMOUNT", fresh);
    EXPECT_EQ(rs.Fields(0L).Name(), "ItemCode");
    EXPECT_EQ(rs.Fields(1L).Name(), "Amount");
    EXPECT_EQ(rs.Fields(2L).Name(), "HowMany");
}

TEST_F(ConformanceTest, AMalformedStatementIsAProviderErrorAndTheConnectionGoesOn) {
    for (const std::string& text : MalformedStatements()) {
        SCOPED_TRACE(text.substr(0, 60));
        for (int how = 0; how < 2; ++how) {
            try {
                if (how == 0) {
                    Db()->Execute(text);
                } else {
                    Recordset rs;
                    rs.Open(text, Db(), adOpenKeyset, adLockOptimistic);
                }
            } catch (const RuntimeError&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not a RuntimeError: " << e.what();
            }
        }
    }
    EXPECT_EQ(Count(), 0);
}

TEST_F(ConformanceTest, AnEmptyStatementOpensNoRecordset) {
    for (const char* text : {"", "   "}) {
        Recordset rs;
        try {
            rs.Open(text, Db(), adOpenStatic, adLockReadOnly);
            ADD_FAILURE() << "'" << text << "' opened";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Description(), "Command text was not set for the command object.");
        }
        EXPECT_EQ(rs.State(), adStateClosed);
    }
}

TEST_F(ConformanceTest, AWatchedConnectionFailsTheChosenStatementAsTheDatabaseWould) {
    // An operation that writes three rows in one transaction, undone whole on a failure.
    auto addThree = [&] {
        try {
            Db()->BeginTrans();
            for (const char* code : {"W1", "W2", "W3"}) AddItem(code);
            Db()->CommitTrans();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand);
            EXPECT_EQ(e.Source(), kProviderSource);
            if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
        }
    };
    std::vector<long> counts;
    const long statements = testkit::ForEachFailingStatement(
        Db(), [&] { Db()->Execute("DELETE FROM ConformanceItem"); }, addThree, [&](long) { counts.push_back(Count()); });
    // The beginning, each row's insert, the commit: a recordset opened only to
    // add rows ("WHERE 1 = 0") takes its columns from the table's description.
    EXPECT_EQ(statements, 5);
    EXPECT_EQ(counts, (std::vector<long>{3, 0, 0, 0, 0, 0}));
}

// A commit that fails has undone its level: nothing the connection writes
// next joins a transaction that can no longer be committed.
TEST_F(ConformanceTest, ALevelWhoseCommitFailsIsUndoneAndTheConnectionWritesOnOutsideIt) {
    struct Case {
        const char* refused;
        int levels;
        long countAfter;  // T1 at the outer level, T2 at the inner one
    };
    for (const Case& c : {Case{"COMMIT TRANSACTION", 1, 0}, Case{"RELEASE TRANSACTION", 2, 1}}) {
        SCOPED_TRACE(c.refused);
        Db()->Execute("DELETE FROM ConformanceItem");
        Db()->BeginTrans();
        AddItem("T1");
        if (c.levels == 2) {
            Db()->BeginTrans();
            AddItem("T2");
        }
        {
            testkit::ScopedFailingStatements refused(Db(), c.refused);
            EXPECT_RAISES(Db()->CommitTrans(), dberr::ErrorsInCommand);
        }
        EXPECT_EQ(Db()->TransactionLevel(), c.levels - 1);
        // The failure path's own rollback finds its level gone and leaves the caller's.
        Db()->RollbackTransFrom(c.levels);
        EXPECT_EQ(Db()->TransactionLevel(), c.levels - 1);
        if (c.levels == 2) Db()->CommitTrans();
        AddItem("T3");
        EXPECT_EQ(Db()->TransactionLevel(), 0);
        EXPECT_EQ(Count(), c.countAfter + 1);
        EXPECT_EQ(Count("ItemCode = 'T2'"), 0);
    }
}

TEST_F(ConformanceTest, ACommitThatFailsACheckDeferredToItIsToldAsItsFailureAndKeepsNothing) {
    Db()->Execute("CREATE TABLE DeferredCheck (Code VARCHAR(10) NOT NULL, ItemID INTEGER NULL, "
                  "CONSTRAINT FK_DeferredCheck_Item FOREIGN KEY (ItemID) REFERENCES ConformanceItem (ItemID) "
                  "DEFERRABLE INITIALLY DEFERRED)");
    Db()->BeginTrans();
    Db()->Execute("INSERT INTO DeferredCheck (Code, ItemID) VALUES ('A', NULL)");
    Db()->Execute("INSERT INTO DeferredCheck (Code, ItemID) VALUES ('B', 999)");
    EXPECT_RAISES(Db()->CommitTrans(), dberr::IntegrityViolation);
    EXPECT_EQ(Db()->TransactionLevel(), 0);
    // The connection goes on: a statement of its own, and a transaction.
    Db()->Execute("INSERT INTO DeferredCheck (Code) VALUES ('C')");
    Db()->BeginTrans();
    Db()->Execute("INSERT INTO DeferredCheck (Code) VALUES ('D')");
    Db()->CommitTrans();
    EXPECT_EQ(CStr(Scalar("SELECT MIN(Code) || MAX(Code) || COUNT(*) FROM DeferredCheck")), "CD2");
}

TEST_F(ConformanceTest, ARolledBackTransactionLeavesNothing) {
    Db()->BeginTrans();
    AddItem("T1");
    Db()->Execute("UPDATE ConformanceItem SET Description = 'x'");
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 0);

    Db()->BeginTrans();
    AddItem("T2");
    EXPECT_EQ(Db()->BeginTrans(), 2);
    AddItem("T3");
    Db()->RollbackTrans();  // the inner level only
    Db()->CommitTrans();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Count("ItemCode = 'T2'"), 1);
    EXPECT_RAISES(Db()->CommitTrans(), -2147168242);
}

TEST_F(ConformanceTest, AFailedStatementUndoesOnlyItselfInsideATransaction) {
    Db()->BeginTrans();
    AddItem("S1");
    EXPECT_RAISES(Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('S1')"), dberr::IntegrityViolation);
    AddItem("S2");
    Db()->CommitTrans();
    EXPECT_EQ(Count(), 2);
}

// The failing statement changed every row (thousands of pages, all changed
// before in the same transaction) before its last row failed: all of its
// changes go, the transaction's earlier ones stay.
TEST_F(ConformanceTest, AFailedStatementOverManyRowsUndoesOnlyItselfInsideATransaction) {
    constexpr int kRows = 3000;
    const std::string wide(90, 'w');
    Db()->BeginTrans();
    for (int i = 0; i < kRows; ++i)
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode, Quantity) VALUES (?, ?)",
                      {Variant("R" + std::to_string(i)), Variant(i + 1 < kRows ? 1 : 0)});
    Db()->Execute("UPDATE ConformanceItem SET Description = ?", {Variant(wide)});
    EXPECT_RAISES(Db()->Execute("UPDATE ConformanceItem SET Description = ?, Quantity = Quantity - 1",
                                {Variant(std::string(90, 'x'))}),
                  dberr::IntegrityViolation);
    Db()->CommitTrans();
    EXPECT_EQ(Count("Description = '" + wide + "' AND Quantity = 1"), kRows - 1);
    EXPECT_EQ(Count("Description = '" + wide + "' AND Quantity = 0"), 1);
}

// A step that fails inside a transaction is undone to its own level, and the
// caller goes on, round after round, statement after statement (a driver
// that keeps statement names or savepoints of its own must not trip over
// those of a failed statement or of a level rolled back).
TEST_F(ConformanceTest, AnInnerLevelRolledBackAfterAFailingStatementLeavesTheOuterOneGoingOn) {
    const std::string insert = "INSERT INTO ConformanceItem (ItemCode) VALUES (?)";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string kept = "K" + std::to_string(round);
        Db()->BeginTrans();
        AddItem(kept);
        Db()->BeginTrans();
        Db()->Execute(insert, {Variant("GONE")});
        EXPECT_RAISES(Db()->Execute(insert, {Variant(kept)}), dberr::IntegrityViolation);
        EXPECT_EQ(Count("ItemCode = 'GONE'"), 1) << "the failure undid only itself";
        Db()->RollbackTrans();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Count("ItemCode = '" + kept + "'"), 1);
        Db()->Execute(insert, {Variant("A" + std::to_string(round))});
        Db()->CommitTrans();
    }
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(Count("ItemCode = 'GONE'"), 0);
}

TEST_F(ConformanceTest, ATransactionRolledBackWholeOnAFailureLeavesNothing) {
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    AddItem("U1");
    EXPECT_RAISES(Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('U1')"), dberr::IntegrityViolation);
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 0);
    // A nested level inside such a transaction still rolls back alone.
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    AddItem("U2");
    Db()->BeginTrans();
    AddItem("U3");
    Db()->RollbackTrans();
    Db()->CommitTrans();
    EXPECT_EQ(Count(), 1);
}

// Changes sent without waiting for their answers: a failure among them is
// raised by the next statement or by the commit, and the transaction is gone
// whole; outside such a transaction they run at once.
TEST_F(ConformanceTest, AChangeSentOnReportsItsFailureByTheNextCallAndLeavesNothing) {
    const std::string insert = "INSERT INTO ConformanceItem (ItemCode) VALUES (?)";
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    for (const char* code : {"S1", "S2", "S3"}) Db()->Send(insert, {Variant(code)});
    Db()->CommitTrans();
    EXPECT_EQ(Count(), 3);

    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    try {
        Db()->Send(insert, {Variant("S4")});
        Db()->Send(insert, {Variant("S1")});
        Db()->Send(insert, {Variant("S5")});
        Db()->CommitTrans();
        ADD_FAILURE() << "the duplicate went unreported";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), dberr::IntegrityViolation);
    }
    if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
    EXPECT_EQ(Count(), 3);

    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    EXPECT_TRUE(testkit::RaisesError(
        [&] {
            Db()->Send(insert, {Variant("S1")});  // raises here, or with the next statement
            Db()->Execute("SELECT COUNT(*) FROM ConformanceItem");
        },
        dberr::IntegrityViolation));
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 3);

    EXPECT_RAISES(Db()->Send(insert, {Variant("S1")}), dberr::IntegrityViolation);
    EXPECT_EQ(Count(), 3);
}

// A change refused only when a later call reads its answer (the next
// statement's, or the commit's) is raised with the change, so that it is told
// with its own statement; a change refused at once is the call's own failure.
TEST_F(ConformanceTest, AChangeRefusedWhenALaterCallReadsItsAnswerIsRaisedWithTheChange) {
    const std::string insert = "INSERT INTO ConformanceItem (ItemCode) VALUES (?)";
    Db()->Send(insert, {Variant("S1")});
    const std::function<void()> laterCalls[] = {[&] { Db()->Execute("SELECT COUNT(*) FROM ConformanceItem"); },
                                                [&] { Db()->CommitTrans(); }};
    for (const auto& later : laterCalls) {
        Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
        std::optional<Statement> refused;
        bool raised = false;
        try {
            Db()->Send(insert, {Variant("S2")});
            Db()->Send(insert, {Variant("S1")});
            later();
        } catch (const RefusedChangeError& e) {
            raised = true;
            refused = e.Change();
            EXPECT_EQ(e.Number(), dberr::IntegrityViolation);
        } catch (const RuntimeError& e) {
            raised = true;
            EXPECT_EQ(e.Number(), dberr::IntegrityViolation);
        }
        if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
        EXPECT_TRUE(raised);
        EXPECT_EQ(Count(), 1);
        if (Db()->Kind() != BackendKind::PostgreSql) {
            // Sent at once: the Send raised it.
            EXPECT_FALSE(refused);
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->sql, insert);
        ASSERT_EQ(refused->parameters.size(), 1u);
        EXPECT_EQ(CStr(refused->parameters.front()), "S1");
    }
}

// The server skips every statement sent on after a refused change, the
// preparing of a statement's shape among them: whichever call reads the
// refusal, a statement of that shape runs later as any other.
TEST_F(ConformanceTest, AStatementSentOnAfterARefusedChangeRunsLaterAsAnyOther) {
    const std::string insert = "INSERT INTO ConformanceItem (ItemCode) VALUES (?)";
    Db()->Send(insert, {Variant("S1")});
    struct LaterCall {
        const char* name;
        const char* column;  // of the shape first sent after the refused change
        std::function<void()> call;
    };
    const std::string update = "UPDATE ConformanceItem SET Quantity = ? WHERE ItemCode = ?";
    const LaterCall laterCalls[] = {
        {"a statement", "Description", [&] { Db()->Execute(update, {Variant(1), Variant("S1")}); }},
        {"statements together", "Rate", [&] { Db()->ExecuteEach({{update, {Variant(2), Variant("S1")}}}); }},
        {"the commit", "Amount", [&] { Db()->CommitTrans(); }},
    };
    for (const LaterCall& later : laterCalls) {
        const std::string shape = std::string("INSERT INTO ConformanceItem (ItemCode, ") + later.column + ") VALUES (?, ?)";
        Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
        EXPECT_TRUE(testkit::RaisesError(
            [&] {
                Db()->Send(insert, {Variant("S1")});
                Db()->Send(shape, {Variant("S2"), Variant(3)});
                later.call();
            },
            dberr::IntegrityViolation))
            << later.name;
        if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();

        Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
        Db()->Send(shape, {Variant(std::string("S3 ") + later.column), Variant(4)});
        EXPECT_NO_THROW(Db()->CommitTrans()) << later.name;
        if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
    }
    EXPECT_EQ(Count(), 4);
}

TEST_F(ConformanceTest, TransactionEndListenersHearCommitAndRollback) {
    std::vector<bool> heard;
    const int id = Db()->AddTransactionEndListener([&](bool committed) { heard.push_back(committed); });
    Db()->BeginTrans();
    Db()->BeginTrans();
    Db()->CommitTrans();  // inner level: not the end
    Db()->CommitTrans();
    Db()->BeginTrans();
    Db()->RollbackTrans();
    Db()->RemoveTransactionEndListener(id);
    Db()->BeginTrans();
    Db()->CommitTrans();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// A connection is closed and its listeners told while its session stands,
// so that they can still write what the transaction held back from itself:
// by name, or as its last owner lets it go.
TEST_F(ConformanceTest, ListenersOfAClosingConnectionWriteOnItsSession) {
    for (const bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "closed by name" : "let go");
        Db()->Execute("DELETE FROM ConformanceItem");
        ConnectionPtr connection = db.OpenConnection();
        Connection* const closing = connection.get();
        connection->AddTransactionEndListener([closing](bool committed) {
            closing->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)",
                             {Variant(committed ? "COMMITTED" : "AFTER")});
        });
        connection->BeginTrans();
        connection->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('INSIDE')");
        if (byName) connection->Close();
        else connection.reset();
        Recordset rs;
        rs.Open("SELECT ItemCode FROM ConformanceItem", Db());
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_EQ(CStr(rs["ItemCode"]), "AFTER");
        rs.MoveNext();
        EXPECT_TRUE(rs.IsEOF());
    }
}

// What the data layer keeps for a thread goes as the thread ends, before
// the thread's objects made earlier: one that uses its connection then is
// refused with an error of its own, and reaches nothing that is gone.
TEST_F(ConformanceTest, AConnectionUsedAsItsThreadEndsIsRefused) {
    struct UsedAtTheEnd {
        ConnectionPtr connection;
        long* refusal;
        ~UsedAtTheEnd() {
            try {
                connection->Execute("SELECT 1");
            } catch (const RuntimeError& e) {
                *refusal = e.Number();
            }
        }
    };
    long refusal = 0;
    std::thread([&] {
        thread_local UsedAtTheEnd use{db.OpenConnection(), &refusal};
        use.connection->Execute("SELECT 2");
    }).join();
    EXPECT_EQ(refusal, dberr::NotAllowedInContext);
}

// A text in no form is told back with what would do, and a password in it
// never, in the suggestion neither; a file name gets the SQLite form to write.
TEST_F(ConformanceTest, AnUnknownTextIsToldWithoutAnyPasswordItHolds) {
    std::vector<std::string> texts = {"mysql://orlan:TopLEAK99@db1/firm", "mysql://orlan:Top LEAK 99@db1/firm",
                                      "mysql://db1/firm?password=LEAK", "Driver={MySQL};Server=db1;PWD=LEAK",
                                      "oracle://orlan:pa@ss LEAK@db1"};
    for (const std::string& password : testkit::HostilePasswords()) texts.push_back("mysql://orlan:" + password + "@db1/firm");
    for (const std::string& text : texts) {
        try {
            Connection::Create()->Open(text);
            ADD_FAILURE() << "opened " << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ProviderNotFound);
            EXPECT_FALSE(testkit::Leaks(e.Description())) << e.Description();
            EXPECT_EQ(e.Description().find("write sqlite:"), std::string::npos) << e.Description();
        }
    }
    for (const std::string file : {"x.db", "/data/firm.db"}) {
        try {
            Connection::Create()->Open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const RuntimeError& e) {
            EXPECT_NE(e.Description().find("For a SQLite file, write sqlite:" + file + "."), std::string::npos)
                << e.Description();
        }
    }
}

TEST_F(ConformanceTest, ClosedConnectionsAndUnknownTextsRaise) {
    auto connection = Connection::Create();
    EXPECT_EQ(connection->State(), adStateClosed);
    EXPECT_RAISES(connection->Execute("SELECT 1"), dberr::ObjectClosed);
    EXPECT_RAISES(connection->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb"), dberr::ProviderNotFound);
    EXPECT_RAISES(connection->Open(""), dberr::ProviderNotFound);
    EXPECT_EQ(connection->State(), adStateClosed);
    Recordset rs;
    EXPECT_RAISES(rs.Open("SELECT 1", connection), 3709);
    connection->Open(db.ConnectionString());
    EXPECT_RAISES(connection->Open(db.ConnectionString()), dberr::ObjectOpen);
    connection->SetCommandTimeout(120);
    EXPECT_EQ(connection->CommandTimeout(), 120);
    connection->Close();
    EXPECT_EQ(connection->State(), adStateClosed);
}

TEST_F(ConformanceTest, AStatementStopsAtTheCommandTimeOut) {
    // Counts far enough to run for minutes.
    const std::string longQuery =
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000000000) SELECT COUNT(*) FROM c";
    Db()->SetCommandTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Db()->Execute(longQuery), RuntimeError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    // The connection goes on; a short statement is not held to a limit it keeps.
    Db()->SetCommandTimeout(0);
    Recordset rs;
    rs.Open("SELECT 1", Db());
    EXPECT_EQ(CLng(rs.Fields(0L)), 1);
}

// A time-out longer than a back end keeps (PostgreSQL's is milliseconds in
// 32 bits) is kept as the longest, on the connection and on a command alike,
// and every statement after it runs.
TEST_F(ConformanceTest, ATimeOutLongerThanTheBackEndsKeepsIsTheLongestItKeeps) {
    const long longest = Connection::kLongestCommandTimeoutSeconds;
    EXPECT_EQ(longest, 2147483);
    for (const long asked : {longest, longest + 1, 3000000L, 2147483647L}) {
        SCOPED_TRACE(asked);
        Db()->SetCommandTimeout(asked);
        EXPECT_EQ(Db()->CommandTimeout(), longest);
        EXPECT_EQ(Db()->Execute("UPDATE ConformanceItem SET Quantity = 1 WHERE 1 = 0"), 0);
        Command command;
        command.ActiveConnection = Db();
        command.CommandText = "SELECT 3";
        command.CommandTimeout = asked + 1;
        EXPECT_EQ(CLng(command.Execute()->Fields(0L)), 3);
    }
    Db()->SetCommandTimeout(30);
    Recordset rs;
    rs.Open("SELECT 4", Db());
    EXPECT_EQ(CLng(rs.Fields(0L)), 4);
}

TEST_F(ConformanceTest, ASecondConnectionSeesCommittedWork) {
    auto other = db.OpenConnection();
    AddItem("SEEN");
    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem", other);
    EXPECT_EQ(CStr(rs["ItemCode"]), "SEEN");
}

TEST_F(ConformanceTest, OnSqliteASecondConnectionJoinsTheOpenTransaction) {
    if (db.Kind() != BackendKind::Sqlite) GTEST_SKIP() << "SQLite shares one handle per database";
    // One writer per database: the second connection's statement runs inside
    // the first connection's transaction instead of waiting for it.
    auto other = db.OpenConnection();
    Db()->BeginTrans();
    other->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('JOINED')");
    EXPECT_EQ(Count(), 1);
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace orlan::data
