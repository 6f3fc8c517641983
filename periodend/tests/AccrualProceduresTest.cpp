// The accrual procedures of timesheet posting, called by name as the
// posting calls them.
#include "PeriodEndFixture.h"
#include "orlan/data/Procedures.h"

namespace CycleCloser::testing {
namespace {

using orlan::Variant;
using orlan::data::ProcedureArgument;

constexpr const char* kCharge = "spORLAN_SYSMD068_PostTimesheets_AddChargeAccruals";
constexpr const char* kCost = "spORLAN_SYSMD068_PostTimesheets_AddCostAccruals";

struct Answer {
    bool exists = false;
    std::string reference;
    long item = 0;
    double amount = 0;
};

class AccrualProcedureTest : public PeriodEndTest {
protected:
    // One line's accrual on project P1 in 2024/02; changes name arguments to replace.
    Answer Call(const char* procedure, const std::string& hours, const std::string& rate,
                const std::vector<ProcedureArgument>& changes = {}) {
        const bool charge = std::string(procedure) == kCharge;
        std::vector<ProcedureArgument> arguments{
            {"@SystemUserId", "tester"},      {"@SystemPID", 7},
            {"@lngCompanyID", 1},             {"@strCurrentYear", "2024"},
            {"@strCurrentPeriod", "02"},      {"@dteCurrentPeriodStartDate", D(2024, 2, 1)},
            {"@dteCurrentPeriodEndDate", D(2024, 2, 29)}, {"@strPreviousYear", "2024"},
            {"@strPreviousPeriod", "01"},     {"@strEmployeeNumber", "E1"},
            {"@strServiceCode", "CONS"},      {"@strProjectCode", "P1"},
            {"@bolBillable", true},           {"@bolCosted", true},
            {"@strServiceChargeBasis", "TM"}, {"@strServiceCostBasis", "TM"},
            {"@strAccrualNotes", "01/02/2024 - 29/02/2024"}};
        if (charge) {
            arguments.push_back({"@strCustomerCode", "C1"});
            arguments.push_back({"@strCustomerQuoteNumber", "Q1"});
            arguments.push_back({"@dblChargeHours", hours});
            arguments.push_back({"@dblChargeRate", rate});
            arguments.push_back({"@strProjectRevenueAllocationLevel", ""});
        } else {
            arguments.push_back({"@strEmployeeSupplierCode", "S1"});
            arguments.push_back({"@dblCostHours", hours});
            arguments.push_back({"@dblCostRate", rate});
            arguments.push_back({"@strProjectCostAllocationLevel", ""});
        }
        for (const ProcedureArgument& change : changes)
            for (ProcedureArgument& argument : arguments)
                if (argument.name == change.name) argument.value = change.value;
        const auto outcome = orlan::data::CallProcedure(*db.Connection(), procedure, arguments);
        const auto& out = outcome.arguments;
        const std::size_t n = out.size();
        return {orlan::CBool(out[n - 4]), out[n - 3].IsNull() ? "" : orlan::CStr(out[n - 3]),
                out[n - 2].IsNull() ? 0 : orlan::CLng(out[n - 2]), out[n - 1].IsNull() ? 0 : orlan::CDbl(out[n - 1])};
    }
    double Sum(const std::string& sql) { return orlan::CDbl(Scalar(sql)); }
};

TEST_F(AccrualProcedureTest, TheAmountIsHoursTimesRateRoundedHalfToEvenCents) {
    struct Case {
        const char* hours;
        const char* rate;
        double amount;
    };
    for (const Case& c : {Case{"7.5", "120", 900.0}, Case{"1", "0.125", 0.12}, Case{"1", "0.135", 0.14},
                          Case{"0.333333", "3", 1.0}, Case{"2.5", "1.01", 2.52}, Case{"-1.5", "0.125", -0.19}}) {
        Execute("DELETE FROM ProjectPeriodAccruals");
        Execute("DELETE FROM ProjectPeriodAccrualsDetail");
        EXPECT_DOUBLE_EQ(Call(kCharge, c.hours, c.rate).amount, c.amount) << c.hours << " x " << c.rate;
    }
}

TEST_F(AccrualProcedureTest, ANewChargeAccrualIsNumberedAfterTheProjectsLatestTwoPeriods) {
    // Items of the previous and the posting period count; older ones and other projects do not.
    Insert("ProjectPeriodAccruals", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "01"},
                                     {"ItemNumber", 4}, {"AccrualOrigin", "MANUAL"}});
    Insert("ProjectPeriodAccruals", {{"ProjectCode", "P1"}, {"FinancialYear", "2023"}, {"FinancialPeriod", "12"},
                                     {"ItemNumber", 40}});
    Insert("ProjectPeriodAccruals", {{"ProjectCode", "P2"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                     {"ItemNumber", 70}});
    const Answer first = Call(kCharge, "2", "100");
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.reference, "TA202402");
    EXPECT_EQ(first.item, 5);
    EXPECT_DOUBLE_EQ(first.amount, 200);

