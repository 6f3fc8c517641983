#pragma once

#include <cstdint>

#include "orlan/grid/Grid.h"
#include "orlan/value/Variant.h"

namespace orlan::grid {

// Key codes the user-action face acts on.
inline constexpr std::int16_t kKeyTab = 9;
inline constexpr std::int16_t kKeyReturn = 13;
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;
inline constexpr std::int16_t kKeyDelete = 46;
inline constexpr std::int16_t kLeftButton = 1;

// What a user does to the grid, with the events the grid raises for it, in
// this order. A disabled grid takes no action and raises nothing.
//   Click:        MouseDown (a button the listener sets to 0 clicks
//                 nothing; a point it moves is clicked there); then on a cell RowColChange (the row left is
//                 saved first: BeforeUpdate, AfterUpdate), on a group row
//                 its expanded state turns over; then SelectionChange when
//                 the clicked row became the only one selected.
//   DoubleClick:  as Click, then DblClick.
//   PressKey:     KeyDown; a key the listener set to 0 does nothing more.
//                 Up and Down move the row, Left and Right (and Tab) the
//                 column, Return saves the row, Delete deletes it.
//   EditCell:     when editing is allowed and the column takes edits:
//                 BeforeColUpdate (cancel keeps the old value), then
//                 AfterColUpdate; the row's change waits for Update.
//   LeaveRow:     the row's changes are saved (BeforeUpdate, AfterUpdate),
//                 then RowColChange.
//   DeleteRow:    when deleting is allowed: BeforeDelete, BeforeDeleteEX,
//                 AfterDelete.
//   ResizeColumn: ColResize; unless cancelled the column takes the width.
//   Scroll:       LeftColChange.
//   Select:       SelectionChange.
class GridUser {
public:
    explicit GridUser(Grid& grid) : grid_(grid) {}

    long Click(long x, long y, std::int16_t button = kLeftButton, std::int16_t shift = 0);
    long DoubleClick(long x, long y);
    void PressKey(std::int16_t keyCode, std::int16_t shift = 0);
    bool EditCell(int columnIndex, const Variant& value);
    void LeaveRow(long toRow);
    bool DeleteRow();
    bool ResizeColumn(int columnIndex, long width);
    void Scroll(int leftCol);
    void Select(long row, bool addToSelection);

private:
    // The row and column position under a point, when it is over a row.
    bool CellAt(long x, long y, long& row, int& position) const;
    void MoveColumn(int step);

    Grid& grid_;
};

}  // namespace orlan::grid
