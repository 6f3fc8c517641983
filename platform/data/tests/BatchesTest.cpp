// Statements sent together, edits kept for a batch, and look-ups a run keeps.
#include "ConformanceFixture.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/data/OpenTogether.h"
#include "orlan/data/PlanCache.h"
#include "orlan/data/StatementCounts.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/data/Statistics.h"

namespace orlan::data {
namespace {

struct Counter : StatementWatcher {
    long statements = 0;
    bool Allow(std::string_view) override { return ++statements, true; }
};

std::vector<Statement> Inserts(std::initializer_list<const char*> codes) {
    std::vector<Statement> statements;
    for (const char* code : codes)
        statements.push_back({"INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {Variant(code)}});
    return statements;
}

// Each as if run alone, in and out of transactions of both kinds: those
// before a failure stand, the failing one undoes itself, none after it runs.
TEST_F(ConformanceTest, StatementsSentTogetherRunAsEachAloneAndStopAtTheFirstFailure) {
    std::vector<Statement> statements = Inserts({"E1", "E2", "E3"});
    statements.push_back({"UPDATE ConformanceItem SET Quantity = 4 WHERE ItemCode IN ('E1', 'E3')", {}});
    statements.push_back({"SELECT COUNT(*) FROM ConformanceItem", {}});
    EXPECT_EQ(Db()->ExecuteEach(statements), (std::vector<long>{1, 1, 1, 2, 0}));
    EXPECT_EQ(Count("Quantity = 4"), 2);

    for (bool inTransaction : {false, true}) {
        if (inTransaction) Db()->BeginTrans();
        EXPECT_RAISES(Db()->ExecuteEach(Inserts({"F1", "E1", "F2"})), dberr::IntegrityViolation);
        EXPECT_EQ(Db()->Errors().Item(0).SQLState, "23000");
        // Still usable: the failure undid only itself.
        Db()->ExecuteEach(Inserts({"G1"}));
        if (inTransaction) Db()->CommitTrans();
        EXPECT_EQ(Count("ItemCode IN ('F1', 'G1')"), 2) << inTransaction;
        EXPECT_EQ(Count("ItemCode = 'F2'"), 0);
        Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode IN ('F1', 'G1')");
    }

    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    EXPECT_RAISES(Db()->ExecuteEach(Inserts({"H1", "E2", "H2"})), dberr::IntegrityViolation);
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 3);
    EXPECT_TRUE(Db()->ExecuteEach({}).empty());
}

// A caller that sent reads together learns which one failed: the answers of
// those before it are handed on, none after it is read.
TEST_F(ConformanceTest, ReadsSentTogetherHandOnTheAnswersBeforeTheOneThatFailed) {
    AddItem("Q1");
    const std::vector<Statement> reads = {{"SELECT ItemCode FROM ConformanceItem", {}},
                                          {"SELECT ItemCode FROM NoSuchTable", {}},
                                          {"SELECT COUNT(*) FROM ConformanceItem", {}}};
    for (bool inTransaction : {false, true}) {
        if (inTransaction) Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
        std::vector<QueryResult> answers;
        EXPECT_THROW(Db()->QueryEach(reads, answers), RuntimeError);
        ASSERT_EQ(answers.size(), 1u) << inTransaction;
        ASSERT_EQ(answers[0].rows.size(), 1u);
        EXPECT_EQ(CStr(answers[0].rows[0][0]), "Q1");
        if (inTransaction) Db()->RollbackTrans();
    }
}

// Changes sent on are answered when the sender reads them, or kept by the
// first other call (where they cannot be sent on they ran at once); a
// failure is raised to the sender after the counts of those before it, and
// undid only itself.
TEST_F(ConformanceTest, ChangesSentOnAreAnsweredToTheSenderWhateverRunsMeanwhile) {
    std::vector<long> changed;
    const std::vector<Statement> outside = Inserts({"S0"});
    Db()->SendEach(outside);
    Db()->ReceiveEach(changed);
    EXPECT_EQ(changed, (std::vector<long>{1}));

    Db()->BeginTrans();
    const std::vector<Statement> first = Inserts({"S1", "S2"});
    Db()->SendEach(first);
    changed.clear();
    Db()->ReceiveEach(changed);
    EXPECT_EQ(changed, (std::vector<long>{1, 1}));

    // A read meanwhile sees what was done, and leaves the failure to the sender.
    const std::vector<Statement> second = Inserts({"S3", "S1", "S4"});
    Db()->SendEach(second);
    EXPECT_EQ(Count(), 4);
    changed.clear();
    EXPECT_RAISES(Db()->ReceiveEach(changed), dberr::IntegrityViolation);
    EXPECT_EQ(changed, (std::vector<long>{1}));
    // The rest go on after it, in the same transaction.
    Db()->ExecuteEach(std::vector<Statement>(second.begin() + 2, second.end()));

    // Read by the sender with nothing in between.
    const std::vector<Statement> third = Inserts({"S5", "S2"});
    Db()->SendEach(third);
    changed.clear();
    EXPECT_RAISES(Db()->ReceiveEach(changed), dberr::IntegrityViolation);
    EXPECT_EQ(changed, (std::vector<long>{1}));
    Db()->CommitTrans();
    EXPECT_EQ(Count("ItemCode LIKE 'S%'"), 6);

    // Answers not read are not taken for the next batch's.
    Db()->BeginTrans();
    const std::vector<Statement> unread = Inserts({"S6"});
    Db()->SendEach(unread);
    EXPECT_RAISES(Db()->SendEach(Inserts({"S7"})), dberr::ErrorsInCommand);
    changed.clear();
    Db()->ReceiveEach(changed);
    EXPECT_EQ(changed, (std::vector<long>{1}));
    Db()->RollbackTrans();
    EXPECT_EQ(Count(), 6);
}

// The watcher sees each statement sent on once; the one it refuses is
// raised when the answers are read, after those before it, and none after
// it runs.
TEST_F(ConformanceTest, AStatementTheWatcherRefusesAmongChangesSentOnIsRaisedWithTheirAnswers) {
    struct RefuseSecond : StatementWatcher {
        long seen = 0;
        bool Allow(std::string_view) override { return ++seen != 2; }
    };
    const auto watcher = std::make_shared<RefuseSecond>();
    Db()->BeginTrans();
    Db()->SetStatementWatcher(watcher);
    const std::vector<Statement> sent = Inserts({"R1", "R2", "R3"});
    Db()->SendEach(sent);
    std::vector<long> changed;
    EXPECT_RAISES(Db()->ReceiveEach(changed), dberr::ErrorsInCommand);
    Db()->SetStatementWatcher(nullptr);
    Db()->CommitTrans();
    EXPECT_EQ(changed, (std::vector<long>{1}));
    EXPECT_EQ(watcher->seen, 2);
    EXPECT_EQ(Count(), 1);
}

TEST_F(ConformanceTest, AStatementTheWatcherRefusesStopsTheOthersAfterIt) {
    struct RefuseSecond : StatementWatcher {
        long seen = 0;
        bool Allow(std::string_view) override { return ++seen != 2; }
    };
    Db()->SetStatementWatcher(std::make_shared<RefuseSecond>());
    EXPECT_RAISES(Db()->ExecuteEach(Inserts({"W1", "W2", "W3"})), dberr::ErrorsInCommand);
    Db()->SetStatementWatcher(nullptr);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Count("ItemCode = 'W1'"), 1);
}

// Edits kept until UpdateBatch, each found by its key as read; a row another
// user changed meanwhile is a conflict once the others are written.
TEST_F(ConformanceTest, KeptEditsGoTogetherAndAConflictLeavesTheOthersWritten) {
    for (const char* code : {"K1", "K2", "K3", "K4"}) AddItem(code);
    auto counter = std::make_shared<Counter>();
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenDynamic, adLockBatchOptimistic);
    Db()->SetStatementWatcher(counter);
    for (int n = 1; !rs.IsEOF(); rs.MoveNext(), ++n) {
        rs["Quantity"] = n;
        rs.Update();
    }
    rs.MoveFirst();
    rs["Description"] = "edited twice";  // a kept edit changed again is still one edit
    rs.Update();
    EXPECT_EQ(counter->statements, 0);
    rs.UpdateBatch();
    Db()->SetStatementWatcher(nullptr);
    EXPECT_EQ(counter->statements, 4);
    EXPECT_EQ(Count("Quantity IS NOT NULL"), 4);
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'K1' AND Quantity = 1")),
              "edited twice");

