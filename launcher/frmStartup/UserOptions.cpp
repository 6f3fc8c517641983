#include "Bootrunner/frmStartup.h"
#include "Bootrunner/modDataAccessHandler.h"
#include "Bootrunner/system/ProcessInfo.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Conversions.h"

namespace Bootrunner {
namespace {

using OrlanShared::modStringHandler::IsNullOrEmpty;

constexpr const char* kConnecting = "Connecting";
constexpr const char* kNotLinked = "NotLinked";

constexpr const char* kUserOptionsColumns =
    "SELECT SystemUsers.SystemUserID, SystemUsers.UseOperatingSystemUserNameforLogon, "
    "SystemUsers.IsPasswordRequiredForLogon, SystemUsers.SystemAccessOptions, "
    "SystemUsers.IsOverrideOfficeTheme, SystemUsers.OfficeThemeOption "
    "FROM SystemUsers ";

// The user's row by the column; its one value is the user name.
std::string UserQuery(const char* column) {
    return std::string(kUserOptionsColumns) + "WHERE (((SystemUsers." + column + ")=?));";
}

}  // namespace

bool frmStartup::ConnectDatabase() {
    if (IsNullOrEmpty(orlan::Variant(settings.DBConnect)) || IsNullOrEmpty(orlan::Variant(settings.DBStatus))) return false;
    if (settings.DBStatus == kConnecting || settings.DBStatus == kNotLinked) return false;
    return modDataAccessHandler::OpenDatabase(settings.DBConnect);
}

void frmStartup::LoadUserOptions() {
    accessOption = 1;
    overrideOfficeTheme = false;
    officeTheme = 1;
    if (!connected) return;
    std::string systemUserId;
    bool useOperatingSystemUserName = false;
    bool passwordRequired = true;
    std::int16_t userAccessOption = 1;
    bool userOverridesTheme = false;
    std::int16_t userTheme = 1;
    if (ReadSystemUserOptions(systemUserId, useOperatingSystemUserName, passwordRequired, userAccessOption,
                              userOverridesTheme, userTheme) &&
        useOperatingSystemUserName) {
        accessOption = userAccessOption;
        overrideOfficeTheme = userOverridesTheme;
        officeTheme = userTheme;
    }
}

bool frmStartup::ReadSystemUserOptions(std::string& rstrSystemUserID, bool& rbooUseOperatingSystemUserName,
                                       bool& rbooPasswordRequired, std::int16_t& rintAccessOption,
                                       bool& rbooOverrideOfficeTheme, std::int16_t& rintOfficeTheme) {
    rstrSystemUserID.clear();
    rbooUseOperatingSystemUserName = false;
    rbooPasswordRequired = true;
    rintAccessOption = 1;
    rbooOverrideOfficeTheme = false;
    rintOfficeTheme = 1;
    const std::string userName = EnvironmentUserName();
    if (IsNullOrEmpty(orlan::Variant(userName))) return false;

    orlan::data::RecordsetPtr recordset;
    bool read = false;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(UserQuery("SystemUserID"), {userName}, recordset);
        if (recordset->IsEOF()) {
            modDataAccessHandler::CloseRecordset(recordset);
            modDataAccessHandler::OpenRecordsetKeysetReadOnly(UserQuery("OperatingSystemUserName"), {userName}, recordset);
        }
        if (!recordset->IsEOF()) {
            // A Null raises here, and the values read so far stay.
            rstrSystemUserID = orlan::CStr((*recordset)["SystemUserID"].Value());
            rbooUseOperatingSystemUserName = orlan::CBool((*recordset)["UseOperatingSystemUserNameforLogon"].Value());
            rbooPasswordRequired = orlan::CBool((*recordset)["IsPasswordRequiredForLogon"].Value());
            rintAccessOption = orlan::CInt((*recordset)["SystemAccessOptions"].Value());
            rbooOverrideOfficeTheme = orlan::CBool((*recordset)["IsOverrideOfficeTheme"].Value());
            rintOfficeTheme = orlan::CInt((*recordset)["OfficeThemeOption"].Value());
            read = true;
        }
    } catch (...) {
        orlan::ui::WriteCaughtFailure("Bootrunner: the user's logon options could not be read");
        read = false;
    }
    modDataAccessHandler::CloseRecordset(recordset);
    return read;
}

}  // namespace Bootrunner
