#include <functional>
#include <utility>

#include "FormGridFixture.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

// Unbound work rows: customer, project, hours, supplied as the grid asks.
struct WorkEntry {
    std::string customer;
    std::string project;
    double hours;
};

class WorkEntryRows : public orlan::grid::GridEvents {
public:
    explicit WorkEntryRows(std::vector<WorkEntry> rows) : rows_(std::move(rows)) {}
    void UnboundReadData(long rowIndex, const orlan::Variant&, const orlan::grid::RowValuesPtr& values) override {
        const WorkEntry& row = rows_.at(static_cast<std::size_t>(rowIndex - 1));
        values->SetValue(1, row.customer);
        values->SetValue(2, row.project);
        values->SetValue(3, row.hours);
    }
    long Count() const { return static_cast<long>(rows_.size()); }

private:
    std::vector<WorkEntry> rows_;
};

// Work grouped by customer, then project; the groups start collapsed:
//   Acme > A1 > 1, 2;  Acme > A2 > 3;  Beta > B1 > 4;  Beta > B2 > 5
class RowMovesTest : public FormGridTest {
protected:
    RowMovesTest() : entries({{"Acme", "A1", 1}, {"Acme", "A1", 2}, {"Acme", "A2", 3}, {"Beta", "B1", 4}, {"Beta", "B2", 5}}) {
        grid.SetDataMode(orlan::grid::kDataModeUnbound);
        for (const char* key : {"Customer", "Project", "Hours"})
            grid.AddColumn(key, key, orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
        grid.AddListener(&entries);
        grid.SetItemCount(entries.Count());
        grid.AddGroup(1, orlan::grid::kSortAscending);
        grid.AddGroup(2, orlan::grid::kSortAscending);
        formGrid.Grid(&grid);
    }

    // The current row's number and what it shows: a group's level and caption, or a record's hours.
    std::pair<long, std::string> Current() const {
        const orlan::grid::RowData data = grid.GetRowData(grid.Row());
        return {grid.Row(), data.isGroupRow ? std::to_string(data.groupLevel) + ":" + data.groupCaption
                                            : std::to_string(orlan::CLng(data.values[3]))};
    }

    WorkEntryRows entries;
    clsFormGrid formGrid;
};

using Stops = std::vector<std::pair<long, std::string>>;

TEST_F(RowMovesTest, NextRowOpensEachGroupItEntersAndWrapsToTheFirstRecord) {
    ASSERT_EQ(grid.RowCount(), 2);
    formGrid.MoveFirstRow();
    Stops stops{Current()};
    for (int i = 0; i < 5; ++i) {
        formGrid.MoveNextRow();
        stops.push_back(Current());
    }
    // Numbers as the opened groups renumber the rows after them.
    EXPECT_EQ(stops, (Stops{{3, "1"}, {4, "2"}, {6, "3"}, {9, "4"}, {11, "5"}, {3, "1"}}));
    EXPECT_EQ(grid.RowCount(), 11);
}

TEST_F(RowMovesTest, PreviousRowOpensTheGroupAboveDownToItsLastRecordAndWrapsToTheLast) {
    formGrid.MoveFirstRow();
    Stops stops{Current()};
    for (int i = 0; i < 5; ++i) {
        formGrid.MovePreviousRow();
        stops.push_back(Current());
    }
    EXPECT_EQ(stops, (Stops{{3, "1"}, {9, "5"}, {8, "4"}, {6, "3"}, {4, "2"}, {3, "1"}}));
}

TEST_F(RowMovesTest, LastRowOpensTheLastGroupsDownToTheLastRecord) {
    formGrid.MoveLastRow();
    EXPECT_EQ(Current(), (std::pair<long, std::string>{5, "5"}));
    EXPECT_EQ(grid.RowCount(), 5) << "only the last groups open";
}

TEST_F(RowMovesTest, PreviousRowIntoACollapsedGroupOfGroupsStopsOnItsLastRecord) {
    grid.SetExpanded(2, true);  // Beta
    grid.SetExpanded(3, true);  // B1
    grid.SetRow(4);
    ASSERT_EQ(Current(), (std::pair<long, std::string>{4, "4"}));
    formGrid.MovePreviousRow();
    // Acme and its last project open; its first project stays collapsed.
    EXPECT_EQ(Current(), (std::pair<long, std::string>{4, "3"}));
    EXPECT_EQ(grid.GetRowData(2).groupCaption, "A1");
    EXPECT_FALSE(grid.IsExpanded(2));
}

TEST_F(RowMovesTest, RowMovesOnAGridWithoutRowsDoNothing) {
    grid.SetItemCount(0);
    formGrid.MoveFirstRow();
    formGrid.MoveNextRow();
    formGrid.MovePreviousRow();
    formGrid.MoveLastRow();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
}

TEST_F(RowMovesTest, ToggleExpandsEveryGroupThenCollapsesThemAll) {
    formGrid.ToggleExpandCollapseAllGroups();
    EXPECT_EQ(grid.RowCount(), 11);
    grid.SetRow(6);  // the record under Acme > A2
    formGrid.ToggleExpandCollapseAllGroups();
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Current(), (std::pair<long, std::string>{1, "1:Acme"})) << "no current row inside a collapsed group";
}

TEST_F(RowMovesTest, SelectAllRowsSelectsGroupRowsToo) {
    grid.SelectRow(2);
    formGrid.SelectAllRows();
    EXPECT_EQ(grid.SelectedItems(), (std::vector<long>{1, 2}));
    formGrid.ClearSelectedItems();
    EXPECT_TRUE(grid.SelectedItems().empty());
}

