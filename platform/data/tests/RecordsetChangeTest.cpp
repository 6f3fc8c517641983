#include "ConformanceFixture.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::data {
namespace {

TEST_F(ConformanceTest, AddNewReadsBackTheIdentity) {
    const long first = AddItem("A");
    const long second = AddItem("B");
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
}

TEST_F(ConformanceTest, UpdateAndDeleteWriteBackByPrimaryKey) {
    const long id = AddItem("UPD", "before");
    AddItem("KEEP", "other");
    {
        Recordset rs;
        // The key is not selected: the layer fetches it behind the scenes.
        rs.Open("SELECT Description FROM ConformanceItem WHERE ItemCode = 'UPD'", Db(), adOpenDynamic, adLockOptimistic);
        ASSERT_EQ(rs.FieldCount(), 1);
        rs["Description"] = "after";
        EXPECT_EQ(rs.EditMode(), adEditInProgress);
        EXPECT_EQ(CStr(rs["Description"].OriginalValue()), "before");
        rs.Update();
        rs.Close();
    }
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemID = " + std::to_string(id))), "after");
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'KEEP'")), "other");

    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveNext();  // UPD
    rs.Delete();
    EXPECT_RAISES(rs["ItemCode"].Value(), -2147217885);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.Close();
    EXPECT_EQ(Count(), 1);
}

TEST_F(ConformanceTest, MovingOffAChangedRowSavesIt) {
    AddItem("M1");
    AddItem("M2");
    Recordset rs;
    rs.Open("SELECT ItemCode, Quantity FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenKeyset, adLockOptimistic);
    for (long n = 1; !rs.IsEOF(); rs.MoveNext(), ++n) rs["Quantity"] = n * 10;
    rs.Close();
    EXPECT_EQ(CLng(Scalar("SELECT SUM(Quantity) FROM ConformanceItem")), 30);
}

TEST_F(ConformanceTest, CancelUpdateDropsTheChange) {
    AddItem("C1", "kept");
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
    rs["Description"] = "dropped";
    rs.CancelUpdate();
    EXPECT_EQ(CStr(rs["Description"]), "kept");
    rs.AddNew();
    rs["ItemCode"] = "C2";
    rs.CancelUpdate();
    EXPECT_EQ(CStr(rs["ItemCode"]), "C1");
    rs.Close();
    EXPECT_EQ(Count(), 1);
}

TEST_F(ConformanceTest, AnUpdateOfARowThatIsGoneIsAConflict) {
    AddItem("GONE", "x");
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
    Db()->Execute("DELETE FROM ConformanceItem");
    rs["Description"] = "y";
    EXPECT_RAISES(rs.Update(), dberr::RowNotFoundForUpdate);
    EXPECT_EQ(rs.EditMode(), adEditNone);
    EXPECT_RAISES(rs.Delete(), dberr::RowNotFoundForUpdate);
}

TEST_F(ConformanceTest, AnUpdateOfAColumnAnotherUserChangedSinceItWasReadIsAConflict) {
    AddItem("SHARED", "original");
    auto other = db.OpenConnection();
    Recordset first, second;
    first.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
    second.Open("SELECT * FROM ConformanceItem", other, adOpenKeyset, adLockOptimistic);
    first["Description"] = "first";
    first["Amount"] = Currency::FromScaled(12345);
    first.Update();

    // The second read the row before: its change of the same column would overwrite the first's.
    second["Description"] = "second";
    EXPECT_RAISES(second.Update(), dberr::RowNotFoundForUpdate);
    EXPECT_EQ(CStr(second["Description"]), "original");
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem")), "first");
    // A column nobody else changed is written.
    second["Quantity"] = 3;
    second.Update();
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem")), 3);
    // The first's own later change compares what it wrote, Nulls and money included.
    first["Amount"] = Currency::FromScaled(20000);
    first["StartDate"] = DateSerial(2020, 2, 29);
    first.Update();
    first["StartDate"] = Variant::Null();
    first["Amount"] = Variant::Null();
    first.Update();
    EXPECT_TRUE(Scalar("SELECT Amount FROM ConformanceItem").IsNull());
}

TEST_F(ConformanceTest, ARowAddedByARecordsetCanBeChangedThere) {
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs["ItemCode"] = "NEW";
    rs.Update();
    // IsActive took its default in the database, which the recordset never read.
    rs["IsActive"] = true;
    rs.Update();
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM ConformanceItem WHERE IsActive <> 0")), 1);
}

TEST_F(ConformanceTest, ARecordsetOpenedToAddRowsHasTheTablesColumnsWithoutAskingTheDatabase) {
    struct Seen : StatementWatcher {
        long statements = 0;
        bool Allow(std::string_view) override { return ++statements, true; }
    };
    AddItem("OLD");
    Recordset all;
    all.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
    auto seen = std::make_shared<Seen>();
    Db()->SetStatementWatcher(seen);
    for (const char* text : {"SELECT * FROM ConformanceItem WHERE 1 = 0", "select * from conformanceitem where 1=0;"}) {
        Recordset empty;
        empty.Open(text, Db(), adOpenKeyset, adLockOptimistic);
        EXPECT_TRUE(empty.IsEOF() && empty.IsBOF()) << text;
        ASSERT_EQ(empty.FieldCount(), all.FieldCount()) << text;
        for (long i = 0; i < all.FieldCount(); ++i) {
            EXPECT_EQ(empty.Fields(i).Name(), all.Fields(i).Name()) << text;
            EXPECT_EQ(empty.Fields(i).Type(), all.Fields(i).Type()) << text;
        }
    }
    EXPECT_EQ(seen->statements, 0);
    // Any other condition, or a query only read, is asked.
    for (const char* text : {"SELECT * FROM ConformanceItem WHERE 1 = 1", "SELECT ItemCode FROM ConformanceItem WHERE 1 = 0"}) {
        Recordset rs;
        rs.Open(text, Db(), adOpenKeyset, adLockOptimistic);
    }
    Recordset readOnly;
    readOnly.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenStatic, adLockReadOnly);
    EXPECT_EQ(seen->statements, 3);
    Db()->SetStatementWatcher(nullptr);
}

// The error log is written so ("SELECT OrlanErrorLog.* ... WHERE 1 = 0"):
// the database answers no row, and the columns must come all the same, the
// key the layer adds for the write-back among them.
TEST_F(ConformanceTest, AQueryTheDatabaseAnswersWithoutRowsStillGivesItsColumnsToAddARowThrough) {
    AddItem("OLD");
    Recordset all;
    all.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT ConformanceItem.* FROM ConformanceItem WHERE 1 = 0", "NEW1"},
        {"SELECT i.* FROM ConformanceItem i WHERE i.ItemCode = 'none'", "NEW2"},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        Recordset empty;
        empty.Open(text, Db(), adOpenKeyset, adLockOptimistic);
        EXPECT_TRUE(empty.IsEOF() && empty.IsBOF());
        ASSERT_EQ(empty.FieldCount(), all.FieldCount());
        for (long i = 0; i < all.FieldCount(); ++i) {
            EXPECT_EQ(empty.Fields(i).Name(), all.Fields(i).Name());
            EXPECT_EQ(empty.Fields(i).Type(), all.Fields(i).Type());
        }
        empty.AddNew();
        empty["ItemCode"] = code;
        empty["Amount"] = 2.5;
        empty.Update();
        EXPECT_FALSE(empty["ItemID"].Value().IsNull()) << "the new key read back";
    }
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM ConformanceItem WHERE ItemCode IN ('NEW1', 'NEW2') AND Amount = 2.5")), 2);
}

