// Changing the grid's columns, deleting, finding and saving rows, clearing
// the grid and selecting. The column changes go past a step the grid
// refuses; finding and selecting let the failure reach the caller.
#include <functional>
#include <string>

#include "FormGridSteps.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/GridCodes.h"

namespace TableBinder {

using formgridsteps::RunPastFailure;

void clsFormGrid::InsertColumn(const std::string& strCaption, long AlignText, long EditType,
                               const std::string& strColumnKey, const std::string& strDataField, bool booVisible,
                               bool booUnboundMode, long NullBehaviour) {
    int index = 0;
    const long columnKind =
        EditType == orlan::grid::kEditCheckBox ? orlan::grid::kColumnKindCheckBox : orlan::grid::kColumnKindNormal;
    // A column the grid refuses (a key it holds already) is not there to set: the
    // settings must not land on the column that holds the key.
    if (!RunPastFailure("the grid refused a new column",
                        [&] { index = AttachedGrid().AddColumn(strCaption, strColumnKey, EditType, columnKind); }))
        return;

    const auto setColumn = [&](const char* setting, const std::function<void(orlan::grid::GridColumn&)>& change) {
        RunPastFailure("the grid refused a setting of a new column",
                       [&] { AttachedGrid().ChangeColumn(index, setting, change); });
    };
    if (!booUnboundMode) setColumn("Column.DataField", [&](orlan::grid::GridColumn& c) { c.dataField = strDataField; });
    setColumn("Column.TextAlignment", [&](orlan::grid::GridColumn& c) { c.textAlignment = AlignText; });
    setColumn("Column.HeaderAlignment", [&](orlan::grid::GridColumn& c) { c.headerAlignment = AlignText; });
    setColumn("Column.Visible", [&](orlan::grid::GridColumn& c) { c.visible = booVisible; });
    setColumn("Column.Selectable", [&](orlan::grid::GridColumn& c) { c.selectable = booVisible; });
    setColumn("Column.NullBehaviour", [&](orlan::grid::GridColumn& c) { c.nullBehaviour = NullBehaviour; });
}

void clsFormGrid::DeleteColumn(const std::string& strColumnKey) {
    RunPastFailure("the grid refused to remove a column", [&] { AttachedGrid().RemoveColumn(strColumnKey); });
}

void clsFormGrid::DeleteAllColumns() {
    RunPastFailure("the grid refused to remove its columns", [&] { AttachedGrid().RemoveAllColumns(); });
}

void clsFormGrid::DeleteRow() {
    RunPastFailure("the grid refused to delete its current row", [&] { AttachedGrid().Delete(); });
}

void clsFormGrid::SetColumnTagOrlanFormatting(const std::string& strColumnKey, long intColumnStyle) {
    RunPastFailure("the grid refused a column's tag", [&] {
        orlan::grid::Grid& grid = AttachedGrid();
        const std::string tag = std::to_string(intColumnStyle);
        grid.ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.Tag", [&](orlan::grid::GridColumn& c) { c.tag = tag; });
    });
}

bool clsFormGrid::FindRow(const std::int16_t& colindex, const long& Operator, const orlan::Variant& value1) {
    return AttachedGrid().Find(colindex, Operator, value1, orlan::Variant(), orlan::grid::kFindFromStart,
                               orlan::grid::kFindForward);
}

void clsFormGrid::ClearFormGrid() {
    RunPastFailure("the grid refused its record source", [&] { AttachedGrid().SetRecordSource(std::string()); });
    RunPastFailure("the grid refused to keep its columns", [&] { AttachedGrid().KeepColumnsOnNextBinding(); });
    RunPastFailure("the grid refused to rebind", [&] { AttachedGrid().Rebind(true); });
}

void clsFormGrid::SaveCurrentRecord() {
    RunPastFailure("the grid refused to save its current record", [&] { AttachedGrid().Update(); });
}

void clsFormGrid::ToggleExpandCollapseAllGroups() {
    // The grid moves a current row inside a group it collapses to the group row.
    if (AnyGroupRowExpanded())
        AttachedGrid().CollapseAll();
    else
        AttachedGrid().ExpandAll();
}

void clsFormGrid::SelectAllRows() {
    ClearSelectedItems();
    // Every row, past 32,767 as well: a 16-bit count would overflow and select none beyond it.
    AttachedGrid().SelectAll();
}

void clsFormGrid::ClearSelectedItems() { AttachedGrid().ClearSelection(); }

}  // namespace TableBinder
