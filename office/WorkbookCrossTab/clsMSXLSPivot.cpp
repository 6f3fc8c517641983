#include "WorkbookCrossTab/clsMSXLSPivot.h"

#include <charconv>
#include <climits>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "WorkbookCrossTab/WorkbookCrossTab.h"
#include "WorkbookCrossTab/messages.h"
#include "WorkbookCrossTab/modADODataAccessHandler.h"
#include "orlan/excel/Workbook.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/registry/AppSettings.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Format.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace WorkbookCrossTab {
namespace {

bool IsBlankSetting(const std::string& text) { return OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(text)); }

// A setting's whole number in 32 bits, blanks around it allowed.
bool PivotSettingNumber(const std::string& text, long& number) {
    const std::string trimmed = orlan::Trim(text);
    const char* first = trimmed.data() + (!trimmed.empty() && trimmed[0] == '+' ? 1 : 0);
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), parsed);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return false;
    number = parsed;
    return true;
}

void ShowPivotError(const std::string& step, const char* text, const std::string& description) {
    orlan::ui::MsgBox(std::string(messages::kComponentCode) + step + text + orlan::vbCrLf + description, orlan::ui::vbCritical,
                      messages::kTitle);
}

void ShowCurrentPivotError(const std::string& step, const char* text) {
    ShowPivotError(step, text, OrlanShared::ErrFromCurrentException().Description);
}

void WarnInterfaceUnavailable() {
    orlan::ui::MsgBox(messages::kCannotEstablishInterface, orlan::ui::vbCritical, messages::kTitle);
}

std::string PivotSetting(const std::string& section, const char* key) {
    return orlan::registry::GetSetting(messages::kSettingsApplication, section, key);
}

}  // namespace

clsMSXLSPivot::clsMSXLSPivot() { ++LiveHandlerCount(); }

clsMSXLSPivot::~clsMSXLSPivot() {
    // The handlers of a thread share one connection: it stays open while any of them is alive.
    if (--LiveHandlerCount() == 0) modADODataAccessHandler::CloseDatabase();
}

void clsMSXLSPivot::pInitializeMSExcelPivotHandler(orlan::excel::Workbook&, const std::string& vstrPivotTable) {
    mbolInitialized = false;
    try {
        const std::string section = std::string(messages::kSettingsSection) + vstrPivotTable;
        mstrConnectionString = PivotSetting(section, messages::kConnectionStringKey);
        if (IsBlankSetting(mstrConnectionString)) return WarnInterfaceUnavailable();

        mstrOrlanVersion = PivotSetting(section, messages::kOrlanVersionKey);
        mstrOrlanRelease = PivotSetting(section, messages::kOrlanReleaseKey);
        mstrCompanyID.clear();
        mlngCompanyID = 0;
        if (mstrOrlanVersion == messages::kCompanyVersion && mstrOrlanRelease == messages::kCompanyRelease) {
            mstrCompanyID = PivotSetting(section, messages::kCompanyIdKey);
            // A company id that is no whole number names no company.
            if (IsBlankSetting(mstrCompanyID) || !PivotSettingNumber(mstrCompanyID, mlngCompanyID))
                return WarnInterfaceUnavailable();
        }

        mstrSystemUserID = PivotSetting(section, messages::kSystemUserIdKey);
        if (IsBlankSetting(mstrSystemUserID)) return WarnInterfaceUnavailable();
        mstrSystemPID = PivotSetting(section, messages::kSystemPidKey);
        if (IsBlankSetting(mstrSystemPID)) return WarnInterfaceUnavailable();
        if (!PivotSettingNumber(mstrSystemPID, mlngSystemPID)) orlan::Raise(orlan::err::TypeMismatch);

        if (!modADODataAccessHandler::OpenDatabase(mstrConnectionString)) return WarnInterfaceUnavailable();
        // The settings are the user's to edit: they must name a current logon.
        if (!SettingsNameALogon()) return WarnInterfaceUnavailable();

        OrlanShared::Component& component = ThisComponent();
        component.vstrSystemUserID = mstrSystemUserID;
        component.vlngPID = mlngSystemPID;
        component.vstrDBtype = messages::kDatabaseType;
        component.vstrOrlanDateEntryFormat = messages::kDateEntryFormat;
        component.vstrCallingObjectID = messages::kCallingObjectId;
        component.vbooDisplayErrorMessage = true;
        component.vstrOrlanBuildNumber = messages::kBuildNumber;
        component.vstrOrlanBuildDate = orlan::Format(orlan::Variant(orlan::Today()), "Short Date");
        mbolInitialized = true;
    } catch (...) {
        ShowCurrentPivotError("-000", messages::kInitializeError);
    }
}

