// Loading a user's settings of a grid: sort keys, groups and column layout
// when the form grid is styled, the form's search settings, then the row
// height and open group rows once its data is in.
#include <algorithm>

#include "FormGridSteps.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "PreferenceLists.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/value/Value.h"

namespace TableBinder {

namespace {

using formgridsteps::ReportFormGridError;
using OrlanShared::modStringHandler::IsNullOrEmpty;
using OrlanShared::modStringHandler::NzString;

// Rebuilds the grid's sort keys or groups from a stored key list of `count` keys.
template <typename Add>
void AddStoredGridKeys(const orlan::Variant& count, const orlan::Variant& items, const orlan::grid::Grid& grid,
                       Add&& add) {
    // With a null or zero count the items text is never read, and the grid is left with no keys of
    // this kind, because the caller has just cleared them.
    if (count.IsNull() || orlan::CLng(count) == 0) return;
    const std::vector<std::string> fields = gridpreferences::ListFields(NzString(items));
    const long keys = orlan::CLng(count);
    for (long key = 1; key <= keys; ++key) {
        // KeyList writes each key as "key|order|", and ListField counts fields from 1, so key n
        // has its column in field 2n-1 and its order in field 2n. For "A|1|B|2|" the second key
        // reads fields 3 and 4, which are B and 2.
        const std::string columnKey = gridpreferences::ListField(fields, static_cast<std::size_t>(2 * key - 1));
        const long order =
            orlan::CLng(orlan::Variant(gridpreferences::ListField(fields, static_cast<std::size_t>(2 * key))));
        // The error leaves this loop for the catch in LoadUserGridKeys: keys added before it stay
        // in the grid, and the steps after it, the column layout among them, are not run.
        grid.ColumnByKey(columnKey);  // raises the grid's error for a key no column has
        add(grid.IndexOfKey(columnKey), order);
    }
}

// Gives each listed column its stored position, then its width; by position,
// so that the columns end where they were, whatever order they stand in now.
void ApplyStoredColumnLayout(orlan::grid::Grid& grid, const std::string& list) {
    // The index names the column and the position says where it is to stand. Indexes are collected
    // before the first move and used after it, so this relies on a column keeping its index when
    // it is moved.
    struct Placement {
        int index;
        std::int16_t position;
        long width;
    };
    std::vector<Placement> placements;
    const std::vector<gridpreferences::StoredColumn> stored = gridpreferences::StoredColumns(list);
    for (int index = 1; index <= grid.ColumnCount(); ++index) {
        const std::string& key = grid.Column(index).key;
        // Columns are matched by whole key. One that the list lacks, such as a column hidden at
        // the time of the save, is given no position or width here.
        const auto entry = std::find_if(stored.begin(), stored.end(),
                                        [&](const gridpreferences::StoredColumn& c) { return c.key == key; });
        if (entry == stored.end()) continue;
        // Both texts are converted while the placements are still being gathered, so a conversion
        // that throws does so before any column has moved. A width above kWidestColumn is cut down
        // to it.
        placements.push_back({index, orlan::CInt(orlan::Variant(entry->position)),
                              std::min<long>(orlan::CLng(orlan::Variant(entry->width)), gridpreferences::kWidestColumn)});
    }
    // Going from the lowest position up, each move lands to the right of the columns already
    // settled and does not shift them. With A, B, C on screen and B stored at 1, C at 2 and A at
    // 3, the moves give B, A, C, then B, C, A, and A already stands at 3.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) { return a.position < b.position; });
    for (const Placement& placement : placements) {
        grid.MoveColumn(placement.index, placement.position);
        grid.SetColumnWidth(placement.index, placement.width);
    }
}

}  // namespace

// Reads the one row kept for this company, user, form and grid control, and applies it only if its
// column list still fits the grid. The recordset is closed after the try block, so a failure while
// applying the row passes through the close as well.
void clsFormGrid::LoadUserGridKeys() {
    if (IsNullOrEmpty(orlan::Variant(mstrCallingFormName)) || IsNullOrEmpty(orlan::Variant(mstrGridControlName)))
        return;
    OrlanShared::Component& component = ThisComponent();
    orlan::data::RecordsetPtr saved;
    try {
        orlan::grid::Grid& grid = AttachedGrid();
        // This return skips the close at the end, which is fine only because the recordset has not
        // been opened yet. Keep it ahead of the query.
        if (grid.ColumnCount() == 0) return;
        // The save asks the same method for the company, so both sides address the same row; for a
        // form registered as single-company that is company 0.
        const long companyID = GetPreferenceCompanyID(mstrCallingFormName);
        const orlan::data::Statement select = PreferenceRowStatement(
            "SELECT GridSortKeysCount, GridSortKeysItems, GridGroupKeysCount, GridGroupKeysItems, "
            "GridColumnKeysCount, GridColumnKeysItems FROM SystemUserObjectPreferences WHERE ",
            companyID, mstrGridControlName);
        OrlanShared::modDataAccessHandler::OpenRecordsetStaticReadOnly(component, select.sql, select.parameters, saved);
        if (!saved->IsEOF()) {
            const orlan::Variant columnCount = saved->Fields("GridColumnKeysCount").Value();
            const std::string columnList = NzString(saved->Fields("GridColumnKeysItems").Value());
            // A layout saved for other columns is left alone, with the grid's own sort keys and groups.
            const bool fits = !IsNullOrEmpty(columnCount) && orlan::CLng(columnCount) != 0 &&
                              grid.ColumnCount() >= orlan::CLng(columnCount) &&
                              !SavedColumnKeyMissing(orlan::CStr(columnCount), columnList);
            if (fits) {
                // The stored keys replace the grid's own, so these are cleared first; otherwise
                // the stored ones would be added to them. The groups below follow the same
                // pattern.
                grid.ClearSortKeys();
                AddStoredGridKeys(saved->Fields("GridSortKeysCount").Value(), saved->Fields("GridSortKeysItems").Value(),
                                  grid, [&](int index, long order) { grid.AddSortKey(index, order); });
                grid.ClearGroups();
                AddStoredGridKeys(saved->Fields("GridGroupKeysCount").Value(),
                                  saved->Fields("GridGroupKeysItems").Value(), grid,
                                  [&](int index, long order) { grid.AddGroup(index, order); });
                ApplyStoredColumnLayout(grid, columnList);
            }
        }
    } catch (...) {
        ReportFormGridError("-014", messages::kErrorSettingUserGridAttributes);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, saved);
}

// These settings belong to the form and not to one grid: their row is filed under
// kFormRowControlName, so the grid's control name is not needed here.
void clsFormGrid::LoadUserSearchFormPreferences() {
    if (IsNullOrEmpty(orlan::Variant(mstrCallingFormName))) return;
    OrlanShared::Component& component = ThisComponent();
    orlan::data::RecordsetPtr saved;
    try {
        const long companyID = GetPreferenceCompanyID(mstrCallingFormName);
        const orlan::data::Statement select = PreferenceRowStatement(
            "SELECT IsSearchFormShadeAlternateRows, IsSearchFormResultsGridWordWrapped "
            "FROM SystemUserObjectPreferences WHERE ",
            companyID, gridpreferences::kFormRowControlName);
        OrlanShared::modDataAccessHandler::OpenRecordsetStaticReadOnly(component, select.sql, select.parameters, saved);
        // Without a stored row the grid keeps its present shading and word wrap.
        if (!saved->IsEOF()) {
            AttachedGrid().SetUseEvenOddColor(orlan::CBool(saved->Fields("IsSearchFormShadeAlternateRows").Value()));
            WordWrapColumns(orlan::CBool(saved->Fields("IsSearchFormResultsGridWordWrapped").Value()));
        }
    } catch (...) {
        ReportFormGridError("-015", messages::kErrorSettingUserGridAttributes);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, saved);
}

// Walks the grid's rows, so the groups set by LoadUserGridKeys and the data must both be in place.
// Called earlier, it would set the row height but find no group rows to open.
void clsFormGrid::LoadUserGridRowPreferences() {
    if (IsNullOrEmpty(orlan::Variant(mstrCallingFormName)) || IsNullOrEmpty(orlan::Variant(mstrGridControlName)))
        return;
    OrlanShared::Component& component = ThisComponent();
    orlan::data::RecordsetPtr saved;
    try {
        orlan::grid::Grid& grid = AttachedGrid();
        const long companyID = GetPreferenceCompanyID(mstrCallingFormName);
        const orlan::data::Statement select = PreferenceRowStatement(
            "SELECT GridRowsExpanded, GridRowHeight FROM SystemUserObjectPreferences WHERE ", companyID,
            mstrGridControlName);
        OrlanShared::modDataAccessHandler::OpenRecordsetStaticReadOnly(component, select.sql, select.parameters, saved);
        if (!saved->IsEOF()) {
            const std::int16_t height = OrlanShared::modStringHandler::NzInteger(saved->Fields("GridRowHeight").Value());
            // A height below kLowestRowHeight gives way to the grid's default, while one equal to
            // it is kept.
            grid.SetRowHeight(height < gridpreferences::kLowestRowHeight ? orlan::grid::kDefaultRowHeight : height);
            if (!grid.Groups().empty()) {
                grid.SetRedraw(false);
                const std::string openRows = NzString(saved->Fields("GridRowsExpanded").Value());
                // OpenRowsText stores one of two fixed texts when all groups are open or none are,
                // and a list of paths otherwise, so both texts are ruled out before the value is
                // searched as a list.
                if (openRows == gridpreferences::kExpandAll) {
                    grid.ExpandAll();
                } else if (openRows == gridpreferences::kCollapseAll) {
                    grid.CollapseAll();
                } else {
                    // Opening a row numbers the rows inside it, which the walk then visits too.
                    gridpreferences::GroupRowPaths paths(gridpreferences::ListHoldsEscapes(openRows));
                    // RowCount is read again on each pass because opening a group lengthens the
                    // grid. The walk must go from the top down, as PathOf builds a path on the one
                    // it remembers for the level above.
                    for (long row = 1; row <= grid.RowCount(); ++row) {
                        if (!grid.IsGroupRow(row)) continue;
                        // A level 2 group "Open" under "East" has the path "||East|Open". A
                        // caption holding a "|" is escaped in its path only when the stored list
                        // contains a backslash, so that both sides are written alike.
                        const std::string& path = paths.PathOf(grid.GroupLevel(row), grid.GetRowData(row).groupCaption);
                        // This closes groups as well as opening them: a path that is not in the
                        // list collapses its row, and the groups inside it are then not visited.
                        grid.SetExpanded(row, gridpreferences::OpenRowsListHolds(openRows, path));
                    }
                }
            }
        }
    } catch (...) {
        ReportFormGridError("-012", messages::kErrorSettingGridRowAttributes);
    }
    // The redraw ends on whatever happened above.
    if (mgrd) {
        // Turning the redraw on can itself fail, so it has its own try, which lets the recordset
        // below still be closed. It also runs when the redraw was never turned off.
        try {
            mgrd->SetRedraw(true);
        } catch (...) {
            ReportFormGridError("-012", messages::kErrorSettingGridRowAttributes);
        }
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, saved);
}

}  // namespace TableBinder
