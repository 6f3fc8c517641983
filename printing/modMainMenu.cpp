#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "OrlanShared/ModuleSupport.h"

namespace PrintLayouts::modMainMenu {

std::string GetMainMenuObjectID(const std::string& objectName) {
    std::string result = messages::kAllObjects;
    try {
        modDataAccessHandler::ScopedRecordset rs;
        rs.OpenReadOnly("SELECT ObjectControl.MainMenuObjectID FROM ObjectControl INNER JOIN ObjectMasterList "
                        "ON ObjectControl.ObjectID = ObjectMasterList.ObjectID "
                        "WHERE (((ObjectMasterList.ObjectName)= ?));",
                        {objectName});
        if (rs->RecordCount() != 0 && rs.HasRow())
            result = OrlanShared::modStringHandler::NzString(rs->Fields("MainMenuObjectID").Value());
    } catch (...) {
        // The look-up is optional: the layout falls back to every object's criteria; the fault is logged.
        PrintLayouts::modErrorHandler::LogCurrent("GetMainMenuObjectID", ":- Error reading the object " + objectName);
    }
    return result;
}

orlan::data::Statement MainMenuWhere(const std::string& objectID) {
    const Environment& env = Env();
    return {" symmCompanyID = ? AND symmSystemUserID = ? AND symmLogonUserPID = ? AND symmObjectID = ?",
            {env.vlngCompanyID, env.strSystemUserID, env.lngPID, objectID}};
}

std::string BuildMainMenuWhere(const std::string& objectID) {
    return OrlanShared::support::WrittenWithLiterals(ThisComponent(), MainMenuWhere(objectID));
}

}  // namespace PrintLayouts::modMainMenu
