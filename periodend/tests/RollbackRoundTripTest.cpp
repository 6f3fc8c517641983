// What the rollback procedures do to the data: a period posted (timesheets,
// invoices, supplier invoices, both sides' adjustments) and rolled back is
// as it was before, table by table, and posts again to the same figures; the
// company's other rows are left alone, and a procedure undoes its whole
// share or nothing.
#include <set>

#include "CycleCloser/CycleCloser.h"
#include "WholePeriodFixture.h"
#include "orlan/data/Procedures.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;

class RollbackRoundTripTest : public WholePeriodTest {};

TEST_F(RollbackRoundTripTest, APostedPeriodRolledBackIsAsBeforeAndPostsAgainToTheSameFigures) {
    AddPeriod();
    // The stages the rollback works out again, and when the lines were marked, differ by design.
    const std::set<std::string> stageAndStamps{"TimeApprovalChargeStageID", "DebtorAccrualDateCreated",
                                               "CreditorAccrualDateCreated", "DebtorReverseAccrualDateCreated"};
    // Only the stage is left out of this snapshot, so the rollback also has to put the date stamps
    // back as they were. The posted snapshots leave the stamps out as well, because the second
    // posting writes its own.
    const auto before = Snapshot({"TimeApprovalChargeStageID"});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    PostPeriod();
    ASSERT_TRUE(ErrorLog().empty());
    const auto posted = Snapshot(stageAndStamps);
    // These two counts guard the test itself: without generated, reversal or carried rows there
    // would be little to undo, and the comparisons below would prove nothing.
    ASSERT_GT(Count("SELECT COUNT(*) FROM ProjectPeriodAccruals WHERE FinancialPeriod = '02'"), 2)
        << "the period holds generated, reversal and carried rows";
    ASSERT_GT(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE DebtorReverseAccrualReference IS NOT NULL"), 0);

    ASSERT_TRUE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 7, D(2024, 3, 1)));
    EXPECT_TRUE(ErrorLog().empty());
    ExpectSameTables(before, Snapshot({"TimeApprovalChargeStageID"}), "rolled back");
    // The live table is counted after the rollback, when it is back to its state before posting,
    // while the history was copied before anything was removed. The carried prepayment is
    // therefore in the history only: 2 live rows would mean 3 archived under rollback ID 7.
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

    // No new set-up is made: the details read before the first posting still hold, since the
    // rollback leaves the same period current.
    PostPeriod();
    EXPECT_TRUE(ErrorLog().empty());
    ExpectSameTables(posted, Snapshot(stageAndStamps), "posted again");
}

TEST_F(RollbackRoundTripTest, TheProceduresLeaveOtherCompaniesAndOtherPeriodsAlone) {
    // Each neighbour differs from the period rolled back, company 1's 2024/02, in one part of the
    // key. Company 2's 02 catches a procedure that forgets the company, company 1's 01 one that
    // forgets the period.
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
        // The invoice row is given a date and no financial period, so the date has to fall in the
        // matching month: I02 on 10 February, I01 on 10 January.
        Insert("InvoiceHeader", {{"CompanyID", company}, {"InvoiceNumber", std::string("I") + period},
                                 {"InvoiceDate", std::string(period) == "02" ? D(2024, 2, 10) : D(2024, 1, 10)},
                                 {"Status", "99"}});
    }
    // No column is left out here, since none of these rows may change at all.
    const auto before = Snapshot();
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    ASSERT_TRUE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 1, D(2024, 3, 1)));
    ExpectSameTables(before, Snapshot(), "rolled back");
}

TEST_F(RollbackRoundTripTest, AProcedureThatFailsPartWayUndoesNothingOfItsShare) {
    // A row of the very period being rolled back, so the sales procedure has something to delete
    // before it reaches the table it cannot clear.
    Insert("ProjectPeriodSales", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"CompanyID", 1}});
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    {
        // The last of the sales files cannot be cleared.
        MissingColumn gone(*this, "ProjectPeriodMiscSales", "CompanyID");
        EXPECT_FALSE(periodEnd.pRollbackCurrentFinancialYearPeriod(false, 1, D(2024, 3, 1)));
    }
    // The row survives because the procedure's earlier delete was undone along with the failing
    // one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectPeriodSales"), 1);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL002-SPR9"});
}

}  // namespace
}  // namespace CycleCloser::testing