    const auto rows = orlan::testkit::ReadRows(
        db.Connection(), "SELECT * FROM ProjectPeriodAccruals WHERE ProjectCode = 'P1' AND ItemNumber = 5");
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows.front();
    EXPECT_EQ(orlan::CStr(row.at("CustomerCode")), "C1");
    EXPECT_EQ(orlan::CStr(row.at("QuoteNumber")), "Q1");
    EXPECT_EQ(orlan::CStr(row.at("AccrualOrigin")), "GENERATED");
    EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("ClosingBalance")), 200);
    EXPECT_EQ(orlan::CStr(row.at("FinancialPeriod")), "02");
}

TEST_F(AccrualProcedureTest, TheSameKeyAccumulatesAndAnotherQuoteOrKindOfTimeDoesNot) {
    const Answer first = Call(kCharge, "1", "100");
    const Answer again = Call(kCharge, "2", "100");
    EXPECT_EQ(again.item, first.item);
    EXPECT_DOUBLE_EQ(again.amount, 200) << "the line's own amount is answered";
    EXPECT_DOUBLE_EQ(Sum("SELECT AccrualRevenueAmount FROM ProjectPeriodAccruals WHERE ItemNumber = 1"), 300);
    EXPECT_DOUBLE_EQ(Sum("SELECT ClosingBalance FROM ProjectPeriodAccruals WHERE ItemNumber = 1"), 300);

    // Non-billable time of the same accrual gets its own detail row.
    Call(kCharge, "1", "10", {{"@bolBillable", false}});
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccrualsDetail WHERE ItemNumber = 1")), 2);
    EXPECT_DOUBLE_EQ(Sum("SELECT AccrualRevenueAmount FROM ProjectPeriodAccrualsDetail WHERE Billable = 'Yes'"), 300);

    const Answer otherQuote = Call(kCharge, "1", "100", {{"@strCustomerQuoteNumber", "Q2"}});
    EXPECT_EQ(otherQuote.item, 2);
}

TEST_F(AccrualProcedureTest, AManualRowOfTheSameKeyIsNotAddedTo) {
    Insert("ProjectPeriodAccruals", {{"ProjectCode", "P1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                     {"ItemNumber", 1}, {"Reference", "TA202402"}, {"ServiceID", "CONS"},
                                     {"EmployeeNumber", "E1"}, {"CustomerCode", "C1"}, {"QuoteNumber", "Q1"},
                                     {"AccrualRevenueAmount", 5}, {"AccrualOrigin", "MANUAL"}});
    EXPECT_EQ(Call(kCharge, "1", "100").item, 2);
    EXPECT_DOUBLE_EQ(Sum("SELECT AccrualRevenueAmount FROM ProjectPeriodAccruals WHERE ItemNumber = 1"), 5);
}

TEST_F(AccrualProcedureTest, TheCostAccrualGoesToTheCostTableUnderTheSupplier) {
    const Answer cost = Call(kCost, "8", "55.5");
    EXPECT_TRUE(cost.exists);
    EXPECT_EQ(cost.reference, "CA202402");
    EXPECT_EQ(cost.item, 1);
    EXPECT_DOUBLE_EQ(cost.amount, 444);
    EXPECT_EQ(orlan::CStr(Scalar("SELECT SupplierCode FROM ProjectPeriodCostAccruals")), "S1");
    EXPECT_DOUBLE_EQ(Sum("SELECT AccrualCostAmount FROM ProjectPeriodCostAccrualsDetail"), 444);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccruals")), 0);
}

TEST_F(AccrualProcedureTest, AnAmountThatRoundsToNothingRaisesNoAccrual) {
    const Answer none = Call(kCharge, "0.001", "1");
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(none.reference, "");
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccruals")), 0);
}

TEST_F(AccrualProcedureTest, HoursThatAreNoNumberAreRefused) {
    EXPECT_THROW(Call(kCharge, "seven", "100"), orlan::RuntimeError);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccruals")), 0);
}

TEST_F(AccrualProcedureTest, TheProceduresJoinTheCallersTransaction) {
    db.Connection()->BeginTrans();
    Call(kCharge, "1", "100");
    db.Connection()->RollbackTrans();
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccruals")), 0);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPeriodAccrualsDetail")), 0);
}

}  // namespace
}  // namespace CycleCloser::testing
