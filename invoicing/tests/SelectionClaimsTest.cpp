// Two logons filling one run at once with their saved filters: each line or
// item joins the run and moves on a stage once, and each logon that was not
// refused the run lays its lines out for itself.
#include <gtest/gtest.h>

#include "OrderSelectionFixture.h"
#include "OtherLogons.h"
#include "TimesheetSelectionFixture.h"

namespace BillingEngine::testing {
namespace {

using orlan::testkit::TestDatabase;

constexpr int kLogons = 2;
constexpr const char* kRunForm = "frmInvoiceRunMaintenance";

// Gives logon0 and logon1. The filters are stored under these names and the laid-out lines are
// looked up by them, so both must come from here.
std::string User(int logon) { return "logon" + std::to_string(logon); }

class TimesheetSelectionClaimsTest : public TimesheetSelectionTest {
protected:
    // The database is a file because a plain in-memory SQLite database belongs to the one
    // connection that opened it, while the logons race on the same data.
    TimesheetSelectionClaimsTest() : TimesheetSelectionTest(TestDatabase::SqliteStorage::File) {
        // Item n falls on day n + 1, so E1 has items 1 to 4 on days 2 to 5. With E2's line that
        // makes the five lines counted below.
        for (int item = 1; item <= 4; ++item) AddLine("E1", item, item + 1);
        AddLine("E2", 1, 2);
        // Both filters have the number 1 and differ only in their user, so each logon can ask for
        // filter 1 and find its own.
        for (int logon = 0; logon < kLogons; ++logon) AddFilter(1, {{"tacpSystemUserID", User(logon)}});
    }
};

TEST_F(TimesheetSelectionClaimsTest, TwoLogonsFillingOneRunAtOnceAssignAndMoveEachLineOnce) {
    const std::vector<int> outcomes = RaceLogons(context, kLogons, [](LogonObjects& logon, int) {
        // The list is local to the call, so the racing logons do not share it.
        std::vector<std::string> saved{"Empty"};
        return logon.TimesheetSelection().pBuildTimesheetsSelectedForInvoicingWorkfile(true, 1, "TM Service Invoice",
                                                                                       1, false, saved, kRunForm);
    });
    // A logon may be refused the run while the other holds it, so only one is required to get
    // through.
    ASSERT_GE(LogonsNotRefused(outcomes, ErrorLog(), 1), 1);
    EXPECT_EQ(AssignedKeys(1), LineKeys("1 = 1"));
    // Moved on once, from the stage they were assigned at.
    EXPECT_EQ(Count("DAYSHEETDETAIL", "TimeApprovalChargeStageID = 155 AND PreviousTimeApprovalChargeStageID = 150"),
              5);
    // An outcome of 0 marks a logon whose build succeeded. It has all five lines laid out under
    // its own name, even if the other logon assigned them; a refused logon has none.
    for (int logon = 0; logon < kLogons; ++logon)
        EXPECT_EQ(Count("wkTimesheetApprovalDetail", "wktdSystemUserID = '" + User(logon) + "'"),
                  outcomes[logon] == 0 ? 5 : 0)
            << User(logon);
    // No claim may outlive the race, whichever way it went.
    EXPECT_EQ(Count("OrlanClaim"), 0);
}

class OrderSelectionClaimsTest : public OrderSelectionTest {
protected:
    OrderSelectionClaimsTest() : OrderSelectionTest(TestDatabase::SqliteStorage::File) {
        AddItem("Q1", 1);
        AddItem("Q1", 2);
        for (int logon = 0; logon < kLogons; ++logon) AddFilter(1, {{"tacpSystemUserID", User(logon)}});
    }
};

// The same race over order items: two items of one quote, which must end in run 1 at stage
// sequence 55 and not yet chosen for invoicing.
TEST_F(OrderSelectionClaimsTest, TwoLogonsFillingOneRunAtOnceAssignAndMoveEachItemOnce) {
    const std::vector<int> outcomes = RaceLogons(context, kLogons, [](LogonObjects& logon, int) {
        std::vector<std::string> saved{"Empty"};
        return logon.OrderItemSelection().pBuildOrdersSelectedForInvoicingWorkfile(true, 1, "Agreed Charge Invoice", 1,
                                                                                   false, saved, kRunForm);
    });
    ASSERT_GE(LogonsNotRefused(outcomes, ErrorLog(), 1), 1);
    EXPECT_EQ(AssignedKeys(1), (std::vector<std::string>{"Q1/AC/1", "Q1/AC/2"}));
    EXPECT_EQ(Count("QuoteItemAC", "QuoteItemStageSequence = 55 AND SelectedForInvoiceGeneration = 0"), 2);
    for (int logon = 0; logon < kLogons; ++logon)
        EXPECT_EQ(Count("wkOrderItemsSelectedInvoicingDetail", "wkoiSystemUserID = '" + User(logon) + "'"),
                  outcomes[logon] == 0 ? 2 : 0)
            << User(logon);
    EXPECT_EQ(Count("OrlanClaim"), 0);
}

}  // namespace
}  // namespace BillingEngine::testing
