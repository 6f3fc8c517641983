// Each user's arrangement of a grid, kept from one opening of a form to the
// next: the public members, the company the settings are filed under and the
// check that a stored column layout still fits the grid.
#include <algorithm>
#include <set>

#include "FormGridSteps.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "PreferenceLists.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/value/Value.h"

namespace TableBinder {

using formgridsteps::ReportFormGridError;

void clsFormGrid::LoadUserGridPreferences() {
    try {
        LoadUserGridKeys();
        LoadUserSearchFormPreferences();
    } catch (...) {
        ReportFormGridError("-011", messages::kErrorSettingUserGridAttributes);
    }
}

void clsFormGrid::SaveUserPreferences() {
    try {
        SaveUserGridPreferences();
        SaveUserSearchFormPreferences();
    } catch (...) {
        ReportFormGridError("-016", messages::kErrorSavingUserOverrides);
    }
}

long clsFormGrid::GetPreferenceCompanyID(const std::string& formName) const {
    OrlanShared::Component& component = ThisComponent();
    long companyID = mlngPreferenceCompanyID;
    orlan::data::RecordsetPtr registration;
    try {
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(
            component,
            "SELECT ObjectControl.IsObjectMultiCompany FROM ObjectControl INNER JOIN ObjectMasterList "
            "ON ObjectControl.ObjectID = ObjectMasterList.ObjectID WHERE ObjectMasterList.ObjectName = ? "
            "ORDER BY ObjectControl.ObjectID",
            {formName}, registration);
        if (!registration->IsEOF()) {
            const orlan::Variant multiCompany = registration->Fields(0L).Value();
            // A single-company form's settings apply in every company.
            if (!multiCompany.IsNull() && !orlan::CBool(multiCompany)) companyID = 0;
        }
    } catch (...) {
        ReportFormGridError("-OC01", messages::kErrorGettingMultiCompany);
    }
    OrlanShared::modDataAccessHandler::CloseRecordset(component, registration);
    return companyID;
}

orlan::data::Statement clsFormGrid::PreferenceRowStatement(const std::string& head, long companyID,
                                                           const std::string& controlName) const {
    return {head + "CompanyID = ? AND SystemUserID = ? AND ObjectName = ? AND ObjectControlName = ?",
            {companyID, mstrPreferenceUserID, mstrCallingFormName, controlName}};
}

bool clsFormGrid::SavedColumnKeyMissing(const std::string& count, const std::string& list) const {
    try {
        const orlan::grid::Grid& grid = AttachedGrid();
        std::set<std::string> gridKeys;
        for (int index = 1; index <= grid.ColumnCount(); ++index) gridKeys.insert(grid.Column(index).key);
        const std::vector<gridpreferences::StoredColumn> stored = gridpreferences::StoredColumns(list);
        const long entries = std::min<long>(orlan::CLng(orlan::Variant(count)), static_cast<long>(stored.size()));
        for (long entry = 0; entry < entries; ++entry) {
            // A whole key: a saved key that is only part of a longer one is gone.
            if (!gridKeys.contains(stored[static_cast<std::size_t>(entry)].key)) return true;
        }
    } catch (...) {
        ReportFormGridError("-013a", messages::kErrorCheckingColumns);
    }
    return false;
}

}  // namespace TableBinder
