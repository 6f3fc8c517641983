#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace PrintLayouts {

enum enmReportMode : std::int32_t { ermPreview = 1, ermPrint = 2, ermPrintToFile = 3 };

// The printed-document service. The front-end sets the session's values
// through the five setters (kept for every Application object of the
// thread), then asks for one document at a time.
class Application {
public:
    Application() = default;
    // Releasing the object closes the component connection.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Makes the named document and previews, prints or writes it as a PDF
    // file. True when it was shown, printed or written; False with
    // rbolNoDataReturned set when the document had no rows. vadoDBConnection
    // is accepted and not used: the component works on its own connection.
    bool pOutputReport(enmReportMode ermReportMode, const std::string& vstrDatabaseConnection,
                       const std::string& vstrReportName, const std::string& vstrParentObjectID,
                       bool& rbolNoDataReturned, const std::string& vstrOutputPath = "",
                       const std::string& vstrOutputFilename = "", const void* vadoDBConnection = nullptr);

    // The PDF file's full name: the folder with a closing "/", the name
    // ("AROutput" when empty) and ".PDF" unless it ends so already.
    static std::string BuildOutputFilename(const std::string& path, const std::string& fileName);

    bool SetupEnvironment_General(const std::string& strSystemUserID, std::int32_t lngPID,
                                  const std::string& strUsePermissionsForUserID, const std::string& strDBType,
                                  const std::string& strODBCConnectOptions,
                                  const std::string& strEmployeeCodeAssignedToSystemUser,
                                  const std::string& strCustomerCodeAssignedToSystemUser,
                                  std::int32_t lngCustomerContactAssignedToSystemUser,
                                  const std::string& strOrlanBuildNumber, const std::string& strOrlanBuildDate);

    // The user's formats, in the front-end's order: date entry format,
    // separator, input mask, time entry and display formats, date-time mask
    // and display format, currency format, whole-dollar format, currency
    // description, then seven long and seven short day formats, Monday first.
    // Reads the locale's currency settings last.
    struct Formats {
        std::string strOrlanDateEntryFormat, strOrlanDateEntrySeparator, strOrlanDateInputMask,
            strOrlanTimeEntryFormat, strOrlanTimeDisplayFormat, strOrlanDateTimeLikeMask,
            strOrlanDateTimeDisplayFormat, strOrlanCurrencyFormat, strOrlanCurrencyFormatWholeDollar,
            strOrlanCurrencyDescription;
        std::string longDayFormats[7];
        std::string shortDayFormats[7];
    };
    bool SetupEnvironment_Formats(const Formats& formats);

    bool SetupEnvironment_TZI(bool bolTZIChangesImplemented, std::int32_t lngUserTZIID,
                              const std::string& strUserTZIDisplayString, std::int32_t lngUserTZIOffsetMinutes,
                              bool blnUserTZIAllowForDST, const std::string& strTZIOSFieldName,
                              const std::string& strUserTZIRegKey, orlan::Date dteGMTLastRead,
                              orlan::Date dteGMTOfServerAtLastRead);

    // The variants are kept as texts; a Null raises after the values before it were kept.
    bool SetupEnvironment_ReportProperties(std::int32_t lngDefaultHelpID, const orlan::Variant& strControlBoxIconPath,
                                           const orlan::Variant& strAppIcon, const orlan::Variant& strAppTitleBar,
                                           const orlan::Variant& strAppTitleBarObjects,
                                           const orlan::Variant& strHelpFilePath,
                                           const orlan::Variant& strOrlanBeaconPath,
                                           const orlan::Variant& strShowHelpAtStartup);

    bool SetupEnvironment_CompanyDetails(std::int32_t vlngCompanyID, const std::string& vstrCompanyName,
                                         const std::string& vstrCompanyAbbreviatedName,
                                         const std::string& vstrCompanyCurrencyText,
                                         const std::string& vstrCompanyCurrencyAbbreviatedText,
                                         const std::string& vstrCompanyCurrencyCode,
                                         const orlan::Variant& vstrCompanyCurrencySymbol);
};

}  // namespace PrintLayouts
