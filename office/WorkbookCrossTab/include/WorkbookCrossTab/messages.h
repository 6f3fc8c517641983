#pragma once

// The texts and fixed values of WorkbookCrossTab.
namespace WorkbookCrossTab::messages {

inline constexpr const char* kComponentCode = "COMCL073";
inline constexpr const char* kTitle = "Orlan";

// Shown when the pivot's settings do not name a usable logon or database.
inline constexpr const char* kCannotEstablishInterface =
    "WARNING: Orlan Pivot Table Handler cannot establish EXCEL Interface.\r\n\r\n"
    "Either the 'Database Connection' or 'System User/PID 'cannot be determined.\r\n\r\n"
    "Please Contact Orlan Support for assistance.";

// After the error point; a line break and the error's description follow.
inline constexpr const char* kInitializeError =
    ":- Orlantek<->Microsoft EXCEL Integration Error - pInitializeMSExcelPivotHandler.";
inline constexpr const char* kCommandTextError = ":- Orlantek<->Microsoft EXCEL Integration Error - pREFRESH_CommandText.";
inline constexpr const char* kLoadCommandTextError =
    ":- Orlantek<->Microsoft EXCEL Integration Error - LoadSQLCommandText_From_OrlanSQLStatements.";

// The description when the pivot has no command text to refresh with.
inline constexpr const char* kNoCommandText = "No statement is kept for the pivot table ";

// The per-user settings of a pivot: application, section (followed by the
// pivot's name) and keys.
inline constexpr const char* kSettingsApplication = "Orlansuite";
inline constexpr const char* kSettingsSection = "PivotTable Interface\\";
inline constexpr const char* kConnectionStringKey = "ConnectionString";
inline constexpr const char* kOrlanVersionKey = "OrlanVersion";
inline constexpr const char* kOrlanReleaseKey = "OrlanRelease";
inline constexpr const char* kCompanyIdKey = "CompanyID";
inline constexpr const char* kSystemUserIdKey = "SystemUserID";
inline constexpr const char* kSystemPidKey = "SystemPID";
// The version and release whose settings carry a company id.
inline constexpr const char* kCompanyVersion = "V05";
inline constexpr const char* kCompanyRelease = "6";

// The tag of a pivot's statement: this prefix and the pivot's name.
inline constexpr const char* kStatementTagPrefix = "pt";
inline constexpr const char* kCompanyPlaceholder = "[CCCCCCCC]";
inline constexpr const char* kUserPlaceholder = "[SSSSSSSSSS]";
inline constexpr const char* kPidPlaceholder = "[PPPPPPPP]";

// The caller context the handler sets for itself.
inline constexpr const char* kDatabaseType = "SQL Server";
inline constexpr const char* kDateEntryFormat = "dd/MM/yyyy";
inline constexpr const char* kCallingObjectId = "MSExcel";
inline constexpr const char* kBuildNumber = "V55";

// The data-access routines: the connection's command time-out and the text of a failed close.
inline constexpr long kCommandTimeoutSeconds = 60;
inline constexpr const char* kCloseDatabaseStep = "-002";

}  // namespace WorkbookCrossTab::messages
