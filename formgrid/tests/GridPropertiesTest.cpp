/*
 * Runs the gets and lets of clsFormGrid's grid properties with no grid, with a grid that refuses
 * every change and with a working one, then takes the lock apart column by column. The two tables
 * drive the first part: a get case pairs a call with its answer when there is no grid, and a let
 * case pairs a call with a check made on the grid itself. The fixture lays out three columns but
 * leaves formGrid without a grid until a test loads the rows or calls Grid(&grid). LockingTest
 * adds mixed edit types and a hidden column, so that what a lock changes and what an unlock gives
 * back can be told apart.
 */
#include <functional>

#include "FormGridFixture.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {
namespace {

using orlan::Variant;

// Each get is folded into a Variant, so one loop can compare booleans, numbers and counts alike.
// Gets that return an optional are reduced to whether they hold a value, which is why their answer
// without a grid is false.
struct GetCase {
    const char* member;
    std::function<Variant(const clsFormGrid&)> get;
    Variant noGrid;
};

// Every get of the grid's properties, with what it answers without a grid.
const GetCase kGets[] = {
    {"UseEvenOddColor", [](const clsFormGrid& f) { return Variant(f.UseEvenOddColor()); }, Variant(false)},
    {"FrozenColumns", [](const clsFormGrid& f) { return Variant(f.FrozenColumns()); }, Variant(std::int16_t{0})},
    {"RowCount", [](const clsFormGrid& f) { return Variant(f.RowCount()); }, Variant(0)},
    {"ColumnCount", [](const clsFormGrid& f) { return Variant(f.ColumnCount()); }, Variant(0)},
    {"Row", [](const clsFormGrid& f) { return Variant(f.Row()); }, Variant(0)},
    {"Col", [](const clsFormGrid& f) { return Variant(f.Col()); }, Variant(std::int16_t{0})},
    {"FullyLoaded", [](const clsFormGrid& f) { return Variant(f.FullyLoaded()); }, Variant(false)},
    {"DataChanged", [](const clsFormGrid& f) { return Variant(f.DataChanged()); }, Variant(false)},
    {"LeftCol", [](const clsFormGrid& f) { return Variant(f.LeftCol()); }, Variant(std::int16_t{0})},
    {"EditMode", [](const clsFormGrid& f) { return Variant(f.EditMode()); }, Variant(0)},
    {"HitTest", [](const clsFormGrid& f) { return Variant(f.HitTest(10.0f, 3e10f)); }, Variant(0)},
    {"AllowEdit", [](const clsFormGrid& f) { return Variant(f.AllowEdit()); }, Variant(false)},
    {"AllowAddNew", [](const clsFormGrid& f) { return Variant(f.AllowAddNew()); }, Variant(false)},
    {"Enabled", [](const clsFormGrid& f) { return Variant(f.Enabled()); }, Variant(false)},
    {"SelectedItems", [](const clsFormGrid& f) { return Variant(f.SelectedItems().has_value()); }, Variant(false)},
    {"GetRowData", [](const clsFormGrid& f) { return Variant(f.GetRowData(1).has_value()); }, Variant(false)},
    {"Locked", [](const clsFormGrid& f) { return Variant(f.Locked(true)); }, Variant(false)},
    {"GridRecordCount", [](const clsFormGrid& f) { return Variant(f.GridRecordCount()); }, Variant(0)},
};

// The check reads the grid and not formGrid, so a let that only remembered its value in
// clsFormGrid would not pass. It has to be false on a newly made grid, because the refusal test
// expects false after a let that was turned down.
struct LetCase {
    const char* member;
    std::function<void(clsFormGrid&)> let;
    // What the let shows on a grid that takes it.
    std::function<bool(const orlan::grid::Grid&)> taken;
};

// Every let of the grid's properties, each with a value other than the grid's own.
const LetCase kLets[] = {
    {"UseEvenOddColor", [](clsFormGrid& f) { f.UseEvenOddColor(true); }, [](const orlan::grid::Grid& g) { return g.UseEvenOddColor(); }},
    {"ColumnHeaders", [](clsFormGrid& f) { f.ColumnHeaders(false); }, [](const orlan::grid::Grid& g) { return !g.ColumnHeaders(); }},
    {"FrozenColumns", [](clsFormGrid& f) { f.FrozenColumns(1); }, [](const orlan::grid::Grid& g) { return g.FrozenColumns() == 1; }},
    {"Row", [](clsFormGrid& f) { f.Row(2); }, [](const orlan::grid::Grid& g) { return g.Row() == 2; }},
    {"Col", [](clsFormGrid& f) { f.Col(2); }, [](const orlan::grid::Grid& g) { return g.Col() == 2; }},
    {"DataChanged", [](clsFormGrid& f) { f.DataChanged(true); }, [](const orlan::grid::Grid& g) { return g.DataChanged(); }},
    {"LeftCol", [](clsFormGrid& f) { f.LeftCol(2); }, [](const orlan::grid::Grid& g) { return g.LeftCol() == 2; }},
    {"EditMode", [](clsFormGrid& f) { f.EditMode(1); }, [](const orlan::grid::Grid& g) { return g.EditMode() == 1; }},
    {"SelStart", [](clsFormGrid& f) { f.SelStart(3); }, [](const orlan::grid::Grid& g) { return g.SelStart() == 3; }},
    {"SelLength", [](clsFormGrid& f) { f.SelLength(4); }, [](const orlan::grid::Grid& g) { return g.SelLength() == 4; }},
    {"AllowEdit", [](clsFormGrid& f) { f.AllowEdit(false); }, [](const orlan::grid::Grid& g) { return !g.AllowEdit(); }},
    {"AllowDelete", [](clsFormGrid& f) { f.AllowDelete(true); }, [](const orlan::grid::Grid& g) { return g.AllowDelete(); }},
    {"AllowAddNew", [](clsFormGrid& f) { f.AllowAddNew(true); }, [](const orlan::grid::Grid& g) { return g.AllowAddNew(); }},
    {"GroupByBoxVisible", [](clsFormGrid& f) { f.GroupByBoxVisible(true); }, [](const orlan::grid::Grid& g) { return g.GroupByBoxVisible(); }},
    {"Enabled", [](clsFormGrid& f) { f.Enabled(false); }, [](const orlan::grid::Grid& g) { return !g.Enabled(); }},
    {"BoundColumnIndex", [](clsFormGrid& f) { f.BoundColumnIndex("ServiceUnit"); }, [](const orlan::grid::Grid& g) { return g.BoundColumn() == "ServiceUnit"; }},
    {"ReplaceColumnIndex", [](clsFormGrid& f) { f.ReplaceColumnIndex("Minutes"); }, [](const orlan::grid::Grid& g) { return g.ReplaceColumn() == "Minutes"; }},
    {"ItemCount", [](clsFormGrid& f) { f.ItemCount(9); }, [](const orlan::grid::Grid& g) { return g.ItemCount() == 9; }},
    {"WordWrapColumns", [](clsFormGrid& f) { f.WordWrapColumns(true); }, [](const orlan::grid::Grid& g) { return g.Column(2).wordWrap; }},
    {"Locked", [](clsFormGrid& f) { f.Locked(false, true); }, [](const orlan::grid::Grid& g) { return !g.AllowDelete() && g.Column(1).editType == 0; }},
};

// The rows are loaded test by test, so a test can also look at a grid that has columns and no
// data.
class GridPropertiesTest : public ServiceUnitsGridTest {
protected:
    // Lays out the columns only. The first test depends on formGrid still having no grid after
    // this.
    GridPropertiesTest() { LayOutServiceUnits(); }

