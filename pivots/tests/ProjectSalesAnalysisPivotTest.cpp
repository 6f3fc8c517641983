#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "CrossTabBuilder/PivotWorkbook.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "PivotFixture.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::TestRow;

class ProjectSalesAnalysisPivotTest : public PivotTest {
protected:
    // A posted row of project P1's employee E1 with its hours and amounts.
    void Row(long company, const char* period, const char* employee, double costed, double billable, double total,
             double invoiced = 100) {
        orlan::testkit::InsertTestRow(
            *db.Connection(), "ProjectPeriodSalesAnalysis",
            {{"ProjectCode", Variant("P1")}, {"CustomerCode", Variant("C1")}, {"ProductCode", Variant("~")},
             {"ItemType", Variant("SE")}, {"EmployeeNumber", Variant(employee)}, {"ServiceID", Variant("CONS")},
             {"PurchaseProductCode", Variant("~")}, {"MiscDescription", Variant("")},
             {"FinancialYear", Variant("2024")}, {"FinancialPeriod", Variant(period)},
             {"CustomerName", Variant("O'Neil & Co")}, {"CalendarText", Variant("March 2024")},
             {"InvoiceSalesAmount", Variant(orlan::Currency::FromDouble(invoiced))},
             {"CreditorsInvoiceAmount", Variant(orlan::Currency::FromDouble(12.5))},
             {"ProjectMargin", Variant(orlan::Currency::FromDouble(40))},
             {"TimesheetCostedHours", Variant(costed)}, {"TimesheetBillableHours", Variant(billable)},
             {"TimesheetTotalHours", Variant(total)}, {"CompanyID", Variant(company)}});
    }
    void Criteria(const TestRow& values) {
        db.Connection()->Execute("DELETE FROM \"Main Menu\"");
        SaveCriteria("PRJFR011", orlan::testkit::WithChanges({{"FromFinancialYear", Variant("2024")},
                                                              {"FromPeriod", Variant("02")},
                                                              {"ToFinancialYear", Variant("2024")},
                                                              {"ToPeriod", Variant("4")}},
                                                             values));
    }
    std::vector<orlan::testkit::ReadRow> Rows(long pid = 4242) const {
        return orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM wkProjectSalesAnalysis WHERE wpsaSystemPID = " +
                                                             std::to_string(pid) + " ORDER BY wpsaUniqueID");
    }
    // Employee, hours and flags of each row: "E1 6 B1" (Billable True), "C0" (Costed False), "-" (Null).
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        const auto flag = [](const Variant& value) {
            return value.IsNull() ? std::string("-") : orlan::CBool(value) ? std::string("1") : std::string("0");
        };
        for (const auto& row : Rows())
            copies.push_back(row.at("EmployeeNumber").AsString() + " " + orlan::CStr(orlan::CDbl(row.at("TimesheetHours"))) +
                             " B" + flag(row.at("Billable")) + " C" + flag(row.at("Costed")));
        return copies;
    }
};

TEST_F(ProjectSalesAnalysisPivotTest, ThePivotTypeChoosesOneOrTwoPassesOfTheRowsWithHours) {
    Row(1, "02", "E1", 7, 6, 8);      // the from-period
    Row(1, "04", "E2", 3, 0, 0);      // costed hours only, in the to-period
    Row(1, "03", "E3", 0, 0, 0, 500);  // no hours, whatever its amounts
    Row(1, "01", "E4", 1, 1, 1);      // before the range
    Row(1, "05", "E5", 1, 1, 1);      // after it
    Criteria({});
    struct Case {
        const char* pivotType;
        std::vector<std::string> copies;
    };
    const Case cases[] = {
        {"Employee Actual Hours Billable", {"E1 6 B1 C-", "E2 0 B1 C-", "E1 2 B0 C-", "E2 0 B0 C-"}},
        {"Employee Actual Hours Costed", {"E1 7 B- C1", "E2 3 B- C1", "E1 1 B- C0", "E2 -3 B- C0"}},
        {"employee actual hours billable", {"E1 8 B- C-", "E2 0 B- C-"}},
        {"", {"E1 8 B- C-", "E2 0 B- C-"}},
    };
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    for (const Case& c : cases) {
        ASSERT_TRUE(sales.pGeneratePRJFR011(c.pivotType)) << c.pivotType;
        auto copies = Copies();
        EXPECT_EQ(copies, c.copies) << c.pivotType;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ProjectSalesAnalysisPivotTest, BothCopiesCarryTheWholeSourceRowAndItsCompanysName) {
    Row(2, "03", "E1", 7, 6, 8);
    Criteria({});
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    ASSERT_TRUE(sales.pGeneratePRJFR011("Employee Actual Hours Billable"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_EQ(row.at("CustomerName").AsString(), "O'Neil & Co");
        EXPECT_EQ(row.at("ProjectCompanyName").AsString(), "Orlan South");
        EXPECT_EQ(row.at("FinancialPeriod").AsString(), "03");
        EXPECT_EQ(row.at("CalendarText").AsString(), "March 2024");
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("InvoiceSalesAmount")), 100);
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("CreditorsInvoiceAmount")), 12.5);
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("TimesheetBillableHours")), 6);
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("TimesheetCostedHours")), 7);
    }
    EXPECT_TRUE(sales.pCheckPRJFR011RecordsGenerated());
    EXPECT_FALSE(sales.pDeletePRJFR011wkProjectSalesAnalysis());
    EXPECT_FALSE(sales.pCheckPRJFR011RecordsGenerated());
}

