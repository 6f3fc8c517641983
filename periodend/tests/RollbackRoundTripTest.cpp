// What the rollback procedures do to the data: a period posted (timesheets,
// invoices, supplier invoices, both sides' adjustments) and rolled back is
// as it was before, table by table, and posts again to the same figures; the
// company's other rows are left alone, and a procedure undoes its whole
// share or nothing.
#include <set>

#include "CycleCloser/CycleCloser.h"
#include "PeriodEndFixture.h"
#include "TableSnapshot.h"
#include "orlan/data/Procedures.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

// The tables a period end writes, beside the period's flags.
const char* const kPeriodEndTables[] = {
    "DAYSHEETDETAIL",        "InvoiceHeader",
    "CreditorInvoiceHeader", "ProjectPeriodAccruals",
    "ProjectPeriodAccrualsDetail", "ProjectPeriodCostAccruals",
    "ProjectPeriodCostAccrualsDetail", "ProjectManualPrepayments",
    "ProjectPeriodSales",    "ProjectPeriodEmployeeServiceSales",
    "ProjectPeriodEmployeeServiceSalesDetail", "ProjectPeriodSalesAnalysis",
    "ProjectPeriodOrderSales", "ProjectPeriodProductSales",
    "ProjectPeriodSWProductSales", "ProjectPeriodMiscSales",
    "EmployeeDailyPerformanceHours"};

class RollbackRoundTripTest : public PeriodEndTest {
protected:
    RollbackRoundTripTest() {
        AddPostingMasters();
        Insert("PurchasedProduct", {{"CompanyID", 1}, {"PurchaseProductCode", "PP1"}, {"ShortDescription", "Widget"}});
        Insert("PRODUCT", {{"CompanyID", 1}, {"Product Code", "SW1"}, {"Product Description", "Ledger"}});
    }

