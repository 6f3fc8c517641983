#include <gtest/gtest.h>

#include "PivotFixture.h"
#include "WorkbookCrossTab/WorkbookCrossTab.h"
#include "WorkbookCrossTab/clsMSXLSPivot.h"
#include "WorkbookCrossTab/messages.h"
#include "orlan/ui/MsgBoxStyle.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Format.h"

namespace WorkbookCrossTab::testing {
namespace {

using namespace messages;

struct SettingsCase {
    const char* what;
    std::map<std::string, std::string> changes;  // an empty value removes the key
    bool usable;
};

class InitializeTest : public PivotTest {};

TEST_F(InitializeTest, TheSettingsMustNameTheDatabaseAndACurrentLogon) {
    AddLogon("otheruser", 12);
    AddStatement(std::string("pt") + kPivotName, "SELECT 1 AS Fresh");
    const SettingsCase cases[] = {
        {"all set", {}, true},
        {"no connection", {{kConnectionStringKey, ""}}, false},
        {"a blank connection", {{kConnectionStringKey, "   "}}, false},
        {"V05/6 without a company", {{kCompanyIdKey, ""}}, false},
        {"V05/6 with a company that does not exist", {{kCompanyIdKey, "99"}}, false},
        {"V05/6 with a company id that is no number", {{kCompanyIdKey, "one"}}, false},
        {"another release needs no company", {{kOrlanReleaseKey, "5"}, {kCompanyIdKey, ""}}, true},
        {"the version compares exactly", {{kOrlanVersionKey, "v05"}, {kCompanyIdKey, ""}}, true},
        {"no version or release", {{kOrlanVersionKey, ""}, {kOrlanReleaseKey, ""}, {kCompanyIdKey, ""}}, true},
        {"no user", {{kSystemUserIdKey, ""}}, false},
        {"no PID", {{kSystemPidKey, ""}}, false},
        {"a user that is not logged on", {{kSystemUserIdKey, "nobody"}}, false},
        {"another logon's PID", {{kSystemPidKey, "12"}}, false},
        {"a database that does not open", {{kConnectionStringKey, "NoSuchSource"}}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pivot = "Case" + std::to_string(n++);
        std::map<std::string, std::string> settings = LogonSettings();
        for (const auto& [key, value] : c.changes) {
            if (value.empty()) settings.erase(key);
            else settings[key] = value;
        }
        SaveSettings(pivot, settings);
        UnloadComponent();
        const std::size_t shown = host.Messages().size();
        {
            const auto book = OpenWorkbook();
            clsMSXLSPivot handler;
            handler.pInitializeMSExcelPivotHandler(*book, pivot);
            EXPECT_EQ(ThisComponent().vstrCallingObjectID, c.usable ? kCallingObjectId : "");
            if (c.usable) {
                EXPECT_TRUE(MessageTexts(shown).empty());
            } else {
                ASSERT_EQ(host.Messages().size(), shown + 1);
                EXPECT_EQ(host.Messages()[shown].text, kCannotEstablishInterface);
                EXPECT_EQ(host.Messages()[shown].title, kTitle);
                EXPECT_EQ(host.Messages()[shown].style & orlan::ui::vbCritical, orlan::ui::vbCritical);
            }
            // A handler whose initialisation failed refreshes nothing.
            EXPECT_EQ(handler.pREFRESH_ConnectionString(*book, pivot), c.usable);
            EXPECT_EQ(handler.pREFRESH_CommandText(*book, kPivotName), c.usable);
            EXPECT_EQ(book->PivotCaches(1).Connection(), c.usable ? "OLEDB;" + db.ConnectionString() : kWorkbookConnection);
            EXPECT_EQ(book->PivotCaches(1).CommandText(), c.usable ? "SELECT 1 AS Fresh" : kWorkbookCommand);
        }
        EXPECT_FALSE(ThisComponent().connection && ThisComponent().connection->IsOpen()) << "closed with its handler";
    }
}

TEST_F(InitializeTest, AnInitialisationSetsTheCallerContextOfTheExcelInterface) {
    SaveSettings(kPivotName, LogonSettings());
    const auto book = OpenWorkbook();
    clsMSXLSPivot handler;
    handler.pInitializeMSExcelPivotHandler(*book, kPivotName);
    const OrlanShared::Component& component = ThisComponent();
    EXPECT_EQ(component.vstrSystemUserID, kPivotUser);
    EXPECT_EQ(component.vlngPID, kPivotPid);
    EXPECT_EQ(component.vstrDBtype, "SQL Server");
    EXPECT_EQ(component.vstrOrlanDateEntryFormat, "dd/MM/yyyy");
    EXPECT_EQ(component.vstrCallingObjectID, "MSExcel");
    EXPECT_TRUE(component.vbooDisplayErrorMessage);
    EXPECT_EQ(component.vstrOrlanBuildNumber, "V55");
    EXPECT_EQ(component.vstrOrlanBuildDate, orlan::Format(orlan::Variant(orlan::Today()), "Short Date"));
    ASSERT_NE(component.connection, nullptr);
    EXPECT_TRUE(component.connection->IsOpen());
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(InitializeTest, APidThatIsNoWholeNumberIsAnIntegrationError) {
    for (const char* pid : {"77x", "7.5", "99999999999"}) {
        std::map<std::string, std::string> settings = LogonSettings();
        settings[kSystemPidKey] = pid;
        SaveSettings(kPivotName, settings);
        const std::size_t shown = host.Messages().size();
        const auto book = OpenWorkbook();
        clsMSXLSPivot handler;
        handler.pInitializeMSExcelPivotHandler(*book, kPivotName);
        const std::vector<std::string> texts = MessageTexts(shown);
        ASSERT_EQ(texts.size(), 1u) << pid;
        EXPECT_EQ(texts[0], std::string("COMCL073-000") + kInitializeError + "\r\nType mismatch");
        EXPECT_EQ(ThisComponent().vstrCallingObjectID, "");
        EXPECT_EQ(ThisComponent().connection, nullptr) << "nothing opened";
    }
}

}  // namespace
}  // namespace WorkbookCrossTab::testing
