// The sales-file rule: a key's row found and added to, or created with its
// derived columns, by either formula set.
#include "../clsPeriodEndProcessing/SalesFile.h"
#include "CycleCloser/CycleCloser.h"
#include "PeriodEndFixture.h"

namespace CycleCloser::testing {
namespace {

using periodend::DerivedColumns;
using periodend::SalesFilePosting;
using periodend::SalesFormulas;
using orlan::Variant;

double Derived(SalesFormulas formulas, const std::vector<std::pair<std::string, Variant>>& amounts,
               const std::string& column) {
    for (const auto& [name, value] : DerivedColumns(formulas, amounts))
        if (name == column) return value;
    ADD_FAILURE() << column << " is not derived";
    return 0;
}

TEST(SalesFileFormulas, TheDerivedColumnsOfEitherSet) {
    const std::vector<std::pair<std::string, Variant>> amounts{
        {"InvoiceSalesAmount", 1000.0}, {"CreditorsInvoiceAmount", 400.0}, {"BfwdAccrualAmount", 200.0},
        {"CfwdAccrualAmount", 50.0},    {"BfwdPrepaymentAmount", 30.0},    {"CfwdPrepaymentAmount", 10.0},
        {"AccrualRevenueAmount", 70.0}, {"CreditorsAccrualCostAmount", 5.0}};
    struct Case {
        SalesFormulas formulas;
        const char* column;
        double value;
    };
    for (const Case& c : {Case{SalesFormulas::Project, "TotalCfwdAmount", 60},
                          Case{SalesFormulas::Project, "AdjustedSalesAmount", 870},  // 1000 - 200 + 30 + 50 - 10
                          Case{SalesFormulas::Project, "CreditorsAdjustedAmount", 400},
                          Case{SalesFormulas::Project, "ProjectMargin", 600},
                          Case{SalesFormulas::Project, "ProjectMarginPercent", 60},
                          Case{SalesFormulas::Project, "AdjustedProjectMargin", 470},
                          Case{SalesFormulas::Detail, "AdjustedSalesAmount", 1090},  // 1000 + 30 - 10 + 70
                          Case{SalesFormulas::Detail, "CreditorsAdjustedAmount", 405},
                          Case{SalesFormulas::Detail, "AdjustedProjectMarginPercent", (1090.0 - 405) / 1090 * 100}})
        EXPECT_DOUBLE_EQ(Derived(c.formulas, amounts, c.column), c.value) << c.column;
    EXPECT_TRUE(DerivedColumns(SalesFormulas::None, amounts).empty());
}

TEST(SalesFileFormulas, ANothingToDivideByGivesZeroPercent) {
    for (const SalesFormulas formulas : {SalesFormulas::Project, SalesFormulas::Detail}) {
        EXPECT_EQ(Derived(formulas, {{"CreditorsInvoiceAmount", 400.0}}, "ProjectMarginPercent"), 0);
        EXPECT_EQ(Derived(formulas, {}, "AdjustedProjectMarginPercent"), 0);
    }
    // Adjusted sales that come to nothing while invoiced sales do not.
    EXPECT_EQ(Derived(SalesFormulas::Project, {{"InvoiceSalesAmount", 100.0}, {"BfwdAccrualAmount", 100.0}},
                      "AdjustedProjectMarginPercent"),
              0);
}

class SalesFileTest : public PeriodEndTest {};

TEST_F(SalesFileTest, ARowAnotherPostingMadeKeepsItsAmountsWhenHoursAreAdded) {
    Insert("ProjectPeriodSales", {{"ProjectCode", "P'1"}, {"FinancialYear", "2024"}, {"FinancialPeriod", "02"},
                                  {"InvoiceSalesAmount", 1000.0}, {"ProjectMargin", 1000.0}, {"CompanyID", 2},
                                  {"TimesheetTotalHours", Variant::Null()}});
    orlan::data::Statement last;
    const SalesFilePosting posting{"ProjectPeriodSales",
                                   SalesFormulas::Project,
                                   {{"ProjectCode", std::string("P'1")}, {"FinancialYear", std::string("2024")},
                                    {"FinancialPeriod", std::string("02")}},
                                   {{"TimesheetTotalHours", 7.5}},
                                   {{"TimesheetTotalHours", 7.5}, {"CompanyID", 1}}};
    periodend::PostToSalesFile(ThisComponent(), last, posting);
    periodend::PostToSalesFile(ThisComponent(), last, posting);
    const auto rows = orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM ProjectPeriodSales");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("TimesheetTotalHours")), 15);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[0].at("ProjectMargin")), 1000);
    EXPECT_EQ(orlan::CLng(rows[0].at("CompanyID")), 2);

    // Another period is another row, created with its zeros.
    SalesFilePosting march = posting;
    march.key[2].second = std::string("03");
    periodend::PostToSalesFile(ThisComponent(), last, march);
    const auto created = orlan::testkit::ReadRows(db.Connection(),
                                                  "SELECT * FROM ProjectPeriodSales WHERE FinancialPeriod = '03'");
    ASSERT_EQ(created.size(), 1u);
    for (const char* column : {"InvoiceSalesAmount", "CfwdAccrualAmount", "TotalCfwdAmount", "AdjustedSalesAmount",
                               "ProjectMarginPercent", "AdjustedProjectMarginPercent"})
        EXPECT_DOUBLE_EQ(orlan::CDbl(created[0].at(column)), 0) << column;
    EXPECT_EQ(orlan::CLng(created[0].at("CompanyID")), 1);
}

}  // namespace
}  // namespace CycleCloser::testing
