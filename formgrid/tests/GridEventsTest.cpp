#include <memory>
#include <optional>

#include "FormGridFixture.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/grid/GridUser.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

// A form's handlers: writes down every event with its arguments, cancels the
// events it is told to, and answers the by-reference ones as told.
class FormListener : public clsFormGridEvents {
public:
    std::vector<std::string> events;
    std::vector<std::string> cancel;
    bool swallowKeys = false;
    bool releaseButton = false;
    std::optional<float> moveMouseToY;

    void FormGridDoubleClick() override { events.push_back("DoubleClick"); }
    void FormGridBeforeDelete(const orlan::grid::GridCancelPtr& Cancel) override { Note("BeforeDelete", Cancel); }
    void FormGridBeforeDeleteEX(long RowIndex, orlan::Variant Bookmark,
                                const orlan::grid::GridCancelPtr& Cancel) override {
        Note("BeforeDeleteEX " + std::to_string(RowIndex) + " " + orlan::CStr(Bookmark), Cancel);
    }
    void FormGridAfterDelete() override { events.push_back("AfterDelete"); }
    void FormGridBeforeColUpdate(long Row, std::int16_t colindex, std::string OldValue,
                                 const orlan::grid::GridCancelPtr& Cancel) override {
        Note("BeforeColUpdate " + std::to_string(Row) + " " + std::to_string(colindex) + " " + OldValue, Cancel);
    }
    void FormGridAfterColUpdate(std::int16_t colindex) override {
        events.push_back("AfterColUpdate " + std::to_string(colindex));
    }
    void FormGridBeforeUpdate(const orlan::grid::GridCancelPtr& Cancel) override { Note("BeforeUpdate", Cancel); }
    void FormGridAfterUpdate() override { events.push_back("AfterUpdate"); }
    void FormGridRowColChange(long LastRow, std::int16_t LastCol) override {
        events.push_back("RowColChange " + std::to_string(LastRow) + " " + std::to_string(LastCol));
    }
    void FormGridKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
        events.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (swallowKeys) KeyCode = 0;
    }
    void FormGridUnboundReadData(long RowIndex, orlan::Variant Bookmark,
                                 const orlan::grid::RowValuesPtr& Values) override {
        events.push_back("UnboundReadData " + std::to_string(RowIndex) + " " + orlan::CStr(Bookmark));
        Values->SetValue(1, orlan::Variant("line " + std::to_string(RowIndex)));
    }
    void FormGridColResize(std::int16_t colindex, long NewColWidth, const orlan::grid::GridCancelPtr& Cancel) override {
        Note("ColResize " + std::to_string(colindex) + " " + std::to_string(NewColWidth), Cancel);
    }
    void FormGridLeftColChange() override { events.push_back("LeftColChange"); }
    void FormGridMouseDown(std::int16_t& Button, std::int16_t& Shift, float& x, float& y) override {
        events.push_back("MouseDown " + std::to_string(Button));
        if (releaseButton) Button = 0;
        if (moveMouseToY) y = *moveMouseToY;
    }
    void FormGridSelectionChange() override { events.push_back("SelectionChange"); }

private:
    void Note(const std::string& event, const orlan::grid::GridCancelPtr& Cancel) {
        events.push_back(event);
        for (const std::string& name : cancel)
            if (event.rfind(name, 0) == 0) Cancel->Set();
    }
};

// Points over the rows of a data-entry grid: headers, then the new-record row, then row 1.
constexpr long kCellX = 100;
long RowY(long row) { return 285 * (row + 1) + 10; }

class GridEventsTest : public ServiceUnitsGridTest {
protected:
    GridEventsTest() : user(grid) {
        LayOutServiceUnits();
        formGrid.SetEvents(form);
    }

    void LoadServiceUnits() {
        ServiceUnitsGridTest::LoadServiceUnits(enmDATAENTRY);
        form->events.clear();
    }

