// The order revenue report, forecast against actual (clsCUSFC024).
#include <gtest/gtest.h>

#include <set>

#include "AnalyticsBuilder/clsCUSFC024.h"
#include "ForecastActualFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {
namespace {

class OrderRevenueForecastTest : public ForecastActualTest {};

TEST_F(OrderRevenueForecastTest, ForecastActualAndVarianceOfEachOrderAndProject) {
    auto report = NewRevenueReport();
    report->pIncludeUnallocatedOrder(true);
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    const auto rows = MappingRows();
    EXPECT_EQ(MappingKeys(), (std::set<std::string>{"O1/P1", "O1/P2", "O2/P2", "O2/ ", "Q1/P1", "~~~~~~~~/P1"}));
    // Products ordered in January (before tax); sales of January.
    EXPECT_EQ(Fields(rows.at("O1/P1")), (Amounts{100, 60, -40, 0, 0, 0, 0, 0, 0}));
    // A service spread over its days, with February's forecast time added.
    EXPECT_EQ(Fields(rows.at("O1/P2")), (Amounts{31, 0, -31, 129, 25, -104, 31, 0, -31}));
    // A row only the actual pass reaches still shows its forecast.
    EXPECT_EQ(Fields(rows.at("O2/P2")), (Amounts{0, 9, 9, 0, 0, 0, 0, 0, 0}));
    // An item of no project: the unallocated project; a Null provisional criterion counts provisional items.
    EXPECT_EQ(orlan::CStr(rows.at("O2/ ").at("wkgrKeyField1Name")), "Unallocated");
    EXPECT_EQ(Fields(rows.at("O2/ ")), (Amounts{0, 0, 0, 20, 0, -20, 0, 0, 0}));
    // A quote's planned time and materials.
    EXPECT_EQ(Fields(rows.at("Q1/P1")), (Amounts{0, 0, 0, 40, 0, -40, 0, 0, 0}));
    EXPECT_EQ(Fields(rows.at("~~~~~~~~/P1")), (Amounts{0, 12, 12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(orlan::CStr(rows.at("O1/P1").at("wkgrKeyField1Name")), "Build");

    const auto main = MainRows();
    EXPECT_EQ(main.size(), 4u);
    EXPECT_EQ(MainValues(main.at("O1")), (Amounts{131, 60, -71, 129, 25, -104, 31, 0, -31}));
    EXPECT_EQ(MainValues(main.at("~~~~~~~~")), (Amounts{0, 12, 12, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(orlan::CStr(main.at("O2").at("wkfbQuoteStatusDescription")), "Closed");
}

TEST_F(OrderRevenueForecastTest, ForecastAloneGivesOneRowPerPairWithBothForecastsSummed) {
    // O1/P2 is met by the time-and-materials pass and by the agreed-charge pass.
    auto report = NewRevenueReport(true, false, false);
    report->pPricesIncludeTax(true);
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    const auto rows = MappingRows();
    EXPECT_EQ(MappingKeys(), (std::set<std::string>{"O1/P1", "O1/P2", "O2/ ", "Q1/P1"}));
    // Including tax: forecast time at its rate including tax, items at their nett amount.
    // Layout 1 over three periods: the columns past them stay without a value.
    EXPECT_EQ(Fields(rows.at("O1/P2")), (Amounts{31, 29 + 110, 31, none, none, none, none, none, none}));
    EXPECT_EQ(Fields(rows.at("O1/P1")), (Amounts{110, 0, 0, none, none, none, none, none, none}));
    EXPECT_EQ(Fields(rows.at("Q1/P1")), (Amounts{0, 44, 0, none, none, none, none, none, none}));
}

TEST_F(OrderRevenueForecastTest, EachCriterionNarrowsTheSelections) {
    const struct {
        const char* criteria;
        const char* extended;
        bool allQuotes, allProjects;
        std::set<std::string> keys;
    } cases[] = {
        {"ItemType = 'PP'", nullptr, true, true, {"O1/P1"}},
        {"ItemType = 'SE'", nullptr, true, true, {"O1/P2", "Q1/P1", "~~~~~~~~/P1"}},
        {"\"From Customer Code\" = 'C2'", nullptr, true, true, {"O2/P2", "O2/ ", "~~~~~~~~/P1"}},
        {"QuoteNumber = 'O1'", nullptr, false, true, {"O1/P1", "O1/P2", "~~~~~~~~/P1"}},
        {"QuoteNumber = NULL", nullptr, false, true, {"~~~~~~~~/P1"}},
        {"QuoteOrderTypeID = 1", nullptr, true, true, {"Q1/P1", "~~~~~~~~/P1"}},
        {"QuoteOrderTypeStatusID = 2", nullptr, true, true, {"O2/P2", "O2/ ", "~~~~~~~~/P1"}},
        {"OpenCompletedAll = 1", nullptr, true, true, {"O1/P1", "O1/P2", "Q1/P1", "~~~~~~~~/P1"}},
        {"OpenCompletedAll = 2", nullptr, true, true, {"O2/P2", "O2/ ", "~~~~~~~~/P1"}},
        {"FromProjectCode = 'P2'", nullptr, true, false, {"O1/P2", "O2/P2"}},
        {"FromProfitCentre = 'PC1'", nullptr, true, true, {"O1/P1", "Q1/P1", "~~~~~~~~/P1"}},
        {"FromProjectCategory = 'CAT2'", nullptr, true, true, {"O1/P2", "O2/P2"}},
        {"FromLineOfBusinessCode = 'L1'", nullptr, true, true, {"O1/P1", "Q1/P1", "~~~~~~~~/P1"}},
        {"CustomerAnalysis = 1", "CustomerAnalysis1 = 'NORTH'", true, true, {"O1/P1", "O1/P2", "Q1/P1", "~~~~~~~~/P1"}},
        // An analysis flag without codes adds nothing.
        {"CustomerAnalysis = 1", nullptr, true, true,
         {"O1/P1", "O1/P2", "O2/P2", "O2/ ", "Q1/P1", "~~~~~~~~/P1"}},
        {"ProjectAnalysis = 1", "ProjectAnalysis1 = 'X'", true, true, {}},
        {"ItemType = '!!'", "IncludeProvisionalOrderItems = 0", true, true,
         {"O1/P1", "O1/P2", "O2/P2", "Q1/P1", "~~~~~~~~/P1"}},
    };
    Execute("UPDATE PROJECT SET AnalysisCode1 = 'Y'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria + std::string(c.extended ? c.extended : ""));
        SetCriteria("ItemType = '!!', \"From Customer Code\" = '!!!!!!!!', QuoteNumber = NULL, QuoteOrderTypeID = 0, "
                    "QuoteOrderTypeStatusID = 0, OpenCompletedAll = 3, FromProjectCode = NULL, FromProfitCentre = '!!', "
                    "FromProjectCategory = '!!!', FromLineOfBusinessCode = '!!!!!!!!', CustomerAnalysis = 0, "
                    "ProjectAnalysis = 0");
        SetExtendedCriteria("CustomerAnalysis1 = NULL, ProjectAnalysis1 = NULL, IncludeProvisionalOrderItems = NULL");
        SetCriteria(c.criteria);
        if (c.extended) SetExtendedCriteria(c.extended);
        auto report = NewRevenueReport();
        report->pAllQuotesOrders(c.allQuotes);
        report->pAllProjects(c.allProjects);
        report->pIncludeUnallocatedOrder(true);
        ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
        EXPECT_EQ(MappingKeys(), c.keys);
    }
}

TEST_F(OrderRevenueForecastTest, AgreedChargeItemsMeetTheRangeInFourWays) {
    Execute("DELETE FROM QuoteItemAC");
    Execute("DELETE FROM ForecastTimesheetDetail");
    const struct {
        const char *project, *type, *ordered, *from, *to;
        bool selected;
    } items[] = {
        {"P1", "PP", "2024-02-10", nullptr, nullptr, true},          // ordered in the range
        {"P2", "SE", "2023-06-01", "2024-01-15", "2024-03-15", true},  // spans the whole range
        {"P3", "SE", "2023-06-01", "2024-01-15", "2024-02-10", true},  // ends in it
        {"P4", "SE", "2023-06-01", "2024-02-10", "2024-04-10", true},  // starts in it
        {"P5", "SE", "2023-06-01", "2024-03-01", "2024-04-10", false}, // after it
        {"P6", "PP", "2023-06-01", "2024-01-15", "2024-03-15", false}, // a product's span does not count
    };
    for (const char* project : {"P3", "P4", "P5", "P6"})
        Execute(std::string("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\") VALUES (1, '") +
                project + "', 'T')");
    int number = 0;
    for (const auto& item : items) {
        Execute(std::string("INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, QuoteOrderDate, "
                            "ServiceDateFrom, ServiceDateTo, ItemNettAmount, ItemTaxAmount) VALUES ('O1', ") +
                std::to_string(++number) + ", '" + item.type + "', '" + item.project + "', '" + item.ordered + "', " +
                (item.from ? "'" + std::string(item.from) + "'" : "NULL") + ", " +
                (item.to ? "'" + std::string(item.to) + "'" : "NULL") + ", 10, 0)");
    }
    auto report = NewRevenueReport(true, false, false);
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "02", "02"));
    std::set<std::string> expected{"Q1/P1"};
    for (const auto& item : items)
        if (item.selected) expected.insert(std::string("O1/") + item.project);
    EXPECT_EQ(MappingKeys(), expected);
}

// Actual revenue of a pair and period sums its sales of the chosen kinds
// only: several kinds in one period, a kind that is none of the four, a
// zero sale and a sale of another project leave the pair's sum as it is.
TEST_F(OrderRevenueForecastTest, ActualRevenueSumsTheSalesOfTheChosenKindsInThePeriod) {
    Execute("INSERT INTO ProjectPeriodOrderSales (ProjectCode, QuoteNumber, ItemType, FinancialYear, FinancialPeriod, "
            "AdjustedSalesAmount, CompanyID) VALUES ('P1', 'O1', 'SW', '2024', '01', 7.25, 1), "
            "('P1', 'O1', 'MI', '2024', '01', 0, 1), ('P1', 'O1', 'XX', '2024', '01', 1000, 1), "
            "('P1', 'O1', 'PP', '2024', '03', -3, 1), ('P2', 'O1', 'PP', '2024', '01', 500, 1)");
    const struct {
        const char* itemType;
        double january, march;
    } cases[] = {{"!!", 67.25, -3}, {"PP", 60, -3}, {"SW", 7.25, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemType);
        SetCriteria(std::string("ItemType = '") + c.itemType + "'");
        auto report = NewRevenueReport();
        ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
        const Amounts fields = Fields(MappingRows().at("O1/P1"));
        EXPECT_EQ(fields[1], c.january);
        EXPECT_EQ(fields[4], 0);
        EXPECT_EQ(fields[7], c.march);
    }
}

TEST_F(OrderRevenueForecastTest, EachQuoteOnActualTimeIsBroughtUpToDateOnceBeforeItsRows) {
    // A second project of O1 with forecast time: O1 has two time-and-materials rows.
    Execute("INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
            "\"Project Code\", CustomerQuoteNumber, Hours, DefaultBillableHours, DefaultBillableRate, Billable) "
            "VALUES ('2024-01-14', 'E1', 1, '2024-01-10', 'P1', 'O1', 1, 1, 10, 1)");
    Execute("UPDATE QuoteHeader SET TMServiceBasedOnActual = 1 WHERE QuoteNumber = 'Q1'");
    std::vector<std::string> reconciled;
    orlan::testkit::ScopedProcedureBody recorder(kReconcileProcedure, [&](orlan::data::ProcedureContext& call) {
        reconciled.push_back(orlan::CStr(call.Argument("@strQuoteNumber")));
    });
    auto report = NewRevenueReport();
    ASSERT_TRUE(report->pGenerateWorkfile("2024", "2024", "01", "03"));
    // Only the time-and-materials pass asks, and O2 is not on actual time.
    EXPECT_EQ(reconciled, (std::vector<std::string>{"O1", "Q1"}));
    EXPECT_EQ(Fields(MappingRows().at("O1/P1"))[0], 110);
}

}  // namespace
}  // namespace AnalyticsBuilder::testing
