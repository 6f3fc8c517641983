#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "CrossTabBuilder/PivotWorkbook.h"
#include "CrossTabBuilder/ProjectPivots.h"
#include "CrossTabBuilder/clsPRJFR021.h"
#include "PivotFixture.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

// The workbook as an independent reader (Debian's python3-openpyxl) sees it: "sheets",
// "freeze", "filter", and "A1".."U9" as "type:value" ("money:" for a number
// shown with two decimals).
std::map<std::string, std::string> ReadBack(const std::filesystem::path& file) {
    const std::filesystem::path script = file.parent_path() / "read.py";
    std::ofstream(script) << R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("sheets=" + ",".join(wb.sheetnames))
ws = wb.worksheets[0]
print("freeze=" + str(ws.freeze_panes))
print("filter=" + str(ws.auto_filter.ref))
for row in ws.iter_rows():
    for cell in row:
        v = cell.value
        if v is None:
            continue
        kind = type(v).__name__
        if kind == "float" or kind == "int":
            kind = "money" if cell.number_format == "#,##0.00" else "number"
            v = repr(float(v))
        elif kind == "datetime":
            v = v.strftime("%Y-%m-%d")
        print(cell.coordinate + "=" + kind + ":" + str(v))
)";
    std::map<std::string, std::string> cells;
    FILE* pipe = ::popen(("/usr/bin/python3 " + script.string() + " '" + file.string() + "' 2>&1").c_str(), "r");
    if (!pipe) return cells;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const auto equals = text.find('=');
        if (equals == std::string::npos) cells["error"] += text;
        else cells[text.substr(0, equals)] = text.substr(equals + 1);
    }
    ::pclose(pipe);
    return cells;
}

class PivotWorkbookTest : public PivotTest {
protected:
    orlan::testkit::TemporaryFolder folder{"pivot-workbook"};
};

TEST_F(PivotWorkbookTest, AMarginPivotReadsBackWithItsHeadingsAndTypedCells) {
    AddSales(1, "2024", "05", "P05", 10.5);
    AddSales(1, "2024", "06", "P06", -2.25);
    SaveCriteria("PRJFR007", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("01")},
                              {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant("12")}});
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    ASSERT_TRUE(margin.pGeneratePRJFR007());

    const auto file = folder.Path() / "PRJFR007.xlsx";
    const PivotExport written = ExportPivotWorkbook(margin.Definition(), file);
    EXPECT_EQ(written.rows, 2);
    ASSERT_TRUE(written.totals.at(19).has_value());
    EXPECT_DOUBLE_EQ(*written.totals.at(19), 8.25);
    EXPECT_FALSE(written.totals.at(0).has_value());

    const auto cells = ReadBack(file);
    ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
    EXPECT_EQ(cells.at("sheets"), "PRJFR007");
    EXPECT_EQ(cells.at("freeze"), "A2");
    EXPECT_EQ(cells.at("filter"), "A1:U3");
    EXPECT_EQ(cells.at("A1"), "str:Financial Year");
    EXPECT_EQ(cells.at("K1"), "str:Employee");
    EXPECT_EQ(cells.at("T1"), "str:Project Margin");
    EXPECT_EQ(cells.at("U1"), "str:YearPeriod");
    // The rows in the order the back end inserted them.
    const std::string may = cells.at("B2") == "str:05" ? "2" : "3";
    const std::string june = may == "2" ? "3" : "2";
    EXPECT_EQ(cells.at("A2"), "str:2024");
    EXPECT_EQ(cells.at("B" + june), "str:06") << "a period stays text";
    EXPECT_EQ(cells.at("T" + may), "money:10.5");
    EXPECT_EQ(cells.at("T" + june), "money:-2.25");
    EXPECT_EQ(cells.at("U" + may), "number:202405.0");
    EXPECT_EQ(cells.count("R2"), 0u) << "a Null supplier code is an empty cell";
}

TEST_F(PivotWorkbookTest, AnHoursPivotWritesDatesAndAnEmptyPivotOnlyItsHeadings) {
    db.Connection()->Execute("INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", CompanyID) VALUES ('E1', 'Ann', 1)");
    db.Connection()->Execute(
        "INSERT INTO DAYSHEETHEADER (\"Employee Number\", \"Week End Date\", EmployeeCompanyID, DateApproved) "
        "VALUES ('E1', '2024-01-07', 1, '2024-01-08')");
    db.Connection()->Execute(
        "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
        "\"Project Code\", EmployeeCompanyID, Hours, Billable) VALUES ('2024-01-07', 'E1', 1, '2024-01-05', 'P1', 1, 7.5, 1)");
    SaveCriteria("PRJFR021", {{"FromServiceOrWeekEndDate", Variant(orlan::DateSerial(2024, 1, 1))},
                              {"ToServiceOrWeekEndDate", Variant(orlan::DateSerial(2024, 1, 31))}});
    clsPRJFR021 hours;
    hours.pInitializePRJFR021(ContextFor("PRJFR021"));
    ASSERT_TRUE(hours.pGeneratePRJFR021());

    const auto file = folder.Path() / "PRJFR021.xlsx";
    EXPECT_EQ(ExportPivotWorkbook(hours.Definition(), file).rows, 1);
    auto cells = ReadBack(file);
    ASSERT_EQ(cells.count("error"), 0u) << cells.at("error");
    EXPECT_EQ(cells.at("E1"), "str:Employee Line Of Business") << "in the order of the mapping";
    EXPECT_EQ(cells.at("N1"), "str:Week End Date");
    EXPECT_EQ(cells.at("N2"), "datetime:2024-01-07");
    EXPECT_EQ(cells.at("O2"), "number:7.5");
    EXPECT_EQ(cells.at("Q2"), "number:0.0");

    hours.pDeletePRJFR021wkGenericPivotMapping();
    EXPECT_EQ(ExportPivotWorkbook(hours.Definition(), file).rows, 0);
    cells = ReadBack(file);
    EXPECT_EQ(cells.at("sheets"), "PRJFR021");
    EXPECT_EQ(cells.at("A1"), "str:Management Year");
    EXPECT_EQ(cells.count("A2"), 0u);
}

}  // namespace
}  // namespace CrossTabBuilder::testing
