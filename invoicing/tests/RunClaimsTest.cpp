// Each operation that works through an invoice run claims it first: while
// another logon holds the run the operation is refused, the holder named, and
// nothing changes; two logons doing the same at once leave what one after the
// other leaves, the later one refused or finding nothing left to do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrlanShared/WorkClaim.h"
#include "OtherLogons.h"
#include "orlan/testkit/ClaimHeldElsewhere.h"
#include "RunOperationsFixture.h"

namespace BillingEngine::testing {
namespace {

using orlan::testkit::TestDatabase;

// Time-and-materials run 1 holds lines 1 to 3 (stage 160, moved on from 150),
// billed by invoice 00000002 awaiting review, and line 4 (stage 155) that no
// invoice bills; agreed-charge run 2 holds order item 1 and billing-schedule
// item 1 at stage 55. The logon has rows of its own in the selection work tables.
class RunClaimsTest : public RunOperationsTest {
protected:
    // The database is a file, which several connections can open at once; a plain in-memory SQLite
    // database is private to its one connection.
    RunClaimsTest() : RunOperationsTest(TestDatabase::SqliteStorage::File) {
        AddInvoice("00000002", 1);
        for (int item = 1; item <= 3; ++item) AddBilledLine(item, "00000002");
        AddLine(4, 4, {{"SelectedForInvoiceGeneration", true}});
        AddRun(2, "Agreed Charge Invoice");
        AddOrderItem(1, {{"SelectedForInvoiceGeneration", true}, {"QuoteOrderDate", D(2024, 1, 10)}});
        AddBillingItem(1, {{"SelectedForInvoiceGeneration", true}, {"QuoteOrderDate", D(2024, 1, 10)}});
        // These two rows are part of the snapshot that Everything() takes, so a refused operation
        // that had already cleared the logon's work tables would show up as a change.
        Insert("wkTimesheetApproval", {{"wktaSystemUserID", "tester"}, {"wktaSystemPID", 4242}});
        Insert("wkOrderItemsSelectedInvoicing", {{"wkohSystemUserID", "tester"}, {"wkohSystemPID", 4242}});
    }

