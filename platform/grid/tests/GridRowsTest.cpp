#include <fmt/core.h>
#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "orlan/grid/GridLayout.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::grid {
namespace {

using testing::AddWorkColumns;
using testing::UnboundRows;
using testing::WorkRow;

class GridRows : public ::testing::Test {
protected:
    GridRows()
        : rows({{"Beta", "B1", 2}, {"Acme", "A2", 3}, {"Acme", "A1", 4}, {"Beta", "B1", 5}, {"Acme", "A1", 6}}) {
        grid.SetDataMode(kDataModeUnbound);
        AddWorkColumns(grid);
        grid.AddListener(&rows);
        grid.SetItemCount(5);
    }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (long row = 1; row <= grid.RowCount(); ++row) {
            const RowData data = grid.GetRowData(row);
            captions.push_back(data.isGroupRow ? std::to_string(data.groupLevel) + ":" + data.groupCaption
                                               : fmt::format("{}", data.values[3].AsDouble()));
        }
        return captions;
    }

    UnboundRows rows;
    Grid grid;
};

TEST_F(GridRows, UnboundRowsComeThroughTheRowValuesEventCountedByTheItemCount) {
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Value(2, 1).AsString(), "Acme");
    EXPECT_EQ(grid.GetRowData(5).values[2].AsString(), "A1");
    grid.SetItemCount(2);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(GridRows, SortKeysOrderTheRowsAndRemovingThemGivesTheDataOrderBack) {
    grid.AddSortKey(3, kSortDescending);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"6", "5", "4", "3", "2"}));
    grid.ClearSortKeys();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}

TEST_F(GridRows, TwoLevelGroupsShowLevelledGroupRowsAndExpandingRenumbersTheRowsAfter) {
    grid.AddGroup(1, kSortAscending);
    grid.AddGroup(2, kSortAscending);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1:Acme", "1:Beta"})) << "groups start collapsed";

    grid.SetExpanded(2, true);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1:Acme", "1:Beta", "2:B1"}));
    grid.SetExpanded(1, true);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1:Acme", "2:A1", "2:A2", "1:Beta", "2:B1"}))
        << "Beta moved from row 2 to row 4";
    EXPECT_TRUE(grid.IsExpanded(4));

    grid.ExpandAll();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1:Acme", "2:A1", "4", "6", "2:A2", "3", "1:Beta", "2:B1", "2", "5"}));
    EXPECT_EQ(grid.GroupLevel(2), 2);
    EXPECT_EQ(grid.GroupLevel(3), 0);

    // The current and selected rows follow their rows through renumbering;
    // a current row inside a group that collapses gives way to its group row.
    grid.SetRow(9);
    grid.SelectRow(10);
    grid.SetExpanded(2, false);
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(grid.SelectedItems(), (std::vector<long>{8}));
    grid.SetExpanded(5, false);  // Beta
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_TRUE(grid.SelectedItems().empty());

    grid.CollapseAll();
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_THROW(grid.SetExpanded(3, true), RuntimeError);
}

TEST(GridGroupRows, AGroupWhoseCaptionJoinsTwoOthersOpensOnlyOnItsOwn) {
    UnboundRows rows({{"A|B", "X", 1}, {"A", "B", 2}});
    Grid grid;
    grid.SetDataMode(kDataModeUnbound);
    AddWorkColumns(grid);
    grid.AddListener(&rows);
    grid.SetItemCount(2);
    grid.AddGroup(1, kSortAscending);
    grid.AddGroup(2, kSortAscending);
    grid.SetExpanded(1, true);  // A, with its inner group B
    ASSERT_EQ(grid.GetRowData(2).groupCaption, "B");
    grid.SetExpanded(2, true);
    ASSERT_EQ(grid.GetRowData(4).groupCaption, "A|B");
    EXPECT_FALSE(grid.IsExpanded(4));
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST_F(GridRows, FindMovesTheCurrentRowToTheRecordAndOpensItsGroups) {
    grid.AddGroup(1, kSortAscending);
    testing::EventRecorder events;
    grid.AddListener(&events);
    EXPECT_TRUE(grid.Find(3, kConditionEqual, 5.0, Variant(), kFindFromStart, kFindForward));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"1:Acme", "1:Beta", "2", "5"}));
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(events.events, (std::vector<std::string>{"RowColChange 1 1"}));

    EXPECT_TRUE(grid.Find(2, kConditionEqual, "a1", Variant(), kFindFromStart, kFindBackward)) << "text without regard to case";
    EXPECT_EQ(grid.Value(grid.Row(), 3).AsDouble(), 6);
    EXPECT_TRUE(grid.Find(3, kConditionGreaterThan, 3.5, Variant(), kFindFromStart, kFindForward));
    EXPECT_EQ(grid.Value(grid.Row(), 3).AsDouble(), 4);

    const long row = grid.Row();
    EXPECT_FALSE(grid.Find(1, kConditionEqual, "Gamma", Variant(), kFindFromStart, kFindForward));
    EXPECT_EQ(grid.Row(), row) << "a search that finds nothing leaves the current row";
}

TEST_F(GridRows, SelectedRowsAsTextTakeVisibleColumnsByPositionWithTabsAndCrLf) {
    grid.ChangeColumn(2, "Column.Visible", [](GridColumn& c) { c.visible = false; });
    grid.MoveColumn(3, 1);
    grid.ChangeColumn(3, "Column.Format", [](GridColumn& c) { c.format = "0.00"; });
    grid.SelectRow(3);
    grid.SelectRow(1);
    EXPECT_EQ(grid.SelectedRowsText(), "2.00\tBeta\r\n4.00\tAcme");

    grid.AddGroup(1, kSortAscending);
    grid.SetExpanded(1, true);
    grid.SelectAll();
    EXPECT_EQ(grid.SelectedRowsText(), "Acme\r\n3.00\tAcme\r\n4.00\tAcme\r\n6.00\tAcme\r\nBeta");
    grid.ClearSelection();
    EXPECT_EQ(grid.SelectedRowsText(), "");
}

TEST_F(GridRows, TheTextViewIndentsGroupRowsAndMarksTheCurrentAndSelectedRows) {
    grid.AddGroup(1, kSortAscending);
    grid.AddGroup(2, kSortAscending);
    grid.SetExpanded(1, true);
    grid.SetExpanded(2, true);
    grid.SetRow(3);
    grid.SelectRow(4);
    const std::string text = GridText(grid);
    EXPECT_NE(text.find("   - Acme\n"), std::string::npos) << text;
    EXPECT_NE(text.find("     - A1\n"), std::string::npos) << text;
    EXPECT_NE(text.find(">   Acme           A1             4\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" *  Acme           A1             6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   + Beta\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace orlan::grid