    // February's time of two employees; January's time, posted with its
    // charge accrual and billed by February's invoice; the invoice and a
    // supplier invoice of February; January's accruals and prepayments to
    // carry, and February's entered by hand.
    void AddPeriod() const {
        AddPostingLine(D(2024, 2, 6));
        AddPostingLine(D(2024, 2, 7), {{"Hours", 3.0}, {"Billable", false}});
        AddPostingLine(D(2024, 2, 7), {{"Employee Number", "E2"}, {"ServiceChargeBasis", "FP"}});
        AddPostingLine(D(2024, 1, 30), {{"HoursPostedToSales", true},
                                        {"DebtorAccrualReference", "TA202401"},
                                        {"DebtorAccrualFinancialYear", "2024"},
                                        {"DebtorAccrualFinancialPeriod", "01"},
                                        {"DebtorAccrualItemNumber", 1},
                                        {"DebtorAccrualRevenueAmount", 750.0},
                                        {"InvoiceNumber", "INV1"},
                                        {"InvoiceItemNumber", 5},
                                        {"InvoiceRunID", 1},
                                        {"InvoiceRunType", "TM Service Invoice"},
                                        {"TimeApprovalChargeStageID", kInvoicedStage}});
        Ledger("ProjectPeriodAccruals", "01", 1, 0, 750, 750, "GENERATED", {{"Reference", "TA202401"}});
        Ledger("ProjectPeriodAccruals", "01", 2, 0, 300, 300, "MANUAL");
        Ledger("ProjectPeriodAccruals", "02", 3, 0, 40, 40, "MANUAL");
        Ledger("ProjectPeriodCostAccruals", "02", 1, 0, 80, 80, "MANUAL");
        Ledger("ProjectPeriodCostAccruals", "01", 2, 0, 25, 25, "MANUAL");
        Prepayment("D", "02", 1, 200);
        Prepayment("C", "01", 1, 120);

        Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", "INV1"}, {"InvoiceDate", D(2024, 2, 10)},
                                 {"Status", "30"}, {"Reference", "Q1"}, {"ServiceChargeBasis", "TM"}});
        InvoiceItem(1, "PP", {{"PurchaseProductCode", "PP1"}, {"ItemQuantity", 2.0}, {"ItemDiscountedAmount", 200.0}});
        InvoiceItem(2, "SW", {{"ProductCode", "SW1"}, {"ItemDiscountedAmount", 500.0}});
        InvoiceItem(3, "MI", {{"ItemDescription", "Travel"}, {"ItemDiscountedAmount", 80.0}});
        InvoiceItem(5, "SE", {{"ItemQuantity", 7.5}, {"ItemDiscountedAmount", 750.0}});
        Insert("InvoiceProjectServiceRevAlloc", {{"CompanyID", 1}, {"israInvoiceNumber", "INV1"}, {"israItemNumber", 1},
                                                 {"israProjectCode", "P1"}, {"israServiceID", "CONS"},
                                                 {"israEmployeeNumber", "E1"}, {"israAmount", 750.0}});

        Insert("CreditorInvoiceHeader", {{"CompanyID", 1}, {"cinhCreditorInvoiceNumber", "CI1"},
                                         {"cinhInvoiceDate", D(2024, 2, 12)}, {"cinhStatus", "30"}});
        for (const auto& [item, type, amount] :
             std::vector<std::tuple<int, const char*, double>>{{1, "PP", 60}, {2, "MI", 15}, {3, "SE", 0}})
            Insert("CreditorInvoiceItem", {{"CompanyID", 1}, {"ciniCreditorInvoiceNumber", "CI1"},
                                           {"ciniItemNumber", item}, {"ciniProjectCode", "P1"}, {"ciniItemType", type},
                                           {"ciniPurchaseProductCode", "PP1"}, {"ciniItemDescription", "Courier"},
                                           {"ciniItemQuantity", 1.0}, {"ciniItemDiscountedAmount", amount},
                                           {"ciniItemDiscAmount", 0.0}, {"ciniItemTaxAmount", 0.0}});
        Insert("CreditorInvoiceProjectServiceCostAlloc",
               {{"CompanyID", 1}, {"ciraCreditorInvoiceNumber", "CI1"}, {"ciraItemNumber", 1},
                {"ciraProjectCode", "P1"}, {"ciraServiceID", "CONS"}, {"ciraEmployeeNumber", "E2"},
                {"ciraAmount", 90.0}});
    }
    void Ledger(const char* table, const char* period, int item, double opening, double amount, double closing,
                const char* origin, const Row& changes = {}) const {
        const bool revenue = std::string(table) == "ProjectPeriodAccruals";
        Insert(table,
               {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", period},
                {"ItemNumber", item}, {"Reference", "M" + std::to_string(item)}, {"ServiceID", "CONS"},
                {"EmployeeNumber", "E1"}, {revenue ? "QuoteNumber" : "SupplierCode", revenue ? "Q1" : "S1"},
                {"OpeningBalance", opening}, {revenue ? "AccrualRevenueAmount" : "AccrualCostAmount", amount},
                {"ClosingBalance", closing}, {"AccrualOrigin", origin}, {"CompanyID", 1}},
               changes);
    }
    void Prepayment(const char* side, const char* period, int item, double amount) const {
        Insert("ProjectManualPrepayments",
               {{"CompanyID", 1}, {"ProjectCode", "P1"}, {"Side", side}, {"FinancialYear", "2024"},
                {"FinancialPeriod", period}, {"ItemNumber", item}, {"ServiceID", "CONS"}, {"EmployeeNumber", "E1"},
                {"QuoteNumber", "Q1"}, {"OpeningBalance", 0.0}, {"PrepaymentAmount", amount},
                {"ClosingBalance", amount}});
    }
    void InvoiceItem(int item, const char* type, const Row& changes) const {
        Insert("InvoiceItem", {{"CompanyID", 1}, {"InvoiceNumber", "INV1"}, {"ItemNumber", item},
                               {"ProjectCode", "P1"}, {"ItemType", type}, {"ItemQuantity", 1.0},
                               {"ItemDiscountedAmount", 0.0}, {"ItemDiscAmount", 0.0}, {"ItemTaxAmount", 0.0}},
               changes);
    }

    // The period end of 2024/02 as the accounts team runs it.
    void PostPeriod() {
        double invoices = 0, projects = 0;
        ASSERT_TRUE(periodEnd.pUpdateTimesheetOpenFlag("2024", "02", false));
        ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2024", "02", false));
        ASSERT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag("2024", "02", false));
        ASSERT_TRUE(periodEnd.pPostTimesheets("2024", "02"));
        ASSERT_TRUE(periodEnd.pPostDebtors("2024", "02", false, invoices, projects));
        ASSERT_TRUE(periodEnd.pPostCreditors("2024", "02", false, invoices, projects));
        ASSERT_TRUE(periodEnd.pPostDebtorAdjustments(""));
        ASSERT_TRUE(periodEnd.pPostCreditorAdjustments(""));
    }

    TableRows Snapshot(const std::set<std::string>& leftOut = {}) const {
        return SnapshotTables(db.Connection(), {std::begin(kPeriodEndTables), std::end(kPeriodEndTables)}, leftOut);
    }
    long Count(const std::string& sql) const { return orlan::CLng(Scalar(sql)); }
};