// A batch whose caller is done with it: the new rows' keys are not read
// back, so rows numbered by the database go by one statement on every back
// end and, in a transaction any failure undoes whole, travel with the next
// round trip on PostgreSQL; a failure among them still fails the transaction.
TEST_F(ConformanceTest, ABatchWrittenAndClosedSendsItsAdditionsTogetherAndStillReportsAFailure) {
    struct Seen : StatementWatcher {
        bool Allow(std::string_view sql) override {
            if (sql.rfind("INSERT", 0) == 0) ++inserts;
            return true;
        }
        long inserts = 0;
    };
    auto addRows = [&](Recordset& rs, std::initializer_list<const char*> codes) {
        rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockBatchOptimistic);
        for (const char* code : codes) {
            rs.AddNew();
            rs["ItemCode"] = code;
            rs["Amount"] = 1.5;
            rs.Update();
        }
    };
    auto seen = std::make_shared<Seen>();
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    Recordset rs;
    addRows(rs, {"W1", "W2", "W3"});
    Db()->SetStatementWatcher(seen);
    const StatementCounts before = ProcessStatementCounts();
    rs.UpdateBatchAndClose();
    EXPECT_EQ(rs.State(), adStateClosed);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(DISTINCT ItemID) FROM ConformanceItem WHERE Amount = 1.5")), 3);
    if (db.Kind() == BackendKind::PostgreSql) {
        EXPECT_EQ((ProcessStatementCounts() - before).roundTrips, 1u);
    }
    Db()->SetStatementWatcher(nullptr);
    EXPECT_EQ(seen->inserts, 1);
    Db()->CommitTrans();
    EXPECT_EQ(Count(), 3);

    // A duplicate among the rows: raised by the batch or by a later call, and nothing stays.
    Db()->BeginTrans(StatementFailures::UndoneWithTheTransaction);
    EXPECT_TRUE(testkit::RaisesError(
        [&] {
            Recordset again;
            addRows(again, {"W4", "W1"});
            again.UpdateBatchAndClose();
            Db()->CommitTrans();
        },
        dberr::IntegrityViolation));
    if (Db()->TransactionLevel() > 0) Db()->RollbackTrans();
    EXPECT_EQ(Count(), 3);
}

