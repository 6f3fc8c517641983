// Moving the current cell row by row and column by column. The row moves
// step over group rows, expanding each group they step into, and wrap at
// both ends; row numbers and levels are read afresh at every step, as an
// expanded group renumbers the rows after it.
#include <algorithm>

#include "FormGridSteps.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/GridCodes.h"

namespace TableBinder {

namespace {

using formgridsteps::RunPastFailure;

// Makes the row current; false when the grid stayed where it was (a form
// that keeps the row's changes unsaved keeps the row).
bool StepGridToRow(orlan::grid::Grid& grid, long row) {
    const long before = grid.Row();
    grid.SetRow(row);
    return grid.Row() != before;
}

// While the current row heads a group: expand it and step onto the row after it.
void OpenGroupsFromCurrentRow(orlan::grid::Grid& grid) {
    while (grid.IsGroupRow(grid.Row())) {
        grid.SetExpanded(grid.Row(), true);
        if (!StepGridToRow(grid, grid.Row() + 1)) return;
    }
}

// While the current row heads a group: expand it and step onto the last row
// shown inside it, so that a group of groups opens down to its last record.
void OpenGroupsToTheirLastRow(orlan::grid::Grid& grid) {
    while (grid.IsGroupRow(grid.Row())) {
        const long groupRow = grid.Row();
        const int level = grid.GroupLevel(groupRow);
        grid.SetExpanded(groupRow, true);
        // The group ends before the next group row of its own level or an outer one.
        long last = groupRow;
        while (last < grid.RowCount()) {
            const int nextLevel = grid.GroupLevel(last + 1);
            if (nextLevel != 0 && nextLevel <= level) break;
            ++last;
        }
        if (last == groupRow || !StepGridToRow(grid, last)) return;
    }
}

// Whether the user can make the column at the position current.
bool IsReachableColumnPosition(const orlan::grid::Grid& grid, int position) {
    const orlan::grid::GridColumn& column = grid.Column(grid.IndexAtPosition(position));
    return column.visible && column.selectable;
}

}  // namespace

void clsFormGrid::MoveFirstRow() {
    orlan::grid::Grid& grid = AttachedGrid();
    if (grid.RowCount() == 0) return;
    grid.SetRow(1);
    OpenGroupsFromCurrentRow(grid);
}

void clsFormGrid::MoveNextRow() {
    orlan::grid::Grid& grid = AttachedGrid();
    if (grid.RowCount() == 0) return;
    if (grid.Row() == grid.RowCount()) {
        MoveFirstRow();
        return;
    }
    if (StepGridToRow(grid, grid.Row() + 1)) OpenGroupsFromCurrentRow(grid);
}

void clsFormGrid::MoveLastRow() {
    orlan::grid::Grid& grid = AttachedGrid();
    if (grid.RowCount() == 0) return;
    grid.SetRow(grid.RowCount());
    OpenGroupsToTheirLastRow(grid);
}

void clsFormGrid::MovePreviousRow() {
    orlan::grid::Grid& grid = AttachedGrid();
    if (grid.RowCount() == 0) return;
    if (grid.Row() == 1) {
        MoveLastRow();
        return;
    }
    if (!StepGridToRow(grid, grid.Row() - 1)) return;
    // An expanded group row just above heads the groups the move came from: go on up past them.
    while (grid.IsGroupRow(grid.Row()) && grid.IsExpanded(grid.Row())) {
        if (grid.Row() == 1 || !StepGridToRow(grid, grid.Row() - 1)) {
            MoveLastRow();
            return;
        }
    }
    // A collapsed group just above holds the row shown before: open it down to its last row.
    OpenGroupsToTheirLastRow(grid);
}

std::int16_t clsFormGrid::PreviousSelectableColumnPosition(const std::int16_t& intPosition) const {
    const orlan::grid::Grid& grid = AttachedGrid();
    for (int position = intPosition - 1; position >= 1; --position) {
        if (position > grid.ColumnCount()) return 0;
        if (IsReachableColumnPosition(grid, position)) return static_cast<std::int16_t>(position);
    }
    return 0;
}

std::int16_t clsFormGrid::NextSelectableColumnPosition(std::int16_t intPosition) const {
    const orlan::grid::Grid& grid = AttachedGrid();
    for (int position = std::max<int>(intPosition, 1); position <= grid.ColumnCount(); ++position)
        if (IsReachableColumnPosition(grid, position)) return static_cast<std::int16_t>(position);
    return 0;
}

void clsFormGrid::MoveNextColumn() {
    if (!mgrd) return;  // every step would fail
    orlan::grid::Grid& grid = *mgrd;
    const int before = grid.Col();
    RunPastFailure("the grid refused the next column", [&] {
        if (const std::int16_t next = NextSelectableColumnPosition(static_cast<std::int16_t>(before + 1))) grid.SetCol(next);
    });
    if (grid.Col() != before) return;

    if (grid.Row() == orlan::grid::kNewRecordRow) {
        // The new record is saved before the cell goes back to the first column;
        // a record the form kept unsaved keeps the cell where it is.
        SaveCurrentRecord();
        if (grid.DataChanged()) return;
    } else {
        RunPastFailure("the grid refused to move to the next row", [&] { MoveNextRow(); });
    }
    RunPastFailure("the grid refused the first column", [&] { grid.SetCol(NextSelectableColumnPosition(1)); });
}

void clsFormGrid::MovePreviousColumn() {
    if (!mgrd) return;  // every step would fail
    orlan::grid::Grid& grid = *mgrd;
    std::int16_t previous = 0;
    RunPastFailure("the grid could not tell the previous column", [&] {
        previous = PreviousSelectableColumnPosition(static_cast<std::int16_t>(grid.Col()));
    });
    if (previous != 0) {
        RunPastFailure("the grid refused the previous column", [&] { grid.SetCol(previous); });
        return;
    }
    if (grid.Row() == orlan::grid::kNewRecordRow) return;

    RunPastFailure("the grid refused to move to the previous row", [&] { MovePreviousRow(); });
    RunPastFailure("the grid refused the last column", [&] {
        const auto last = static_cast<std::int16_t>(grid.ColumnCount());
        grid.SetCol(IsReachableColumnPosition(grid, last) ? last : PreviousSelectableColumnPosition(last));
    });
}

}  // namespace TableBinder
