#include "OrlanShared/modMainMenu.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modMainMenu {
namespace {


std::string Point(const char* step) { return support::Point(messages::kMainMenuCode, step); }

// The logon's criteria rows of the object, the values bound.
orlan::data::Statement BuildWhere(Component& component, const std::string& objectId, const char* prefix) {
    const std::string p(prefix);
    return {p + "CompanyID = ? AND " + p + "SystemUserID = ? AND " + p + "LogonUserPID = ? AND " + p + "ObjectID = ?",
            {IsObjectMultiCompany(component, objectId), component.vstrSystemUserID, component.vlngPID, objectId}};
}

orlan::data::RecordsetPtr OpenCriteria(Component& component, const std::string& table, const std::string& objectId,
                                       const char* prefix, const char* step, const char* text) {
    orlan::data::Statement sql = BuildWhere(component, objectId, prefix);
    sql.sql = "SELECT * FROM " + table + " WHERE " + sql.sql;
    orlan::data::RecordsetPtr rs;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, sql.sql, sql.parameters, rs);
        if (!rs || rs->State() != orlan::data::adStateOpen) {
            modDataAccessHandler::CloseRecordset(component, rs);
            return nullptr;
        }
        return rs;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, orlan::data::ShownStatement(sql));
        modDataAccessHandler::CloseRecordset(component, rs);
        return nullptr;
    }
}

}  // namespace

orlan::data::RecordsetPtr GetMainMenu(Component& component, const std::string& vstrObjectID) {
    return OpenCriteria(component, "\"Main Menu\"", vstrObjectID, "symm", "-001", messages::kMainMenuError);
}

orlan::data::RecordsetPtr GetMainMenuExtended(Component& component, const std::string& vstrObjectID) {
    return OpenCriteria(component, "MainMenuExtended", vstrObjectID, "syme", "-002", messages::kMainMenuExtendedError);
}

std::string BuildMainMenuWhere(Component& component, const std::string& vstrObjectID) {
    return support::WrittenWithLiterals(component, BuildWhere(component, vstrObjectID, "symm"));
}

std::string BuildMainMenuExtendedWhere(Component& component, const std::string& vstrObjectID) {
    return support::WrittenWithLiterals(component, BuildWhere(component, vstrObjectID, "syme"));
}

long IsObjectMultiCompany(Component& component, const std::string& vstrObjectID) {
    long companyKey = component.vlngCompanyID;
    const orlan::data::Statement sql{"SELECT IsObjectMultiCompany FROM ObjectControl WHERE ObjectID = ?", {vstrObjectID}};
    support::ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (!rs.Empty()) {
            const orlan::Variant flag = (*rs)["IsObjectMultiCompany"].Value();
            if (!flag.IsNull() && !orlan::CBool(flag)) companyKey = 0;
        }
        return companyKey;
    } catch (...) {
        support::ReportCurrentErrorRunOn(component, Point("-MMEN1"), messages::kObjectMultiCompanyError,
                                         orlan::data::ShownStatement(sql));
        return component.vlngCompanyID;
    }
}

}  // namespace OrlanShared::modMainMenu
