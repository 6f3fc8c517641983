#include "PivotFixture.h"

#include "WorkbookCrossTab/WorkbookCrossTab.h"
#include "WorkbookCrossTab/messages.h"
#include "WorkbookReader.h"
#include "orlan/excel/PivotWorkbookWriter.h"
#include "orlan/registry/AppSettings.h"

namespace WorkbookCrossTab::testing {
// The component outlives a test on its thread: each test starts from an unloaded one.
void UnloadComponent() {
    OrlanShared::Component& component = ThisComponent();
    if (component.connection && component.connection->IsOpen()) component.connection->Close();
    component.connection.reset();
    component.storedConnectionText.clear();
    component.vstrSystemUserID.clear();
    component.vlngPID = 0;
    component.vstrDBtype.clear();
    component.vstrOrlanDateEntryFormat.clear();
    component.vstrCallingObjectID.clear();
    component.vbooDisplayErrorMessage = false;
    component.vstrOrlanBuildNumber.clear();
    component.vstrOrlanBuildDate.clear();
}

PivotTest::PivotTest() {
    UnloadComponent();
    AddLogon(kPivotUser, kPivotPid);
    db.Connection()->Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Halvard Consulting')");
    orlan::excel::PivotWorkbookLayout layout;
    layout.pivotName = "PivotTable1";
    layout.connection = kWorkbookConnection;
    layout.commandText = kWorkbookCommand;
    layout.fieldNames = kWorkbookFields;
    layout.fields = kWorkbookLayout;
    orlan::excel::WritePivotWorkbook(workbookFile, layout);
}

PivotTest::~PivotTest() { UnloadComponent(); }

void PivotTest::SaveSettings(const std::string& pivot, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
        orlan::registry::SaveSetting(messages::kSettingsApplication, messages::kSettingsSection + pivot, key, value);
}

std::map<std::string, std::string> PivotTest::LogonSettings(const std::string& connection) const {
    return {{messages::kConnectionStringKey, connection.empty() ? db.ConnectionString() : connection},
            {messages::kOrlanVersionKey, "V05"},
            {messages::kOrlanReleaseKey, "6"},
            {messages::kCompanyIdKey, std::to_string(kPivotCompany)},
            {messages::kSystemUserIdKey, kPivotUser},
            {messages::kSystemPidKey, std::to_string(kPivotPid)}};
}

void PivotTest::AddLogon(const std::string& user, long pid) {
    db.Connection()->Execute("INSERT INTO SystemLogonControl (SystemUserID, SystemPID) VALUES (?, ?)",
                             {orlan::Variant(user), orlan::Variant(static_cast<std::int32_t>(pid))});
}

void PivotTest::AddStatement(const std::string& tag, const std::string& syntax) {
    db.Connection()->Execute("INSERT INTO OrlanSQLStatements (SQLTagID, SQLSyntax) VALUES (?, ?)",
                             {orlan::Variant(tag), orlan::Variant(syntax)});
}

std::unique_ptr<orlan::excel::Workbook> PivotTest::OpenWorkbook() { return orlan::excel::Workbook::Open(workbookFile); }

std::vector<std::string> PivotTest::MessageTexts(std::size_t from) const {
    std::vector<std::string> texts;
    const auto shown = host.Messages();
    for (std::size_t n = from; n < shown.size(); ++n) texts.push_back(shown[n].text);
    return texts;
}

std::map<std::string, std::string> WorkbookParts(const std::filesystem::path& file) {
    return orlan::excel::testing::ReadParts(file);
}

}  // namespace WorkbookCrossTab::testing
