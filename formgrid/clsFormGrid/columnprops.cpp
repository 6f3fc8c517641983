// Column properties by key. Most ignore every failure (no grid, no such
// column, a value the grid refuses) and answer the empty value of their type,
// as forms read them while they build their columns; position, width,
// caption and text alignment pass the failure to the caller.
#include "OrlanShared/modStringHandler.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace TableBinder {

namespace {

// One step of a member that ignores failures: the value the step gave, or
// the empty value of its type.
template <typename Step>
auto ColumnStepOrEmpty(Step&& step) -> decltype(step()) {
    // The return type is whatever the step returns, so a step that only sets something ends with
    // return 0: the closing return {} would not compile for a step returning void. The setters
    // discard that 0.
    try {
        return step();
    } catch (...) {
        // The member answers the empty value, as the rules ignore the failure.
        orlan::ui::WriteCaughtFailure("TableBinder: the grid refused a column property");
        // An empty Variant, an empty string, 0 or false, depending on the step. A caller cannot
        // tell this from a column that really holds such a value.
        return {};
    }
}

// Members that ask this first return before they touch the grid, so a blank key is neither looked
// up nor reported as a failure. The other members let a blank key go to the look-up like any
// unknown key.
bool IsBlankColumnKey(const std::string& key) {
    return OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(key));
}

}  // namespace

// Turns a key into the index that the grid's change, move and value calls take. It throws when the
// look-up fails, so callers either wrap it in ColumnStepOrEmpty or let the exception pass on.
int clsFormGrid::KeyedColumnIndex(const std::string& strColumnKey) const {
    const orlan::grid::Grid& grid = AttachedGrid();
    grid.ColumnByKey(strColumnKey);  // raises the grid's error for a key no column has
    // Reached only for a key the grid holds, so no caller goes on to use a "not found" result as a
    // column index.
    return grid.IndexOfKey(strColumnKey);
}

// Reads the cell where the current row meets the keyed column. A blank key, an unknown key and a
// refused read all give an empty Variant.
orlan::Variant clsFormGrid::ColumnValue(const std::string& strColumnKey) const {
    if (IsBlankColumnKey(strColumnKey)) return {};
    return ColumnStepOrEmpty([&] { return AttachedGrid().CurrentValue(KeyedColumnIndex(strColumnKey)); });
}

// Writes to the current row only. A refused value is reported and dropped, so the caller gets no
// sign that the cell kept its old content.
void clsFormGrid::ColumnValue(const std::string& strColumnKey, const orlan::Variant& varValue) {
    if (IsBlankColumnKey(strColumnKey)) return;
    ColumnStepOrEmpty([&] {
        AttachedGrid().SetCurrentValue(KeyedColumnIndex(strColumnKey), varValue);
        return 0;
    });
}

// Takes a column index, not a display position; ActiveColumnKey converts the position before it
// calls this.
std::string clsFormGrid::ColumnKey(std::int16_t intColumnIndex) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().Column(intColumnIndex).key; });
}

// The Variant lets a caller tell "no such column" (empty) from an index, which a plain number
// could not do. An index that is found comes back as a 16-bit integer.
orlan::Variant clsFormGrid::ColumnIndex(const std::string& strColumnKey) const {
    if (IsBlankColumnKey(strColumnKey)) return {};
    return ColumnStepOrEmpty(
        [&] { return orlan::Variant(static_cast<std::int16_t>(KeyedColumnIndex(strColumnKey))); });
}

std::string clsFormGrid::ActiveColumnKey() const {
    return ColumnStepOrEmpty([&] {
        const orlan::grid::Grid& grid = AttachedGrid();
        // Col() is a display position, and the two numberings part once columns are moved: with
        // the column of index 3 shown first, Col() is 1 and IndexAtPosition gives 3. ColumnKey
        // catches its own failures, so the outer step covers the grid, Col() and the conversion.
        return ColumnKey(static_cast<std::int16_t>(grid.IndexAtPosition(grid.Col())));
    });
}

void clsFormGrid::ColumnVisible(const std::string& strColumnKey, const bool& booVisible) {
    // A copy, so both steps below use the same value even if the caller's variable changes while
    // the grid is being changed.
    const bool visible = booVisible;
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.Visible",
                                    [visible](orlan::grid::GridColumn& column) { column.visible = visible; });
        return 0;
    });
    // Selectable follows visible, as in InsertColumn. This runs even if the step above failed, and
    // showing a column makes it selectable again, so a caller wanting a visible column that cannot
    // be selected must call ColumnSelectable afterwards.
    ColumnSelectable(strColumnKey, visible);
}

// False means hidden or not found; the two look alike here.
bool clsFormGrid::ColumnVisible(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).visible; });
}

void clsFormGrid::ColumnSelectable(const std::string& strColumnKey, const bool& booSelectable) {
    const bool selectable = booSelectable;
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.Selectable",
                                    [selectable](orlan::grid::GridColumn& column) { column.selectable = selectable; });
        return 0;
    });
}

bool clsFormGrid::ColumnSelectable(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).selectable; });
}