    long StoredUnits() const {
        return orlan::CLng(orlan::testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM ServiceUnits"));
    }
    long StoredMinutes(const char* unit) const {
        return orlan::CLng(orlan::testkit::ReadScalar(
            db.Connection(), std::string("SELECT Minutes FROM ServiceUnits WHERE ServiceUnit = '") + unit + "'"));
    }

    std::shared_ptr<FormListener> form = std::make_shared<FormListener>();
    orlan::grid::GridUser user;
};

using Events = std::vector<std::string>;

TEST_F(GridEventsTest, EveryEventOfTheGridReachesTheFormWithItsArguments) {
    LoadServiceUnits();
    // The width check has no form to look at: the width passes as the grid gave it.
    formGrid.CallingFormName("frmServiceUnits");
    formGrid.GridControlName("grdUnits");

    user.DoubleClick(kCellX, RowY(2));
    user.PressKey(orlan::grid::kKeyRight, 1);
    user.EditCell(2, orlan::Variant(90));
    user.LeaveRow(3);
    user.ResizeColumn(1, 90000);
    user.Scroll(2);
    user.DeleteRow();
    EXPECT_EQ(form->events, (Events{
                                "MouseDown 1", "RowColChange 1 1", "SelectionChange", "DoubleClick",
                                "KeyDown 39 1", "RowColChange 2 1",
                                "BeforeColUpdate 2 2 60", "AfterColUpdate 2",
                                "BeforeUpdate", "AfterUpdate", "RowColChange 2 2",
                                "ColResize 1 90000",
                                "LeftColChange",
                                "BeforeDelete", "BeforeDeleteEX 3 3", "AfterDelete",
                            }));
    // What the grid did after each event, nobody cancelling.
    EXPECT_EQ(StoredMinutes("HOUR"), 90);
    EXPECT_EQ(grid.Column(1).width, 90000);
    EXPECT_EQ(StoredUnits(), 2);
}

struct CancelCase {
    const char* event;
    // The user's action; true when it took effect.
    std::function<bool(orlan::grid::GridUser&, orlan::grid::Grid&)> act;
};

const CancelCase kCancelCases[] = {
    {"BeforeDelete", [](orlan::grid::GridUser& u, orlan::grid::Grid&) { return u.DeleteRow(); }},
    {"BeforeDeleteEX", [](orlan::grid::GridUser& u, orlan::grid::Grid&) { return u.DeleteRow(); }},
    {"BeforeColUpdate", [](orlan::grid::GridUser& u, orlan::grid::Grid&) { return u.EditCell(2, orlan::Variant(90)); }},
    {"BeforeUpdate",
     [](orlan::grid::GridUser& u, orlan::grid::Grid& g) { return u.EditCell(2, orlan::Variant(90)) && g.Update(); }},
    {"ColResize", [](orlan::grid::GridUser& u, orlan::grid::Grid&) { return u.ResizeColumn(1, 5000); }},
};

TEST_F(GridEventsTest, AFormThatCancelsCancelsTheGridsAction) {
    LoadServiceUnits();
    grid.SetRow(2);
    for (const CancelCase& c : kCancelCases) {
        SCOPED_TRACE(c.event);
        form->cancel = {c.event};
        EXPECT_FALSE(c.act(user, grid));
        grid.SetDataChanged(false);
    }
    EXPECT_EQ(StoredUnits(), 3);
    EXPECT_EQ(StoredMinutes("HOUR"), 60);
    EXPECT_EQ(grid.Column(1).width, orlan::grid::kDefaultColumnWidth);
}

TEST_F(GridEventsTest, WhatTheFormWritesIntoKeyAndMouseArgumentsIsWhatTheGridGoesOnWith) {
    LoadServiceUnits();
    form->swallowKeys = true;
    user.PressKey(orlan::grid::kKeyDown);
    EXPECT_EQ(grid.Row(), 1) << "a key the form set to 0 does nothing";

    form->releaseButton = true;
    user.Click(kCellX, RowY(2));
    EXPECT_EQ(grid.Row(), 1) << "a button the form set to 0 clicks nothing";

    form->releaseButton = false;
    form->moveMouseToY = static_cast<float>(RowY(3));
    user.Click(kCellX, RowY(2));
    EXPECT_EQ(grid.Row(), 3) << "the point the form moved is clicked";
}

TEST_F(GridEventsTest, TheFormSuppliesTheValuesOfAnUnboundRow) {
    orlan::grid::Grid unbound;
    // The form grid outlives this grid: before it goes, the form grid goes
    // back to the fixture's grid, which it lets go of at the end.
    struct BackToFixtureGrid {
        clsFormGrid& formGrid;
        orlan::grid::Grid& grid;
        ~BackToFixtureGrid() { formGrid.Grid(&grid); }
    } backToFixtureGrid{formGrid, grid};
    unbound.SetDataMode(orlan::grid::kDataModeUnbound);
    unbound.AddColumn("Line", "Line", orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
    formGrid.Grid(&unbound);
    unbound.SetItemCount(2);
    EXPECT_EQ(orlan::CStr(unbound.Value(2, 1)), "line 2");
    ASSERT_FALSE(form->events.empty());
    EXPECT_EQ(form->events.back(), "UnboundReadData 2 2");
}

TEST_F(GridEventsTest, NoEventIsRelayedBeforeTheGridFromAReplacedGridOrAfterTheEnd) {
    auto owned = std::make_unique<clsFormGrid>();
    owned->SetEvents(form);
    user.Scroll(2);
    EXPECT_TRUE(form->events.empty()) << "before Grid";

    owned->Grid(&grid);
    user.Scroll(3);
    EXPECT_EQ(form->events, (Events{"LeftColChange"}));

    orlan::grid::Grid other;
    for (const char* key : {"A", "B"}) other.AddColumn(key, key, orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
    orlan::grid::GridUser otherUser(other);
    owned->Grid(&other);
    user.Scroll(1);
    EXPECT_EQ(form->events.size(), 1u) << "from the grid replaced";
    otherUser.Scroll(2);
    EXPECT_EQ(form->events.size(), 2u);

    owned.reset();
    otherUser.Scroll(1);
    user.Scroll(2);
    EXPECT_EQ(form->events.size(), 2u) << "after the terminate step";
}

}  // namespace
}  // namespace TableBinder::testing
