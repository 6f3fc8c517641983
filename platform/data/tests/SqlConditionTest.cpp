#include <gtest/gtest.h>

#include "orlan/data/SqlCondition.h"

namespace orlan::data {
namespace {

TEST(SqlCondition, ConditionsOverTheTablesColumnsPass) {
    const char* passing[] = {
        "(Company.CompanyID = 2)",
        "Company.CompanyID IN (1, 2, -3)",
        "Company.CompanyID NOT IN (1)",
        "(Company.ConsolidatedAnalysisCode1 = 'AU' AND Company.ConsolidatedAnalysisCode2 = 'O''Brien; --')",
        "company.[Company Name] LIKE 'A%' OR \"Company\".\"CompanyName\" IS NOT NULL",
        "Company.CompanyID BETWEEN 1 AND 2.5",
        "NOT (Company.CompanyID <> 1) AND Company.CompanyID != 3 AND Company.CompanyID >= 0",
    };
    for (const char* condition : passing) EXPECT_EQ(RefusalOfCondition(condition, "Company"), "") << condition;
}

TEST(SqlCondition, AnythingElseIsRefusedWithTheReason) {
    struct Case {
        const char* condition;
        const char* reason;
    } cases[] = {
        {"Company.CompanyID = 1; DELETE FROM EMPLOYEE", "it holds a statement separator"},
        {"Company.CompanyID = 1 -- the rest", "it holds a comment"},
        {"Company.CompanyID = 1 /* x */", "it holds a comment"},
        {"Company.CompanyID IN (SELECT CompanyID FROM Company)", "an IN list may hold literals alone"},
        {"Company.CompanyID = (SELECT 1)", "it names \"SELECT\", which is no column of Company"},
        {"EMPLOYEE.CompanyID = 1", "it names \"EMPLOYEE\", which is no column of Company"},
        {"CompanyID = 1", "it names \"CompanyID\", which is no column of Company"},
        {"Company.CompanyID = 1) OR (1 = 1", "a parenthesis closes what it did not open"},
        {"(Company.CompanyID = 1", "a parenthesis is not closed"},
        {"Company.CompanyID = 'open", "a text is not closed"},
        {"Company.CompanyID = 1 OR Company.CompanyName = lower('A')", "it names \"lower\", which is no column of Company"},
        {"Company.CompanyName || 'x' = 'y'", "it holds \"|\""},
        {"Company.CompanyID = 1, 2", "a comma stands outside an IN list"},
        {"Company = 1", "it names Company without a column"},
        {"   ", "it holds no condition"},
    };
    for (const Case& c : cases) EXPECT_EQ(RefusalOfCondition(c.condition, "Company"), c.reason) << c.condition;
}

}  // namespace
}  // namespace orlan::data
