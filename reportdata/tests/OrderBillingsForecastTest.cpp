// The order billings report, forecast against actual (clsCUSFC025).
#include <gtest/gtest.h>

#include <set>

#include "AnalyticsBuilder/clsCUSFC025.h"
#include "ForecastActualFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {
namespace {

using Captions = std::array<std::string, kForecastActualColumns>;

// The fixture adds the billings report's options to the shared fixture. NewReport gives a report
// ready to run over 2024/01 to 2024/03, and a test then overrides the options it is about, which
// works because the setters are called before pGenerateWorkfile.
class OrderBillingsForecastTest : public ForecastActualTest {
protected:
    // NewReport passes this context to pInitializeCUSFC025, so the ID has to be in place before a
    // test asks for a report.
    OrderBillingsForecastTest() { context.vstrCallingObjectID = "CUSFC025"; }

    // The four item kinds and time and materials start switched on, while the unallocated run is
    // not set here. A test that expects "~~~~~~~~" keys has to call pIncludeUnallocatedOrder
    // itself.
    std::unique_ptr<clsCUSFC025> NewReport(bool forecast = true, bool actual = true, bool variance = true) {
        auto report = std::make_unique<clsCUSFC025>();
        report->pInitializeCUSFC025(context);
        AskForFigures(*report, forecast, actual, variance);
        report->pIncludeItemTypeProducts(true);
        report->pIncludeItemTypeSoftware(true);
        report->pIncludeItemTypeMisc(true);
        report->pIncludeItemTypeServices(true);
        report->pIncludeTimeMaterials(true);
        ByPeriod(*report, "01", "03");
        return report;
    }
    // Both years are fixed at 2024. Since NewReport ends with this call, a test by week has to
    // switch pReportingByFinancialPeriod off again.
    static void ByPeriod(clsCUSFC025& report, const char* from, const char* to) {
        report.pReportingByFinancialPeriod(true);
        report.pFromFinancialYear("2024");
        report.pToFinancialYear("2024");
        report.pFromFinancialPeriod(from);
        report.pToFinancialPeriod(to);
    }
};

// The nine amounts are three periods of forecast, actual and variance, in that order. The variance
// is actual less forecast.
TEST_F(OrderBillingsForecastTest, ForecastActualAndVarianceByPeriod) {
    auto report = NewReport();
    report->pIncludeUnallocatedOrder(true);
    ASSERT_TRUE(report->pGenerateWorkfile());
    const auto rows = MappingRows();
    // I2 is a draft, I5 names a quote that does not exist.
    EXPECT_EQ(MappingKeys(), (std::set<std::string>{"O1/P1", "O1/P2", "O2/P2", "Q1/P1", "~~~~~~~~/P2"}));
    // In January 90 is billed against a forecast of 100, which gives -10. The other periods hold
    // zeros, not Nulls.
    EXPECT_EQ(Fields(rows.at("O1/P1")), (Amounts{100, 90, -10, 0, 0, 0, 0, 0, 0}));
    // Time billed through its allocation in February; forecast time billed in March.
    EXPECT_EQ(Fields(rows.at("O1/P2")), (Amounts{0, 0, 0, 0, 70, 70, 100, 0, -100}));
    // O2's plan is its billing schedule: its billing-date values do not count.
    EXPECT_EQ(Fields(rows.at("O2/P2")), (Amounts{0, 0, 0, 40, 0, -40, 0, 0, 0}));
    EXPECT_EQ(Fields(rows.at("~~~~~~~~/P2")), (Amounts{0, 0, 0, 0, 15, 15, 0, 0, 0}));
    const auto main = MainRows();
    // The main row is the column sum of O1's two mapping rows: P1 brings 100, 90 and -10, P2
    // brings 70, 70, 100 and -100.
    EXPECT_EQ(MainValues(main.at("O1")), (Amounts{100, 90, -10, 0, 70, 70, 100, 0, -100}));
    EXPECT_EQ(orlan::CStr(main.at("~~~~~~~~").at("wkfbQuoteTypeDescription")), "Order");
}

TEST_F(OrderBillingsForecastTest, WithoutTimeAndMaterialsNeitherForecastTimeNorTimeInvoicesCount) {
    auto report = NewReport();
    report->pIncludeTimeMaterials(false);
    report->pIncludeItemTypeServices(false);
    ASSERT_TRUE(report->pGenerateWorkfile());
    const auto rows = MappingRows();
    // No allocations selected; O1/P2 comes of its forecast time alone.
    EXPECT_EQ(MappingKeys(), (std::set<std::string>{"O1/P1", "O1/P2", "O2/P2", "Q1/P1"}));
    // Nine zeros, one per column: the forecast time still selects the pair, but its 100 in March
    // no longer counts.
    EXPECT_EQ(Fields(rows.at("O1/P2")), Amounts(9, 0));
    // Services of the schedule are left out with their kind.
    EXPECT_EQ(Fields(rows.at("O2/P2")), Amounts(9, 0));
}

TEST_F(OrderBillingsForecastTest, ActualSourcesTheInvoiceStatusItemsAllocationsAndTheUnallocatedRun) {
    // With status '15' invoice I1 drops out, so O1/P1 is missing from the three cases below.
    // Status '99' near the end brings its 90 back.
    Execute("UPDATE InvoiceHeader SET Status = '15' WHERE InvoiceNumber = 'I1'");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ItemType, ProjectCode, ItemDiscountedAmount) "
            "VALUES (1, 'I3', 2, 'PP', NULL, 5)");
    // Products stay on in all three cases, so the flag for the unallocated run alone decides
    // whether the new item of I3 shows. Services or time and materials is enough by itself for
    // O1/P2.
    const struct {
        bool services, timeMaterials, unallocated;
        std::set<std::string> keys;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {"O1/P2"}},
        {false, true, true, {"O1/P2", "~~~~~~~~/P2", "~~~~~~~~/"}},
    };
    for (const auto& c : cases) {
        auto report = NewReport(false, true, false);
        report->pIncludeItemTypeServices(c.services);
        report->pIncludeTimeMaterials(c.timeMaterials);
        report->pIncludeUnallocatedOrder(c.unallocated);
        ASSERT_TRUE(report->pGenerateWorkfile());
        EXPECT_EQ(MappingKeys(), c.keys);
    }
    // An invoice item of no project: an empty project code and title.
    EXPECT_EQ(orlan::CStr(MappingRows().at("~~~~~~~~/").at("wkgrKeyField1Name")), "");
    Execute("UPDATE InvoiceHeader SET Status = '99' WHERE InvoiceNumber = 'I1'");
    auto report = NewReport(false, true, false);
    ASSERT_TRUE(report->pGenerateWorkfile());
    // Actual alone takes one column per period: 90, two zeros, then six columns past the range
    // that stay Null.
    EXPECT_EQ(Fields(MappingRows().at("O1/P1")), (Amounts{90, 0, 0, none, none, none, none, none, none}));
}