TEST_F(ConformanceTest, ABatchRecordsetKeepsItsAdditionsUntilUpdateBatch) {
    struct Seen : StatementWatcher {
        long statements = 0;
        bool Allow(std::string_view sql) override {
            if (sql.rfind("INSERT", 0) == 0) ++inserts;
            return ++statements, true;
        }
        long inserts = 0;
    };
    auto seen = std::make_shared<Seen>();
    Db()->SetStatementWatcher(seen);
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockBatchOptimistic);
    for (const char* code : {"B1", "B2", "B3", "B4", "B5"}) {
        rs.AddNew();
        rs["ItemCode"] = code;
        rs["Amount"] = 1.23456;  // kept as the column holds it
        rs.Update();
    }
    rs.MoveFirst();
    rs["Description"] = "changed while kept";
    rs.MoveNext();
    rs.Delete();
    EXPECT_EQ(seen->statements, 0);
    // The rows kept read as rows read from the table.
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.MoveFirst();
    EXPECT_EQ(CStr(rs["ItemCode"]), "B1");
    EXPECT_EQ(CDbl(rs["Amount"]), 1.2346);
    EXPECT_TRUE(rs["Quantity"].Value().IsNull());
    rs.MoveNext();
    EXPECT_EQ(CStr(rs["ItemCode"]), "B3");
    EXPECT_EQ(Count(), 0);

    rs.UpdateBatch();
    Db()->SetStatementWatcher(nullptr);
    // Rows numbered by the database go together where the back end answers
    // each row's number (PostgreSQL), else each by itself.
    EXPECT_EQ(seen->inserts, Db()->Dialect() == SqlDialect::PostgreSql ? 2 : 4);
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'B1'")), "changed while kept");
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM ConformanceItem WHERE ItemCode IN ('B1', 'B3', 'B4', 'B5') "
                          "AND Amount = 1.2346 AND Quantity IS NULL")),
              4);
    EXPECT_EQ(Count(), 4);
    // Each row written has its own identity and can be changed there, by the next batch.
    rs.MoveLast();
    rs["Quantity"] = 5;
    rs.Update();
    EXPECT_TRUE(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'B5'").IsNull());
    rs.UpdateBatch();
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'B5'")), 5);
    // Written once: a second batch has nothing to send, and closing drops what is kept.
    rs.UpdateBatch();
    rs.AddNew();
    rs["ItemCode"] = "DROPPED";
    rs.Update();
    rs.Close();
    EXPECT_EQ(Count(), 4);

    // Rows keyed by their own values: those that set the same fields go together.
    const long item = CLng(Scalar("SELECT ItemID FROM ConformanceItem WHERE ItemCode = 'B3'"));
    seen->inserts = 0;
    Db()->SetStatementWatcher(seen);
    Recordset lines;
    lines.Open("SELECT * FROM ConformanceLine WHERE 1 = 0", Db(), adOpenKeyset, adLockBatchOptimistic);
    for (int line = 1; line <= 4; ++line) {
        lines.AddNew();
        lines["ItemID"] = item;
        lines["LineNumber"] = line;
        if (line == 1) lines["Note"] = "first";
        lines.Update();
    }
    lines.UpdateBatch();
    Db()->SetStatementWatcher(nullptr);
    EXPECT_EQ(seen->inserts, 2);
    const std::string ofItem = "FROM ConformanceLine WHERE ItemID = " + std::to_string(item);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) " + ofItem + " AND Note IS NULL")), 3);
    lines.MoveLast();
    lines["Note"] = "last";
    lines.Update();
    lines.UpdateBatch();
    EXPECT_EQ(CStr(Scalar("SELECT Note " + ofItem + " AND LineNumber = 4")), "last");
}

// Kept edits of one batch are written each by what its own row held when
// read: a Null compared as Null, a value as that value, so that rows read
// alike but for their Nulls are all written and another user's change is
// still caught.
TEST_F(ConformanceTest, KeptEditsEachCompareWhatTheirOwnRowHeldWhenRead) {
    for (const char* code : {"E1", "E3", "E5"}) AddItem(code);
    for (const char* code : {"E2", "E4"}) AddItem(code, "read");
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenKeyset, adLockBatchOptimistic);
    auto other = db.OpenConnection();
    other->Execute("UPDATE ConformanceItem SET Description = 'another user' WHERE ItemCode = 'E3'");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs["Description"] = "batch " + CStr(rs["ItemCode"]);
        rs["Quantity"] = 1;
    }
    EXPECT_RAISES(rs.UpdateBatch(), dberr::RowNotFoundForUpdate);
    for (const char* code : {"E1", "E2", "E4", "E5"})
        EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = '" + std::string(code) + "'")),
                  "batch " + std::string(code));
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'E3'")), "another user");
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM ConformanceItem WHERE Quantity = 1")), 4);
}