void clsFormGrid::ColumnEditType(const std::string& strColumnKey, const long& EditType) {
    const long editType = EditType;
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.EditType",
                                    [editType](orlan::grid::GridColumn& column) { column.editType = editType; });
        return 0;
    });
}

long clsFormGrid::ColumnEditType(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).editType; });
}

std::string clsFormGrid::ColumnDataField(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).dataField; });
}

void clsFormGrid::ColumnDataField(const std::string& strColumnKey, const std::string& strDataField) {
    ColumnStepOrEmpty([&] {
        // The text is captured by reference, not copied; it stays valid because the caller's
        // string outlives this call.
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.DataField",
                                    [&strDataField](orlan::grid::GridColumn& column) { column.dataField = strDataField; });
        return 0;
    });
}

void clsFormGrid::ColumnSortType(const std::string& strColumnKey, const long& SortType) {
    const long sortType = SortType;
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.SortType",
                                    [sortType](orlan::grid::GridColumn& column) { column.sortType = sortType; });
        return 0;
    });
}

long clsFormGrid::ColumnSortType(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).sortType; });
}

// An unknown key throws in KeyedColumnIndex before MoveColumn is reached, so the column order is
// then untouched.
void clsFormGrid::ColumnPosition(const std::string& strColumnKey, const std::int16_t& intColumnPosition) {
    AttachedGrid().MoveColumn(KeyedColumnIndex(strColumnKey), intColumnPosition);
}

std::int16_t clsFormGrid::ColumnPosition(const std::string& strColumnKey) const {
    return static_cast<std::int16_t>(AttachedGrid().PositionOf(KeyedColumnIndex(strColumnKey)));
}

void clsFormGrid::ColumnFormat(const std::string& strColumnKey, const std::string& strFormatString) {
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.Format",
                                    [&strFormatString](orlan::grid::GridColumn& column) { column.format = strFormatString; });
        return 0;
    });
}

std::string clsFormGrid::ColumnFormat(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).format; });
}

// AlignText arrives by value, so it needs no local copy like the ones in setters that take a
// reference. The header is set apart from the cells, whose alignment ColumnTextAlign changes.
void clsFormGrid::ColumnHeaderAlignment(const std::string& strColumnKey, long AlignText) {
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.HeaderAlignment",
                                    [AlignText](orlan::grid::GridColumn& column) { column.headerAlignment = AlignText; });
        return 0;
    });
}

long clsFormGrid::ColumnHeaderAlignment(const std::string& strColumnKey) const {
    return ColumnStepOrEmpty([&] { return AttachedGrid().ColumnByKey(strColumnKey).headerAlignment; });
}

// Failures are not caught here, which is why BuildDropdownGrid wraps each call in RunPastFailure
// to get on to the next column.
void clsFormGrid::ColumnWidth(const std::string& strColumnKey, const std::int32_t& lngColumnWidth) {
    AttachedGrid().SetColumnWidth(KeyedColumnIndex(strColumnKey), lngColumnWidth);
}

std::int32_t clsFormGrid::ColumnWidth(const std::string& strColumnKey) const {
    return AttachedGrid().ColumnByKey(strColumnKey).width;
}

void clsFormGrid::ColumnCaption(const std::string& strColumnKey, const std::string& strColumnCaption) {
    AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.Caption",
                                [&strColumnCaption](orlan::grid::GridColumn& column) { column.caption = strColumnCaption; });
}

// An empty result is a column with an empty caption; a missing column throws instead.
std::string clsFormGrid::ColumnCaption(const std::string& strColumnKey) const {
    return AttachedGrid().ColumnByKey(strColumnKey).caption;
}

void clsFormGrid::ColumnTextAlign(const std::string& strColumnKey, long AlignText) {
    AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.TextAlignment",
                                [AlignText](orlan::grid::GridColumn& column) { column.textAlignment = AlignText; });
}

long clsFormGrid::ColumnTextAlign(const std::string& strColumnKey) const {
    return AttachedGrid().ColumnByKey(strColumnKey).textAlignment;
}

// Sets the function, the format and the prefix of a column's total in three separate steps, so a
// refusal of one leaves the other two in force. With an unknown key all three fail, and each is
// reported on its own.
void clsFormGrid::ColumnAggregate(const std::string& strColumnKey, const long& Value,
                                  const std::string& strFormatString, const std::string& strTotalRowPrefix) {
    const long aggregate = Value;
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.AggregateFunction",
                                    [aggregate](orlan::grid::GridColumn& column) { column.aggregateFunction = aggregate; });
        return 0;
    });
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.TotalFormat",
                                    [&strFormatString](orlan::grid::GridColumn& column) { column.totalFormat = strFormatString; });
        return 0;
    });
    ColumnStepOrEmpty([&] {
        AttachedGrid().ChangeColumn(KeyedColumnIndex(strColumnKey), "Column.TotalPrefix",
                                    [&strTotalRowPrefix](orlan::grid::GridColumn& column) { column.totalPrefix = strTotalRowPrefix; });
        return 0;
    });
}

}  // namespace TableBinder
