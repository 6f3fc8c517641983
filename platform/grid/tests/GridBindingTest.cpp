#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "RecordSource.h"
#include "orlan/data/Recordset.h"
#include "orlan/grid/GridUser.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::grid {
namespace {

using testing::EventRecorder;

// A table of work rows on the test's back end.
class GridBinding : public testkit::DatabaseTest {
protected:
    GridBinding() {
        const auto& connection = db.Connection();
        connection->Execute(
            "CREATE TABLE GridWork (WorkID INTEGER NOT NULL PRIMARY KEY, Customer VARCHAR(30), Project VARCHAR(30), "
            "Hours FLOAT)");
        const std::vector<std::tuple<int, const char*, const char*, double>> rows = {
            {1, "Beta", "B1", 2}, {2, "Acme", "A2", 3}, {3, "Acme", "A1", 4}, {4, "Beta", "B1", 5}};
        for (const auto& [id, customer, project, hours] : rows)
            connection->Execute("INSERT INTO GridWork (WorkID, Customer, Project, Hours) VALUES (?, ?, ?, ?)",
                                {id, customer, project, hours});
    }

    // Binds the grid through its own settings, as the form grid's record-source loader does.
    void BindFromSettings(long lockType, long cursorType, const std::string& source = "GridWork") {
        grid.SetCursorLocation(kCursorLocationClient);
        grid.SetConnectionString(db.ConnectionString());
        grid.SetLockType(lockType);
        grid.SetCursorType(cursorType);
        grid.SetRecordSource(source);
        grid.Rebind(false);
    }

    Variant Stored(const std::string& column, int workID) {
        data::Recordset check;
        check.Open("SELECT " + column + " FROM GridWork WHERE WorkID = " + std::to_string(workID), db.OpenConnection());
        return check.IsEOF() ? Variant() : check.Fields(0).Value();
    }

    long StoredCount() {
        data::Recordset check;
        check.Open("SELECT COUNT(*) AS N FROM GridWork", db.OpenConnection());
        return check.Fields(0).Value().AsLong();
    }

    Grid grid;
    EventRecorder events;
};

TEST_F(GridBinding, ARecordSourceNameIsSelectedWholeWithOneColumnPerField) {
    BindFromSettings(kLockReadOnly, kCursorTypeStatic);
    ASSERT_EQ(grid.ColumnCount(), 4);
    // A server that folds unquoted names reports this test table's names in lower case.
    EXPECT_TRUE(EqualsNoCase(grid.Column(2).key, "Customer")) << grid.Column(2).key;
    EXPECT_EQ(grid.Column(2).dataField, grid.Column(2).key);
    EXPECT_EQ(grid.Column(2).caption, grid.Column(2).key);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Recordset()->RecordCount(), 4);

    // Keeping the present columns: the layout stays, the data is new.
    grid.RemoveColumn("WorkID");
    grid.ChangeColumn(grid.IndexOfKey("Hours"), "Column.Caption", [](GridColumn& c) { c.caption = "Time"; });
    grid.KeepColumnsOnNextBinding();
    grid.SetRecordSource("SELECT * FROM GridWork WHERE Customer = 'Acme'");
    grid.Rebind(true);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.ColumnByKey("Hours").caption, "Time");
    EXPECT_EQ(grid.RowCount(), 2);
    // Without keeping them, each binding gives one column per field again.
    grid.Rebind(true);
    EXPECT_EQ(grid.ColumnCount(), 4);

    // Two fields of one name still give two columns.
    grid.SetRecordSource("SELECT a.Customer, b.Customer FROM GridWork a INNER JOIN GridWork b ON b.WorkID = a.WorkID");
    grid.Rebind(true);
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_NE(grid.IndexOfKey(grid.Column(2).key), 1) << grid.Column(2).key;
    EXPECT_EQ(grid.Value(1, 2), grid.Value(1, 1));
}

TEST_F(GridBinding, AnEditThroughAReadWriteBindingReachesTheTable) {
    BindFromSettings(kLockOptimistic, kCursorTypeKeyset);
    grid.AddListener(&events);
    grid.AddSortKey(grid.IndexOfKey("WorkID"), kSortAscending);
    grid.SetRow(2);
    events.events.clear();
    grid.SetCurrentValue(grid.IndexOfKey("Hours"), 7.5);
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_EQ(Stored("Hours", 2).AsDouble(), 3) << "nothing is written before the row is saved";
    EXPECT_EQ(grid.CurrentValue(grid.IndexOfKey("Hours")).AsDouble(), 7.5);

    grid.SetRow(3);  // leaving the row saves it
    EXPECT_EQ(Stored("Hours", 2).AsDouble(), 7.5);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(events.events, (std::vector<std::string>{"BeforeUpdate", "AfterUpdate", "RowColChange 2 1"}));
    EXPECT_EQ(grid.Value(2, grid.IndexOfKey("Hours")).AsDouble(), 7.5) << "read through the recordset";
}