TEST_F(RollbackRoundTripTest, APostedPeriodRolledBackIsAsBeforeAndPostsAgainToTheSameFigures) {
    AddPeriod();
    // The stages the rollback works out again, and when the lines were marked, differ by design.
    const std::set<std::string> stageAndStamps{"TimeApprovalChargeStageID", "DebtorAccrualDateCreated",
                                               "CreditorAccrualDateCreated", "DebtorReverseAccrualDateCreated"};
    const auto before = Snapshot({"TimeApprovalChargeStageID"});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    PostPeriod();
    ASSERT_TRUE(ErrorLog().empty());
    const auto posted = Snapshot(stageAndStamps);
    ASSERT_GT(Count("SELECT COUNT(*) FROM ProjectPeriodAccruals WHERE FinancialPeriod = '02'"), 2)
        << "the period holds generated, reversal and carried rows";
    ASSERT_GT(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE DebtorReverseAccrualReference IS NOT NULL"), 0);

    ASSERT_TRUE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 7, D(2024, 3, 1)));
    EXPECT_TRUE(ErrorLog().empty());
    ExpectSameTables(before, Snapshot({"TimeApprovalChargeStageID"}), "rolled back");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectManualPrepaymentsRollbackHistory WHERE mpreRollbackID = 7 "
                    "AND FinancialPeriod = '02'"),
              Count("SELECT COUNT(*) FROM ProjectManualPrepayments WHERE FinancialPeriod = '02'") + 1)
        << "the period's prepayments of both sides, the carried one among them";
    const auto flags = orlan::testkit::ReadRows(db.Connection(),
                                                "SELECT * FROM FinancialPeriodProcessing WHERE FinancialPeriod = '02'")
                           .at(0);
    for (const char* open : {"TimesheetOpen", "InvoicingOpen", "CreditorInvoicingOpen", "AdjustmentsOpen"})
        EXPECT_TRUE(orlan::CBool(flags.at(open))) << open;
    for (const char* stamp : {"TimesheetPostedDate", "InvoicingPostedDate", "CreditorInvoicingPostedDate",
                              "CreditorInvoicingSystemUserID", "PeriodClosedDate"})
        EXPECT_TRUE(flags.at(stamp).IsNull()) << stamp;

    PostPeriod();
    EXPECT_TRUE(ErrorLog().empty());
    ExpectSameTables(posted, Snapshot(stageAndStamps), "posted again");
}

TEST_F(RollbackRoundTripTest, TheProceduresLeaveOtherCompaniesAndOtherPeriodsAlone) {
    for (const auto& [company, period] : std::vector<std::pair<int, const char*>>{{2, "02"}, {1, "01"}}) {
        const Row key{{"ProjectCode", "P2"}, {"FinancialYear", "2024"}, {"FinancialPeriod", period},
                      {"CompanyID", company}};
        Insert("ProjectPeriodSales", key);
        Insert("ProjectPeriodMiscSales", orlan::testkit::WithChanges(key, {{"MiscDescription", "Kept"}}));
        Insert("ProjectPeriodAccruals", orlan::testkit::WithChanges(
                                            key, {{"ItemNumber", 1}, {"AccrualOrigin", "GENERATED"},
                                                  {"OpeningBalance", 5.0}, {"AccrualRevenueAmount", 5.0}}));
        Insert("EmployeeDailyPerformanceHours", {{"EmployeeNumber", "E9"}, {"TodaysDate", D(2024, 2, 6)},
                                                 {"FinancialYear", "2024"}, {"FinancialPeriod", period},
                                                 {"EmployeeCompanyID", company}});
        Insert("InvoiceHeader", {{"CompanyID", company}, {"InvoiceNumber", std::string("I") + period},
                                 {"InvoiceDate", std::string(period) == "02" ? D(2024, 2, 10) : D(2024, 1, 10)},
                                 {"Status", "99"}});
    }
    const auto before = Snapshot();
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    ASSERT_TRUE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 1, D(2024, 3, 1)));
    ExpectSameTables(before, Snapshot(), "rolled back");
}

TEST_F(RollbackRoundTripTest, AProcedureThatFailsPartWayUndoesNothingOfItsShare) {
    Insert("ProjectPeriodSales", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"CompanyID", 1}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    {
        // The last of the sales files cannot be cleared.
        MissingColumn gone(*this, "ProjectPeriodMiscSales", "CompanyID");
        EXPECT_FALSE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 1, D(2024, 3, 1)));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodSales"), 1);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-SPR9"});
}

}  // namespace
}  // namespace CycleCloser::testing