    // The base class must be named here: this version without arguments hides the base one that
    // takes the kind of grid.
    void LoadServiceUnits() { ServiceUnitsGridTest::LoadServiceUnits(enmLIST); }
};

// Calls every table entry on a formGrid that was never given a grid. A form may therefore set and
// read these properties before it hands its grid over.
TEST_F(GridPropertiesTest, WithoutAGridLetsDoNothingAndGetsGiveTheirDefault) {
    for (const LetCase& c : kLets) {
        SCOPED_TRACE(c.member);
        EXPECT_NO_THROW(c.let(formGrid));
    }
    for (const GetCase& c : kGets) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(c.get(formGrid), c.noGrid);
    }
    // The one get here that has no default: without a grid it raises error 91, so it stands
    // outside the table.
    EXPECT_RAISES(formGrid.ColumnsAreWordWrapped(), 91);

    // The form and control names are held by formGrid itself and work without a grid.
    formGrid.CallingFormName("frmTimesheets");
    formGrid.GridControlName("grdEntries");
    EXPECT_EQ(formGrid.CallingFormName(), "frmTimesheets");
}

// Tries each let twice, first on a grid that turns down every change and then on the real one. The
// error must come through to the caller and must leave the refusing grid as it was.
TEST_F(GridPropertiesTest, EveryLetReachesTheGridAndARefusalReachesTheCaller) {
    LoadServiceUnits();
    for (const LetCase& c : kLets) {
        SCOPED_TRACE(c.member);
        // A new grid for each case, so nothing an earlier let did can make the check true. It
        // needs these two columns because some lets name them by key and others address column 1
        // or 2.
        orlan::grid::Grid refusing;
        refusing.AddColumn("ServiceUnit", "ServiceUnit", orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
        refusing.AddColumn("Minutes", "Minutes", orlan::grid::kEditTextBox, orlan::grid::kColumnKindNormal);
        // Set after the columns are in place, so that laying them out cannot be refused.
        refusing.RefuseWhen([](std::string_view) { return true; });
        formGrid.Grid(&refusing);
        EXPECT_RAISES(c.let(formGrid), orlan::grid::kGridRefused);
        EXPECT_FALSE(c.taken(refusing));

        // Going back to the fixture's grid also makes formGrid let go of the refusing one before
        // that is destroyed at the end of the pass. The fixture's grid keeps its changes from case
        // to case: the AllowDelete case leaves it true, so the Locked case at the end of the table
        // has something to turn off.
        formGrid.Grid(&grid);
        c.let(formGrid);
        EXPECT_TRUE(c.taken(grid));
    }
}

// Sets the values on the grid directly and reads them through formGrid, so a get that answered
// from a copy of its own would show.
TEST_F(GridPropertiesTest, GetsReadTheGrid) {
    LoadServiceUnits();
    grid.SetFrozenColumns(2);
    grid.SetRow(3);
    grid.SetCol(2);
    grid.SetLeftCol(2);
    grid.SelectRow(1);
    EXPECT_EQ(formGrid.FrozenColumns(), 2);
    EXPECT_EQ(formGrid.RowCount(), 3);
    EXPECT_EQ(formGrid.ColumnCount(), 3);
    EXPECT_EQ(formGrid.Row(), 3);
    EXPECT_EQ(formGrid.Col(), 2);
    EXPECT_EQ(formGrid.LeftCol(), 2);
    EXPECT_TRUE(formGrid.FullyLoaded());
    EXPECT_EQ(formGrid.SelectedItems(), (std::vector<long>{1}));
    ASSERT_TRUE(formGrid.GetRowData(3).has_value());
    EXPECT_EQ(orlan::CStr(formGrid.GetRowData(3)->values.at(1)), "WEEK");
    // With three rows loaded, row 4 raises an error. The empty optional is the answer for having
    // no grid, not for a row number out of range.
    EXPECT_RAISES(formGrid.GetRowData(4), orlan::grid::kNoSuchRow);
}

// Thirteen known pop-up names are turned into the name of their search form when they are set, so
// the get already answers with the shorter one.
TEST_F(GridPropertiesTest, ASearchPopUpSharesItsSearchFormsName) {
    const char* popUps[] = {
        "frmCustomerSearchPopUp", "frmEmployeeSearchPopUp", "frmPurchaseOrderSearchPopUp", "frmProductSearchPopUp",
        "frmWorkOrderSearchPopUp", "frmProjectSearchPopUp", "frmQuoteSearchPopUp", "frmProjectPlanTaskSearchPopUp",
        "frmRequestSearchPopUp", "frmServiceSearchPopUp", "frmSupplierSearchPopUp", "frmUserSearchPopUp",
        "frmTestGroupSearchPopUp",
    };
    // Dropping the last five characters takes off "PopUp": "frmQuoteSearchPopUp" has 19 and
    // becomes the 14 of "frmQuoteSearch".
    for (const std::string popUp : popUps) {
        formGrid.CallingFormName(popUp);
        EXPECT_EQ(formGrid.CallingFormName(), popUp.substr(0, popUp.size() - 5));
    }
    // The whole name has to match, letter case included. A form that is not on the list, a
    // lower-case spelling, a name with something after the suffix and an empty name are kept as
    // given.
    for (const std::string other : {"frmInvoiceSearchPopUp", "frmquotesearchpopup", "frmQuoteSearchPopUp2", ""}) {
        formGrid.CallingFormName(other);
        EXPECT_EQ(formGrid.CallingFormName(), other);
    }
}

// HitTest takes fractional coordinates and rounds them to whole ones before asking the grid, which
// matters at the edges of a column or header.
TEST_F(GridPropertiesTest, HitTestRoundsHalvesToEven) {
    formGrid.Grid(&grid);
    // With columns 2 and 3 hidden, the first column's right edge is the edge of everything
    // visible.
    grid.ChangeColumn(2, "Column.Visible", [](orlan::grid::GridColumn& c) { c.visible = false; });
    grid.ChangeColumn(3, "Column.Visible", [](orlan::grid::GridColumn& c) { c.visible = false; });
    // One visible column from 0 to 1199, the column headers from 0 to 284.
    struct Case {
        float x, y;
        long area;
    };
    // Two of these tell the rounding apart from others. Truncation would turn 1199.5 into 1199 and
    // still hit the header, and rounding halves away from zero would turn -0.5 into -1, above the
    // header.
    const Case cases[] = {
        {1198.5f, 100, orlan::grid::kHitColumnHeader},  // 1198
        {1199.5f, 100, orlan::grid::kHitBackground},    // 1200
        {1200.5f, 100, orlan::grid::kHitBackground},    // 1200
        {10, -0.5f, orlan::grid::kHitColumnHeader},     // 0
        {10, -1.5f, orlan::grid::kHitNowhere},          // -2
    };
    for (const Case& c : cases) {
        // The coordinates go in as variables, so that the check after the call can show that x
        // comes back unchanged.
        float x = c.x, y = c.y;
        EXPECT_EQ(formGrid.HitTest(x, y), c.area) << c.x << ", " << c.y;
        EXPECT_EQ(x, c.x);
    }
    // 3e9 is more than a 32-bit integer holds (2147483647), so the conversion overflows. The
    // no-grid table passes 3e10 and gets 0, so the check for a grid comes before the conversion.
    EXPECT_RAISES(formGrid.HitTest(3e9f, 0), orlan::err::Overflow);
}

TEST_F(GridPropertiesTest, WordWrapGoesOnEveryColumnAndIsReadFromTheFirst) {
    formGrid.Grid(&grid);
    EXPECT_FALSE(formGrid.ColumnsAreWordWrapped());
    formGrid.WordWrapColumns(true);
    for (int index = 1; index <= 3; ++index) EXPECT_TRUE(grid.Column(index).wordWrap);
    EXPECT_TRUE(formGrid.ColumnsAreWordWrapped());

    // A grid without columns has nothing to set and no first column to read. The get then answers
    // false, unlike the case of no grid, where it raises.
    orlan::grid::Grid empty;
    formGrid.Grid(&empty);
    formGrid.WordWrapColumns(true);
    EXPECT_FALSE(formGrid.ColumnsAreWordWrapped());
}

TEST_F(GridPropertiesTest, GridRecordCountCountsOnlyABoundRecordset) {
    formGrid.Grid(&grid);
    EXPECT_EQ(formGrid.GridRecordCount(), 0);  // bound, nothing loaded
    LoadServiceUnits();
    EXPECT_EQ(formGrid.GridRecordCount(), 3);
    // An unbound grid has rows but no recordset behind it, so its five items do not count.
    grid.SetDataMode(orlan::grid::kDataModeUnbound);
    grid.SetItemCount(5);
    EXPECT_EQ(formGrid.GridRecordCount(), 0);
}

// ---- Locking

class LockingTest : public GridPropertiesTest {
protected:
    // Leaves the edit types at 1, 2 and 1 with column 3 hidden, and adding and deleting allowed.
    // The differing types show whether each column gets its own back, and the hidden one shows
    // which columns the lock passes over.
    LockingTest() {
        grid.ChangeColumn(2, "Column.EditType", [](orlan::grid::GridColumn& c) { c.editType = 2; });
        grid.ChangeColumn(3, "Column.Visible", [](orlan::grid::GridColumn& c) {
            c.visible = false;
            c.editType = 1;
        });
        grid.SetAllowAddNew(true);
        grid.SetAllowDelete(true);
        formGrid.Grid(&grid);
    }

    // The types of the three columns in index order, hidden ones included.
    std::vector<long> EditTypes() const {
        return {grid.Column(1).editType, grid.Column(2).editType, grid.Column(3).editType};
    }
    void SetVisible(int index, bool visible) {
        grid.ChangeColumn(index, "Column.Visible", [visible](orlan::grid::GridColumn& c) { c.visible = visible; });
    }
};

// Runs a full lock and unlock with both values of allowColumnEvents and expects the same outcome.
// The second pass starts from what the first unlock left, so an incomplete unlock would fail there
// too.
TEST_F(LockingTest, ALockStopsEditingOfTheVisibleColumnsAndTheUnlockGivesTheirTypesBack) {
    for (bool allowColumnEvents : {false, true}) {
        SCOPED_TRACE(allowColumnEvents);
        formGrid.Locked(allowColumnEvents, true);
        EXPECT_FALSE(grid.AllowAddNew());
        EXPECT_FALSE(grid.AllowDelete());
        EXPECT_TRUE(grid.AllowEdit());  // editing is stopped column by column
        EXPECT_EQ(EditTypes(), (std::vector<long>{0, 0, 1}));  // the hidden column left alone
        // With one argument Locked is the get, with two it is the let.
        EXPECT_TRUE(formGrid.Locked(false));
        EXPECT_TRUE(formGrid.Locked(true));

        formGrid.Locked(allowColumnEvents, false);
        EXPECT_TRUE(grid.AllowAddNew());
        EXPECT_TRUE(grid.AllowDelete());
        EXPECT_TRUE(grid.AllowEdit());
        EXPECT_EQ(EditTypes(), (std::vector<long>{1, 2, 1}));
        EXPECT_FALSE(formGrid.Locked(false));
        EXPECT_FALSE(formGrid.Locked(true));
    }
}

// Locked works out its answer from the grid's present state, so permissions changed directly on
// the grid count although no lock was ever set.
TEST_F(LockingTest, LockedReadsThePermissionsAndTheVisibleColumns) {
    grid.SetAllowAddNew(false);
    grid.SetAllowDelete(false);
    grid.SetAllowEdit(false);
    EXPECT_TRUE(formGrid.Locked(false));  // no editing at all
    grid.SetAllowEdit(true);
    EXPECT_FALSE(formGrid.Locked(false));  // visible columns can be edited
    // One permission is enough to make the grid count as unlocked: deleting is allowed here while
    // editing is off altogether.
    grid.SetAllowDelete(true);
    grid.SetAllowEdit(false);
    EXPECT_FALSE(formGrid.Locked(true));
}

// With no saved types to give back, the unlock must leave the columns' types alone and not set
// them to 0.
TEST_F(LockingTest, AnUnlockWithoutALockOnlyGrantsThePermissions) {
    grid.SetAllowEdit(false);
    formGrid.Locked(false, false);
    EXPECT_TRUE(grid.AllowAddNew() && grid.AllowDelete() && grid.AllowEdit());
    EXPECT_EQ(EditTypes(), (std::vector<long>{1, 2, 1}));
}

TEST_F(LockingTest, AColumnShownOrHiddenWhileLockedKeepsWhatItHad) {
    formGrid.Locked(false, true);
    SetVisible(3, true);  // shown: keeps its own type 1
    SetVisible(2, false);  // hidden: keeps the lock's 0
    // The unlock handles the columns visible at that moment. Column 2 is now hidden, so it stays
    // at 0 although it had type 2 before the lock.
    formGrid.Locked(false, false);
    EXPECT_EQ(EditTypes(), (std::vector<long>{1, 0, 1}));
}

// The second lock finds columns 1 and 2 already at 0. If it saved those values over the first
// ones, the unlock would give back 0 and the columns would stay closed to editing.
TEST_F(LockingTest, TwoLocksInARowKeepTheTypesTheFirstSaved) {
    formGrid.Locked(false, true);
    SetVisible(3, true);
    formGrid.Locked(true, true);
    // Column 3 was hidden during the first lock, so it is the second one that sets it to 0. The
    // unlock still gives it type 1 back.
    EXPECT_EQ(EditTypes(), (std::vector<long>{0, 0, 0}));
    formGrid.Locked(false, false);
    EXPECT_EQ(EditTypes(), (std::vector<long>{1, 2, 1}));

    // After the unlock, the next lock saves afresh.
    grid.ChangeColumn(1, "Column.EditType", [](orlan::grid::GridColumn& c) { c.editType = 4; });
    formGrid.Locked(false, true);
    formGrid.Locked(false, false);
    EXPECT_EQ(EditTypes(), (std::vector<long>{4, 2, 1}));
}

TEST_F(LockingTest, AColumnThatRefusesKeepsItsTypeAndTheOthersAreLocked) {
    int refusals = 0;
    // The counter moves only for changes of an edit type, and only the first of those is refused,
    // which is column 1's. That refusal does not reach the caller and the lock goes on to column
    // 2.
    grid.RefuseWhen([&](std::string_view member) { return member == "Column.EditType" && ++refusals == 1; });
    formGrid.Locked(false, true);
    EXPECT_EQ(EditTypes(), (std::vector<long>{1, 0, 1}));
    // Ends the refusals before the unlock, and drops the function that refers to the local counter
    // before the test ends.
    grid.RefuseWhen(nullptr);
    formGrid.Locked(false, false);
    EXPECT_EQ(EditTypes(), (std::vector<long>{1, 2, 1}));
}

}  // namespace
}  // namespace TableBinder::testing