    // The text of the tables the operations work on, compared before and after a refusal. The
    // claim table and the error log are left out on purpose: the holder's claims and the refusal's
    // own report are expected to appear there.
    std::vector<std::string> Everything() const {
        return TablesAsText(db.Connection(),
                            {"DAYSHEETDETAIL", "QuoteItemAC", "QuoteBillingScheduleAC", "QuoteItemInvoiceHistory",
                             "InvoiceHeader", "InvoiceItem", "InvoiceGSTTotals", "InvoiceRunControl", "DocumentNumbers",
                             "DocumentNumbersAllocated", "wkCustomerServiceReport", "wkInvoiceGenerateHeader",
                             "wkTimesheetApproval", "wkTimesheetApprovalDetail", "wkOrderItemsSelectedInvoicing",
                             "wkOrderItemsSelectedInvoicingDetail"});
    }
    // One "stage/run/previous stage" text a line, such as "160/1/150", or "155/1/Null" where no
    // earlier stage is kept. The order by item number lets a test compare by position. The
    // condition goes straight after WHERE, so "1 = 1" asks for every line.
    std::vector<std::string> StagesOf(const std::string& where) const {
        std::vector<std::string> stages;
        for (const Values& line : RowsOf("SELECT * FROM DAYSHEETDETAIL WHERE " + where + " ORDER BY \"Item Number\""))
            stages.push_back(Shown(line.at("TimeApprovalChargeStageID")) + "/" + Shown(line.at("InvoiceRunID")) +
                             "/" + Shown(line.at("PreviousTimeApprovalChargeStageID")));
        return stages;
    }
    // "stage/run" for the order item first and the billing-schedule item second. Each table holds
    // a single row here, so the result has two entries and needs no ordering.
    std::vector<std::string> ItemStages() const {
        std::vector<std::string> stages;
        for (const char* table : {"QuoteItemAC", "QuoteBillingScheduleAC"})
            for (const Values& item : RowsOf(std::string("SELECT * FROM ") + table))
                stages.push_back(Shown(item.at("QuoteItemStageSequence")) + "/" + Shown(item.at("InvoiceRunID")));
        return stages;
    }
    // Reads the header without naming an invoice, which relies on the data holding just the one.
    // Expectations for operations that delete the invoice count its rows instead.
    std::string InvoiceStatus() const { return Shown(Scalar("SELECT Status FROM InvoiceHeader")); }

public:
    // An operation that works through a run, as a logon calls it.
    struct Operation {
        // Ends up in the test's name, so it must be unique in the table and hold only letters,
        // digits or underscores.
        const char* name;
        // Must agree with the run number written inside `call`: the refusal test looks for it in
        // the reported text.
        std::int32_t run;
        // The error-log point of the refused claim. It differs from row to row, so a refusal
        // reported by some other operation on the way does not pass for this one.
        const char* refusalPoint;
        // Gives back the operation's own answer, which must be false when the claim is refused.
        std::function<bool(LogonObjects&)> call;
        // What the data holds after `done` logons (1 or 2) did the work one
        // after the other; none where the operation races in a test of its own.
        std::function<void(const RunClaimsTest&, int done)> expect;
        // Where a later logon reports that it found nothing left to do.
        std::vector<std::string> nothingLeftPoints;
    };
    // Static and public because the free functions that work out the test parameters and names
    // read it without a fixture object.
    static const std::vector<Operation>& Operations();
};

const std::vector<RunClaimsTest::Operation>& RunClaimsTest::Operations() {
    const std::string tm = "TM Service Invoice";
    const std::string ac = "Agreed Charge Invoice";
    const auto linesBackInNoRun = [](const RunClaimsTest& t, int) {
        EXPECT_EQ(t.StagesOf("\"Item Number\" <= 3"),
                  std::vector<std::string>(3, "150/Null/Null"));
    };
    const auto invoiceGone = [](const RunClaimsTest& t) {
        EXPECT_EQ(t.InvoiceRows("00000002"), 0);
        EXPECT_EQ(t.PooledNumbers(), 1);  // returned to the pool once
    };
    // For the gates, which only check: the lines and the invoice's status 15 stay as the
    // constructor set them, however many logons went through.
    const auto nothingChanged = [](const RunClaimsTest& t, int) {
        EXPECT_EQ(t.StagesOf("1 = 1"), (std::vector<std::string>{"160/1/150", "160/1/150", "160/1/150", "155/1/Null"}));
        EXPECT_EQ(t.InvoiceStatus(), "15");
    };
    // Built on the first call and kept for the whole program, so the lambdas must copy what they
    // use. Capturing the run types or the shared expectations by reference would leave them
    // dangling once this first call returns.
    static const std::vector<Operation> operations = {
        {"Cancel", 1, "COMCL008-011", [=](LogonObjects& o) { return o.Operations().pCancelInvoiceRun(1, tm); },
         [=](const RunClaimsTest& t, int done) {
             linesBackInNoRun(t, done);
             invoiceGone(t);
         },
         {}},
        {"RemoveInvoices", 1, "COMCL008-012",
         [](LogonObjects& o) { return o.Operations().pRemoveInvoicesFromInvoiceRun(1); },
         [=](const RunClaimsTest& t, int) { invoiceGone(t); }, {}},
        {"RemoveTimesheetLines", 1, "COMCL008-013",
         [](LogonObjects& o) { return o.Operations().pRemoveTimesheetRecordFromInvoiceRun(1); }, linesBackInNoRun,
         {}},
        {"RemoveOrderItems", 2, "COMCL008-014",
         [=](LogonObjects& o) { return o.Operations().pRemoveOrderItemRecordFromInvoiceRun(2, ac); },
         [](const RunClaimsTest& t, int) {
             // Both items drop from stage 55 to 5 and leave the run. A second logon finds none in
             // the run, so the result is the same for one or two.
             EXPECT_EQ(t.ItemStages(), (std::vector<std::string>{"5/Null", "5/Null"}));
         },
         {}},
        {"Accept", 1, "COMCL008-016",
         [=](LogonObjects& o) { return o.Operations().pAcceptInvoiceFromInvoiceRun(1, tm, "00000002"); },
         [](const RunClaimsTest& t, int) {
             // Accepting moves the invoice from 15 to 30 once. A logon that comes second finds it
             // no longer awaiting review and reports that under the point given below, which must
             // not be taken for a refused claim.
             EXPECT_EQ(t.InvoiceStatus(), "30");
             // The lines go on from 160 to 170 and stay in run 1, but their previous stage is
             // cleared, unlike the stage moves further down, which keep 150.
             EXPECT_EQ(t.StagesOf("\"Item Number\" <= 3"), std::vector<std::string>(3, "170/1/Null"));
         },
         {"COMCL008-027"}},
        {"Reject", 1, "COMCL008-017",
         [=](LogonObjects& o) { return o.Operations().pRejectInvoiceFromInvoiceRun(1, tm, "00000002"); },
         [=](const RunClaimsTest& t, int done) {
             linesBackInNoRun(t, done);
             invoiceGone(t);
         },
         {"COMCL008-027"}},
        {"Gate", 1, "COMCL008-018",
         [=](LogonObjects& o) { return o.Operations().pOkToProceedWithInvoiceGeneration(1, tm); }, nothingChanged,
         {}},
        {"StartOptionsGate", 1, "COMCL008-019",
         [=](LogonObjects& o) { return o.Operations().pOkToProceedWithInvoiceGeneration_BasedOnStartOptions(1, tm); },
         nothingChanged, {}},
        {"TimesheetStagesForGeneration", 1, "COMCL008-020",
         [](LogonObjects& o) { return o.Operations().pUpdateTimesheetStatusForInvoiceGeneration(1); },
         [](const RunClaimsTest& t, int done) {
             // Each move takes a line one stage on: two logons one after the other take it two.
             const std::vector<std::string> once{"170/1/150", "170/1/150", "170/1/150", "160/1/Null"};
             const std::vector<std::string> twice{"199/1/150", "199/1/150", "199/1/150", "170/1/Null"};
             // The one expectation that depends on `done`: if the race refused a logon the lines
             // moved once, and if both got their turn they moved twice.
             EXPECT_EQ(t.StagesOf("1 = 1"), done == 1 ? once : twice);
         },
         {}},
        {"TimesheetStagesForProcessing", 1, "COMCL008-021",
         [](LogonObjects& o) { return o.Operations().pUpdateTimesheetStatusForProcessTimesheets(1); },
         [](const RunClaimsTest& t, int) {
             // Unlike the move for generation, repeating this one leaves the lines at 170, so one
             // logon or two give the same result.
             EXPECT_EQ(t.StagesOf("\"Item Number\" <= 3"), std::vector<std::string>(3, "170/1/150"));
         },
         {}},
        {"OrderItemStagesForGeneration", 2, "COMCL008-022",
         [=](LogonObjects& o) { return o.Operations().pUpdateOrderItemStatusForInvoiceGeneration(2, ac); },
         [](const RunClaimsTest& t, int) { EXPECT_EQ(t.ItemStages(), (std::vector<std::string>{"60/2", "60/2"})); },
         {}},
        {"OrderItemStagesForProcessing", 2, "COMCL008-023",
         [=](LogonObjects& o) { return o.Operations().pUpdateOrderItemStatusForProcessOrders(2, ac); },
         [](const RunClaimsTest& t, int) { EXPECT_EQ(t.ItemStages(), (std::vector<std::string>{"60/2", "60/2"})); },
         {}},
        {"Generation", 1, "COMCL013-055",
         [](LogonObjects& o) {
             std::int32_t level = 1;
             return o.Generator().pGenerateProFormaInvoice(level, 1);
         },
         nullptr, {}},
        {"TimesheetSelection", 1, "COMCL011-010",
         [=](LogonObjects& o) {
             std::vector<std::string> saved{"Empty"};
             return o.TimesheetSelection().pBuildTimesheetsSelectedForInvoicingWorkfile(false, 1, tm, 0, false, saved);
         },
         nullptr, {}},
        {"OrderItemSelection", 2, "COMCL012-010",
         [=](LogonObjects& o) {
             std::vector<std::string> saved{"Empty"};
             return o.OrderItemSelection().pBuildOrdersSelectedForInvoicingWorkfile(false, 2, ac, 0, false, saved);
         },
         nullptr, {}},
    };
    return operations;
}

// The parameter is a row's index in Operations(), not the row itself.
class EachRunOperation : public RunClaimsTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    // The parameter is already set when the fixture is constructed, so it can be used in a member
    // initialiser. The reference stays valid because the table is never rebuilt.
    const Operation& operation = Operations()[GetParam()];
};
// The operations that race in this table; generation and selection race in tests of their own.
class EachRacingRunOperation : public EachRunOperation {};

// An empty `expect` counts as false, which is how rows without one are left out. With the fifteen
// rows above, false gives 0 to 14 and true gives 0 to 11, as the last three rows have no
// expectation.
std::vector<std::size_t> OperationIndexes(bool racingHere) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < RunClaimsTest::Operations().size(); ++i)
        if (!racingHere || RunClaimsTest::Operations()[i].expect) indexes.push_back(i);
    return indexes;
}

