#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "orlan/grid/Grid.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::grid {
namespace {

using testing::AddWorkColumns;

long ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(GridColumns, KeysAreFoundWithoutRegardToCaseAndIndexesDifferFromPositionsAfterAMove) {
    Grid grid;
    for (const char* key : {"A", "B", "C", "D", "E"}) grid.AddColumn(key, key, kEditTextBox, kColumnKindNormal);
    EXPECT_EQ(grid.IndexOfKey("d"), 4);
    EXPECT_EQ(grid.IndexOfKey("Z"), 0);

    grid.SetCol(4);
    grid.MoveColumn(4, 1);
    EXPECT_EQ(grid.IndexAtPosition(1), 4);
    EXPECT_EQ(grid.PositionOf(4), 1);
    EXPECT_EQ(grid.PositionOf(1), 2);
    EXPECT_EQ(grid.ColumnByKey("D").key, "D");  // the index stays with the column
    EXPECT_EQ(grid.Col(), 1) << "the current cell moves with its column";

    grid.RemoveColumn("b");
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.IndexOfKey("D"), 3) << "later indexes close up";
    EXPECT_EQ(grid.IndexAtPosition(1), 3);
    EXPECT_EQ(grid.Column(grid.IndexAtPosition(3)).key, "C");
}

TEST(GridColumns, AKeyTheGridHoldsIsRefusedAndAMissingColumnIsAnError) {
    Grid grid;
    AddWorkColumns(grid);
    EXPECT_EQ(ErrorOf([&] { grid.AddColumn("x", "hours", kEditNone, kColumnKindNormal); }), kGridRefused);
    EXPECT_EQ(ErrorOf([&] { grid.ChangeColumn(1, "Column.Key", [](GridColumn& c) { c.key = "PROJECT"; }); }),
              kGridRefused);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Column(1).key, "Customer");
    EXPECT_EQ(ErrorOf([&] { grid.ColumnByKey("Nope"); }), kNoSuchColumn);
    EXPECT_EQ(ErrorOf([&] { grid.Column(0); }), kNoSuchColumn);
    EXPECT_EQ(ErrorOf([&] { grid.MoveColumn(1, 4); }), kNoSuchColumn);
    grid.RemoveAllColumns();
    EXPECT_EQ(grid.AddColumn("Hours", "Hours", kEditNone, kColumnKindNormal), 1) << "a deleted key can come back";
}

TEST(GridColumns, ARefusedSettingOrOperationRaisesAndChangesNothing) {
    Grid grid;
    AddWorkColumns(grid);
    struct Case {
        const char* member;
        std::function<void()> action;
        std::function<bool()> unchanged;
    };
    const std::vector<Case> cases = {
        {"RowHeight", [&] { grid.SetRowHeight(400); }, [&] { return grid.RowHeight() == kDefaultRowHeight; }},
        {"AllowEdit", [&] { grid.SetAllowEdit(false); }, [&] { return grid.AllowEdit(); }},
        {"Column.Width", [&] { grid.SetColumnWidth(2, 50); }, [&] { return grid.Column(2).width == kDefaultColumnWidth; }},
        {"Column.Position", [&] { grid.MoveColumn(3, 1); }, [&] { return grid.IndexAtPosition(1) == 1; }},
        {"Columns.Add", [&] { grid.AddColumn("x", "x", 0, 0); }, [&] { return grid.ColumnCount() == 3; }},
        {"Columns.Remove", [&] { grid.RemoveColumn("Hours"); }, [&] { return grid.ColumnCount() == 3; }},
        {"FormatStyle", [&] { grid.SetFormatStyleColours("OddRow", 1, 2); },
         [&] { return grid.FormatStyleByKey("OddRow").backColor != 1; }},
        {"Font", [&] { grid.SetFontFace(2, "Arial"); }, [&] { return grid.Font(2).faceName == "MS Sans Serif"; }},
        {"Redraw", [&] { grid.SetRedraw(false); }, [&] { return grid.Redraw(); }},
        {"Groups.Add", [&] { grid.AddGroup(1, kSortAscending); }, [&] { return grid.Groups().empty(); }},
        {"SaveLayout", [&] { grid.SaveLayout("/nonexistent/never-written"); }, [] { return true; }},
    };
    for (const Case& c : cases) {
        grid.RefuseWhen([&](std::string_view member) { return member == c.member; });
        EXPECT_EQ(ErrorOf(c.action), kGridRefused) << c.member;
        EXPECT_TRUE(c.unchanged()) << c.member;
    }
    grid.RefuseWhen(nullptr);
    grid.SetRowHeight(400);
    EXPECT_EQ(grid.RowHeight(), 400);
}

TEST(GridColumns, HitTestNamesTheAreaUnderAPoint) {
    Grid grid;
    AddWorkColumns(grid);  // three columns of 1200
    grid.ChangeColumn(2, "Column.Visible", [](GridColumn& c) { c.visible = false; });
    grid.SetDataMode(kDataModeUnbound);
    testing::UnboundRows rows({{"Acme", "P1", 1}, {"Beta", "P2", 2}});
    grid.AddListener(&rows);
    grid.SetItemCount(2);
    grid.SetGroupByBoxVisible(true);
    grid.SetClientSize(5000, 3000);
    const long rows0 = kGroupByBoxHeight + kDefaultRowHeight;  // top of row 1
    struct Case {
        long x, y, area;
    };
    for (const Case& c : std::vector<Case>{
             {10, 10, kHitGroupByBox},
             {10, kGroupByBoxHeight + 5, kHitColumnHeader},
             {2500, kGroupByBoxHeight + 5, kHitBackground},  // right of the two visible columns
             {1300, rows0 + 5, kHitCell},                      // the third column, shown second
             {10, rows0 + kDefaultRowHeight + 5, kHitCell},
             {10, rows0 + 2 * kDefaultRowHeight + 5, kHitBackground},  // below the last row
             {-1, 10, kHitNowhere},
             {10, 3000, kHitNowhere},
         })
        EXPECT_EQ(grid.HitTest(c.x, c.y), c.area) << c.x << "," << c.y;

    grid.AddGroup(1, kSortAscending);
    grid.SetAllowAddNew(true);
    EXPECT_EQ(grid.HitTest(10, rows0 + 5), kHitNewRecordRow);
    EXPECT_EQ(grid.HitTest(10, rows0 + kDefaultRowHeight + 5), kHitGroupRow);
}

}  // namespace
}  // namespace orlan::grid