    // Another user's change since the read: that row takes back its values; the rest are written.
    rs.MoveFirst();
    rs.MoveNext();
    rs["Quantity"] = 20;
    rs.Update();
    rs.MoveNext();
    rs["Quantity"] = 30;
    rs.Update();
    Db()->Execute("UPDATE ConformanceItem SET Quantity = 99 WHERE ItemCode = 'K2'");
    EXPECT_RAISES(rs.UpdateBatch(), dberr::RowNotFoundForUpdate);
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'K2'")), 99);
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'K3'")), 30);
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_EQ(CLng(rs["Quantity"]), 2);

    // A kept edit given up with its row: the row goes.
    rs["Quantity"] = 40;
    rs.Update();
    rs.Delete();
    rs.UpdateBatch();
    EXPECT_EQ(Count("ItemCode = 'K2'"), 0);
    // Closing drops what is kept.
    rs.MoveFirst();
    rs["Quantity"] = 50;
    rs.Update();
    rs.Close();
    EXPECT_EQ(Count("Quantity = 50"), 0);
}

// A kept edit changed again in another field: that field too is compared
// with what it held as read, and a conflict takes back both.
TEST_F(ConformanceTest, AKeptEditChangedAgainGoesByEveryFieldAsRead) {
    AddItem("R1", "as read");
    AddItem("R2", "as read");
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenDynamic, adLockBatchOptimistic);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs["Quantity"] = 1;
        rs["Quantity"] = 2;
        EXPECT_TRUE(rs["Quantity"].OriginalValue().IsNull());
        rs.Update();
        rs["Description"] = "ours";
        EXPECT_EQ(CStr(rs["Description"].OriginalValue()), "as read");
        rs.Update();
    }
    Db()->Execute("UPDATE ConformanceItem SET Description = 'theirs' WHERE ItemCode = 'R1'");
    EXPECT_RAISES(rs.UpdateBatch(), dberr::RowNotFoundForUpdate);
    EXPECT_TRUE(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'R1'").IsNull());
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'R2' AND Quantity = 2")), "ours");
    rs.MoveFirst();
    EXPECT_TRUE(rs["Quantity"].Value().IsNull());
    EXPECT_EQ(CStr(rs["Description"]), "as read");
}

