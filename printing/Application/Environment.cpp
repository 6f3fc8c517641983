#include "OrlanShared/modCompanyProcessing.h"
#include "PrintLayouts/Application.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

Application::~Application() { modADODataAccessHandler::CloseDatabase(); }

bool Application::SetupEnvironment_General(const std::string& strSystemUserID, std::int32_t lngPID,
                                           const std::string& strUsePermissionsForUserID,
                                           const std::string& strDBType, const std::string& strODBCConnectOptions,
                                           const std::string& strEmployeeCodeAssignedToSystemUser,
                                           const std::string& strCustomerCodeAssignedToSystemUser,
                                           std::int32_t lngCustomerContactAssignedToSystemUser,
                                           const std::string& strOrlanBuildNumber,
                                           const std::string& strOrlanBuildDate) {
    Environment& env = Env();
    env.strSystemUserID = strSystemUserID;
    env.lngPID = lngPID;
    env.strUsePermissionsForUserID = strUsePermissionsForUserID;
    env.strDBType = strDBType;
    env.strODBCConnectOptions = strODBCConnectOptions;
    env.strEmployeeCodeAssignedToSystemUser = strEmployeeCodeAssignedToSystemUser;
    env.strCustomerCodeAssignedToSystemUser = strCustomerCodeAssignedToSystemUser;
    env.lngCustomerContactAssignedToSystemUser = lngCustomerContactAssignedToSystemUser;
    env.strOrlanBuildNumber = strOrlanBuildNumber;
    env.strOrlanBuildDate = strOrlanBuildDate;
    // The shared routines this component calls read the session from its context.
    OrlanShared::Component& component = ThisComponent();
    component.vstrSystemUserID = strSystemUserID;
    component.vlngPID = lngPID;
    component.vstrDBtype = strDBType;
    component.vstrOrlanBuildNumber = strOrlanBuildNumber;
    component.vstrOrlanBuildDate = strOrlanBuildDate;
    return true;
}

bool Application::SetupEnvironment_Formats(const Formats& formats) {
    Environment& env = Env();
    env.strOrlanDateEntryFormat = formats.strOrlanDateEntryFormat;
    env.strOrlanDateEntrySeparator = formats.strOrlanDateEntrySeparator;
    env.strOrlanDateInputMask = formats.strOrlanDateInputMask;
    env.strOrlanTimeEntryFormat = formats.strOrlanTimeEntryFormat;
    env.strOrlanTimeDisplayFormat = formats.strOrlanTimeDisplayFormat;
    env.strOrlanDateTimeLikeMask = formats.strOrlanDateTimeLikeMask;
    env.strOrlanDateTimeDisplayFormat = formats.strOrlanDateTimeDisplayFormat;
    env.strOrlanCurrencyFormat = formats.strOrlanCurrencyFormat;
    env.strOrlanCurrencyFormatWholeDollar = formats.strOrlanCurrencyFormatWholeDollar;
    env.strOrlanCurrencyDescription = formats.strOrlanCurrencyDescription;
    for (int day = 0; day < 7; ++day) {
        env.dayLongFormats[day] = formats.longDayFormats[day];
        env.dayShortFormats[day] = formats.shortDayFormats[day];
    }
    ThisComponent().vstrOrlanDateEntryFormat = formats.strOrlanDateEntryFormat;
    OrlanShared::modCompanyProcessing::GetLocaleCurrencySettings(ThisComponent());
    return true;
}

bool Application::SetupEnvironment_TZI(bool bolTZIChangesImplemented, std::int32_t lngUserTZIID,
                                       const std::string& strUserTZIDisplayString,
                                       std::int32_t lngUserTZIOffsetMinutes, bool blnUserTZIAllowForDST,
                                       const std::string& strTZIOSFieldName, const std::string& strUserTZIRegKey,
                                       orlan::Date dteGMTLastRead, orlan::Date dteGMTOfServerAtLastRead) {
    Environment& env = Env();
    env.bolTZIChangesImplemented = bolTZIChangesImplemented;
    env.lngUserTZIID = lngUserTZIID;
    env.strUserTZIDisplayString = strUserTZIDisplayString;
    env.lngUserTZIOffsetMinutes = lngUserTZIOffsetMinutes;
    env.blnUserTZIAllowForDST = blnUserTZIAllowForDST;
    env.strTZIOSFieldName = strTZIOSFieldName;
    env.strUserTZIRegKey = strUserTZIRegKey;
    env.dteGMTLastRead = dteGMTLastRead;
    env.dteGMTOfServerAtLastRead = dteGMTOfServerAtLastRead;
    return true;
}

bool Application::SetupEnvironment_ReportProperties(
    std::int32_t lngDefaultHelpID, const orlan::Variant& strControlBoxIconPath, const orlan::Variant& strAppIcon,
    const orlan::Variant& strAppTitleBar, const orlan::Variant& strAppTitleBarObjects,
    const orlan::Variant& strHelpFilePath, const orlan::Variant& strOrlanBeaconPath,
    const orlan::Variant& strShowHelpAtStartup) {
    Environment& env = Env();
    env.lngDefaultHelpID = lngDefaultHelpID;
    env.strControlBoxIconPath = orlan::CStr(strControlBoxIconPath);
    env.strAppIcon = orlan::CStr(strAppIcon);
    env.strAppTitleBar = orlan::CStr(strAppTitleBar);
    env.strAppTitleBarObjects = orlan::CStr(strAppTitleBarObjects);
    env.strHelpFilePath = orlan::CStr(strHelpFilePath);
    env.strOrlanBeaconPath = orlan::CStr(strOrlanBeaconPath);
    env.strShowHelpAtStartup = orlan::CStr(strShowHelpAtStartup);
    return true;
}

bool Application::SetupEnvironment_CompanyDetails(std::int32_t vlngCompanyID, const std::string& vstrCompanyName,
                                                  const std::string& vstrCompanyAbbreviatedName,
                                                  const std::string& vstrCompanyCurrencyText,
                                                  const std::string& vstrCompanyCurrencyAbbreviatedText,
                                                  const std::string& vstrCompanyCurrencyCode,
                                                  const orlan::Variant& vstrCompanyCurrencySymbol) {
    Environment& env = Env();
    env.vlngCompanyID = vlngCompanyID;
    env.vstrCompanyName = vstrCompanyName;
    env.vstrCompanyAbbreviatedName = vstrCompanyAbbreviatedName;
    env.vstrCompanyCurrencyText = vstrCompanyCurrencyText;
    env.vstrCompanyCurrencyAbbreviatedText = vstrCompanyCurrencyAbbreviatedText;
    env.vstrCompanyCurrencyCode = vstrCompanyCurrencyCode;
    env.vstrCompanyCurrencySymbol = orlan::CStr(vstrCompanyCurrencySymbol);
    ThisComponent().vlngCompanyID = vlngCompanyID;
    return true;
}

}  // namespace PrintLayouts
