/*
 * Opens and closes the print component's database connection and feeds errors to its handler, then
 * checks what is left behind. ThisComponent() is the state they share: an open leaves the
 * connection, the text it used, the error point and the error message there for the tests to read
 * back. A failure can show in two places, the boxes collected by host and the rows of the error
 * log. Logging needs an open connection, so the tests of failed opens look at boxes and state,
 * while the handler tests open the database first.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/HostilePasswords.h"

namespace PrintLayouts {
namespace {

using DataAccessTest = PrintTest;

// OpenDatabase returns true for the second text without trying it, because a connection is already
// there. The pointer comparison proves that the object is the same one and not a new connection to
// the same place.
TEST_F(DataAccessTest, AnOpenConnectionIsKeptWhateverTextComesNext) {
    OpenTestDatabase();
    const auto first = ThisComponent().connection;
    EXPECT_EQ(first->CommandTimeout(), 60);
    EXPECT_EQ(ThisComponent().storedConnectionText, db.ConnectionString());
    std::string other = "Provider=SQLOLEDB;Data Source=elsewhere";
    EXPECT_TRUE(modADODataAccessHandler::OpenDatabase(other));
    EXPECT_EQ(ThisComponent().connection, first);
    EXPECT_EQ(other, "Provider=SQLOLEDB;Data Source=elsewhere");

    modADODataAccessHandler::CloseDatabase();
    EXPECT_EQ(ThisComponent().connection, nullptr);
    EXPECT_EQ(ThisComponent().storedConnectionText, db.ConnectionString());  // kept after the close
    modADODataAccessHandler::CloseDatabase();                                 // nothing to close
}

// Each form of the text takes its own road; a data source that is not there
// gives the empty text, and every failure is reported at the open.
TEST_F(DataAccessTest, EachFormOfConnectionTextIsConvertedByItsRule) {
    // OpenDatabase takes its text by reference and may rewrite it, so the flag says whether the
    // caller's string must come back as it went in. The lower-case "provider=" of the first case
    // still counts as a provider text and is left alone, while the MSDASQL form is rewritten
    // although it names a provider too.
    struct Case {
        std::string text;
        bool keptUnchanged;
    };
    const Case cases[] = {
        {"provider=sqloledb;Data Source=nowhere;Initial Catalog=x", true},
        {"Provider=MSDASQL;DSN=no such source;ODBC;DSN=other", false},
        {"ODBC;DSN=no such source", false},
        {"no such source", false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that c.text stays as the original to compare with.
        std::string text = c.text;
        EXPECT_FALSE(modADODataAccessHandler::OpenDatabase(text)) << c.text;
        if (c.keptUnchanged)
            EXPECT_EQ(text, c.text);
        else
            EXPECT_NE(text, c.text);
        EXPECT_EQ(ThisComponent().errorPoint, "ARRMD015-DB8") << c.text;
    }
    // The failures could not be logged (no connection), but every one was shown.
    ASSERT_EQ(host.Messages().size(), 4u);
    EXPECT_EQ(host.Messages()[0].title, "Orlan");
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(host.Messages()[0].text.rfind("Error # ", 0), 0u);
    EXPECT_NE(host.Messages()[0].text.find("ARRMD015-DB8:- Error Opening Database.\r\n"), std::string::npos);
    EXPECT_NE(host.Messages()[0].text.find("Please record error details and contact Orlan Support."),
              std::string::npos);
}

TEST_F(DataAccessTest, AFailedOpenQuotesTheLastGoodTextMaskedAndNoDetail) {
    for (const std::string& hostile : orlan::testkit::TextsWithHostilePasswords()) {
        ThisComponent().storedConnectionText = hostile;
        // Without the reset, a connection left from before would be kept and the open would
        // succeed without reading the text.
        ThisComponent().connection.reset();
        std::string text = "provider=sqloledb;Data Source=nowhere;Password=" + std::string(orlan::testkit::kLeakMarker);
        EXPECT_FALSE(modADODataAccessHandler::OpenDatabase(text));
        // Boxes add up over the rounds, so each round checks the earlier ones again along with its
        // own.
        for (const auto& message : host.Messages()) EXPECT_FALSE(orlan::testkit::Leaks(message.text)) << hostile;
        // The label must be present, which shows that the old text was really quoted; otherwise
        // the leak check below would pass simply because nothing was there to mask.
        EXPECT_NE(ThisComponent().errorMessage.find("Connection String:- "), std::string::npos);
        EXPECT_FALSE(orlan::testkit::Leaks(ThisComponent().errorMessage));
    }
}

// Adds a one-column table that already holds key 1, so that a real integrity violation can be
// provoked on the component's own connection. The base SetUp has to run first because db is used
// straight after it.
class DataHandlerTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        orlan::data::ApplyDdl(*db.Connection(), "CREATE TABLE HandlerProbe (ProbeID INTEGER NOT NULL PRIMARY KEY);");
        db.Connection()->Execute("INSERT INTO HandlerProbe (ProbeID) VALUES (1)");
        OpenTestDatabase();
    }
    // Inserts key 1 a second time and returns the handler's result. The value -1 means that the
    // insert did not fail, and it differs from the results expected here, 0 and 2.
    int Duplicate(bool logViolations) {
        try {
            ThisComponent().connection->Execute("INSERT INTO HandlerProbe (ProbeID) VALUES (1)");
        } catch (...) {
            // The error is taken from the exception in flight, so this call has to stay inside the
            // catch block.
            const auto err = OrlanShared::ErrFromCurrentException();
            ThisComponent().errorPoint = "ARRTS001-001";
            return modErrorHandler::HandleError(true, "ARRTS001-001:- dup", err,
                                                &ThisComponent().connection->Errors(), std::nullopt, logViolations);
        }
        return -1;
    }
};

// The result is 2 either way; the flag decides only whether the violation is logged and shown. As
// the first call leaves no row and no box, the counts of 1 belong to the second call alone.
TEST_F(DataHandlerTest, AnIntegrityViolationIsLeftUnloggedUnlessAskedFor) {
    EXPECT_EQ(Duplicate(false), 2);
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(Duplicate(true), 2);
    EXPECT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(host.Messages().size(), 1u);
}

// The recordset source marks this as a database error even though no Errors collection is passed.
// The flag is false again, yet the row is written and the box shown: it holds back integrity
// violations, not this error.
TEST_F(DataHandlerTest, ARowSourceErrorTakesTheDatabaseBranchWithoutErrors) {
    const OrlanShared::ErrObject err{3021, orlan::data::kRecordsetSource, "No current record."};
    ThisComponent().errorPoint = "ARRTS001-002";
    EXPECT_EQ(modErrorHandler::HandleError(true, "ARRTS001-002:- x", err, nullptr, std::nullopt, false), 0);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].number, 3021);
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(DataHandlerTest, TheDataSideRowIsCutAndCarriesNoIdentity) {
    const OrlanShared::ErrObject err{11, "Orlan", "Division by zero"};
    // Both texts are longer than this path stores: 5000 characters are cut to 4000 and 3000 to
    // 1500. The report path in ErrorReportingTest.cpp keeps a detail of 3000 whole, so the two
    // limits must not be merged.
    EXPECT_EQ(modErrorHandler::Report("ARRTS001-003", std::string(5000, 'm'), err, std::string(3000, 'd')), 0);
    EXPECT_EQ(LogColumn("ErrorDescription")[0].size(), 4000u);
    EXPECT_EQ(LogColumn("ErrorDetail1")[0].size(), 1500u);
    EXPECT_EQ(LogColumn("ErrorSeverity")[0], "1");
    EXPECT_EQ(LogColumn("ErrorComponentID")[0], "");
    EXPECT_EQ(LogColumn("ErrorObjectID")[0], "");
    EXPECT_EQ(LogColumn("ErrorObjectVersion")[0], "");
    EXPECT_EQ(LogColumn("ErrorFormName")[0], "");
    EXPECT_EQ(LogColumn("ErrorSystemUserID")[0], "tester");
    EXPECT_EQ(LogColumn("ErrorBuildNumber")[0], "7.1.0");
    EXPECT_FALSE(ErrorLog()[0].buildDate.IsNull());

    // A build date that is no date: the row is saved without it.
    app.SetupEnvironment_General("tester", 4242, "", OrlanShared::kSqlServer, "", "", "", 0, "7.1.0", "not a date");
    modErrorHandler::Report("ARRTS001-004", "ARRTS001-004:- x", err);
    ASSERT_EQ(ErrorLog().size(), 2u);
    EXPECT_TRUE(ErrorLog()[1].buildDate.IsNull());
    EXPECT_EQ(ErrorLog()[1].point, "ARRTS001-004");
}

}  // namespace
}  // namespace PrintLayouts