TEST_F(ConformanceTest, AKeptEditThatFailsLeavesThoseBeforeItWritten) {
    for (const char* code : {"L1", "L2", "L3"}) AddItem(code);
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenDynamic, adLockBatchOptimistic);
    for (int n = 1; !rs.IsEOF(); rs.MoveNext(), ++n) {
        rs["Quantity"] = n == 2 ? -1 : n;  // the check refuses a negative quantity
        rs.Update();
    }
    Db()->BeginTrans();
    EXPECT_RAISES(rs.UpdateBatch(), dberr::IntegrityViolation);
    Db()->CommitTrans();
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'L1'")), 1);
    EXPECT_TRUE(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'L3'").IsNull());
    // The failing row and those after it are still kept, to be corrected and written.
    rs.MoveFirst();
    rs.MoveNext();
    rs["Quantity"] = 2;
    rs.Update();
    rs.UpdateBatch();
    EXPECT_EQ(Count("Quantity IS NOT NULL"), 3);
}

// Rows numbered by the database, added together, each get their own number
// in the order they were added.
TEST_F(ConformanceTest, RowsAddedTogetherEachGetTheirOwnIdentity) {
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockBatchOptimistic);
    for (int n = 1; n <= 120; ++n) {
        rs.AddNew();
        rs["ItemCode"] = "N" + std::to_string(n);
        rs["Quantity"] = n;
        rs.Update();
    }
    rs.UpdateBatch();
    long checked = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++checked)
        EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemID = " + CStr(rs["ItemID"]))),
                  CLng(rs["Quantity"]));
    EXPECT_EQ(checked, 120);
}