TEST_F(OrderBillingsForecastTest, ByWeekTheBillingValuesOfEachPlanAndTheInvoicesOfTheWeek) {
    auto report = NewReport(true, true, false);
    report->pReportingByFinancialPeriod(false);
    report->pFromWeekendDate(orlan::DateSerial(2024, 1, 7));
    report->pToWeekendDate(orlan::DateSerial(2024, 1, 28));
    ASSERT_TRUE(report->pGenerateWorkfile());
    // Without variance a week takes two columns, so four weeks fill eight of the nine. The ninth
    // has an empty caption, and its amounts below are Null.
    EXPECT_EQ(report->ColumnCaptions(), (Captions{"F/cast 07/01", "Act 07/01", "F/cast 14/01", "Act 14/01", "F/cast 21/01",
                                                  "Act 21/01", "F/cast 28/01", "Act 28/01", ""}));
    const auto rows = MappingRows();
    // By week there is no forecast-time part: O1/P2 and Q1 are not selected.
    EXPECT_EQ(MappingKeys(), (std::set<std::string>{"O1/P1", "O2/P2"}));
    // The 100 is forecast for the week ending 14/01 and the 90 is billed in the week ending 21/01,
    // so they stand in different column pairs.
    EXPECT_EQ(Fields(rows.at("O1/P1")), (Amounts{0, 0, 100, 0, 0, 90, 0, 0, none}));
    EXPECT_EQ(Fields(rows.at("O2/P2")), (Amounts{0, 0, 0, 0, 40, 0, 0, 0, none}));
}

