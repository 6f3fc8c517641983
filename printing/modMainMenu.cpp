#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modString.h"

namespace PrintLayouts::modMainMenu {

std::string GetMainMenuObjectID(const std::string& objectName) {
    std::string result = messages::kAllObjects;
    try {
        modDataAccessHandler::ScopedRecordset rs;
        rs.OpenReadOnly(std::string("SELECT ObjectControl.MainMenuObjectID ") + "FROM ObjectControl " +
                        "INNER JOIN ObjectMasterList " + "ON ObjectControl.ObjectID = ObjectMasterList.ObjectID " +
                        "WHERE (((ObjectMasterList.ObjectName)= " + modStringHandler::TextLiteral(objectName) +
                        "));");
        if (rs->RecordCount() != 0 && rs.HasRow())
            result = OrlanShared::modStringHandler::NzString(rs->Fields("MainMenuObjectID").Value());
    } catch (...) {
        // The look-up is optional: the layout falls back to every object's criteria; the fault is logged.
        PrintLayouts::modErrorHandler::LogCurrent("GetMainMenuObjectID", ":- Error reading the object " + objectName);
    }
    return result;
}

std::string BuildMainMenuWhere(const std::string& objectID) {
    const Environment& env = Env();
    return " symmCompanyID = " + modStringHandler::NumberLiteral(env.vlngCompanyID) +
           " AND symmSystemUserID = " + modStringHandler::TextLiteral(env.strSystemUserID) +
           " AND symmLogonUserPID = " + modStringHandler::NumberLiteral(env.lngPID) +
           " AND symmObjectID = " + modStringHandler::TextLiteral(objectID);
}

}  // namespace PrintLayouts::modMainMenu