TEST_F(ProjectSalesAnalysisPivotTest, TheProjectsCompanyNarrowsTheCopy) {
    Row(1, "03", "E1", 1, 1, 1);
    Row(2, "03", "E2", 1, 1, 1);
    struct Case {
        const char* name;
        TestRow criteria;
        bool extended;
        std::vector<std::string> copies;
    };
    const Case cases[] = {
        {"every company", {{"PunNumberFrom", Variant(0L)}}, false, {"E1 1 B- C-", "E2 1 B- C-"}},
        {"company 2", {{"PunNumberFrom", Variant(2L)}}, false, {"E2 1 B- C-"}},
        {"range flag without codes", {{"ProjectCompanyAnalysis", Variant(true)}, {"PunNumberFrom", Variant(2L)}}, true,
         {"E1 1 B- C-", "E2 1 B- C-"}},
    };
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    for (const Case& c : cases) {
        db.Connection()->Execute("DELETE FROM MainMenuExtended");
        Criteria(c.criteria);
        if (c.extended) SaveExtendedCriteria("PRJFR011", {});
        ASSERT_TRUE(sales.pGeneratePRJFR011("")) << c.name;
        EXPECT_EQ(Copies(), c.copies) << c.name;
    }
    db.Connection()->Execute("UPDATE MainMenuExtended SET ConsolidatedProjectCompanyAnalysis1 = 'AU'");
    ASSERT_TRUE(sales.pGeneratePRJFR011(""));
    EXPECT_EQ(Copies(), (std::vector<std::string>{"E1 1 B- C-"})) << "the range, not PunNumberFrom";
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ProjectSalesAnalysisPivotTest, CriteriaThatGiveNoCopyFailBeforeTheEarlierRowsAreDeleted) {
    Row(1, "03", "E1", 1, 1, 1);
    Criteria({});
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    ASSERT_TRUE(sales.pGeneratePRJFR011(""));
    for (const char* change : {"UPDATE \"Main Menu\" SET ToPeriod = NULL",
                               "UPDATE \"Main Menu\" SET ToPeriod = '04', ProjectCompanyAnalysis = 1",
                               "DELETE FROM \"Main Menu\""}) {
        db.Connection()->Execute(change);
        EXPECT_FALSE(sales.pGeneratePRJFR011("")) << change;
        EXPECT_EQ(Rows().size(), 1u) << change;
    }
    const auto log = ErrorLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.back().point, "COMCL022-001");
}

TEST_F(ProjectSalesAnalysisPivotTest, AFailedSecondPassFailsTheGenerateAndKeepsTheFirstPasssRows) {
    Row(1, "03", "E1", 7, 6, 8);
    Criteria({});
    // One row per employee and logon: the second pass's copy cannot be written.
    db.Connection()->Execute(
        "CREATE UNIQUE INDEX UX_wkProjectSalesAnalysis_Test ON wkProjectSalesAnalysis (wpsaSystemUserID, wpsaSystemPID, "
        "EmployeeNumber)");
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    const bool generated = sales.pGeneratePRJFR011("Employee Actual Hours Billable");
    // The database may outlive the test: the index goes with it.
    db.Connection()->Execute("DROP INDEX UX_wkProjectSalesAnalysis_Test");
    EXPECT_FALSE(generated);
    EXPECT_EQ(Copies(), (std::vector<std::string>{"E1 6 B1 C-"}));
}

// The first row and the number of rows of the workbook's data sheet, as an
// independent reader (python3-openpyxl) sees them.
std::string HeadingsAndRows(const std::filesystem::path& file) {
    const std::filesystem::path script = file.parent_path() / "headings.py";
    std::ofstream(script) << "import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1])['Data']\n"
                             "rows = list(ws.iter_rows(values_only=True))\n"
                             "print(ws.title, len(rows) - 1, ','.join(str(v) for v in rows[0]), rows[1][-3], rows[1][-2])\n";
    std::string text;
    FILE* pipe = ::popen(("/usr/bin/python3 " + script.string() + " '" + file.string() + "' 2>&1").c_str(), "r");
    if (!pipe) return text;
    char line[8192];
    while (std::fgets(line, sizeof line, pipe)) text += line;
    ::pclose(pipe);
    return text;
}

TEST_F(ProjectSalesAnalysisPivotTest, ItsWorkbookIsHeadedByTheCaptionsOfItsDefinition) {
    Row(1, "03", "E1", 7, 6, 8);
    Criteria({});
    clsPRJFR011 sales;
    sales.pInitializePRJFR011(ContextFor("PRJFR011"));
    ASSERT_TRUE(sales.pGeneratePRJFR011("Employee Actual Hours Billable"));
    orlan::testkit::TemporaryFolder folder{"sales-analysis-workbook"};
    const auto file = folder.Path() / "PRJFR011.xlsx";
    const PivotExport written = ExportPivotWorkbook(sales.Definition(), file);
    EXPECT_EQ(written.rows, 2);
    const std::string read = HeadingsAndRows(file);
    EXPECT_EQ(read.substr(0, 7), "Data 2 ") << "the sheet and its rows";
    EXPECT_NE(read.find("Item Type,Description,Customer Code,"), std::string::npos) << read;
    EXPECT_NE(read.find(",Project Company,Timesheet Costed Hours,Timesheet Billable Hours,Timesheet Hours,Billable,Costed "),
              std::string::npos)
        << read;
    EXPECT_NE(read.find(",Costed 6 True"), std::string::npos) << "the first copy's hours and flag: " << read;
}

}  // namespace
}  // namespace CrossTabBuilder::testing
