// A quote whose dates cannot be checked against the financial calendar (the
// read of its dates or a calendar look-up fails) fails and is told under the
// date check, naming the quote: it is not set aside as off the calendar, and
// the run answers False. A failure of the database itself ends the run
// there, and the list says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/testkit/StatementFailure.h"

namespace SalesDesk::testing {
namespace {

using orlan::data::SqlDialect;

constexpr const char* kDateCheckPoint = "COMCL015-002";

class DateCheckFailureTest : public ReconcileTest {
protected:
    // Three quotes of an item each; only the second is dated 20 August, a day
    // no other date of the run asks the calendar about.
    DateCheckFailureTest() {
        AddMenu();
        for (const char* quote : {"Q1", "Q2", "Q3"}) {
            AddQuote(quote, std::string(quote) == "Q2" ? Row{{"QuoteDate", D(2019, 8, 20)}} : Row{});
            AddItem(quote, 1, "SE");
        }
    }

    // What was told: the error log's rows, or, once the session is lost, the event log's.
    std::vector<std::string> Told(bool sessionLost) {
        std::vector<std::string> told;
        if (sessionLost) {
            for (const auto& entry : host.Events().Entries()) told.push_back(entry.text);
        } else {
            for (const auto& row : ErrorLog()) told.push_back(row.point + " " + row.description);
        }
        return told;
    }

    // The run answered False; the first quote whose check could not be made
    // failed and was told under the date check with its number; nothing was
    // set aside; the quotes after it were reconciled, or, after a fault of
    // the database, not visited, and the list says the run stopped.
    void ExpectCheckFailed(bool answer, const std::string& failed, bool runStopped, const std::string& label) {
        EXPECT_FALSE(answer) << label;
        const NotReconciled listed = ListedNotReconciled();
        EXPECT_EQ(listed.setAside, std::set<std::string>{}) << label;
        EXPECT_EQ(listed.failed, std::set<std::string>{failed}) << label;
        EXPECT_EQ(listed.runStopped, runStopped) << label;
        std::set<std::string> reconciled;
        for (const char* quote : {"Q1", "Q2", "Q3"})
            if (std::string(quote) < failed || (!runStopped && std::string(quote) > failed)) reconciled.insert(quote);
        EXPECT_EQ(Reconciled(), reconciled) << label;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), static_cast<double>(reconciled.size())) << label;
        const std::vector<std::string> told = Told(runStopped);
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& text) {
            return text.find(kDateCheckPoint) != std::string::npos &&
                   text.find("Quote/Order: " + failed) != std::string::npos;
        })) << label << ": " << ::testing::PrintToString(told);
    }

    void Forget() {
        Execute("DELETE FROM OrlanErrorLog");
        host.Events().Clear();
        for (const char* header : {"QuoteHeader", "QuoteVersionHeader"})
            Execute(std::string("UPDATE ") + header + " SET NoOfLineItems = NULL");
        reconcile.pInitializeReconcileQuotesOrders(context);
    }
};

// The calendar's read of Q2's own date, or the read of its item dates, fails:
// refused alone, or with the session lost.
TEST_F(DateCheckFailureTest, ADateCheckWhoseReadFailsFailsItsQuoteAndALostSessionEndsTheRun) {
    struct Case {
        const char* name;
        const char* fragment;  // of the failing read
        const char* sqlState;
        bool sessionLost;
    };
    const Case cases[] = {
        {"the calendar's read refused", "FROM FinancialCalendar WHERE CalendarType = 'NORMAL' AND StartDate <= '2019-08-20",
         "HY000", false},
        {"the read of its item dates refused", "QuoteItemAC.QuoteNumber = 'Q2'", "HY000", false},
        {"the session lost at the calendar's read",
         "FROM FinancialCalendar WHERE CalendarType = 'NORMAL' AND StartDate <= '2019-08-20", "08S01", true},
        {"the session lost at the read of its item dates", "QuoteItemAC.QuoteNumber = 'Q2'", "08S01", true},
    };
    for (const Case& c : cases) {
        Forget();
        bool answer = true;
        {
            const orlan::testkit::ScopedFailingStatements failing(ThisComponent().connection, c.fragment, 0, c.sqlState);
            answer = reconcile.pReconcileCustomerQuotesOrders();
            EXPECT_GT(failing.Failed(), 0) << c.name;
        }
        ExpectCheckFailed(answer, "Q2", c.sessionLost, c.name);
    }
}

// On the server: another session holds a table the check reads, the run's
// read waits for it, and the server cancels that read or ends the run's session.
TEST_F(DateCheckFailureTest, ADateCheckWaitingOnAnotherSessionThatTheServerCancelsOrEndsFailsTheQuote) {
    if (db.Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "a server's locks and sessions";
    using Then = AnotherSession::Then;
    struct Case {
        const char* table;
        Then then;
    };
    const Case cases[] = {{"FinancialCalendar", Then::CancelTheWaiter},
                          {"QuoteItemAC", Then::CancelTheWaiter},
                          {"FinancialCalendar", Then::EndTheWaiter},
                          {"QuoteItemAC", Then::EndTheWaiter}};
    for (const Case& c : cases) {
        const std::string label =
            std::string(c.table) + (c.then == Then::CancelTheWaiter ? ", the read cancelled" : ", the session ended");
        Forget();
        AnotherSession other(db.ConnectionString(), {std::string("LOCK TABLE ") + c.table + " IN ACCESS EXCLUSIVE MODE"},
                             ServerProcessOf(ThisComponent().connection), c.then);
        ASSERT_EQ(other.Holding(), "") << label;
        const bool answer = reconcile.pReconcileCustomerQuotesOrders();
        ASSERT_EQ(other.Ended(), "") << label;
        ExpectCheckFailed(answer, "Q1", c.then == Then::EndTheWaiter, label);
    }
}

}  // namespace
}  // namespace SalesDesk::testing
