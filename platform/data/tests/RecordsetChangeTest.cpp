#include "ConformanceFixture.h"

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
