// Locking the grid: permissions off, and the visible columns' edit types kept
// and turned to none so that the unlock can give them back.
#include "OrlanShared/modStringHandler.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace TableBinder {

namespace {

// A step of locking or unlocking: the steps are independent, so one the grid
// refuses leaves the others to run, as the lock promises the form.
template <typename Step>
void RunLockStep(Step&& step) {
    try {
        step();
    } catch (...) {
        // The column keeps its edit type and the other steps still run.
        orlan::ui::WriteCaughtFailure("TableBinder: the grid refused a step of locking or unlocking");
    }
}

void SetColumnEditType(orlan::grid::Grid& grid, int index, long editType) {
    grid.ChangeColumn(index, "Column.EditType", [editType](orlan::grid::GridColumn& column) { column.editType = editType; });
}

}  // namespace

void clsFormGrid::Locked(bool booAllowColumnEvents, const bool& value) {
    if (!mgrd) return;
    mgrd->SetAllowAddNew(!value);
    mgrd->SetAllowDelete(!value);
    mgrd->SetAllowEdit(!value);
    if (booAllowColumnEvents) mgrd->SetAllowEdit(true);
    if (value)
        LockGridColumns(orlan::grid::kEditNone);
    else
        UnlockGridColumns();
}

bool clsFormGrid::Locked(bool) const {
    if (!mgrd) return false;
    const bool addNew = mgrd->AllowAddNew();
    const bool remove = mgrd->AllowDelete();
    const bool edit = mgrd->AllowEdit();
    // The lock keeps grid-level editing on and stops it column by column, so
    // either counts as locked, whichever way the column events were asked for.
    return !addNew && !remove && (!edit || AllGridColumnsReadOnly());
}

void clsFormGrid::LockGridColumns(const long& editType) {
    orlan::grid::Grid& grid = *mgrd;
    RunLockStep([&] { grid.SetAllowEdit(true); });
    // A lock of a grid locked already keeps the edit types the first one saved.
    if (!mbooColumnsLocked || !mcolSavedEditTypes) mcolSavedEditTypes.emplace();
    mbooColumnsLocked = true;
    const int count = grid.ColumnCount();
    for (int index = 1; index <= count; ++index) {
        bool visible = false;
        RunLockStep([&] { visible = grid.Column(index).visible; });
        if (!visible) continue;
        RunLockStep([&] {
            const orlan::grid::GridColumn& column = grid.Column(index);
            if (!mcolSavedEditTypes->Contains(column.key)) mcolSavedEditTypes->Add(orlan::Variant(column.editType), column.key);
        });
        RunLockStep([&] { SetColumnEditType(grid, index, editType); });
    }
}

void clsFormGrid::UnlockGridColumns() {
    mbooColumnsLocked = false;
    if (!mcolSavedEditTypes) return;
    orlan::grid::Grid& grid = *mgrd;
    const int count = grid.ColumnCount();
    for (int index = 1; index <= count; ++index) {
        RunLockStep([&] {
            const orlan::grid::GridColumn& column = grid.Column(index);
            if (!column.visible || !OrlanShared::modStringHandler::CollectionKeyExists(*mcolSavedEditTypes, column.key))
                return;
            SetColumnEditType(grid, index, orlan::CLng(mcolSavedEditTypes->Item(column.key)));
        });
    }
}

bool clsFormGrid::AllGridColumnsReadOnly() const {
    const orlan::grid::Grid& grid = AttachedGrid();
    const int count = grid.ColumnCount();
    for (int index = 1; index <= count; ++index) {
        const orlan::grid::GridColumn& column = grid.Column(index);
        // A hidden column cannot be edited, and the lock leaves it alone.
        if (column.visible && column.editType != orlan::grid::kEditNone) return false;
    }
    return true;
}

bool clsFormGrid::AnyGroupRowExpanded() const {
    const orlan::grid::Grid& grid = AttachedGrid();
    if (grid.Groups().empty()) return false;
    const std::int32_t rows = grid.RowCount();
    for (std::int32_t row = 1; row <= rows; ++row)
        if (grid.IsGroupRow(row) && grid.GroupLevel(row) != 0 && grid.IsExpanded(row)) return true;
    return false;
}

}  // namespace TableBinder
