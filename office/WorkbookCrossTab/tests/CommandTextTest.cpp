#include <gtest/gtest.h>

#include "PivotFixture.h"
#include "WorkbookCrossTab/WorkbookCrossTab.h"
#include "WorkbookCrossTab/clsMSXLSPivot.h"
#include "WorkbookCrossTab/messages.h"
#include "orlan/value/Value.h"

namespace WorkbookCrossTab::testing {
namespace {

using namespace messages;

class CommandTextTest : public PivotTest {
protected:
    // Initialises a handler for the pivot, points the cache at the database
    // and refreshes its command text, as the workbook's macro does.
    bool RefreshCommand(const std::string& pivot, orlan::excel::Workbook& book) {
        clsMSXLSPivot handler;
        handler.pInitializeMSExcelPivotHandler(book, pivot);
        EXPECT_TRUE(handler.pREFRESH_ConnectionString(book, pivot));
        return handler.pREFRESH_CommandText(book, pivot);
    }
};

struct PlaceholderCase {
    const char* what;
    std::string user;
    const char* release;
    std::string syntax;
    std::string command;
};

TEST_F(CommandTextTest, ThePlaceholdersAreFilledWhereverTheyOccur) {
    AddLogon("o'brien", kPivotPid);
    AddLogon("[PPPPPPPP]", kPivotPid);
    const PlaceholderCase cases[] = {
        {"each placeholder, twice", kPivotUser, "6",
         "SELECT '[SSSSSSSSSS]' AS UserID, [PPPPPPPP] AS PID, [PPPPPPPP] + 1 AS NextPID, [CCCCCCCC] AS Company "
         "FROM Company WHERE CompanyID = [CCCCCCCC] AND '[SSSSSSSSSS]' <> ''",
         "SELECT 'pivotuser' AS UserID, 77 AS PID, 77 + 1 AS NextPID, 1 AS Company "
         "FROM Company WHERE CompanyID = 1 AND 'pivotuser' <> ''"},
        {"a quote in the user id is doubled", "o'brien", "6", "SELECT '[SSSSSSSSSS]' AS UserID",
         "SELECT 'o''brien' AS UserID"},
        {"a user id that reads like a placeholder stays itself", "[PPPPPPPP]", "6", "SELECT '[SSSSSSSSSS]' AS UserID",
         "SELECT '[PPPPPPPP]' AS UserID"},
        {"no company outside V05/6", kPivotUser, "5", "SELECT '[CCCCCCCC]' AS Company, [PPPPPPPP] AS PID",
         "SELECT '[CCCCCCCC]' AS Company, 77 AS PID"},
        {"no placeholders", kPivotUser, "6", "SELECT 'as is' AS Text", "SELECT 'as is' AS Text"},
        {"placeholders compare exactly", kPivotUser, "6", "SELECT '[sssssssssss]' AS Text", "SELECT '[sssssssssss]' AS Text"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pivot = "Case" + std::to_string(n++);
        auto settings = LogonSettings();
        settings[kSystemUserIdKey] = c.user;
        settings[kOrlanReleaseKey] = c.release;
        SaveSettings(pivot, settings);
        AddStatement("pt" + pivot, c.syntax);
        const auto book = OpenWorkbook();
        EXPECT_TRUE(RefreshCommand(pivot, *book)) << ::testing::PrintToString(MessageTexts());
        EXPECT_EQ(book->PivotCaches(1).CommandText(), c.command);
        EXPECT_EQ(book->PivotCaches(1).RecordCount(), 1);
    }
    const auto book = OpenWorkbook();
    ASSERT_TRUE(RefreshCommand("Case1", *book));
    EXPECT_EQ(orlan::CStr(book->PivotCaches(1).Records()[0][0]), "o'brien");
}

TEST_F(CommandTextTest, APivotNameHoldingAQuoteFindsOnlyItsOwnStatement) {
    SaveSettings("Bob's", LogonSettings());
    AddStatement("ptBob", "SELECT 'no quote' AS Which");
    AddStatement("ptBob's", "SELECT 'own' AS Which");
    AddStatement("ptBob''s", "SELECT 'doubled' AS Which");
    const auto book = OpenWorkbook();
    ASSERT_TRUE(RefreshCommand("Bob's", *book));
    EXPECT_EQ(book->PivotCaches(1).CommandText(), "SELECT 'own' AS Which");
    EXPECT_EQ(orlan::CStr(book->PivotCaches(1).Records()[0][0]), "own");
}

TEST_F(CommandTextTest, WithoutAStatementNothingIsSetAndTheFailureIsShown) {
    SaveSettings(kPivotName, LogonSettings());
    AddStatement(std::string("pt") + kPivotName, "");
    const auto book = OpenWorkbook();
    for (const char* pivot : {kPivotName, "NoStatementKept"}) {
        SaveSettings(pivot, LogonSettings());
        const std::size_t shown = host.Messages().size();
        EXPECT_FALSE(RefreshCommand(pivot, *book)) << pivot;
        EXPECT_EQ(MessageTexts(shown), std::vector<std::string>{std::string("COMCL073-002") + kCommandTextError + "\r\n" +
                                                               kNoCommandText + pivot + "."});
        EXPECT_EQ(book->PivotCaches(1).CommandText(), kWorkbookCommand);
        EXPECT_EQ(book->Worksheets(1).PivotTables(1).Cache().CommandText(), kWorkbookCommand);
    }
}

TEST_F(CommandTextTest, AStatementThatCannotBeReadShowsBothFailures) {
    SaveSettings(kPivotName, LogonSettings());
    AddStatement(std::string("pt") + kPivotName, "SELECT 2 AS Two");
    const auto book = OpenWorkbook();
    clsMSXLSPivot handler;
    handler.pInitializeMSExcelPivotHandler(*book, kPivotName);
    ASSERT_TRUE(handler.pREFRESH_ConnectionString(*book, kPivotName));
    ThisComponent().connection->Close();
    const std::size_t shown = host.Messages().size();
    EXPECT_FALSE(handler.pREFRESH_CommandText(*book, kPivotName));
    const std::vector<std::string> texts = MessageTexts(shown);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind(std::string("COMCL073-003") + kLoadCommandTextError + "\r\n", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind(std::string("COMCL073-002") + kCommandTextError + "\r\n", 0), 0u) << texts[1];
    EXPECT_EQ(book->PivotCaches(1).CommandText(), kWorkbookCommand);
}

TEST_F(CommandTextTest, AFailingRefreshIsShownAfterTheCommandWasSet) {
    SaveSettings(kPivotName, LogonSettings());
    AddStatement(std::string("pt") + kPivotName, "SELECT NoSuchColumn FROM Company");
    const auto book = OpenWorkbook();
    const std::size_t shown = host.Messages().size();
    EXPECT_FALSE(RefreshCommand(kPivotName, *book));
    const std::vector<std::string> texts = MessageTexts(shown);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind(std::string("COMCL073-002") + kCommandTextError + "\r\n", 0), 0u) << texts[0];
    EXPECT_EQ(book->PivotCaches(1).CommandText(), "SELECT NoSuchColumn FROM Company");
    EXPECT_EQ(book->PivotCaches(1).FieldNames(), std::vector<std::string>{"One"}) << "the rows stay as they were";
}

}  // namespace
}  // namespace WorkbookCrossTab::testing
