#include <gtest/gtest.h>

#include "BudgetPivotFixture.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/BudgetValuePivots.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

// The four amounts of a budget row; Null where none is given.
struct Amounts {
    Variant service = Variant::Null(), product = Variant::Null(), software = Variant::Null(), misc = Variant::Null();
};

Variant Money(double amount) { return Variant(orlan::Currency::FromDouble(amount)); }

class BudgetValuePivotTest : public BudgetPivotTest {
protected:
    void SetUp() override {
        BudgetPivotTest::SetUp();
        auto& connection = *db.Connection();
        InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(1L)}, {"Customer Code", Variant("C1")}, {"Customer Name", Variant("Acme")}});
        InsertTestRow(connection, "CUSTOMER", {{"CompanyID", Variant(2L)}, {"Customer Code", Variant("C2")}, {"Customer Name", Variant("Beta")}});
        Project(1, "P1", "C1", "CONS");
        Project(1, "P2", "C1", "ZZZ");  // no category row
        Project(1, "P3", "C2", "CONS");  // its customer belongs to company 2
        Project(2, "P4", "C2", "CONS");  // company 2
        for (const char* pivotId : {"SYSFR003", "SYSFR004", "SYSFR005"}) SaveRange(pivotId, "2024/12", "2025/01");
    }
    void Project(long company, const char* code, const char* customer, const char* category) {
        InsertTestRow(*db.Connection(), "PROJECT",
                      {{"CompanyID", Variant(company)}, {"Project Code", Variant(code)},
                       {"Project Title", Variant(std::string("Title ") + code)}, {"Customer Code", Variant(customer)},
                       {"Category", Variant(category)}, {"Profit Centre", Variant("PC1")},
                       {"LineOfBusinessCode", Variant("LOB1")}, {"ProjectType", Variant("TM")},
                       {"Billable", Variant(true)}});
    }
    void Budget(const char* project, const char* year, const char* period, const Amounts& amounts,
                const char* dataType = "Revenue", const char* budgetFor = "Project",
                const char* periodType = "Financial") {
        InsertTestRow(*db.Connection(), "Budgets",
                      {{"sybuBudgetFor", Variant(budgetFor)}, {"sybuBudgetDataType", Variant(dataType)},
                       {"sybuBudgetPeriodType", Variant(periodType)}, {"sybuReferenceCode", Variant(project)},
                       {"sybuDate", Variant(orlan::DateSerial(2024, 6, 1))}, {"sybuYear", Variant(year)},
                       {"sybuPeriod", Variant(period)}, {"sybuServiceAmount", amounts.service},
                       {"sybuPurchasedProductAmount", amounts.product}, {"sybuSoftwareProductAmount", amounts.software},
                       {"sybuMiscAmount", amounts.misc}});
    }
    // "project year/period kind amount" of each row, in the order written.
    std::vector<std::string> Amounts(const std::string& pivotId) {
        std::vector<std::string> rows;
        for (const auto& row : PivotRows(pivotId)) {
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.2f", orlan::CDbl(row.at("wkgpMoneyField1")));
            rows.push_back(row.at("wkgpTextField5").AsString() + " " + row.at("wkgpTextField1").AsString() + "/" +
                           row.at("wkgpTextField2").AsString() + " " + row.at("wkgpTextField10").AsString() + " " +
                           amount);
        }
        return rows;
    }
    template <class Pivot>
    Pivot& Initialised(Pivot& pivot, const char* pivotId) {
        pivot.Initialize(ContextFor(pivotId));
        return pivot;
    }
};

TEST_F(BudgetValuePivotTest, WritesOneRowPerNonZeroAmountKindInKindOrderAcrossTheYearEnd) {
    Budget("P1", "2024", "12", {.service = Money(1000), .product = Variant::Null(), .software = Money(250), .misc = Money(0)});
    Budget("P1", "2024", "12", {.service = Money(0), .product = Money(0)});  // nothing to write
    Budget("P1", "2025", "01", {.product = Money(12.3456), .misc = Money(-40)});
    Budget("P1", "2024", "11", {.service = Money(9)});  // before the range
    Budget("P1", "2025", "02", {.service = Money(7)});  // after it
    Budget("P2", "2024", "12", {.service = Money(11)});
    Budget("P3", "2024", "12", {.service = Money(12)});
    Budget("P4", "2024", "12", {.service = Money(13)});
    Budget("P1", "2024", "12", {.service = Money(17)}, "Billings");
    Budget("P1", "2024", "12", {.service = Money(19)}, "Forecast Revenue");
    Budget("P1", "2024", "12", {.service = Money(23)}, "Revenue", "Project", "Effective Date");
    Budget("P1", "2024", "12", {.service = Money(29)}, "Revenue", "Employee");

    auto recorder = std::make_shared<BudgetProgressRecorder>();
    clsSYSFR003 revenue;
    revenue.pInitializeSYSFR003(ContextFor("SYSFR003"));
    revenue.pSetProgressBar(BarFor(recorder));
    ASSERT_TRUE(revenue.pGenerateSYSFR003()) << LoggedErrors();
    EXPECT_EQ(Amounts("SYSFR003"), (std::vector<std::string>{"P1 2024/12 Service 1000.00", "P1 2024/12 Software 250.00",
                                                             "P1 2025/01 Product 12.35", "P1 2025/01 Misc -40.00"}));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"width 4", "Generating Pivot Table...", "step 1", "step 2",
                                                          "step 3", "step 4"}))
        << "a step for each budget row, the empty one too";

    const auto row = PivotRows("SYSFR003").at(0);
    const std::vector<std::pair<std::string, std::string>> columns = {
        {"wkgpTextField3", "C1"}, {"wkgpTextField4", "Acme"}, {"wkgpTextField6", "Title P1"},
        {"wkgpTextField7", "Sydney"}, {"wkgpTextField8", "Consulting"}, {"wkgpTextField9", "TM"}};
    for (const auto& [column, text] : columns) EXPECT_EQ(row.at(column).AsString(), text) << column;
    EXPECT_TRUE(orlan::CBool(row.at("wkgpCheckBoxField1")));

    clsSYSFR004 billings;
    clsSYSFR005 forecast;
    ASSERT_TRUE(Initialised(billings, "SYSFR004").pGenerateSYSFR004());
    ASSERT_TRUE(Initialised(forecast, "SYSFR005").pGenerateSYSFR005());
    EXPECT_EQ(Amounts("SYSFR004"), (std::vector<std::string>{"P1 2024/12 Service 17.00"}));
    EXPECT_EQ(Amounts("SYSFR005"), (std::vector<std::string>{"P1 2024/12 Service 19.00"}));
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();
}