TEST_F(GridBinding, ACancelledSaveKeepsTheChangeAndTheRow) {
    BindFromSettings(kLockOptimistic, kCursorTypeKeyset);
    events.cancel = {"BeforeUpdate"};
    grid.AddListener(&events);
    grid.SetCurrentValue(grid.IndexOfKey("Customer"), "Gamma");
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.DataChanged());
    EXPECT_FALSE(grid.Update());
    EXPECT_EQ(Stored("Customer", 1).AsString(), "Beta");

    events.cancel.clear();
    EXPECT_TRUE(grid.Update());
    EXPECT_EQ(Stored("Customer", 1).AsString(), "Gamma");
}

TEST_F(GridBinding, AReadOnlyBindingRefusesEditsAndDeletes) {
    BindFromSettings(kLockReadOnly, kCursorTypeStatic);
    grid.AddListener(&events);
    try {
        grid.SetCurrentValue(grid.IndexOfKey("Hours"), 1.0);
        FAIL() << "the edit was taken";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), kGridReadOnly);
    }
    EXPECT_THROW(grid.Delete(), RuntimeError);
    EXPECT_FALSE(grid.DataChanged());
    EXPECT_EQ(StoredCount(), 4);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(GridBinding, DeleteRaisesItsEventsAndACancelKeepsTheRecord) {
    auto recordset = std::make_shared<data::Recordset>();
    recordset->Open("SELECT WorkID, Customer, Hours FROM GridWork ORDER BY WorkID", db.Connection(),
                    data::adOpenDynamic, data::adLockOptimistic);
    grid.SetRecordset(recordset);
    grid.AddListener(&events);
    grid.SetRow(3);
    events.events.clear();

    for (const char* cancelled : {"BeforeDelete", "BeforeDeleteEX"}) {
        events.cancel = {cancelled};
        grid.Delete();
        EXPECT_EQ(StoredCount(), 4) << cancelled;
        EXPECT_EQ(events.events.back().rfind(cancelled, 0), 0u) << cancelled;
    }
    events.cancel.clear();
    events.events.clear();
    grid.Delete();
    EXPECT_EQ(events.events, (std::vector<std::string>{"BeforeDelete", "BeforeDeleteEX 3 3", "AfterDelete"}));
    EXPECT_TRUE(Stored("Hours", 3).IsEmpty());
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Value(3, 1).AsLong(), 4) << "the next record takes the row";
}

TEST_F(GridBinding, ANewRecordRowAddsARecordWhenSaved) {
    BindFromSettings(kLockOptimistic, kCursorTypeKeyset);
    grid.SetAllowAddNew(true);
    GridUser user(grid);
    grid.SetRow(kNewRecordRow);
    EXPECT_TRUE(user.EditCell(grid.IndexOfKey("WorkID"), 9));
    EXPECT_TRUE(user.EditCell(grid.IndexOfKey("Customer"), "Delta"));
    user.PressKey(kKeyReturn);
    EXPECT_EQ(Stored("Customer", 9).AsString(), "Delta");
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Row(), kNewRecordRow) << "ready for the next record";
}

TEST_F(GridBinding, RebindReadsThePresentDataAgainHoldingTheSortOrNot) {
    auto recordset = std::make_shared<data::Recordset>();
    recordset->Open("SELECT * FROM GridWork", db.Connection(), data::adOpenStatic, data::adLockReadOnly);
    grid.SetRecordset(recordset);
    grid.AddSortKey(grid.IndexOfKey("Hours"), kSortDescending);
    db.Connection()->Execute("INSERT INTO GridWork (WorkID, Customer, Project, Hours) VALUES (5, 'Acme', 'A1', 9)");

    grid.Rebind(true);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Value(1, grid.IndexOfKey("Hours")).AsDouble(), 9);
    grid.Rebind(false);
    EXPECT_TRUE(grid.SortKeys().empty());
    EXPECT_EQ(grid.Value(1, grid.IndexOfKey("Hours")).AsDouble(), 2);

    // An empty record source leaves the columns without rows.
    grid.SetRecordSource("");
    grid.KeepColumnsOnNextBinding();
    grid.Rebind(true);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 4);
}

TEST_F(GridBinding, ARecordSourceNameCannotChangeTheStatement) {
    EXPECT_EQ(RecordSourceStatement("GridWork"), "SELECT * FROM GridWork");
    EXPECT_EQ(RecordSourceStatement("[PROFIT CENTRE]"), "SELECT * FROM \"PROFIT CENTRE\"");
    EXPECT_EQ(RecordSourceStatement("x\"; DROP TABLE GridWork; --"), "SELECT * FROM \"x\"\"; DROP TABLE GridWork; --\"");
    EXPECT_EQ(RecordSourceStatement("select Customer from GridWork"), "select Customer from GridWork");

    EXPECT_THROW(BindFromSettings(kLockReadOnly, kCursorTypeStatic, "GridWork; DELETE FROM GridWork"), RuntimeError);
    EXPECT_EQ(StoredCount(), 4);
}

TEST_F(GridBinding, TheConnectionTextIsNeverShownWithItsPassword) {
    grid.SetConnectionString("postgresql://orlan:TopSecret42@127.0.0.1:1/nothing");
    grid.SetRecordSource("GridWork");
    try {
        grid.Rebind(true);
        FAIL() << "a server that is not there was opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(std::string(e.Description()).find("TopSecret42"), std::string::npos) << e.Description();
    }
}

}  // namespace
}  // namespace orlan::grid