// Recordsets opened with other reads (one round trip on PostgreSQL) open as
// each would alone: one for change writes back by its key, one read-only
// reads; a failing statement opens none.
TEST_F(ConformanceTest, RecordsetsOpenedWithOtherReadsOpenAsEachAlone) {
    AddItem("T1", "first");
    AddItem("T2", "second");
    Recordset forChange;
    Recordset readOnly;
    const StatementCounts before = ProcessStatementCounts();
    const std::vector<QueryResult> reads =
        QueryAndOpen(Db(), {{"SELECT COUNT(*) FROM ConformanceItem", {}}},
                     {{forChange, {"SELECT * FROM ConformanceItem WHERE ItemCode = ?", {Variant("T1")}}, adOpenDynamic,
                       adLockOptimistic},
                      {readOnly, {"SELECT ItemCode FROM ConformanceItem ORDER BY ItemCode", {}}}});
    if (db.Kind() == BackendKind::PostgreSql) {
        EXPECT_EQ((ProcessStatementCounts() - before).roundTrips, 1u);
    }
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(CLng(reads[0].rows.at(0).at(0)), 2);
    EXPECT_EQ(CStr(forChange["Description"]), "first");
    forChange["Description"] = "changed";
    forChange.Update();
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'T1'")), "changed");
    EXPECT_EQ(readOnly.RecordCount(), 2);
    EXPECT_EQ(CStr(readOnly["ItemCode"]), "T1");

    Recordset notOpened;
    EXPECT_ANY_THROW(QueryAndOpen(Db(), {{"SELECT NoSuchColumn FROM ConformanceItem", {}}},
                                  {{notOpened, {"SELECT * FROM ConformanceItem", {}}}}));
    EXPECT_EQ(notOpened.State(), adStateClosed);
    // An answer without its statement, and a procedure's text, are refused.
    Recordset stray;
    EXPECT_RAISES(stray.OpenWith(QueryResult{}), dberr::ErrorsInCommand);
    EXPECT_RAISES(stray.OpeningStatement("EXEC spORLAN_Anything", {}, Db()), dberr::ErrorsInCommand);
}

// A look-up asked again while a run keeps answers needs no statement; outside
// a run, and for other reads, every read goes to the database.
TEST_F(ConformanceTest, ALookUpAskedAgainInARunIsAnsweredAsTheFirstTime) {
    AddItem("A1", "first");
    auto counter = std::make_shared<Counter>();
    Db()->SetStatementWatcher(counter);
    const std::string lookUp = "SELECT Description FROM ConformanceItem WHERE ItemCode = 'A1'";
    auto description = [&] {
        Recordset rs;
        rs.OpenLookUp(lookUp, Db());
        return CStr(rs["Description"]);
    };
    {
        const AnswersKeptForRun run(*Db());
        EXPECT_EQ(description(), "first");
        {
            const AnswersKeptForRun inner(*Db());
            Db()->Execute("UPDATE ConformanceItem SET Description = 'second'");
            EXPECT_EQ(description(), "first");
        }
        EXPECT_EQ(description(), "first");
        EXPECT_EQ(counter->statements, 2);
    }
    EXPECT_EQ(description(), "second");
    EXPECT_EQ(description(), "second");
    EXPECT_EQ(counter->statements, 4);
    Db()->SetStatementWatcher(nullptr);
    // The same text with other values is another question.
    EXPECT_NE(Connection::AnswerKey("SELECT ?", {Variant(1)}), Connection::AnswerKey("SELECT ?", {Variant("1")}));
}

