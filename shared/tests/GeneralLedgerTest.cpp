/*
 * Checks the lookups that turn customers, projects, taxes and code groups into general ledger
 * account codes. Each test inserts its own control rows into the fixture's database, calls the
 * lookups through a component, and compares both the result and the error log. The log matters as
 * much as the result, because a missing row is a quiet "not found" while a failed read must leave
 * a numbered entry. The last test swaps in a component whose reads fail, to pin which number
 * belongs to which lookup.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modGeneralLedgerProcessing.h"

namespace OrlanShared {
namespace {

using namespace modGeneralLedgerProcessing;
using orlan::Variant;

constexpr const char* kDebtorInvoices = "Debtor Invoices";

class GeneralLedgerTest : public testing::FinanceTest {
protected:
    // The code group is fixed at 1 and the transaction type at kDebtorInvoices, so callers must
    // look up with the same two values. The codes are Variants so that a test can store Null.
    void AddProjectCodes(long company, const char* project, const char* itemType, const Variant& income,
                         const Variant& discount) {
        Insert("ProjectGeneralLedgerControlCodes", {{"CompanyID", static_cast<std::int32_t>(company)},
                                                    {"pglcProjectCode", project},
                                                    {"pglcCodeGroupID", 1},
                                                    {"pglcTransactionType", kDebtorInvoices},
                                                    {"pglcItemType", itemType},
                                                    {"pglcGLIncomeExpenseCode", income},
                                                    {"pglcGLDiscountCode", discount}});
    }
};

// income and discount are what the caller's strings must hold after the call, so "old" means the
// lookup left them alone.
struct ProjectCodesCase {
    const char* project;
    const char* itemType;
    bool found;
    const char* income;
    const char* discount;
};

TEST_F(GeneralLedgerTest, ProjectCodesOfTheCallersCompany) {
    AddProjectCodes(1, "P1", "Service", "4000", "4900");
    AddProjectCodes(1, "P1", "Product", "4100", Variant::Null());
    AddProjectCodes(2, "P2", "Service", "9000", "9900");  // another company's project
    const ProjectCodesCase cases[] = {
        {"P1", "Service", true, "4000", "4900"},
        {"P1", "Product", true, "4100", ""},          // a Null discount code clears the caller's
        {"P1", "Software", false, "old", "old"},       // no row: untouched
        {"P2", "Service", false, "old", "old"},
    };
    for (const auto& c : cases) {
        // Both strings start again at "old" for each case; otherwise a code left by an earlier
        // case could pass for a fresh result.
        std::string income = "old", discount = "old";
        EXPECT_EQ(GetProjectGLCodes(component, c.project, 1, kDebtorInvoices, c.itemType, income, discount), c.found)
            << c.project << " " << c.itemType;
        EXPECT_EQ(income, c.income) << c.project << " " << c.itemType;
        EXPECT_EQ(discount, c.discount) << c.project << " " << c.itemType;
    }
    // Two of the cases find no row, so this also shows that a missing row is not logged.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(GeneralLedgerTest, DebtorAndTaxCodes) {
    Insert("CustomerGeneralLedgerControlCodes", {{"CompanyID", 1}, {"cglcCustomerCode", "O'HARA"},
                                                 {"cglcTransactionType", kDebtorInvoices}, {"cglcCodeGroupID", 1},
                                                 {"cglcGLDebtorCode", "1100"}});
    // A second customer whose code is the part of O'HARA before the apostrophe. A lookup that cut
    // the code there would return 1199 instead of 1100.
    Insert("CustomerGeneralLedgerControlCodes", {{"CompanyID", 1}, {"cglcCustomerCode", "O"},
                                                 {"cglcTransactionType", kDebtorInvoices}, {"cglcCodeGroupID", 1},
                                                 {"cglcGLDebtorCode", "1199"}});
    Insert("TaxGeneralLedgerControlCodes", {{"CompanyID", 1}, {"tglcTaxCode", "GST"}, {"tglcCodeGroupID", 1},
                                            {"tglcTaxCollectedGeneralLedgerCode", "2200"}});
    Insert("TaxGeneralLedgerControlCodes", {{"CompanyID", 1}, {"tglcTaxCode", "FRE"}, {"tglcCodeGroupID", 1},
                                            {"tglcTaxCollectedGeneralLedgerCode", Variant::Null()}});
    EXPECT_EQ(GetCustomerGLDebtorCode(component, "O'HARA", kDebtorInvoices, 1), "1100");
    EXPECT_EQ(GetCustomerGLDebtorCode(component, "O'HARA", kDebtorInvoices, 2), "");
    EXPECT_EQ(GetCustomerGLDebtorCode(component, "NOBODY", kDebtorInvoices, 1), "");
    EXPECT_EQ(GetTaxGLCode(component, 1, "GST"), "2200");
    // A Null tax code on an existing row reads as an empty code and logs nothing, unlike the Null
    // debtor code further down.
    EXPECT_EQ(GetTaxGLCode(component, 1, "FRE"), "");
    EXPECT_EQ(GetTaxGLCode(component, 2, "GST"), "");
    EXPECT_TRUE(ErrorLog().empty());

    // A Null debtor code on an existing row is a failure.
    Insert("CustomerGeneralLedgerControlCodes", {{"CompanyID", 1}, {"cglcCustomerCode", "NULLCODE"},
                                                 {"cglcTransactionType", kDebtorInvoices}, {"cglcCodeGroupID", 1},
                                                 {"cglcGLDebtorCode", Variant::Null()}});
    EXPECT_EQ(GetCustomerGLDebtorCode(component, "NULLCODE", kDebtorInvoices, 1), "");
    // The assertion stops the test here if the log is empty, since the next line indexes its first
    // row.
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD014-001"});
    // rfind with position 0 is a starts-with test, so the text after the line break is left open.
    EXPECT_EQ(ErrorLog()[0].description.rfind("COMMD014-001:- Error Reading Customer G/L Code Groups.\r\n", 0), 0u);
}

TEST_F(GeneralLedgerTest, TheServiceRevenueOffsetAccountOfACodeGroup) {
    Insert("GeneralLedgerAccountCodes", {{"CompanyID", 1}, {"glacCodeGroupID", 1}, {"glacAccountCode", "4500"},
                                         {"glacIsServiceRevenueOffset", true}});
    Insert("GeneralLedgerAccountCodes", {{"CompanyID", 1}, {"glacCodeGroupID", 1}, {"glacAccountCode", "4600"},
                                         {"glacIsServiceRevenueOffset", false}});
    Insert("GeneralLedgerAccountCodes", {{"CompanyID", 1}, {"glacCodeGroupID", 2}, {"glacAccountCode", Variant::Null()},
                                         {"glacIsServiceRevenueOffset", true}});
    Insert("GeneralLedgerAccountCodes", {{"CompanyID", 1}, {"glacCodeGroupID", 3}, {"glacAccountCode", "4700"},
                                         {"glacIsServiceRevenueOffset", false}});
    // Group 1 must pick the flagged 4500 over the unflagged 4600. Group 2 has a flagged row with a
    // Null account, so it is found with an empty code. Group 3 has only an unflagged row and group
    // 4 has none, so neither is found.
    struct Case {
        std::int16_t group;
        bool found;
        const char* account;
    } const cases[] = {{1, true, "4500"}, {2, true, ""}, {3, false, ""}, {4, false, ""}};
    for (const auto& c : cases) {
        std::string account = "old";
        EXPECT_EQ(GetServiceRevenueOffsetGLCode(component, c.group, account), c.found) << c.group;
        // The caller's "old" is cleared even when nothing is found, whereas GetProjectGLCodes
        // leaves its strings untouched.
        EXPECT_EQ(account, c.account) << c.group;
    }
}

TEST_F(GeneralLedgerTest, FailuresAreReportedUnderEachRoutinesStep) {
    testing::EmptyDatabaseComponent empty(db);
    std::string a = "kept", b = "kept";
    EXPECT_EQ(GetCustomerGLDebtorCode(empty.component, "C", kDebtorInvoices, 1), "");
    EXPECT_FALSE(GetProjectGLCodes(empty.component, "P", 1, kDebtorInvoices, "Service", a, b));
    // This must come before the service revenue offset call below, which is handed the same string
    // a.
    EXPECT_EQ(a + b, "keptkept");
    EXPECT_EQ(GetTaxGLCode(empty.component, 1, "GST"), "");
    EXPECT_FALSE(GetServiceRevenueOffsetGLCode(empty.component, 1, a));
    std::vector<std::string> points;
    for (const auto& row : empty.ErrorLog()) points.push_back(row.point);
    // One entry per call, in call order: customer, project, tax, service revenue offset.
    EXPECT_EQ(points, (std::vector<std::string>{"COMMD014-001", "COMMD014-002", "COMMD014-003", "COMMD014-SRO1"}));
}

}  // namespace
}  // namespace OrlanShared
