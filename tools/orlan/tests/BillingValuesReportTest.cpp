// `orlan report billing-values` from the command line.
#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// One order billed by its billing dates: 100 in 2024/01 on project P1, 25 of
// it invoiced in January, an agreed-charge item billed in full, and 30 before.
class BillingValuesCommandTest : public testkit::DatabaseTest {
protected:
    BillingValuesCommandTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) {
        Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        for (int month = 1; month <= 3; ++month)
            Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2024"},
                                         {"FinancialPeriod", "0" + std::to_string(month)},
                                         {"StartDate", DateSerial(2024, month, 1)},
                                         {"EndDate", DateSerial(2024, month, DaysInMonth(2024, month))}});
        Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "Acme"}});
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"Project Title", "Build"}});
        Insert("QuoteOrderTypes", {{"QuoteOrderTypeID", 2}});
        Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1}, {"IsStageOpen", true}});
        Insert("QuoteHeader", {{"QuoteNumber", "O1"}, {"CompanyID", 1}, {"CustomerCode", "C1"},
                               {"QuoteOrderTypeID", 2}, {"QuoteOrderTypeStatusID", 1},
                               {"QuoteDate", DateSerial(2023, 11, 1)}});
        Insert("QuoteBillingTerms", {{"pbteQuoteNumber", "O1"}, {"pbteUseCurrentQuoteSaleDate", true}});
        for (const auto& [period, amount] : {std::pair{"12", 30.0}, std::pair{"01", 100.0}})
            Insert("QuoteProjectPeriodBDValues", {{"qppvQuoteNumber", "O1"}, {"qppvProjectCode", "P1"},
                                                  {"qppvFinancialYear", std::string(period) == "12" ? "2023" : "2024"},
                                                  {"qppvFinancialPeriod", period}, {"qppvProductAmountExTax", amount},
                                                  {"qppvProductAmountIncTax", amount * 1.1}});
        Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "I1"}, {"InvoiceDate", DateSerial(2024, 1, 20)},
                                 {"Status", "20"}, {"Reference", "O1"}, {"ServiceChargeBasis", "AC"}});
        Insert("InvoiceItem", {{"CompanyID", 1}, {"InvoiceNumber", "I1"}, {"ItemNumber", 1}, {"ProjectCode", "P1"},
                               {"ItemType", "PP"}, {"ItemDiscountedAmount", 25.0}});
        Insert("QuoteItemAC", {{"QuoteNumber", "O1"}, {"ItemNumber", 1}, {"RevenueDateFrom", DateSerial(2024, 1, 5)},
                               {"ItemType", "PP"}, {"QuoteItemStageSequence", 99}, {"ProjectCode", "P1"}});
    }
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
};

TEST_F(BillingValuesCommandTest, PrintsEachOrderWithItsAmountsLettersAndPriorBalanceAndLeavesNoRowsBehind) {
    const Finished outstanding = RunOrlan({"report", "--db=" + db.ConnectionString(), "billing-values", "--run",
                                           "outstanding", "--from", "2024/1", "--to", "2024/03", "--total-prior",
                                           "--status"});
    EXPECT_EQ(outstanding.exitCode, 0) << outstanding.output;
    EXPECT_NE(outstanding.output.find("Outstanding Order Billings, 2024/01 to 2024/03"), std::string::npos)
        << outstanding.output;
    EXPECT_NE(outstanding.output.find("Acme"), std::string::npos) << outstanding.output;
    EXPECT_NE(outstanding.output.find("75.00  F"), std::string::npos) << outstanding.output;
    EXPECT_NE(outstanding.output.find("30.00"), std::string::npos) << outstanding.output;

    const Finished value = RunOrlan({"report", "--db=" + db.ConnectionString(), "billing-values", "--from", "2024/01",
                                     "--to", "2024/02", "--by-project"});
    EXPECT_EQ(value.exitCode, 0) << value.output;
    EXPECT_NE(value.output.find("P1"), std::string::npos) << value.output;
    EXPECT_NE(value.output.find("100.00"), std::string::npos) << value.output;
    for (const char* table : {"wkForecastBillings", "wkGenericReportMapping", "wkProjectCode"})
        EXPECT_EQ(CLng(testkit::ReadScalar(db.Connection(), std::string("SELECT COUNT(*) FROM ") + table)), 0) << table;
}

TEST_F(BillingValuesCommandTest, OrderBillingsAreTheInvoicedAmountsTheOrderBillingsClassFinds) {
    const Finished billings = RunOrlan({"report", "--db=" + db.ConnectionString(), "billing-values", "--run",
                                        "billings", "--from", "2024/01", "--to", "2024/03"});
    EXPECT_EQ(billings.exitCode, 0) << billings.output;
    EXPECT_NE(billings.output.find("Acme"), std::string::npos) << billings.output;
    EXPECT_NE(billings.output.find("25.00"), std::string::npos) << billings.output;
}

TEST(BillingValuesArguments, AreRefusedUnlessARunAndFinancialPeriods) {
    EXPECT_EQ(RunOrlan({"report", "billing-values", "--from", "2024-01", "--to", "2024/02"}).exitCode, 2);
    EXPECT_NE(RunOrlan({"report", "billing-values", "--run", "forecast", "--from", "2024/01", "--to", "2024/02"}).exitCode, 0);
}

}  // namespace
}  // namespace orlan::host