// A run of a kind asks ahead, together, the look-ups the last run of the
// kind asked (on the PostgreSQL connection; elsewhere each when needed), and
// answers them as read then; it remembers those it asked, not those it only
// had asked ahead; one that fails ahead fails the run's start.
TEST_F(ConformanceTest, ARunAsksTheLookUpsOfTheLastRunOfItsKindAhead) {
    AddItem("L1", "first");
    AddItem("L2", "second");
    auto counter = std::make_shared<Counter>();
    Db()->SetStatementWatcher(counter);
    const auto description = [&](const char* code) {
        Recordset rs;
        rs.OpenLookUp("SELECT Description FROM ConformanceItem WHERE ItemCode = ?", {Variant(code)}, Db());
        return CStr(rs["Description"]);
    };
    std::vector<Statement> asked;
    {
        const AnswersKeptForRun run(*Db(), asked);
        EXPECT_EQ(description("L1"), "first");
        EXPECT_EQ(description("L2"), "second");
        EXPECT_EQ(description("L1"), "first");
    }
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(CStr(asked[1].parameters.at(0)), "L2");
    const bool ahead = db.Kind() == BackendKind::PostgreSql;
    counter->statements = 0;
    {
        const AnswersKeptForRun run(*Db(), asked);
        EXPECT_EQ(counter->statements, ahead ? 2 : 0);
        Db()->Execute("UPDATE ConformanceItem SET Description = 'changed'");
        EXPECT_EQ(description("L2"), ahead ? "second" : "changed");
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(CStr(asked[0].parameters.at(0)), "L2");

    // Left to the run's first reads: asked with them, in their round trip, and kept as if asked ahead.
    counter->statements = 0;
    {
        AnswersKeptForRun run(*Db(), asked, AnswersKeptForRun::WithFirstReads{});
        EXPECT_EQ(counter->statements, 0);
        ASSERT_EQ(run.AheadLookUps().size(), ahead ? 1u : 0u);
        std::vector<Statement> reads = run.AheadLookUps();
        reads.push_back({"SELECT COUNT(*) FROM ConformanceItem", {}});
        const StatementCounts before = ProcessStatementCounts();
        std::vector<QueryResult> answers = Db()->QueryEach(reads);
        if (db.Kind() == BackendKind::PostgreSql) {
            EXPECT_EQ((ProcessStatementCounts() - before).roundTrips, 1u);
        }
        EXPECT_EQ(CLng(answers.back().rows.at(0).at(0)), 2);
        answers.pop_back();
        run.KeepAheadAnswers(std::move(answers));
        Db()->Execute("UPDATE ConformanceItem SET Description = 'changed again'");
        EXPECT_EQ(description("L2"), ahead ? "changed" : "changed again");
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(CStr(asked[0].parameters.at(0)), "L2");

    Db()->SetStatementWatcher(nullptr);
    std::vector<Statement> failing = {{"SELECT NoSuchColumn FROM ConformanceItem", {}}};
    if (ahead) {
        EXPECT_ANY_THROW(AnswersKeptForRun(*Db(), failing));
        EXPECT_TRUE(failing.empty());
    }
}

}  // namespace
}  // namespace orlan::data

