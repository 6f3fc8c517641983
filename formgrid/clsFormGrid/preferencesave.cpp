// Saving a user's settings of a grid: the grid's row replaced whole, in one
// transaction, and the form's search settings.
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
using OrlanShared::modStringHandler::StringToVariant;

// The run time's "object variable not set", for a save before any connection.
constexpr long kNoConnectionError = 91;

// The grid's settings as its row stores them, read before anything is written.
struct GridPreferenceValues {
    // The load takes as many key and order pairs from the list as this count says, so the two must
    // come from the same set of keys.
    std::int32_t sortKeyCount = 0;
    std::string sortKeys;
    std::int32_t groupCount = 0;
    std::string groups;
    // Counts all the grid's columns, hidden ones included, whereas the list below holds only the
    // visible ones. The load compares this number with the grid's column count to judge whether
    // the layout fits.
    std::int16_t columnCount = 0;
    // Each visible column adds its key, position and width: a column Name at position 2 and 120
    // wide is stored as "|Name|2|120".
    std::string columns;
    std::int32_t rowHeight = 0;
    // Either one of the fixed texts for all open or all closed, or the paths of the open group
    // rows run together.
    std::string openRows;
};

GridPreferenceValues GridPreferenceValuesOf(const orlan::grid::Grid& grid) {
    GridPreferenceValues values;
    values.sortKeyCount = static_cast<std::int32_t>(grid.SortKeys().size());
    values.sortKeys = gridpreferences::KeyList(grid.SortKeys());
    values.groupCount = static_cast<std::int32_t>(grid.Groups().size());
    values.groups = gridpreferences::KeyList(grid.Groups());
    values.columnCount = orlan::CInt(orlan::Variant(static_cast<std::int32_t>(grid.ColumnCount())));
    values.columns = gridpreferences::ColumnList(grid);
    values.rowHeight = static_cast<std::int32_t>(grid.RowHeight());
    values.openRows = gridpreferences::OpenRowsText(grid);
    return values;
}

// Fills the four fields that PreferenceRowStatement selects by, so a row written with other values
// here would not be found by the next load. The sub key is not part of that condition.
void SetPreferenceRowKey(orlan::data::Recordset& row, long companyID, const std::string& userID,
                         const std::string& formName, const std::string& controlName) {
    row.Fields("CompanyID").SetValue(orlan::Variant(static_cast<std::int32_t>(companyID)));
    row.Fields("SystemUserID").SetValue(orlan::Variant(userID));
    row.Fields("ObjectName").SetValue(orlan::Variant(formName));
    row.Fields("ObjectControlName").SetValue(orlan::Variant(controlName));
    row.Fields("ObjectControlNameSubKey").SetValue(orlan::Variant(gridpreferences::kNoSubKey));
}

}  // namespace