TEST_F(OrderBillingsForecastTest, TheRefreshRunsOncePerQuoteAndIsSkippedForANullDate) {
    // O1 gets a value for P2 too, yet it may appear only once among the recorded calls.
    Execute("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
            "qppvFinancialPeriod, qppvProductAmountExTax, qppvProductAmountIncTax) VALUES ('O1', 'P2', '2024', '02', 5, 5)");
    Execute("INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q1', 1)");
    Execute("UPDATE QuoteHeader SET TMServiceBasedOnActual = 1 WHERE QuoteNumber = 'Q1'");
    // A vector rather than a set, so that a repeated call or another order of quotes fails the
    // comparison.
    std::vector<std::string> reconciled;
    orlan::testkit::ScopedProcedureBody recorder(kReconcileProcedure, [&](orlan::data::ProcedureContext& call) {
        reconciled.push_back(orlan::CStr(call.Argument("@strQuoteNumber")));
    });
    auto report = NewReport();
    ASSERT_TRUE(report->pGenerateWorkfile());
    EXPECT_EQ(reconciled, (std::vector<std::string>{"O1", "Q1"}));

    // The recorder is still in force and would otherwise add to the names of the first run.
    reconciled.clear();
    Execute("UPDATE QuoteHeader SET SaleDate = NULL WHERE QuoteNumber = 'O1'");
    ASSERT_TRUE(report->pGenerateWorkfile());
    EXPECT_EQ(reconciled, (std::vector<std::string>{"Q1"}));
    // A missing sale date costs O1 its refresh but not the run: generation succeeds, a single
    // entry names O1, and its forecast of 100 is still reported.
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL050-013");
    EXPECT_NE(ErrorLog()[0].description.find("O1"), std::string::npos);
    EXPECT_EQ(Fields(MappingRows().at("O1/P1"))[0], 100);
}

// The billing values report drives the class for its order billings: actual
// only, with the options it sets and nothing else.
TEST_F(OrderBillingsForecastTest, DrivenByTheBillingValuesReportNineActualColumns) {
    // Built without NewReport, whose defaults would hide an option that this caller has to set.
    // One object serves both passes, so the run by week also meets the period settings left by the
    // first.
    clsCUSFC025 report;
    report.pInitializeCUSFC025(context);
    for (const bool byPeriod : {true, false}) {
        SCOPED_TRACE(byPeriod);
        report.pSetProgressBar(progressBar);
        // Both ranges are longer than the nine columns: thirteen periods, and thirteen weeks from
        // 07/01 to 31/03. The ninth column is therefore period 09 or the week ending 03/03.
        if (byPeriod) {
            report.pFromFinancialYear("2024");
            report.pFromFinancialPeriod("01");
            report.pToFinancialYear("2024");
            report.pToFinancialPeriod("13");
        } else {
            report.pFromWeekendDate(orlan::DateSerial(2024, 1, 7));
            report.pToWeekendDate(orlan::DateSerial(2024, 3, 31));
        }
        report.pReportingByFinancialPeriod(byPeriod);
        report.pAllProjects(true);
        report.pAllQuotesOrders(true);
        report.poptActual(true);
        report.poptForecast(false);
        report.pIncludeVariance(false);
        report.pIncludeUnallocatedOrder(true);
        report.pPricesIncludeTax(false);
        report.pIncludeItemTypeProducts(true);
        report.pIncludeItemTypeSoftware(true);
        report.pIncludeItemTypeMisc(true);
        report.pIncludeItemTypeServices(true);
        report.pIncludeTimeMaterials(true);
        ASSERT_TRUE(report.pGenerateWorkfile());
        for (const std::string& caption : report.ColumnCaptions()) EXPECT_EQ(caption.substr(0, 4), "Act ");
        EXPECT_EQ(report.ColumnCaptions()[8], byPeriod ? "Act P09-24" : "Act 03/03");
        const auto main = MainRows();
        EXPECT_EQ(main.size(), 2u);
        // By period the 90 and 70 fall in January and February. By week they fall in the third
        // column, ending 21/01, and the seventh, ending 18/02.
        const Amounts o1 = byPeriod ? Amounts{90, 70, 0, 0, 0, 0, 0, 0, 0} : Amounts{0, 0, 90, 0, 0, 0, 70, 0, 0};
        EXPECT_EQ(MainValues(main.at("O1")), o1);
        EXPECT_TRUE(main.count("~~~~~~~~"));
        // The comparison starts at the last "|Actual|" in the criteria text. If that were missing,
        // substr would throw and the test would fail.
        for (const auto& [key, row] : MappingRows())
            EXPECT_EQ(orlan::CStr(row.at("wkgrReportCriteria")).substr(orlan::CStr(row.at("wkgrReportCriteria")).rfind("|Actual|")),
                      "|Actual|False|False");
    }
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
