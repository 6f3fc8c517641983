#include <gtest/gtest.h>

#include "GridFixtures.h"
#include "orlan/grid/GridUser.h"

namespace orlan::grid {
namespace {

using testing::EventRecorder;

// An unbound grid of three rows whose columns are 1200 wide, without headers.
class GridUserActions : public ::testing::Test {
protected:
    GridUserActions() : rows({{"Beta", "B1", 2}, {"Acme", "A2", 3}, {"Acme", "A1", 4}}) {
        grid.SetDataMode(kDataModeUnbound);
        testing::AddWorkColumns(grid);
        grid.AddListener(&rows);
        grid.SetItemCount(3);
        grid.SetColumnHeaders(false);
        grid.AddListener(&events);
    }
    static long Y(long row) { return (row - 1) * kDefaultRowHeight + 10; }

    testing::UnboundRows rows;
    Grid grid;
    EventRecorder events;
    GridUser user{grid};
};

TEST_F(GridUserActions, AClickRaisesMouseDownThenRowColChangeThenSelectionChange) {
    EXPECT_EQ(user.Click(1300, Y(2)), kHitCell);
    EXPECT_EQ(events.events, (std::vector<std::string>{"MouseDown", "RowColChange 1 1", "RowColChange 2 1",
                                                       "SelectionChange"}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.SelectedItems(), (std::vector<long>{2}));

    events.events.clear();
    user.DoubleClick(1300, Y(2));
    EXPECT_EQ(events.events, (std::vector<std::string>{"MouseDown", "DblClick"}));
}

TEST_F(GridUserActions, WhatTheListenerWritesIntoMouseDownIsWhatTheGridUses) {
    events.moveMouseToY = static_cast<float>(Y(3));
    user.Click(10, Y(2));
    EXPECT_EQ(grid.Row(), 3);
    events.releaseButton = true;
    events.events.clear();
    EXPECT_EQ(user.Click(10, Y(1)), kHitNowhere);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(events.events, (std::vector<std::string>{"MouseDown"}));
}

TEST_F(GridUserActions, AKeyTheListenerSetsToZeroDoesNothingMore) {
    user.PressKey(kKeyDown);
    EXPECT_EQ(grid.Row(), 2);
    events.swallowKeys = true;
    user.PressKey(kKeyDown);
    EXPECT_EQ(grid.Row(), 2);
    events.swallowKeys = false;
    grid.ChangeColumn(2, "Column.Selectable", [](GridColumn& c) { c.selectable = false; });
    user.PressKey(kKeyRight);
    EXPECT_EQ(grid.Col(), 3) << "a column that cannot be selected is passed over";
    user.PressKey(kKeyLeft);
    EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridUserActions, AResizeTheListenerCancelsKeepsTheWidth) {
    events.cancel = {"ColResize"};
    EXPECT_FALSE(user.ResizeColumn(2, 3000));
    EXPECT_EQ(grid.Column(2).width, kDefaultColumnWidth);
    events.cancel.clear();
    EXPECT_TRUE(user.ResizeColumn(2, 3000));
    EXPECT_EQ(grid.Column(2).width, 3000);
    EXPECT_EQ(events.events, (std::vector<std::string>{"ColResize 2 3000", "ColResize 2 3000"}));
}

TEST_F(GridUserActions, ACellEditTheListenerCancelsKeepsTheOldValue) {
    events.cancel = {"BeforeColUpdate"};
    EXPECT_FALSE(user.EditCell(1, "Gamma"));
    EXPECT_EQ(events.events, (std::vector<std::string>{"BeforeColUpdate 1 1 Beta"}));
    EXPECT_FALSE(grid.DataChanged());
    grid.SetAllowEdit(false);
    events.cancel.clear();
    events.events.clear();
    EXPECT_FALSE(user.EditCell(1, "Gamma"));
    EXPECT_TRUE(events.events.empty()) << "editing is not allowed";
}

TEST_F(GridUserActions, ADisabledGridTakesNoActionAndRaisesNothing) {
    grid.SetEnabled(false);
    user.Click(1300, Y(2));
    user.PressKey(kKeyDown);
    user.Scroll(2);
    EXPECT_FALSE(user.ResizeColumn(1, 10));
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(grid.Row(), 1);
    grid.SetEnabled(true);
    user.Scroll(2);
    EXPECT_EQ(events.events, (std::vector<std::string>{"LeftColChange"}));
    grid.RemoveListener(&events);
    user.Scroll(3);
    EXPECT_EQ(events.events.size(), 1u) << "a listener removed hears nothing";
}

}  // namespace
}  // namespace orlan::grid
