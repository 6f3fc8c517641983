// `orlan pivot`: a pivot generated for the command line's criteria, written
// to a workbook with its count and totals, and its rows removed after.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FinancialYear.h"
#include "RunOrlan.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Conversions.h"

namespace orlan::host {
namespace {

class PivotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunOrlan({"db", "init", database}).exitCode, 0);
        std::filesystem::create_directory(folder.Path() / "out");
        connection->Open(database);
        connection->Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'North'), (2, 'South')");
        AddFinancialYear(*connection, 2024);
        connection->Execute(
            "INSERT INTO ProjectPeriodSalesAnalysis (ProjectCode, CustomerCode, ProductCode, ItemType, EmployeeNumber, "
            "ServiceID, PurchaseProductCode, MiscDescription, FinancialYear, FinancialPeriod, ProjectMargin, CompanyID) "
            "VALUES ('P1', 'C', '~', 'TS', 'E', 'S', '~', '', '2024', '03', 10.5, 1), "
            "('P2', 'C', '~', 'TS', 'E', 'S', '~', '', '2024', '04', 2.25, 1), "
            "('P3', 'C', '~', 'TS', 'E', 'S', '~', '', '2024', '03', 99, 2)");
    }
    long Count(const std::string& table) const {
        data::Recordset rows;
        rows.Open("SELECT COUNT(*) FROM " + table, connection);
        return CLng(rows.Fields(0L).Value());
    }
    testkit::TemporaryFolder folder{"pivot-command"};
    std::string database = "sqlite:" + (folder.Path() / "pivot.db").string();
    data::ConnectionPtr connection = data::Connection::Create();
};

TEST_F(PivotCommandTest, WritesTheCompanysRowsPrintsTheirTotalsAndRemovesThem) {
    const auto workbook = folder.Path() / "margin.xlsx";
    const Finished finished = RunOrlan({"pivot", "PRJFR007", "--from", "2024/1", "--to", "2024/12", "--xlsx",
                                        workbook.string(), "--print", "--db", database});
    ASSERT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_NE(finished.output.find("PRJFR007: 2 rows written"), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("Project Margin: 12.75"), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("Financial Year"), std::string::npos) << "the rows as a table";
    EXPECT_TRUE(std::filesystem::exists(workbook));
    EXPECT_EQ(Count("wkGenericPivotMapping"), 0);
    EXPECT_EQ(Count("\"Main Menu\""), 0);

    const Finished other = RunOrlan({"pivot", "PRJFR007", "--from", "2024/03", "--to", "2024/03", "--company", "2",
                                     "--xlsx", workbook.string(), "--db", database});
    EXPECT_NE(other.output.find("PRJFR007: 1 rows written"), std::string::npos) << other.output;
    EXPECT_NE(other.output.find("Project Margin: 99.00"), std::string::npos) << other.output;
}

TEST_F(PivotCommandTest, CriteriaItCannotReadAndPivotsItDoesNotKnowAreUsageErrors) {
    const std::string workbook = (folder.Path() / "x.xlsx").string();
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"pivot", "PRJFR007", "--from", "2024-01", "--to", "2024/12"},
         "--from takes a financial year and period as YYYY/PP, not \"2024-01\""},
        {{"pivot", "PRJFR007", "--to", "2024/12"}, "--from takes a financial year and period as YYYY/PP, and none was given"},
        {{"pivot", "PRJFR021", "--from-date", "2024-02-30", "--to-date", "2024-03-01"},
         "--from-date takes a date as YYYY-MM-DD, not \"2024-02-30\""},
        {{"pivot", "PRJFR999", "--from", "2024/01", "--to", "2024/12"}, "no pivot PRJFR999"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        for (const std::string& more : {std::string("--xlsx"), workbook, std::string("--db"), database})
            arguments.push_back(more);
        const Finished finished = RunOrlan(arguments);
        EXPECT_EQ(finished.exitCode, 2) << c.reason;
        EXPECT_NE(finished.output.find(c.reason), std::string::npos) << finished.output;
    }
    EXPECT_FALSE(std::filesystem::exists(workbook));

    const Finished nowhere = RunOrlan({"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/12", "--db", database});
    EXPECT_EQ(nowhere.exitCode, 2);
    EXPECT_NE(nowhere.output.find("--xlsx FILE or --print is required"), std::string::npos) << nowhere.output;
}

TEST_F(PivotCommandTest, WithPrintAloneItPrintsTheRowsAndWritesNoWorkbook) {
    const Finished finished =
        RunOrlan({"pivot", "PRJFR007", "--from", "2024/01", "--to", "2024/12", "--print", "--db", database});
    ASSERT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_NE(finished.output.find("Financial Year"), std::string::npos) << "the rows as a table";
    EXPECT_NE(finished.output.find("PRJFR007: 2 rows\n"), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("Project Margin: 12.75"), std::string::npos) << finished.output;
    EXPECT_EQ(finished.output.find("written"), std::string::npos) << finished.output;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "out")) << "nothing written";
    EXPECT_EQ(Count("wkGenericPivotMapping"), 0);
}