// Looks the name up by the parameter's value, the row index, so it stays right even if the list of
// indexes skips rows.
std::string OperationName(const ::testing::TestParamInfo<std::size_t>& info) {
    return RunClaimsTest::Operations()[info.param].name;
}

TEST_P(EachRunOperation, IsRefusedWithTheHolderNamedAndChangesNothingWhileAnotherLogonHoldsTheRun) {
    // Taken before the holder claims anything and before the operation runs.
    const std::vector<std::string> before = Everything();
    const long company = context.vlngCompanyID.value_or(0);
    // Both runs are claimed, so the same test body serves operations on run 1 and on run 2. The
    // holder lives until the test ends, which keeps its claims in place through the checks below.
    const orlan::testkit::ClaimHeldElsewhere holder(
        context, {OrlanShared::InvoiceRunClaim(company, 1), OrlanShared::InvoiceRunClaim(company, 2)}, "holder",
        "generating pro formas");
    LogonObjects mine(context);
    EXPECT_FALSE(operation.call(mine));

    const auto log = ErrorLog();
    // Exactly one entry: the refusal is reported once and no later step adds an error of its own.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].point, operation.refusalPoint);
    EXPECT_EQ(log[0].number, OrlanShared::kErrClaimedByAnotherLogon);
    // For run 2 this is "Invoice run 2 is in use by holder on ". What follows "on" is left
    // unchecked.
    const std::string named = "Invoice run " + std::to_string(operation.run) + " is in use by holder on ";
    EXPECT_NE(log[0].description.find(named), std::string::npos) << log[0].description;
    EXPECT_EQ(Everything(), before);
    // The refusal goes to the error log alone, with no message to the user.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    // The refused logon neither left a claim of its own nor removed one of the holder's.
    EXPECT_EQ(Count("OrlanClaim"), 2);  // the holder's
}