namespace orlan::data {
namespace {

// The planner's statistics follow a table a run fills, once it has grown by
// as many rows as it held, and never from inside a transaction.
TEST_F(ConformanceTest, StatisticsAreRefreshedOnceARunHasDoubledATable) {
    if (Db()->Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "only the server plans by statistics";
    const auto analysed = [&] {
        return CLng(Scalar("SELECT COALESCE(analyze_count, 0) FROM pg_stat_user_tables WHERE relname = 'conformanceitem'"));
    };
    const long before = analysed();
    Db()->RowsAdded("ConformanceItem", "ItemCode", 999);
    EXPECT_EQ(analysed(), before);
    Db()->BeginTrans();
    Db()->RowsAdded("ConformanceItem", "ItemCode", 1);
    Db()->CommitTrans();
    EXPECT_EQ(analysed(), before);
    Db()->RowsAdded("ConformanceItem", "ItemCode", 0);  // the next call outside a transaction
    EXPECT_EQ(analysed(), before + 1);
    Db()->RowsAdded("ConformanceItem", "ItemCode", 999);
    EXPECT_EQ(analysed(), before + 1);
    Db()->RowsAdded("ConformanceItem", "ItemCode", 1);
    EXPECT_EQ(analysed(), before + 2);
}

// A step's change is read again once it reaches a tenth of the rows the
// planner knows the table by: a few lines among a firm's years are not worth
// the table's sample.
TEST_F(ConformanceTest, StatisticsAreRefreshedForAChangeOfATenthOfTheTable) {
    if (Db()->Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "only the server plans by statistics";
    const auto analysed = [&] {
        return CLng(Scalar("SELECT COALESCE(analyze_count, 0) FROM pg_stat_user_tables WHERE relname = 'conformanceitem'"));
    };
    for (int i = 0; i < 200; ++i) Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)", {"S" + std::to_string(i)});
    Db()->Execute("ANALYZE ConformanceItem");
    const long known = CLng(Scalar("SELECT reltuples FROM pg_class WHERE relname = 'conformanceitem'"));
    ASSERT_GE(known, 200);
    const long before = analysed();
    // Its answer: whether the figures stay behind the change.
    EXPECT_TRUE(RefreshPlannerStatistics(*Db(), "ConformanceItem", {"Quantity"}, known / 10 - 1));
    EXPECT_EQ(analysed(), before);
    EXPECT_FALSE(RefreshPlannerStatistics(*Db(), "ConformanceItem", {"Quantity"}, 0));
    EXPECT_FALSE(RefreshPlannerStatistics(*Db(), "ConformanceItem", {"Quantity"}, known / 10 + 1));
    EXPECT_EQ(analysed(), before + 1);
}

// A value the figures' most common values leave out is missed.
TEST_F(ConformanceTest, ThePlannersFiguresMissAValueTheyNeverSaw) {
    if (Db()->Dialect() != SqlDialect::PostgreSql) {
        EXPECT_FALSE(PlannerFiguresMissValue(*Db(), "ConformanceItem", "Quantity", 1));
        GTEST_SKIP() << "only the server plans by figures";
    }
    for (int i = 0; i < 200; ++i)
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode, Quantity) VALUES (?, ?)", {"M" + std::to_string(i), i % 2});
    Db()->Execute("ANALYZE ConformanceItem");
    EXPECT_FALSE(PlannerFiguresMissValue(*Db(), "ConformanceItem", "Quantity", 1));
    EXPECT_FALSE(PlannerFiguresMissValue(*Db(), "conformanceitem", "quantity", 0));
    EXPECT_TRUE(PlannerFiguresMissValue(*Db(), "ConformanceItem", "Quantity", 7));
}

// On a big table a change is read again once it reaches half the rows the
// renewal would read, which the server sets by the largest statistics target
// of the columns it reads, whatever the table's size.
TEST_F(ConformanceTest, StatisticsAreRefreshedForAChangeOfHalfTheServersSample) {
    if (Db()->Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "only the server plans by statistics";
    const auto analysed = [&] {
        return CLng(Scalar("SELECT COALESCE(analyze_count, 0) FROM pg_stat_user_tables WHERE relname = 'conformanceitem'"));
    };
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode) SELECT 'S' || n FROM generate_series(1, 2000) AS n");
    // A sample of 300 rows for Quantity; ItemCode keeps the server's 30,000.
    Db()->Execute("ALTER TABLE ConformanceItem ALTER COLUMN Quantity SET STATISTICS 1");
    Db()->Execute("ANALYZE ConformanceItem");
    ASSERT_EQ(CLng(Scalar("SELECT reltuples FROM pg_class WHERE relname = 'conformanceitem'")), 2000);
    struct Case {
        std::vector<std::string> columns;
        long rowsChanged;
        bool renewed;
    };
    const Case cases[] = {
        {{"Quantity"}, 149, false},
        {{"Quantity"}, 150, true},
        {{"\"quantity\""}, 149, false},
        {{"ItemCode"}, 199, false},  // below half its sample and a tenth of the table
        {{"ItemCode"}, 200, true},   // a tenth of the table
        {{"Quantity", "ItemCode"}, 150, false},
    };
    for (const Case& c : cases) {
        const long before = analysed();
        // The answer: whether the figures stay behind the change.
        EXPECT_EQ(RefreshPlannerStatistics(*Db(), "ConformanceItem", c.columns, c.rowsChanged), !c.renewed)
            << c.columns.front() << " " << c.rowsChanged;
        EXPECT_EQ(analysed(), before + (c.renewed ? 1 : 0)) << c.columns.front() << " " << c.rowsChanged;
    }
}

// Plans made once a shape hold for the transaction that asked for them
// only, however it ends, and never for a statement outside one.
TEST_F(ConformanceTest, StatementsArePlannedOnceAShapeOnlyInTheTransactionThatAsked) {
    if (Db()->Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "only the server keeps plans by shape";
    const auto mode = [&] { return CStr(Scalar("SELECT current_setting('plan_cache_mode')")); };
    const std::string usual = mode();
    PlanEachShapeOnce(*Db());
    EXPECT_EQ(mode(), usual);
    for (const bool commit : {true, false}) {
        Db()->BeginTrans();
        PlanEachShapeOnce(*Db());
        EXPECT_EQ(mode(), "force_generic_plan");
        if (commit) Db()->CommitTrans();
        else Db()->RollbackTrans();
        EXPECT_EQ(mode(), usual) << (commit ? "after a commit" : "after a rollback");
    }
}

}  // namespace
}  // namespace orlan::data