TEST_F(PivotCommandTest, ItsWorkbookShowsThePivotTableOverItsRows) {
    const auto workbook = folder.Path() / "out" / "margin.xlsx";
    ASSERT_EQ(RunOrlan({"pivot", "PRJFR007", "--from", "2024/1", "--to", "2024/12", "--xlsx", workbook.string(), "--db",
                        database})
                  .exitCode,
              0);
    const Finished shown = RunOrlan({"workbook", "show", workbook.string()});
    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    for (const char* line : {"  sheets: PRJFR007, Data\n", "Pivot table PRJFR007 on sheet PRJFR007 at A3:E8: pivot cache 1\n",
                             "  rows:       Customer Name, Project Code\n",
                             "  columns:    Financial Year, Financial Period\n", "  data:       Sum of Project Margin\n",
                             "  source:     Data!A1:U3\n", "  records:    2\n"})
        EXPECT_NE(shown.output.find(line), std::string::npos) << line << shown.output;
}

// The workbook's parts are kept in the temporary folder until it is whole:
// one the user's TMPDIR names wrongly is told by the variable and the folder,
// and no workbook is left.
TEST_F(PivotCommandTest, ATemporaryFolderItCannotUseIsToldByItsVariableAndTheFolder) {
    const auto workbook = folder.Path() / "margin.xlsx";
    const std::string missing = (folder.Path() / "no-such-folder").string();
    const std::string file = (folder.Path() / "pivot.db").string();
    std::vector<std::pair<std::string, std::string>> cases = {
        {missing, "The temporary folder " + missing + " (which TMPDIR names) does not exist"},
        {file, "The temporary folder " + file + " (which TMPDIR names) is no folder"},
    };
    // The super-user writes a folder whatever its mode says.
    const std::string readOnly = (folder.Path() / "read-only").string();
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0)
        cases.push_back({readOnly, "The temporary folder " + readOnly + " (which TMPDIR names) cannot be written"});
    for (const auto& [variable, told] : cases) {
        Finished finished;
        {
            const testkit::ScopedEnvironment temporary("TMPDIR", variable);
            finished = RunOrlan({"pivot", "PRJFR007", "--from", "2024/1", "--to", "2024/12", "--xlsx",
                                 workbook.string(), "--db", database});
        }
        EXPECT_EQ(finished.exitCode, 1) << finished.output;
        EXPECT_NE(finished.output.find(told), std::string::npos) << finished.output;
        EXPECT_FALSE(std::filesystem::exists(workbook));
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(PivotCommandTest, ItsHelpNamesEveryPivotItBuilds) {
    const Finished finished = RunOrlan({"pivot", "--help"});
    EXPECT_EQ(finished.exitCode, 0);
    for (const char* pivot : {"PRJFR007", "PRJFR004", "HRMFR008", "PRJFR019", "PRJFR020", "SYSFR001", "SYSFR002",
                              "SYSFR003", "SYSFR004", "SYSFR005"})
        EXPECT_NE(finished.output.find(pivot), std::string::npos) << pivot << "\n" << finished.output;
}

TEST_F(PivotCommandTest, TheSalesAnalysisSplitsItsHoursByTypeAndClearsItsOwnTable) {
    connection->Execute(
        "INSERT INTO ProjectPeriodSalesAnalysis (ProjectCode, CustomerCode, ProductCode, ItemType, EmployeeNumber, "
        "ServiceID, PurchaseProductCode, MiscDescription, FinancialYear, FinancialPeriod, InvoiceSalesAmount, "
        "TimesheetCostedHours, TimesheetBillableHours, TimesheetTotalHours, CompanyID) "
        "VALUES ('P4', 'C', '~', 'TS', 'E', 'S', '~', '', '2024', '05', 50, 0, 6, 8, 1), "
        "('P5', 'C', '~', 'TS', 'E', 'S', '~', '', '2024', '05', 70, 0, 1, 1, 2)");
    const auto workbook = folder.Path() / "sales.xlsx";
    const Finished finished = RunOrlan({"pivot", "PRJFR011", "--from", "2024/01", "--to", "2024/12", "--company", "1",
                                        "--type", "Employee Actual Hours Billable", "--xlsx", workbook.string(),
                                        "--print", "--db", database});
    ASSERT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_NE(finished.output.find("PRJFR011: 2 rows written"), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("Invoice Sales: 100.00"), std::string::npos) << "both copies of P4 only";
    EXPECT_NE(finished.output.find("Timesheet Hours: 8.00"), std::string::npos) << "6 billable and 2 others";
    EXPECT_EQ(Count("wkProjectSalesAnalysis"), 0);
}

}  // namespace
}  // namespace orlan::host
