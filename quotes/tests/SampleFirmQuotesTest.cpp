// The sample firm's quotes, every kind twice, reconciled through the menu
// selection as the demo and the benchmark run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

#include "ReconcileFixture.h"
#include "SalesDesk/ReconcileHost.h"
#include "orlan/sample/SampleFirm.h"

namespace SalesDesk::testing {
namespace {

class SampleFirmQuotesTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmQuotesTest() {
        host::ForgetThreadConnections();
        orlan::sample::SampleFirmSize size;
        size.quotes = 12;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        host::SaveEveryQuoteSelection(*db.Connection(), context);
        reconcile.pInitializeReconcileQuotesOrders(context);
    }

    // Every value table's rows, as comparable text.
    std::vector<std::string> ValueTables() const {
        std::vector<std::string> lines;
        for (const ValueTable& table : kValueTables) {
            for (const std::string& line : AsText(RowsOf(std::string("SELECT * FROM ") + table.name)))
                lines.push_back(std::string(table.name) + ": " + line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    clsReconcileQuotesOrders reconcile;
};

TEST_F(SampleFirmQuotesTest, EveryKindReconcilesToItsHandWorkedTotalsAndAgainToTheSameRows) {
    reconcile.pReconcileCustomerQuotesOrders();
    EXPECT_TRUE(ErrorLog().empty()) << ErrorLog().front().description;
    // The twelve quotes and the order the forecast pivots read.
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 13);
    EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 0);

    std::map<std::string, Values> headers;
    for (Values& row : RowsOf("SELECT * FROM QuoteHeader")) headers[orlan::CStr(row["QuoteNumber"])] = row;
    ASSERT_EQ(headers.size(), 13u);
    const auto money = [&](const char* quote, const char* column) { return orlan::CDbl(headers[quote][column]); };
    // Agreed charges: 12,550 of items, 5 % off the 6,000 of services, tax on all but the software.
    EXPECT_DOUBLE_EQ(money("Q000001", "QuoteAmount"), 12550);
    EXPECT_DOUBLE_EQ(money("Q000001", "DiscountAmount"), 300);
    EXPECT_DOUBLE_EQ(money("Q000001", "TaxAmount"), 1075);
    EXPECT_DOUBLE_EQ(money("Q000001", "ChargeAmount"), 13325);
    // The item added after the sale is a variation.
    EXPECT_DOUBLE_EQ(money("Q000001", "ServiceVariationSaleAmountExTax"), 2200);
    // Line items: 40 hours at 150 and 2 days at 1,100, tax per unit.
    EXPECT_DOUBLE_EQ(money("Q000004", "TMServiceAmountExTax"), 8200);
    EXPECT_DOUBLE_EQ(money("Q000004", "TaxAmount"), 820);
    EXPECT_DOUBLE_EQ(money("Q000004", "ChargeAmount"), 9020);
    // Estimate: 8,000 and its tax at the default rate.
    EXPECT_DOUBLE_EQ(money("Q000003", "TMServiceAmountIncTax"), 8800);
    // Actual time: every hour booked, at 150.
    const double hours = money("Q000005", "TMActualServiceHours");
    EXPECT_GT(hours, 0);
    EXPECT_DOUBLE_EQ(money("Q000005", "TMActualServiceAmountExTax"), hours * 150);
    EXPECT_DOUBLE_EQ(money("Q000005", "ChargeAmount"), money("Q000005", "TMActualServiceAmountIncTax"));
    EXPECT_EQ(orlan::CLng(RowsOf("SELECT COUNT(*) AS n FROM QuoteVersionHeader WHERE QuoteAmount IS NOT NULL")[0]["n"]),
              2);

    const std::vector<std::string> first = ValueTables();
    EXPECT_FALSE(first.empty());
    reconcile.pReconcileCustomerQuotesOrders();
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_EQ(ValueTables(), first);
}

// Two users reconciling every quote of the firm at once: the rows of one run,
// and every quote counted once in each run.
TEST_F(SampleFirmQuotesTest, TwoWholeRunsAtOnceLeaveTheRowsOfOneRun) {
    ASSERT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    const auto everything = [&] {
        std::vector<std::string> lines = ValueTables();
        for (const std::string& line : AsText(RowsOf("SELECT QuoteNumber, NoOfLineItems, QuoteAmount, TaxAmount, "
                                                     "ChargeAmount, TMServiceAmountIncTax FROM QuoteHeader")))
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> oneRun = everything();

    constexpr long kLogons[] = {5001, 5002};
    for (long pid : kLogons) {
        OrlanShared::CallerContext logon = context;
        logon.vlngPID = pid;
        host::SaveEveryQuoteSelection(*db.Connection(), logon);
    }
    std::vector<double> reconciled(std::size(kLogons), -1);
    std::vector<std::thread> users;
    for (std::size_t user = 0; user < std::size(kLogons); ++user)
        users.emplace_back([&, user] {
            host::ForgetThreadConnections();
            OrlanShared::CallerContext logon = context;
            logon.vlngPID = kLogons[user];
            clsReconcileQuotesOrders run;
            run.pInitializeReconcileQuotesOrders(logon);
            if (run.pReconcileCustomerQuotesOrders()) reconciled[user] = run.pNumberOfRecordsReconciled();
        });
    for (std::thread& user : users) user.join();
    EXPECT_EQ(reconciled, std::vector<double>(std::size(kLogons), 13));
    EXPECT_EQ(everything(), oneRun);
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace SalesDesk::testing