TEST_F(FormGridTest, SelectAllRowsSelectsEveryRowOfAGridOfMoreThan32767) {
    grid.SetDataMode(orlan::grid::kDataModeUnbound);
    grid.AddColumn("Line", "Line", orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
    grid.SetItemCount(40000);
    clsFormGrid formGrid;
    formGrid.Grid(&grid);
    grid.SelectRow(2);
    formGrid.SelectAllRows();
    ASSERT_EQ(grid.SelectedItems().size(), 40000u);
    EXPECT_EQ(grid.SelectedItems().front(), 1);
    EXPECT_EQ(grid.SelectedItems().back(), 40000);
}

// Five columns by position: Customer, a hidden one, Project, one that cannot
// be selected, Hours; three ungrouped rows.
class ColumnMovesTest : public RowMovesTest {
protected:
    ColumnMovesTest() {
        grid.ClearGroups();
        grid.SetItemCount(3);
        AddAt(2, "Hidden", [](orlan::grid::GridColumn& c) { c.visible = false; });
        AddAt(4, "Fixed", [](orlan::grid::GridColumn& c) { c.selectable = false; });
        grid.SetRow(1);
        grid.SetCol(1);
    }

    void AddAt(int position, const char* key, const std::function<void(orlan::grid::GridColumn&)>& change) {
        const int index = grid.AddColumn(key, key, orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
        grid.ChangeColumn(index, "test", change);
        grid.MoveColumn(index, position);
    }

    std::pair<long, int> Cell() const { return {grid.Row(), grid.Col()}; }
};

using Cells = std::vector<std::pair<long, int>>;

TEST_F(ColumnMovesTest, NextColumnSkipsColumnsTheUserCannotReachAndGoesOnToTheNextRow) {
    Cells cells;
    for (int i = 0; i < 4; ++i) {
        formGrid.MoveNextColumn();
        cells.push_back(Cell());
    }
    EXPECT_EQ(cells, (Cells{{1, 3}, {1, 5}, {2, 1}, {2, 3}}));

    grid.SetRow(3);
    grid.SetCol(5);
    formGrid.MoveNextColumn();
    EXPECT_EQ(Cell(), (std::pair<long, int>{1, 1})) << "past the last row it wraps to the first";
}

TEST_F(ColumnMovesTest, PreviousColumnSkipsColumnsTheUserCannotReachAndGoesBackToThePreviousRow) {
    grid.SetRow(2);
    Cells cells;
    for (int i = 0; i < 4; ++i) {
        formGrid.MovePreviousColumn();
        cells.push_back(Cell());
    }
    EXPECT_EQ(cells, (Cells{{1, 5}, {1, 3}, {1, 1}, {3, 5}}));

    // With the last column hidden, the previous row's last reachable column.
    grid.ChangeColumn(3, "test", [](orlan::grid::GridColumn& c) { c.visible = false; });
    grid.SetRow(2);
    grid.SetCol(1);
    formGrid.MovePreviousColumn();
    EXPECT_EQ(Cell(), (std::pair<long, int>{1, 3}));
}

TEST_F(ColumnMovesTest, PreviousColumnFromTheLastReachesTheFirstWhenNoneBetweenCanBeSelected) {
    grid.ChangeColumn(2, "test", [](orlan::grid::GridColumn& c) { c.selectable = false; });  // Project
    grid.SetCol(5);
    formGrid.MovePreviousColumn();
    EXPECT_EQ(Cell(), (std::pair<long, int>{1, 1}));
}

class NewRecordColumnMovesTest : public ServiceUnitsGridTest {
protected:
    NewRecordColumnMovesTest() {
        LayOutServiceUnits();
        LoadServiceUnits(enmDATAENTRY);
        grid.SetRow(orlan::grid::kNewRecordRow);
    }

    void EnterMonth() {
        formGrid.ColumnValue("ServiceUnit", orlan::Variant("MONTH"));
        formGrid.ColumnValue("Minutes", orlan::Variant(9600));
        formGrid.ColumnValue("Description", orlan::Variant("Month"));
    }

    long StoredUnits() const {
        return orlan::CLng(orlan::testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM ServiceUnits"));
    }
};

// Keeps every row's changes unsaved.
class KeepUnsaved : public clsFormGridEvents {
public:
    void FormGridBeforeUpdate(const orlan::grid::GridCancelPtr& Cancel) override { Cancel->Set(); }
};

TEST_F(NewRecordColumnMovesTest, NextColumnOnTheLastColumnSavesTheNewRecordAndStartsAgainAtColumnOne) {
    EnterMonth();
    grid.SetCol(3);
    formGrid.MoveNextColumn();
    EXPECT_EQ(StoredUnits(), 4);
    EXPECT_EQ(grid.Row(), orlan::grid::kNewRecordRow);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(NewRecordColumnMovesTest, ANewRecordTheFormKeepsUnsavedKeepsTheCell) {
    formGrid.SetEvents(std::make_shared<KeepUnsaved>());
    EnterMonth();
    grid.SetCol(3);
    formGrid.MoveNextColumn();
    EXPECT_EQ(StoredUnits(), 3);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.DataChanged());
}

TEST_F(NewRecordColumnMovesTest, PreviousColumnOnTheFirstColumnOfTheNewRecordDoesNothing) {
    grid.SetCol(2);
    formGrid.MovePreviousColumn();
    EXPECT_EQ(grid.Col(), 1);
    formGrid.MovePreviousColumn();
    EXPECT_EQ(grid.Row(), orlan::grid::kNewRecordRow);
    EXPECT_EQ(grid.Col(), 1);
}

}  // namespace
}  // namespace TableBinder::testing