TEST_F(ConformanceTest, AGroupedOrDistinctQueryOpensForReadingAndRefusesChanges) {
    AddItem("G1", "same");
    AddItem("G2", "same");
    for (const char* query : {"SELECT Description, COUNT(*) AS Items FROM ConformanceItem GROUP BY Description",
                              "SELECT DISTINCT Description FROM ConformanceItem",
                              "SELECT MAX(ItemCode) AS Last FROM ConformanceItem",
                              "SELECT ItemCode FROM ConformanceItem UNION SELECT Note FROM ConformanceLine"}) {
        Recordset rs;
        rs.Open(query, Db(), adOpenKeyset, adLockOptimistic);
        EXPECT_FALSE(rs.IsEOF()) << query;
        EXPECT_RAISES(rs.Fields(0L) = "X", dberr::NotSupportedByLockType);
        EXPECT_RAISES(rs.AddNew(), dberr::NotSupportedByLockType);
        EXPECT_RAISES(rs.Delete(), dberr::NotSupportedByLockType);
    }
}

TEST_F(ConformanceTest, OnlyAnIdentityColumnIsNumbered) {
    // An integer key the insert leaves empty is refused, never invented.
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceLine WHERE 1 = 0", Db(), adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs["LineNumber"] = 1;
    rs["ItemID"] = AddItem("KEYED");
    rs.Update();
    ApplyDdl(*Db(), "CREATE TABLE NumberedByHand (HandID INTEGER NOT NULL PRIMARY KEY, Note VARCHAR(10) NULL)");
    Recordset hand;
    hand.Open("SELECT * FROM NumberedByHand", Db(), adOpenKeyset, adLockOptimistic);
    hand.AddNew();
    hand["Note"] = "no key";
    EXPECT_RAISES(hand.Update(), dberr::IntegrityViolation);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM NumberedByHand")), 0);
}

TEST_F(ConformanceTest, AJoinWritesToTheTableItNames) {
    const long id = AddItem("PARENT", "p");
    Db()->Execute("INSERT INTO ConformanceLine (ItemID, LineNumber, Note) VALUES (" + std::to_string(id) + ", 1, 'n')");
    Recordset rs;
    rs.SetUniqueTable("ConformanceLine");
    rs.Open("SELECT i.ItemCode, l.LineNumber, l.Note FROM ConformanceItem i INNER JOIN ConformanceLine l ON "
            "l.ItemID = i.ItemID",
            Db(), adOpenKeyset, adLockOptimistic);
    rs["Note"] = "changed";
    rs.Update();
    rs["ItemCode"] = "X";  // not a column of the table that changes go to
    EXPECT_RAISES(rs.Update(), -2147467259);
    rs.CancelUpdate();
    rs.Close();
    EXPECT_EQ(CStr(Scalar("SELECT Note FROM ConformanceLine")), "changed");
    EXPECT_EQ(CStr(Scalar("SELECT ItemCode FROM ConformanceItem")), "PARENT");
}

TEST_F(ConformanceTest, AReadOnlyRecordsetRefusesChanges) {
    AddItem("RO");
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockReadOnly);
    EXPECT_RAISES(rs["ItemCode"] = "X", dberr::NotSupportedByLockType);
    EXPECT_RAISES(rs.AddNew(), dberr::NotSupportedByLockType);
    EXPECT_RAISES(rs.Delete(), dberr::NotSupportedByLockType);
}

TEST_F(ConformanceTest, MovesFollowTheClassicRules) {
    AddItem("R1");
    AddItem("R2");
    AddItem("R3");
    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenKeyset, adLockReadOnly);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveLast();
    EXPECT_EQ(CStr(rs["ItemCode"]), "R3");
    rs.MovePrevious();
    EXPECT_EQ(CStr(rs["ItemCode"]), "R2");
    rs.Move(-1);
    EXPECT_EQ(CStr(rs["ItemCode"]), "R1");
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_RAISES(rs.MovePrevious(), err::NoCurrentRecord);
    rs.MoveFirst();
    rs.Move(5);
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_RAISES(rs.MoveNext(), err::NoCurrentRecord);
    rs.Close();
    EXPECT_RAISES(rs.MoveFirst(), dberr::ObjectClosed);

    Recordset empty;
    empty.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db());
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_RAISES(empty.MoveFirst(), err::NoCurrentRecord);
}

}  // namespace
}  // namespace orlan::data