TEST_P(EachRacingRunOperation, TwoLogonsAtOnceLeaveWhatOneAfterTheOtherLeaves) {
    // Both logons call the same operation on the same run. Either one is refused while the other
    // works, or they take turns, and the timing decides which.
    const std::vector<int> outcomes =
        RaceLogons(context, 2, [&](LogonObjects& logon, int) { return operation.call(logon); });
    const int done = LogonsNotRefused(outcomes, ErrorLog(), operation.run, operation.nothingLeftPoints);
    // Stops here if nobody got through, since the expectations describe the data after one or two
    // logons only.
    ASSERT_GE(done, 1);
    operation.expect(*this, done);
    // A claim must be given up however the operation ended, or the run would stay blocked for the
    // next logon.
    EXPECT_EQ(Count("OrlanClaim"), 0);
}

// The refusal is tested on every row, including those that race elsewhere.
INSTANTIATE_TEST_SUITE_P(RunClaims, EachRunOperation, ::testing::ValuesIn(OperationIndexes(false)), OperationName);
// Only rows with an expectation may come here: calling an empty std::function throws.
INSTANTIATE_TEST_SUITE_P(RunClaims, EachRacingRunOperation, ::testing::ValuesIn(OperationIndexes(true)),
                         OperationName);

}  // namespace
}  // namespace BillingEngine::testing
