#include <functional>

#include "FormGridFixture.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

using orlan::grid::GridColumn;

class ColumnOperationsTest : public ServiceUnitsGridTest {
protected:
    ColumnOperationsTest() { LayOutServiceUnits(); }

    void LoadServiceUnits(long gridType = enmDATAENTRY) { ServiceUnitsGridTest::LoadServiceUnits(gridType); }

    long StoredUnits() const {
        return orlan::CLng(orlan::testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM ServiceUnits"));
    }
};

struct OperationCase {
    const char* member;
    std::function<void(clsFormGrid&)> call;
    bool raises;  // false: a failing step is gone over
};

const OperationCase kOperations[] = {
    {"InsertColumn", [](clsFormGrid& f) { f.InsertColumn("Rate", 0, 1, "Rate", "Rate"); }, false},
    {"DeleteColumn", [](clsFormGrid& f) { f.DeleteColumn("Minutes"); }, false},
    {"DeleteAllColumns", [](clsFormGrid& f) { f.DeleteAllColumns(); }, false},
    {"DeleteRow", [](clsFormGrid& f) { f.DeleteRow(); }, false},
    {"SetColumnTagOrlanFormatting", [](clsFormGrid& f) { f.SetColumnTagOrlanFormatting("Minutes", enmTIME); }, false},
    {"MoveNextColumn", [](clsFormGrid& f) { f.MoveNextColumn(); }, false},
    {"MovePreviousColumn", [](clsFormGrid& f) { f.MovePreviousColumn(); }, false},
    {"ClearFormGrid", [](clsFormGrid& f) { f.ClearFormGrid(); }, false},
    {"SaveCurrentRecord", [](clsFormGrid& f) { f.SaveCurrentRecord(); }, false},
    {"FindRow", [](clsFormGrid& f) { f.FindRow(1, orlan::grid::kConditionEqual, orlan::Variant("HOUR")); }, true},
    {"MoveNextRow", [](clsFormGrid& f) { f.MoveNextRow(); }, true},
    {"MovePreviousRow", [](clsFormGrid& f) { f.MovePreviousRow(); }, true},
    {"MoveFirstRow", [](clsFormGrid& f) { f.MoveFirstRow(); }, true},
    {"MoveLastRow", [](clsFormGrid& f) { f.MoveLastRow(); }, true},
    {"ToggleExpandCollapseAllGroups", [](clsFormGrid& f) { f.ToggleExpandCollapseAllGroups(); }, true},
    {"SelectAllRows", [](clsFormGrid& f) { f.SelectAllRows(); }, true},
    {"ClearSelectedItems", [](clsFormGrid& f) { f.ClearSelectedItems(); }, true},
};

TEST_F(ColumnOperationsTest, SomeMembersGoPastAFailureAndTheOthersRaiseIt) {
    LoadServiceUnits();
    grid.SelectRow(2);
    orlan::grid::Grid refusing;
    for (const OperationCase& c : kOperations) {
        SCOPED_TRACE(c.member);
        clsFormGrid noGrid;
        if (c.raises)
            EXPECT_RAISES(c.call(noGrid), 91);
        else
            EXPECT_NO_THROW(c.call(noGrid));

        grid.RefuseWhen([](std::string_view) { return true; });
        if (c.raises)
            EXPECT_RAISES(c.call(formGrid), orlan::grid::kGridRefused);
        else
            EXPECT_NO_THROW(c.call(formGrid));
        grid.RefuseWhen(nullptr);
        EXPECT_EQ(grid.ColumnCount(), 3) << "a refused step changed nothing";
        EXPECT_EQ(grid.RowCount(), 3);
    }
    EXPECT_EQ(StoredUnits(), 3);
    EXPECT_TRUE(ErrorLog().empty()) << "no member of these reports";
}

TEST_F(ColumnOperationsTest, InsertColumnSetsWhatItIsGivenAndAddsNothingForAKeyTheGridHolds) {
    formGrid.Grid(&grid);
    formGrid.InsertColumn("Rate", orlan::grid::kAlignRight, orlan::grid::kEditTextBox, "Rate", "RateField");
    formGrid.InsertColumn("Note", orlan::grid::kAlignCenter, orlan::grid::kEditTextBox, "Note", "NoteField", false,
                          true, 2);
    formGrid.InsertColumn("Done", orlan::grid::kAlignLeft, orlan::grid::kEditCheckBox, "Done", "DoneField");
    ASSERT_EQ(grid.ColumnCount(), 6);

    const GridColumn& rate = grid.ColumnByKey("Rate");
    EXPECT_EQ(rate.caption, "Rate");
    EXPECT_EQ(rate.dataField, "RateField");
    EXPECT_EQ(rate.textAlignment, orlan::grid::kAlignRight);
    EXPECT_EQ(rate.headerAlignment, orlan::grid::kAlignRight);
    EXPECT_TRUE(rate.visible && rate.selectable);
    EXPECT_EQ(rate.nullBehaviour, 0);
    EXPECT_EQ(rate.columnKind, orlan::grid::kColumnKindNormal);

    const GridColumn& note = grid.ColumnByKey("Note");
    EXPECT_EQ(note.dataField, "") << "an unbound column keeps no data field";
    EXPECT_FALSE(note.visible);
    EXPECT_FALSE(note.selectable);
    EXPECT_EQ(note.nullBehaviour, 2);

    EXPECT_EQ(grid.ColumnByKey("Done").columnKind, orlan::grid::kColumnKindCheckBox);
    EXPECT_EQ(grid.ColumnByKey("Done").editType, orlan::grid::kEditCheckBox);

    // The key is the grid's already (without regard to case): the column holding it keeps its settings.
    formGrid.InsertColumn("Other", orlan::grid::kAlignCenter, orlan::grid::kEditNone, "minutes", "Other", false);
    EXPECT_EQ(grid.ColumnCount(), 6);
    const GridColumn& minutes = grid.ColumnByKey("Minutes");
    EXPECT_EQ(minutes.caption, "Minutes");
    EXPECT_EQ(minutes.dataField, "Minutes");
    EXPECT_TRUE(minutes.visible);
    EXPECT_EQ(minutes.textAlignment, orlan::grid::kAlignGeneral);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ColumnOperationsTest, DeletedColumnsLeaveTheirKeysFree) {
    formGrid.Grid(&grid);
    formGrid.DeleteColumn("Minutes");
    formGrid.DeleteColumn("NoSuchColumn");
    EXPECT_EQ(grid.ColumnCount(), 2);
    formGrid.DeleteAllColumns();
    EXPECT_EQ(grid.ColumnCount(), 0);
    formGrid.InsertColumn("Minutes", 0, orlan::grid::kEditTextBox, "Minutes", "Minutes");
    ASSERT_EQ(grid.ColumnCount(), 1);
    EXPECT_EQ(grid.Column(1).key, "Minutes");
}

TEST_F(ColumnOperationsTest, AColumnTaggedWithAStyleIsFormattedByTheNextInitialise) {
    formGrid.Grid(&grid);
    formGrid.SetColumnTagOrlanFormatting("Minutes", enmTIME);
    formGrid.SetColumnTagOrlanFormatting("NoSuchColumn", enmDATE);
    EXPECT_EQ(grid.ColumnByKey("Minutes").tag, "3");
    EXPECT_EQ(grid.ColumnByKey("Minutes").format, "");
    ASSERT_TRUE(formGrid.InitialiseFormGrid(enmDATAENTRY));
    EXPECT_EQ(grid.ColumnByKey("Minutes").format, "hh:nn");
}

TEST_F(ColumnOperationsTest, RowsAreFoundDeletedAndSavedThroughTheGrid) {
    LoadServiceUnits();
    EXPECT_TRUE(formGrid.FindRow(1, orlan::grid::kConditionEqual, orlan::Variant("week")));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_FALSE(formGrid.FindRow(1, orlan::grid::kConditionEqual, orlan::Variant("MONTH")));
    EXPECT_EQ(grid.Row(), 3);

    formGrid.Row(2);
    formGrid.ColumnValue("Minutes", orlan::Variant(61));
    formGrid.SaveCurrentRecord();
    EXPECT_EQ(orlan::CLng(orlan::testkit::ReadScalar(
                  db.Connection(), "SELECT Minutes FROM ServiceUnits WHERE ServiceUnit = 'HOUR'")),
              61);

    formGrid.DeleteRow();
    EXPECT_EQ(StoredUnits(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(ColumnOperationsTest, ClearFormGridKeepsTheColumnsAndDropsTheRows) {
    LoadServiceUnits();
    grid.ChangeColumn(2, "test", [](GridColumn& c) { c.tag = "3"; });
    formGrid.ClearFormGrid();
    EXPECT_EQ(grid.RowCount(), 0);
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Column(2).tag, "3");
    EXPECT_EQ(StoredUnits(), 3);
}

}  // namespace
}  // namespace TableBinder::testing