TEST_F(BudgetValuePivotTest, ManyRowsAreAllWrittenThoughSentSeveralToAStatement) {
    for (int i = 0; i < 120; ++i) Budget("P1", i % 2 ? "2024" : "2025", i % 2 ? "12" : "01", {.service = Money(i + 1), .misc = Money(1)});
    clsSYSFR003 revenue;
    ASSERT_TRUE(Initialised(revenue, "SYSFR003").pGenerateSYSFR003()) << LoggedErrors();
    const double total = orlan::CDbl(orlan::testkit::ReadScalar(
        db.Connection(), "SELECT SUM(wkgpMoneyField1) FROM wkGenericPivotMapping WHERE wkgpObjectID = 'SYSFR003'"));
    EXPECT_EQ(PivotRows("SYSFR003").size(), 240u);
    EXPECT_DOUBLE_EQ(total, 120 * 121 / 2 + 120);
}

// Rows written one by one stop at the first past what the caller takes (a
// workbook's sheet), which is never sent, and the failure says why.
TEST_F(BudgetValuePivotTest, TheFirstRowPastWhatTheCallerTakesIsRefusedUnwritten) {
    for (int i = 0; i < 120; ++i) Budget("P1", "2024", "12", {.service = Money(i + 1), .misc = Money(1)});
    clsSYSFR003 revenue;
    Initialised(revenue, "SYSFR003").SetMostRows(100);
    EXPECT_FALSE(revenue.pGenerateSYSFR003());
    EXPECT_LE(PivotRows("SYSFR003").size(), 100u);
    ASSERT_EQ(ErrorLog().size(), 1u) << LoggedErrors();
    EXPECT_NE(ErrorLog()[0].description.find("The pivot SYSFR003 has more than 100 rows; a sheet holds at most 100"),
              std::string::npos)
        << LoggedErrors();
}

TEST_F(BudgetValuePivotTest, NoBudgetOrNoCriteriaFailsTheGenerate) {
    auto recorder = std::make_shared<BudgetProgressRecorder>();
    clsSYSFR003 revenue;
    Initialised(revenue, "SYSFR003").pSetProgressBar(BarFor(recorder));
    EXPECT_FALSE(revenue.pGenerateSYSFR003());
    EXPECT_TRUE(recorder->events.empty()) << "no caption";
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();

    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(revenue.pGenerateSYSFR003());
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u) << LoggedErrors();
    EXPECT_EQ(log[0].point, "COMCL068-001");
    EXPECT_NE(log[0].description.find(":- Generating SYSFR003 Workfile."), std::string::npos);
}

TEST_F(BudgetValuePivotTest, AFailedClearingStopsTheGenerateBeforeAnyInsert) {
    Budget("P1", "2024", "12", {.service = Money(1000)});
    clsSYSFR003 revenue;
    ASSERT_TRUE(Initialised(revenue, "SYSFR003").pGenerateSYSFR003());
    orlan::testkit::ScopedStatementFailure failure(CommonKit::ThisComponent().connection, 1);
    EXPECT_FALSE(revenue.pGenerateSYSFR003());
    EXPECT_TRUE(failure.Failed());
    EXPECT_EQ(PivotRows("SYSFR003").size(), 1u) << "no insert after the failed clearing, which would double them";
}

TEST_F(BudgetValuePivotTest, AGenerateCheckAndDeleteLeaveTheOtherBudgetPivotsRows) {
    for (const char* dataType : {"Revenue", "Billings", "Forecast Revenue"}) Budget("P1", "2024", "12", {.service = Money(5)}, dataType);
    clsSYSFR003 revenue;
    clsSYSFR004 billings;
    clsSYSFR005 forecast;
    ASSERT_TRUE(Initialised(revenue, "SYSFR003").pGenerateSYSFR003());
    ASSERT_TRUE(Initialised(forecast, "SYSFR005").pGenerateSYSFR005());
    EXPECT_FALSE(Initialised(billings, "SYSFR004").pCheckSYSFR004RecordsGenerated());
    ASSERT_TRUE(billings.pGenerateSYSFR004());
    ASSERT_TRUE(billings.pGenerateSYSFR004()) << "again";
    EXPECT_TRUE(billings.pCheckSYSFR004RecordsGenerated());
    EXPECT_EQ(PivotRows("SYSFR004").size(), 1u) << "replaced, not doubled";

    EXPECT_FALSE(billings.pDeleteSYSFR004wkGenericPivotMapping()) << "False after a delete that worked";
    EXPECT_FALSE(billings.pCheckSYSFR004RecordsGenerated());
    EXPECT_EQ(PivotRows("SYSFR003").size(), 1u);
    EXPECT_EQ(PivotRows("SYSFR005").size(), 1u);
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();
}

}  // namespace
}  // namespace CrossTabBuilder::testing