bool clsMSXLSPivot::SettingsNameALogon() const {
    OrlanShared::Component& component = ThisComponent();
    OrlanShared::support::ScopedRecordset logons(component);
    logons.OpenReadOnly("SELECT COUNT(*) AS Logons FROM SystemLogonControl WHERE SystemUserID = ? AND SystemPID = ?",
                        {mstrSystemUserID, mlngSystemPID});
    if (orlan::CLng(logons->Fields("Logons").Value()) == 0) return false;
    if (mstrCompanyID.empty()) return true;
    OrlanShared::support::ScopedRecordset companies(component);
    companies.OpenReadOnly("SELECT COUNT(*) AS Companies FROM Company WHERE CompanyID = ?", {mlngCompanyID});
    return orlan::CLng(companies->Fields("Companies").Value()) != 0;
}

bool clsMSXLSPivot::pREFRESH_ConnectionString(orlan::excel::Workbook& rwbWorkBook, const std::string&) {
    if (!mbolInitialized) return false;
    try {
        orlan::excel::Sheet& sheet = rwbWorkBook.Worksheets(1);
        orlan::excel::PivotCache& cache = rwbWorkBook.PivotCaches(1);
        orlan::excel::PivotTable& table = sheet.PivotTables(1);
        cache.SetConnection(orlan::excel::kOleDbPrefix + mstrConnectionString);
        table.Cache().Refresh();
        return true;
    } catch (...) {
        // No box here: the caller reads the answer. The event log keeps why,
        // without the connection's secrets.
        orlan::ui::WriteEvent(orlan::ui::EventType::Warning,
                              "The pivot cache's connection was not refreshed: " +
                                  orlan::data::MaskConnectionSecrets(orlan::ui::CaughtFailureDescription(),
                                                                     mstrConnectionString));
        return false;
    }
}

bool clsMSXLSPivot::pREFRESH_CommandText(orlan::excel::Workbook& rwbWorkBook, const std::string& vstrPivotTable) {
    if (!mbolInitialized) return false;
    try {
        orlan::excel::Sheet& sheet = rwbWorkBook.Worksheets(1);
        orlan::excel::PivotCache& cache = rwbWorkBook.PivotCaches(1);
        orlan::excel::PivotTable& table = sheet.PivotTables(1);
        const std::string commandText = LoadSQLCommandText_From_OrlanSQLStatements(vstrPivotTable);
        // An empty command would leave the pivot with no query at all: both caches keep theirs.
        if (commandText.empty()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kNoCommandText + vstrPivotTable + ".");
        cache.SetCommandText(commandText);
        table.Cache().SetCommandText(commandText);
        table.Cache().Refresh();
        return true;
    } catch (...) {
        ShowCurrentPivotError("-002", messages::kCommandTextError);
        return false;
    }
}

std::string clsMSXLSPivot::LoadSQLCommandText_From_OrlanSQLStatements(const std::string& strPivotTable) {
    OrlanShared::Component& component = ThisComponent();
    std::string result;
    try {
        mstrSQL = "SELECT SQLSyntax FROM OrlanSQLStatements WHERE SQLTagID = ?";
        OrlanShared::support::ScopedRecordset statements(component);
        statements.OpenReadOnly(mstrSQL, {messages::kStatementTagPrefix + strPivotTable});
        if (!statements->IsEOF()) {
            const std::string syntax = OrlanShared::modStringHandler::NzString(statements->Fields("SQLSyntax").Value());
            // One pass over the template: a value put in is never searched for placeholders itself.
            // The template becomes the workbook's own command text, run by the spreadsheet: the
            // user id goes in as a literal, its quotes doubled.
            const std::pair<std::string, std::string> fills[] = {
                {messages::kCompanyPlaceholder, mstrCompanyID.empty() ? messages::kCompanyPlaceholder : std::to_string(mlngCompanyID)},
                {messages::kUserPlaceholder, orlan::Replace(mstrSystemUserID, "'", "''")},
                {messages::kPidPlaceholder, std::to_string(mlngSystemPID)},
            };
            for (std::size_t at = 0; at < syntax.size();) {
                bool filled = false;
                for (const auto& [placeholder, value] : fills) {
                    if (syntax.compare(at, placeholder.size(), placeholder) == 0) {
                        result += value;
                        at += placeholder.size();
                        filled = true;
                        break;
                    }
                }
                if (!filled) result += syntax[at++];
            }
        }
    } catch (...) {
        ShowCurrentPivotError("-003", messages::kLoadCommandTextError);
        result.clear();
    }
    return result;
}

}  // namespace WorkbookCrossTab
