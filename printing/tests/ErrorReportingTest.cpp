/*
 * Sends errors through the report side's handler and compares the message box with the logged row.
 * The error point travels through State() and not as an argument of HandleReportError, so the
 * fixture sets it before each test, while ReportCurrent sets it itself. The database is open
 * throughout, which lets the tests read the rows back column by column.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modError.h"
#include "orlan/testkit/HostilePasswords.h"

namespace PrintLayouts {
namespace {

class ReportErrorTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        OpenTestDatabase();
        State().gstrReportErrorPoint = "ARRTS002-001";
    }
    // Gives the ten detail columns of the newest row, in order. At least one row must have been
    // logged before, since back() needs a non-empty list.
    std::vector<std::string> Details() const {
        std::vector<std::string> details;
        for (int n = 1; n <= 10; ++n) details.push_back(LogColumn("ErrorDetail" + std::to_string(n)).back());
        return details;
    }
};

// Unused columns stay null. A first entry of "Empty" discards the whole list, so "later" is not
// written either. Of twelve entries the first ten are kept, and a long entry is not cut.
TEST_F(ReportErrorTest, TheDetailListFillsUpToTenColumns) {
    struct Case {
        std::vector<std::string> given;
        std::vector<std::string> written;
    };
    std::vector<std::string> twelve;
    for (int n = 1; n <= 12; ++n) twelve.push_back("d" + std::to_string(n));
    // The text by which LogColumn shows a null column, as distinct from an empty string.
    const std::string n = "<null>";
    const Case cases[] = {
        {{}, {n, n, n, n, n, n, n, n, n, n}},
        {{"Empty", "later"}, {n, n, n, n, n, n, n, n, n, n}},
        {{"Application.OutputReport", "trace"}, {"Application.OutputReport", "trace", n, n, n, n, n, n, n, n}},
        {twelve, {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d10"}},
        {{std::string(3000, 'x')}, {std::string(3000, 'x'), n, n, n, n, n, n, n, n, n}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modError::HandleReportError(1, 91, "ARRTS002-001:- m", c.given), "General Error");
        EXPECT_EQ(Details(), c.written);
    }
    // The first argument was 1 in every call, so there is one box for each of the five cases.
    EXPECT_EQ(host.Messages().size(), std::size(cases));
}

TEST_F(ReportErrorTest, TheBoxAndTheRow) {
    // A first argument of 0 suppresses the box but not the row; the -1 used further down shows it,
    // as 1 does. The description is cut from 5000 to 4000 characters here too.
    EXPECT_EQ(modError::HandleReportError(0, 91, std::string(5000, 'm')), "General Error");
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(LogColumn("ErrorDescription")[0].size(), 4000u);
    EXPECT_EQ(LogColumn("ErrorPoint")[0], "ARRTS002-001");
    EXPECT_EQ(LogColumn("ErrorSeverity")[0], "1");
    EXPECT_EQ(LogColumn("ErrorComponentID")[0], "");

    // A 32-bit number is shown and logged whole.
    modError::HandleReportError(-1, -2147217900, "ARRTS002-001:- m");
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text,
              "Orlan Error # -2147217900\r\nARRTS002-001:- m\r\n\r\n"
              "Please record error details and contact Orlan Support.");
    EXPECT_EQ(host.Messages()[0].title, "Orlan");
    // Index 1, because the silent call above already wrote row 0.
    EXPECT_EQ(ErrorLog()[1].number, -2147217900);
}

TEST_F(ReportErrorTest, ABuildDateThatIsNoDateStillSavesTheRow) {
    app.SetupEnvironment_General("tester", 4242, "", "SQL Server", "", "", "", 0, "7.1.0", "soon");
    modError::HandleReportError(1, 5, "ARRTS002-001:- m");
    // The unreadable date costs only its own column and must not make the insert fail.
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_TRUE(ErrorLog()[0].buildDate.IsNull());
}

// Each hostile text goes in twice, at the end of the message and as the first detail, so one call
// covers the box and both log columns.
TEST_F(ReportErrorTest, PasswordsReachNeitherBoxNorRow) {
    for (const std::string& hostile : orlan::testkit::TextsWithHostilePasswords())
        modError::HandleReportError(1, 5, "ARRTS002-001:- " + hostile, {hostile});
    for (const auto& message : host.Messages()) EXPECT_FALSE(orlan::testkit::Leaks(message.text));
    for (const auto& text : LogColumn("ErrorDescription")) EXPECT_FALSE(orlan::testkit::Leaks(text));
    for (const auto& text : LogColumn("ErrorDetail1")) EXPECT_FALSE(orlan::testkit::Leaks(text));
}

// ReportCurrent builds the message from the point, the given text and, on a new line, the text of
// the exception being handled, so it has to be called from a catch block. It also replaces the
// point that the fixture had set.
TEST_F(ReportErrorTest, TheCallingConventionSetsThePointAndTheOneDetail) {
    try {
        throw std::runtime_error("bad control");
    } catch (...) {
        modError::ReportCurrent("ARRMD001-001", ":- Error Setting Contreol Formats.");
    }
    EXPECT_EQ(State().gstrReportErrorPoint, "ARRMD001-001");
    EXPECT_EQ(State().gstrReportErrorMessage, "ARRMD001-001:- Error Setting Contreol Formats.\r\nbad control");
    EXPECT_EQ(LogColumn("ErrorDetail1")[0], "Application.OutputReport");
}

}  // namespace
}  // namespace PrintLayouts
