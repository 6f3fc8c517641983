// `orlan pivot` over the budget pivots: the period range of the command line
// chooses the periods, and the rows go to the workbook with their totals.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

class BudgetPivotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunOrlan({"db", "init", database}).exitCode, 0);
        connection->Open(database);
        for (const char* statement : {
                 "INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'North')",
                 "INSERT INTO FinancialCalendarTypes (CalendarType, DefaultTypeFlag) VALUES ('NORMAL', 1)",
                 "INSERT INTO FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod, StartDate, EndDate) "
                 "VALUES ('NORMAL', '2024', '12', '2024-06-01', '2024-06-30'), "
                 "('NORMAL', '2025', '01', '2024-07-01', '2024-07-31')",
                 "INSERT INTO \"PROFIT CENTRE\" (\"Profit Centre\", \"Profit Centre Description\") VALUES ('PC1', 'Sydney')",
                 "INSERT INTO LineOfBusiness (LineOfBusinessCode, LineOfBusinessDescription) VALUES ('LOB1', 'Consulting')",
                 "INSERT INTO \"PROJECT-CATEGORIES\" (Category, Name) VALUES ('CONS', 'Consulting')",
                 "INSERT INTO CUSTOMER (CompanyID, \"Customer Code\", \"Customer Name\") VALUES (1, 'C1', 'Acme')",
                 "INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Customer Code\", Category, \"Profit Centre\", "
                 "LineOfBusinessCode, Billable) VALUES (1, 'P1', 'C1', 'CONS', 'PC1', 'LOB1', 1)",
                 "INSERT INTO Budgets (sybuBudgetFor, sybuBudgetDataType, sybuBudgetPeriodType, sybuReferenceCode, "
                 "sybuDate, sybuYear, sybuPeriod, sybuServiceAmount, sybuSoftwareProductAmount) VALUES "
                 "('Project', 'Revenue', 'Financial', 'P1', '2024-06-01', '2024', '12', 1000, 250), "
                 "('Project', 'Revenue', 'Financial', 'P1', '2024-07-01', '2025', '01', 12.3456, NULL)",
                 "INSERT INTO Budgets (sybuBudgetFor, sybuBudgetDataType, sybuBudgetPeriodType, sybuReferenceCode, "
                 "sybuDate, sybuUtilisationPercentage) VALUES "
                 "('Employee Profit Centre', 'Utilisation', 'Effective Date', 'PC1', '2024-06-03', 85), "
                 "('Employee Profit Centre', 'Utilisation', 'Effective Date', 'PC1', '2024-07-03', 40)"})
            connection->Execute(statement);
    }
    testkit::TemporaryFolder folder{"budget-pivot-command"};
    std::string database = "sqlite:" + (folder.Path() / "budget.db").string();
    data::ConnectionPtr connection = data::Connection::Create();
};

TEST_F(BudgetPivotCommandTest, ValueAndUtilisationPivotsWriteTheRangesRowsToWorkbooks) {
    const struct {
        const char* pivot;
        const char* from;
        const char* to;
        const char* rows;
        const char* total;
    } cases[] = {
        {"SYSFR003", "2024/12", "2025/1", "SYSFR003: 3 rows written", "Budget Amount: 1262.35"},
        {"SYSFR003", "2025/01", "2025/01", "SYSFR003: 1 rows written", "Budget Amount: 12.35"},
        {"SYSFR002", "2024/12", "2025/01", "SYSFR002: 2 rows written", "Budget Utilisation: 1.25"},
    };
    for (const auto& c : cases) {
        const auto workbook = folder.Path() / (std::string(c.pivot) + ".xlsx");
        const Finished finished =
            RunOrlan({"pivot", c.pivot, "--from", c.from, "--to", c.to, "--xlsx", workbook.string(), "--db", database});
        ASSERT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_NE(finished.output.find(c.rows), std::string::npos) << finished.output;
        EXPECT_NE(finished.output.find(c.total), std::string::npos) << finished.output;
        EXPECT_TRUE(std::filesystem::exists(workbook));
    }
}

TEST_F(BudgetPivotCommandTest, ForecastPivotsWriteTheirPeriodsRowsToWorkbooks) {
    for (const char* statement : {
             "INSERT INTO QuoteOrderTypes (QuoteOrderTypeID) VALUES (2)",
             "INSERT INTO QuoteOrderTypesStatus (QuoteOrderTypeID, QuoteOrderTypeStatusID) VALUES (2, 1)",
             "INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteOrderTypeID, QuoteOrderTypeStatusID) "
             "VALUES ('Q1', 1, 'C1', 2, 1)",
             "INSERT INTO QuoteBillingTerms (pbteQuoteNumber, pbteUseCurrentQuoteSaleDate) VALUES ('Q1', 1)",
             "INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
             "qppvFinancialPeriod, CompanyID, qppvTMServiceAmountIncTax) VALUES ('Q1', 'P1', '2024', '12', 1, 1)",
             "INSERT INTO QuoteItemAC (QuoteNumber, ItemNumber, ItemType, ProjectCode, ItemNettAmount, ItemTaxAmount, "
             "QuoteOrderDate, RevenueDateFrom, CompanyID) VALUES ('Q1', 1, 'MI', 'P1', 110, 10, '2024-06-05', "
             "'2024-06-20', 1)"})
        connection->Execute(statement);
    for (const char* pivot : {"PRJFR019", "PRJFR020"}) {
        const auto workbook = folder.Path() / (std::string(pivot) + ".xlsx");
        const Finished finished = RunOrlan(
            {"pivot", pivot, "--from", "2024/12", "--to", "2025/01", "--xlsx", workbook.string(), "--db", database});
        ASSERT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_NE(finished.output.find(std::string(pivot) + ": 1 rows written"), std::string::npos) << finished.output;
        EXPECT_NE(finished.output.find("Amount: 100.00"), std::string::npos) << finished.output;
        EXPECT_TRUE(std::filesystem::exists(workbook));
    }
}

}  // namespace
}  // namespace orlan::host
