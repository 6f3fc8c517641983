#include "orlan/grid/GridUser.h"

#include <cmath>

#include "orlan/value/Conversions.h"

namespace orlan::grid {

bool GridUser::CellAt(long x, long y, long& row, int& position) const {
    long top = (grid_.GroupByBoxVisible() ? kGroupByBoxHeight : 0) + (grid_.ColumnHeaders() ? grid_.RowHeight() : 0);
    if (grid_.AllowAddNew()) {
        if (y >= top && y < top + grid_.RowHeight()) row = kNewRecordRow;
        top += grid_.RowHeight();
    }
    if (row != kNewRecordRow) {
        if (y < top) return false;
        row = (y - top) / grid_.RowHeight() + 1;
        if (row > grid_.RowCount()) return false;
    }
    long left = 0;
    position = 0;
    for (int p = grid_.LeftCol(); p <= grid_.ColumnCount(); ++p) {
        const GridColumn& column = grid_.Column(grid_.IndexAtPosition(p));
        if (!column.visible) continue;
        if (x >= left && x < left + column.width) position = p;
        left += column.width;
    }
    return true;
}

long GridUser::Click(long x, long y, std::int16_t button, std::int16_t shift) {
    if (!grid_.Enabled()) return kHitNowhere;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    grid_.RaiseEvent([&](GridEvents& e) { e.MouseDown(button, shift, fx, fy); });
    // The listener's answer stands: a button set to 0 clicks nothing, a point moved clicks there.
    if (button == 0) return kHitNowhere;
    x = std::lround(fx);
    y = std::lround(fy);
    const long area = grid_.HitTest(x, y);
    long row = 0;
    int position = 0;
    if ((area != kHitCell && area != kHitGroupRow && area != kHitNewRecordRow) || !CellAt(x, y, row, position))
        return area;
    grid_.SetRow(row);
    if (grid_.Row() != row) return area;  // the row left kept unsaved changes
    if (area == kHitGroupRow) {
        grid_.SetExpanded(row, !grid_.IsExpanded(row));
        return area;
    }
    const GridColumn& column = grid_.Column(grid_.IndexAtPosition(position));
    if (column.visible && column.selectable) grid_.SetCol(position);
    if (row != kNewRecordRow) Select(row, false);
    return area;
}

long GridUser::DoubleClick(long x, long y) {
    if (!grid_.Enabled()) return kHitNowhere;
    const long area = Click(x, y);
    grid_.RaiseEvent([](GridEvents& e) { e.DblClick(); });
    return area;
}

void GridUser::MoveColumn(int step) {
    for (int p = grid_.Col() + step; p >= 1 && p <= grid_.ColumnCount(); p += step) {
        const GridColumn& column = grid_.Column(grid_.IndexAtPosition(p));
        if (column.visible && column.selectable) {
            grid_.SetCol(p);
            return;
        }
    }
}

void GridUser::PressKey(std::int16_t keyCode, std::int16_t shift) {
    if (!grid_.Enabled()) return;
    grid_.RaiseEvent([&](GridEvents& e) { e.KeyDown(keyCode, shift); });
    switch (keyCode) {
    case kKeyDown:
        if (grid_.Row() >= 1 && grid_.Row() < grid_.RowCount()) grid_.SetRow(grid_.Row() + 1);
        break;
    case kKeyUp:
        if (grid_.Row() > 1) grid_.SetRow(grid_.Row() - 1);
        break;
    case kKeyRight:
    case kKeyTab: MoveColumn(+1); break;
    case kKeyLeft: MoveColumn(-1); break;
    case kKeyReturn: grid_.Update(); break;
    case kKeyDelete: DeleteRow(); break;
    default: break;
    }
}

bool GridUser::EditCell(int columnIndex, const Variant& value) {
    const GridColumn& column = grid_.Column(columnIndex);
    const bool onNewRow = grid_.Row() == kNewRecordRow;
    if (!grid_.Enabled() || (!onNewRow && !grid_.AllowEdit()) || (onNewRow && !grid_.AllowAddNew()) ||
        column.editType == kEditNone || !column.visible || !column.selectable)
        return false;
    const Variant old = grid_.CurrentValue(columnIndex);
    const std::string oldValue = old.IsNull() || old.IsEmpty() ? std::string() : CStr(old);
    const auto cancel = std::make_shared<GridCancel>();
    const auto colIndex = static_cast<std::int16_t>(columnIndex);
    grid_.RaiseEvent([&](GridEvents& e) { e.BeforeColUpdate(grid_.Row(), colIndex, oldValue, cancel); });
    if (cancel->IsSet()) return false;
    grid_.SetCurrentValue(columnIndex, value);
    grid_.RaiseEvent([&](GridEvents& e) { e.AfterColUpdate(colIndex); });
    return true;
}

void GridUser::LeaveRow(long toRow) {
    if (grid_.Enabled()) grid_.SetRow(toRow);
}

bool GridUser::DeleteRow() {
    if (!grid_.Enabled() || !grid_.AllowDelete() || grid_.Row() < 1 || grid_.IsGroupRow(grid_.Row())) return false;
    const long before = grid_.RowCount();
    grid_.Delete();
    return grid_.RowCount() < before;
}

bool GridUser::ResizeColumn(int columnIndex, long width) {
    if (!grid_.Enabled()) return false;
    grid_.Column(columnIndex);
    const auto cancel = std::make_shared<GridCancel>();
    grid_.RaiseEvent([&](GridEvents& e) { e.ColResize(static_cast<std::int16_t>(columnIndex), width, cancel); });
    if (cancel->IsSet()) return false;
    grid_.SetColumnWidth(columnIndex, width);
    return true;
}

void GridUser::Scroll(int leftCol) {
    if (grid_.Enabled()) grid_.SetLeftCol(leftCol);
}

void GridUser::Select(long row, bool addToSelection) {
    if (!grid_.Enabled()) return;
    if (!addToSelection && grid_.SelectedItems().size() == 1 && grid_.SelectedItems().front() == row) return;
    if (addToSelection) grid_.SelectRow(row);
    else grid_.SelectOnly(row);
}

}  // namespace orlan::grid