// Deletes the old row and adds a new one, so the same steps serve a first save and a later one.
// The search form's row is handled differently: it is edited in place.
void clsFormGrid::SaveUserGridPreferences() {
    if (IsNullOrEmpty(orlan::Variant(mstrCallingFormName)) || IsNullOrEmpty(orlan::Variant(mstrGridControlName)))
        return;
    OrlanShared::Component& component = ThisComponent();
    orlan::data::RecordsetPtr row;
    orlan::data::Connection* connection = nullptr;
    long outerLevel = 0;
    try {
        // The grid and the company are read before the transaction begins. If either fails, the
        // connection is still null in the catch and there is nothing to roll back.
        const GridPreferenceValues values = GridPreferenceValuesOf(AttachedGrid());
        const long companyID = GetPreferenceCompanyID(mstrCallingFormName);
        const orlan::data::Statement remove =
            PreferenceRowStatement("DELETE FROM SystemUserObjectPreferences WHERE ", companyID, mstrGridControlName);
        const orlan::data::Statement select =
            PreferenceRowStatement("SELECT * FROM SystemUserObjectPreferences WHERE ", companyID, mstrGridControlName);
        // Raised as an ordinary error so that a save without a connection is reported by the catch
        // below instead of using a null pointer.
        if (!component.connection) orlan::Raise(kNoConnectionError, "Object variable or With block variable not set");
        connection = component.connection.get();
        // The old row goes only with the new one in: a failure keeps it.
        outerLevel = connection->TransactionLevel();
        // The level noted just before this call tells the catch whether this transaction is still
        // open. Inside a caller's transaction at level 1, a failure after this line finds level 2
        // and rolls back; if BeginTrans itself fails, the level is still 1 and the caller's
        // transaction is left alone.
        connection->BeginTrans();
        OrlanShared::modDataAccessHandler::ExecuteSQL(component, remove.sql, remove.parameters);
        // Opened after the delete with the same condition, so it holds no old row and serves only
        // to take the new one.
        OrlanShared::modDataAccessHandler::OpenRecordsetDynamic(component, select.sql, select.parameters, row);
        row->AddNew();
        SetPreferenceRowKey(*row, companyID, mstrPreferenceUserID, mstrCallingFormName, mstrGridControlName);
        row->Fields("GridSortKeysCount").SetValue(orlan::Variant(values.sortKeyCount));
        row->Fields("GridSortKeysItems").SetValue(StringToVariant(values.sortKeys));
        row->Fields("GridGroupKeysCount").SetValue(orlan::Variant(values.groupCount));
        row->Fields("GridGroupKeysItems").SetValue(StringToVariant(values.groups));
        row->Fields("GridColumnKeysCount").SetValue(orlan::Variant(values.columnCount));
        row->Fields("GridColumnKeysItems").SetValue(StringToVariant(values.columns));
        row->Fields("GridRowHeight").SetValue(orlan::Variant(values.rowHeight));
        row->Fields("GridRowsExpanded").SetValue(StringToVariant(values.openRows));
        // The new row has to be written before the commit, so that the delete and the insert take
        // effect together.
        row->Update();
        connection->CommitTrans();
    } catch (...) {
        // A row begun with AddNew but not yet written is dropped before the rollback and the
        // close. The pointer is null when the failure came before the recordset was opened.
        if (row) row->CancelPendingEdit();
        // A rollback that fails is reported under its own code, and the catch goes on to report
        // the failed save and reach the close.
        try {
            if (connection && connection->TransactionLevel() > outerLevel) connection->RollbackTrans();
        } catch (...) {
            ReportFormGridError("-019", messages::kErrorSavingUserOverrides);
        }
        ReportFormGridError("-013", messages::kErrorSavingUserOverrides);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, row);
}

// Edits the form's row where there is one and adds it where there is not. Only the two search form
// fields are set on an existing row, so its other fields keep their values. No transaction is
// opened here, as nothing is deleted first.
void clsFormGrid::SaveUserSearchFormPreferences() {
    if (IsNullOrEmpty(orlan::Variant(mstrCallingFormName))) return;
    OrlanShared::Component& component = ThisComponent();
    orlan::data::RecordsetPtr row;
    try {
        const long companyID = GetPreferenceCompanyID(mstrCallingFormName);
        const orlan::data::Statement select = PreferenceRowStatement(
            "SELECT * FROM SystemUserObjectPreferences WHERE ", companyID, gridpreferences::kFormRowControlName);
        OrlanShared::modDataAccessHandler::OpenRecordsetDynamic(component, select.sql, select.parameters, row);
        // Remembered now, because the recordset may be replaced below and the step further down
        // must still know whether to add a row or edit the current one.
        const bool adding = row->IsEOF();
        if (adding) {
            OrlanShared::modDataAccessHandler::CloseRecordset(component, row);
            // The condition 1 = 0 matches no row, so this opens an empty recordset that has all
            // the table's fields and is used only to add to.
            OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(
                component, "SELECT SystemUserObjectPreferences.* FROM SystemUserObjectPreferences WHERE 1 = 0", row);
        }
        // The form's settings follow the grid's: a form without them still closes.
        const bool saved = formgridsteps::RunPastFailure("saving the search form's settings", [&] {
            // A new row needs its key fields as well; an existing one was found by them and keeps
            // them.
            if (adding) {
                row->AddNew();
                SetPreferenceRowKey(*row, companyID, mstrPreferenceUserID, mstrCallingFormName,
                                    gridpreferences::kFormRowControlName);
            }
            row->Fields("IsSearchFormShadeAlternateRows").SetValue(orlan::Variant(AttachedGrid().UseEvenOddColor()));
            row->Fields("IsSearchFormResultsGridWordWrapped").SetValue(orlan::Variant(ColumnsAreWordWrapped()));
            row->Update();
        });
        // A step that failed part way may leave a row half filled, so the edit is dropped before
        // the recordset is closed.
        if (!saved) row->CancelPendingEdit();
    } catch (...) {
        // Failures inside the step above are dealt with there, so this catch is for the rest, such
        // as a query that cannot be opened.
        ReportFormGridError("-017", messages::kErrorSavingUserOverrides);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, row);
}

}  // namespace TableBinder
