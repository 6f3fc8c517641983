// Grid and row properties: each hands one value to the attached grid or reads
// one back. Without a grid a let does nothing and a get gives its default;
// a refusal of the grid reaches the caller.
#include <array>
#include <string_view>

#include "OrlanShared/modStringHandler.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/value/Value.h"

namespace TableBinder {

namespace {

// Search pop-ups that share their search form's settings.
constexpr std::array<std::string_view, 13> kSearchPopUpForms = {
    "frmCustomerSearchPopUp",  "frmEmployeeSearchPopUp", "frmPurchaseOrderSearchPopUp",
    "frmProductSearchPopUp",   "frmWorkOrderSearchPopUp", "frmProjectSearchPopUp",
    "frmQuoteSearchPopUp",     "frmProjectPlanTaskSearchPopUp", "frmRequestSearchPopUp",
    "frmServiceSearchPopUp",   "frmSupplierSearchPopUp", "frmUserSearchPopUp",
    "frmTestGroupSearchPopUp",
};
// Its length, 5, is what GetPreferenceFormName cuts off, so every name in the list above must end
// with it. A new name also needs the array's size raised.
constexpr std::string_view kPopUpSuffix = "PopUp";

}  // namespace

void clsFormGrid::UseEvenOddColor(bool value) {
    if (mgrd) mgrd->SetUseEvenOddColor(value);
}
bool clsFormGrid::UseEvenOddColor() const { return mgrd ? mgrd->UseEvenOddColor() : false; }

void clsFormGrid::ColumnHeaders(bool value) {
    if (mgrd) mgrd->SetColumnHeaders(value);
}

void clsFormGrid::FrozenColumns(std::int16_t value) {
    if (mgrd) mgrd->SetFrozenColumns(value);
}
std::int16_t clsFormGrid::FrozenColumns() const {
    return mgrd ? static_cast<std::int16_t>(mgrd->FrozenColumns()) : std::int16_t{0};
}

// Keeps the mapped name, not the one passed in, so a pop-up and its search form end up under the
// same name.
void clsFormGrid::CallingFormName(const std::string& value) { mstrCallingFormName = GetPreferenceFormName(value); }

// Only an exact, case-sensitive match with the list is shortened: "frmCustomerSearchPopUp" has 22
// characters and keeps the first 17, "frmCustomerSearch". A form that ends in "PopUp" but is not
// listed keeps its full name.
std::string clsFormGrid::GetPreferenceFormName(const std::string& name) {
    for (std::string_view popUp : kSearchPopUpForms)
        if (name == popUp) return name.substr(0, name.size() - kPopUpSuffix.size());
    return name;
}

// 0 stands for an empty grid as well as for no grid.
std::int32_t clsFormGrid::RowCount() const { return mgrd ? mgrd->RowCount() : 0; }
std::int32_t clsFormGrid::ColumnCount() const { return mgrd ? mgrd->ColumnCount() : 0; }

std::int32_t clsFormGrid::Row() const { return mgrd ? mgrd->Row() : 0; }
void clsFormGrid::Row(std::int32_t value) {
    if (mgrd) mgrd->SetRow(value);
}

void clsFormGrid::Col(std::int16_t value) {
    if (mgrd) mgrd->SetCol(value);
}
// The grid's wider number is narrowed to 16 bits for callers, as in FrozenColumns and LeftCol.
std::int16_t clsFormGrid::Col() const { return mgrd ? static_cast<std::int16_t>(mgrd->Col()) : std::int16_t{0}; }

bool clsFormGrid::FullyLoaded() const { return mgrd ? mgrd->FullyLoaded() : false; }

void clsFormGrid::DataChanged(bool value) {
    if (mgrd) mgrd->SetDataChanged(value);
}
bool clsFormGrid::DataChanged() const { return mgrd ? mgrd->DataChanged() : false; }

void clsFormGrid::LeftCol(std::int16_t value) {
    if (mgrd) mgrd->SetLeftCol(value);
}
std::int16_t clsFormGrid::LeftCol() const {
    return mgrd ? static_cast<std::int16_t>(mgrd->LeftCol()) : std::int16_t{0};
}

void clsFormGrid::EditMode(std::int32_t value) {
    if (mgrd) mgrd->SetEditMode(value);
}
std::int32_t clsFormGrid::EditMode() const { return mgrd ? mgrd->EditMode() : 0; }

std::int32_t clsFormGrid::HitTest(const float& x, const float& y) const {
    if (!mgrd) return 0;
    // The coordinates widen from float to double without loss, and orlan::CLng then makes them
    // whole numbers, so its rules decide about fractions and not those of a C++ cast.
    return mgrd->HitTest(orlan::CLng(orlan::Variant(static_cast<double>(x))),
                         orlan::CLng(orlan::Variant(static_cast<double>(y))));
}

void clsFormGrid::SelStart(std::int32_t value) {
    if (mgrd) mgrd->SetSelStart(value);
}
void clsFormGrid::SelLength(std::int32_t value) {
    if (mgrd) mgrd->SetSelLength(value);
}

void clsFormGrid::AllowEdit(bool value) {
    if (mgrd) mgrd->SetAllowEdit(value);
}
bool clsFormGrid::AllowEdit() const { return mgrd ? mgrd->AllowEdit() : false; }
void clsFormGrid::AllowDelete(bool value) {
    if (mgrd) mgrd->SetAllowDelete(value);
}
void clsFormGrid::AllowAddNew(bool value) {
    if (mgrd) mgrd->SetAllowAddNew(value);
}
bool clsFormGrid::AllowAddNew() const { return mgrd ? mgrd->AllowAddNew() : false; }

void clsFormGrid::GroupByBoxVisible(bool value) {
    if (mgrd) mgrd->SetGroupByBoxVisible(value);
}

void clsFormGrid::Enabled(bool value) {
    if (mgrd) mgrd->SetEnabled(value);
}
bool clsFormGrid::Enabled() const { return mgrd ? mgrd->Enabled() : false; }

// No value means there is no grid; a grid with nothing selected still gives a list, an empty one.
// Callers must test the optional before they use it.
std::optional<std::vector<long>> clsFormGrid::SelectedItems() const {
    if (!mgrd) return std::nullopt;
    return mgrd->SelectedItems();
}

// The row position goes to the grid unchecked, so a position the grid refuses raises its error
// here, while a missing grid gives no value.
std::optional<orlan::grid::RowData> clsFormGrid::GetRowData(std::int32_t lngRowPosition) const {
    if (!mgrd) return std::nullopt;
    return mgrd->GetRowData(lngRowPosition);
}

// Takes text, not a number: BuildDropdownGrid passes the name that serves as the column's caption,
// key and data field.
void clsFormGrid::BoundColumnIndex(const std::string& value) {
    if (mgrd) mgrd->SetBoundColumn(value);
}
void clsFormGrid::ReplaceColumnIndex(const std::string& value) {
    if (mgrd) mgrd->SetReplaceColumn(value);
}
void clsFormGrid::ItemCount(std::int32_t value) {
    if (mgrd) mgrd->SetItemCount(value);
}

void clsFormGrid::WordWrapColumns(bool value) {
    if (!mgrd) return;
    const int count = mgrd->ColumnCount();
    // Column indexes start at 1, so the last one equals the count. A refusal stops the loop: if
    // column 3 of 5 is refused, 1 and 2 are already changed while 4 and 5 keep their setting.
    for (int index = 1; index <= count; ++index)
        mgrd->ChangeColumn(index, "Column.WordWrap", [value](orlan::grid::GridColumn& column) { column.wordWrap = value; });
}

// Column 1 answers for the whole grid, which fits WordWrapColumns giving every column the same
// value. If columns were set differently, the others do not count.
bool clsFormGrid::ColumnsAreWordWrapped() const {
    const orlan::grid::Grid& grid = AttachedGrid();
    // Without this test a grid with no columns would be asked for a column 1 it does not have.
    return grid.ColumnCount() == 0 ? false : grid.Column(1).wordWrap;
}

std::int32_t clsFormGrid::GridRecordCount() const {
    // The null test has to come first, as DataMode is read through the same pointer. A grid in any
    // other data mode counts as 0, even when it shows rows.
    if (!mgrd || mgrd->DataMode() != orlan::grid::kDataModeBound) return 0;
    const orlan::data::RecordsetPtr& recordset = mgrd->Recordset();
    // A bound grid may have no recordset, which also counts as 0. The figure is the recordset's
    // own count, not the grid's RowCount.
    return recordset ? recordset->RecordCount() : 0;
}

}  // namespace TableBinder
