#include "OrlanShared/modMainMenu.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modMainMenu {
namespace {

using support::NumberLiteral;
using support::TextLiteral;

std::string Point(const char* step) { return support::Point(messages::kMainMenuCode, step); }

std::string BuildWhere(Component& component, const std::string& objectId, const char* prefix) {
    const std::string p(prefix);
    return p + "CompanyID = " + NumberLiteral(component, IsObjectMultiCompany(component, objectId)) + " AND " + p +
           "SystemUserID = " + TextLiteral(component, component.vstrSystemUserID) + " AND " + p +
           "LogonUserPID = " + NumberLiteral(component, component.vlngPID) + " AND " + p +
           "ObjectID = " + TextLiteral(component, objectId);
}

orlan::data::RecordsetPtr OpenCriteria(Component& component, const std::string& table, const std::string& where,
                                       const char* step, const char* text) {
    const std::string sql = "SELECT * FROM " + table + " WHERE " + where;
    orlan::data::RecordsetPtr rs;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, sql, rs);
        if (!rs || rs->State() != orlan::data::adStateOpen) {
            modDataAccessHandler::CloseRecordset(component, rs);
            return nullptr;
        }
        return rs;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, sql);
        modDataAccessHandler::CloseRecordset(component, rs);
        return nullptr;
    }
}

}  // namespace

orlan::data::RecordsetPtr GetMainMenu(Component& component, const std::string& vstrObjectID) {
    return OpenCriteria(component, "\"Main Menu\"", BuildMainMenuWhere(component, vstrObjectID), "-001",
                        messages::kMainMenuError);
}

orlan::data::RecordsetPtr GetMainMenuExtended(Component& component, const std::string& vstrObjectID) {
    return OpenCriteria(component, "MainMenuExtended", BuildMainMenuExtendedWhere(component, vstrObjectID), "-002",
                        messages::kMainMenuExtendedError);
}

std::string BuildMainMenuWhere(Component& component, const std::string& vstrObjectID) {
    return BuildWhere(component, vstrObjectID, "symm");
}

std::string BuildMainMenuExtendedWhere(Component& component, const std::string& vstrObjectID) {
    return BuildWhere(component, vstrObjectID, "syme");
}

long IsObjectMultiCompany(Component& component, const std::string& vstrObjectID) {
    long companyKey = component.vlngCompanyID;
    std::string sql;
    support::ScopedRecordset rs(component);
    try {
        sql = "SELECT IsObjectMultiCompany FROM ObjectControl WHERE ObjectID = " + TextLiteral(component, vstrObjectID);
        rs.OpenReadOnly(sql);
        if (!rs.Empty()) {
            const orlan::Variant flag = (*rs)["IsObjectMultiCompany"].Value();
            if (!flag.IsNull() && !orlan::CBool(flag)) companyKey = 0;
        }
        return companyKey;
    } catch (...) {
        support::ReportCurrentErrorRunOn(component, Point("-MMEN1"), messages::kObjectMultiCompanyError, sql);
        return component.vlngCompanyID;
    }
}

}  // namespace OrlanShared::modMainMenu
