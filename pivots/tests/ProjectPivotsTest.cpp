#include <gtest/gtest.h>

#include <array>
#include <map>

#include "CrossTabBuilder/ProjectPivots.h"
#include "PivotFixture.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

class ProjectPivotsTest : public PivotTest {
protected:
    void SetUp() override {
        PivotTest::SetUp();
        AddSales(1, "2024", "01", "P01", 1);
        AddSales(1, "2024", "02", "P02", 2);
        AddSales(1, "2024", "03", "P03", 3);
        AddSales(1, "2024", "12", "P12", 12);
        AddSales(1, "2025", "01", "N01", 101);
        AddSales(2, "2024", "02", "OTHER", 999);
    }
    void Criteria(const char* fromYear, const char* fromPeriod, const char* toYear, const char* toPeriod) {
        db.Connection()->Execute("DELETE FROM \"Main Menu\"");
        SaveCriteria("PRJFR007", {{"FromFinancialYear", Variant(fromYear)}, {"FromPeriod", Variant(fromPeriod)},
                                  {"ToFinancialYear", Variant(toYear)}, {"ToPeriod", Variant(toPeriod)}});
    }
    std::vector<std::string> ProjectsOf(const std::string& pivotId, const char* field = "wkgpTextField6") {
        std::vector<std::string> projects;
        for (const auto& row : PivotRows(pivotId)) projects.push_back(row.at(field).AsString());
        std::sort(projects.begin(), projects.end());
        return projects;
    }
};

// Bounds are inclusive and compared as year and two-digit period; another
// company's rows are never copied.
TEST_F(ProjectPivotsTest, PeriodBoundsSelectTheirRowsOfTheCallersCompany) {
    struct Case {
        const char *fromYear, *fromPeriod, *toYear, *toPeriod;
        std::vector<std::string> projects;
    };
    const Case cases[] = {
        {"2024", "02", "2024", "02", {"P02"}},
        {"2024", "1", "2024", "3", {"P01", "P02", "P03"}},
        {"2024", "12", "2025", "01", {"N01", "P12"}},
        {"2024", "03", "2024", "01", {}},
    };
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    for (const Case& c : cases) {
        Criteria(c.fromYear, c.fromPeriod, c.toYear, c.toPeriod);
        EXPECT_TRUE(margin.pGeneratePRJFR007()) << c.fromYear << c.fromPeriod;
        EXPECT_EQ(ProjectsOf("PRJFR007"), c.projects) << c.fromYear << c.fromPeriod << "-" << c.toYear << c.toPeriod;
        EXPECT_EQ(margin.pCheckPRJFR007RecordsGenerated(), !c.projects.empty());
    }
}

TEST_F(ProjectPivotsTest, ABoundWithNeitherYearNorPeriodFailsBeforeTheClearing) {
    Criteria("2024", "01", "2024", "12");
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    ASSERT_TRUE(margin.pGeneratePRJFR007());
    db.Connection()->Execute("UPDATE \"Main Menu\" SET ToFinancialYear = NULL, ToPeriod = NULL");
    EXPECT_FALSE(margin.pGeneratePRJFR007());
    EXPECT_EQ(PivotRows("PRJFR007").size(), 4u);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL021-001");
}

// A caller that takes at most so many rows (a workbook's sheet) has a pivot
// of more refused, and told why, before anything is cleared or written.
TEST_F(ProjectPivotsTest, APivotOfMoreRowsThanItsCallerTakesIsRefusedBeforeItsRowsAreWritten) {
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    Criteria("2024", "02", "2024", "03");
    ASSERT_TRUE(margin.pGeneratePRJFR007());
    margin.SetMostRows(3);

    Criteria("2024", "01", "2024", "12");
    EXPECT_FALSE(margin.pGeneratePRJFR007());
    EXPECT_EQ(ProjectsOf("PRJFR007"), (std::vector<std::string>{"P02", "P03"})) << "the earlier rows, as they were";
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL021-001");
    EXPECT_NE(ErrorLog()[0].description.find("The pivot PRJFR007 has 4 rows; a sheet holds at most 3"),
              std::string::npos)
        << ErrorLog()[0].description;

    Criteria("2024", "01", "2024", "03");
    EXPECT_TRUE(margin.pGeneratePRJFR007());
    EXPECT_EQ(ProjectsOf("PRJFR007"), (std::vector<std::string>{"P01", "P02", "P03"}));
}

// Each view hands on its columns in the order of the pivot's mapping.
TEST_F(ProjectPivotsTest, EachViewWritesItsColumnsInMappingOrder) {
    db.Connection()->Execute("DELETE FROM ProjectPeriodSalesAnalysis");
    AddSales(1, "2024", "05", "P05", 10.5, 20.25, 3, 4.5);
    for (const char* id : {"PRJFR007", "PRJFR008", "PRJFR015", "PRJFR016"})
        SaveCriteria(id, {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("05")},
                          {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant("05")}});
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    clsPRJFR008 adjusted;
    adjusted.pInitializePRJFR008(ContextFor("PRJFR008"));
    clsPRJFR015 billable;
    billable.pInitializePRJFR015(ContextFor("PRJFR015"));
    clsPRJFR016 total;
    total.pInitializePRJFR016(ContextFor("PRJFR016"));
    ASSERT_TRUE(margin.pGeneratePRJFR007());
    ASSERT_TRUE(adjusted.pGeneratePRJFR008());
    ASSERT_TRUE(billable.pGeneratePRJFR015()) << (ErrorLog().empty() ? "" : ErrorLog().back().description);
    ASSERT_TRUE(total.pGeneratePRJFR016());

    const auto m = PivotRows("PRJFR007").at(0);
    EXPECT_EQ(m.at("wkgpTextField1").AsString(), "2024");
    EXPECT_EQ(m.at("wkgpTextField2").AsString(), "05");
    EXPECT_EQ(m.at("wkgpTextField3").AsString(), "C1");
    EXPECT_EQ(m.at("wkgpTextField4").AsString(), "Acme");
    EXPECT_EQ(m.at("wkgpTextField6").AsString(), "P05");
    EXPECT_EQ(m.at("wkgpTextField7").AsString(), "Title P05");
    EXPECT_EQ(m.at("wkgpTextField11").AsString(), "Ann Lee");
    EXPECT_EQ(m.at("wkgpTextField15").AsString(), "Consulting");
    EXPECT_EQ(m.at("wkgpTextField16").AsString(), "TS");
    EXPECT_DOUBLE_EQ(orlan::CDbl(m.at("wkgpMoneyField1")), 10.5);
    EXPECT_DOUBLE_EQ(orlan::CDbl(m.at("wkgpNumericField1")), 202405);
    EXPECT_TRUE(m.at("wkgpDoubleField1").IsNull());

    const auto a = PivotRows("PRJFR008").at(0);
    EXPECT_EQ(a.at("wkgpTextField8").AsString(), "P05");
    EXPECT_EQ(a.at("wkgpTextField10").AsString(), "Ann Lee");
    EXPECT_DOUBLE_EQ(orlan::CDbl(a.at("wkgpMoneyField1")), 5.25);

    const auto b = PivotRows("PRJFR015").at(0);
    const auto t = PivotRows("PRJFR016").at(0);
    EXPECT_EQ(b.at("wkgpTextField8").AsString(), "P05");
    EXPECT_DOUBLE_EQ(orlan::CDbl(b.at("wkgpMoneyField1")), 20.25);
    EXPECT_DOUBLE_EQ(orlan::CDbl(b.at("wkgpDoubleField1")), 3);
    EXPECT_DOUBLE_EQ(orlan::CDbl(t.at("wkgpDoubleField1")), 4.5);
    EXPECT_TRUE(t.at("wkgpTextField16").IsNull());
}

// The employment basis and the supplier come from the employee's
// availability (the greatest code it names), the supplier's name only from
// the company of the sales row; the case of a code never matters.
TEST_F(ProjectPivotsTest, ContractorsShowTheirSupplierOfTheRowsCompany) {
    using orlan::testkit::InsertTestRow;
    auto& connection = *db.Connection();
    connection.Execute("DELETE FROM ProjectPeriodSalesAnalysis");
    struct Sale {
        long company;
        const char *project, *employee;
    };
    const Sale sales[] = {
        {1, "STAFF", "E1"}, {1, "HIRED", "E2"}, {1, "NONAME", "E3"}, {1, "GONE", "E4"}, {1, "BLANK", "E5"}};
    for (const Sale& sale : sales) {
        AddSales(sale.company, "2024", "05", sale.project, 1);
        connection.Execute("UPDATE ProjectPeriodSalesAnalysis SET EmployeeNumber = ? WHERE ProjectCode = ?",
                           {Variant(sale.employee), Variant(sale.project)});
    }
    for (const char* employee : {"E1", "E2", "E5"})
        InsertTestRow(connection, "EMPLOYEE", {{"Employee Number", Variant(employee)}, {"CompanyID", Variant(1L)}});
    struct Availability {
        const char* employee;
        int hired;
        const char* supplier;
    };
    const Availability availability[] = {{"e2", 2020, "s1"}, {"E2", 2021, "A0"}, {"E3", 2020, "S2"}, {"E5", 2020, ""}};
    for (const Availability& a : availability)
        InsertTestRow(connection, "EmployeeAvailability",
                      {{"EmployeeNumber", Variant(a.employee)}, {"HireDate", Variant(orlan::DateSerial(a.hired, 1, 1))},
                       {"SupplierCode", Variant(a.supplier)}});
    InsertTestRow(connection, "Supplier",
                  {{"CompanyID", Variant(1L)}, {"SupplierCode", Variant("S1")}, {"SupplierName", Variant("North Hire")}});
    InsertTestRow(connection, "Supplier",
                  {{"CompanyID", Variant(2L)}, {"SupplierCode", Variant("S1")}, {"SupplierName", Variant("South Hire")}});
    InsertTestRow(connection, "Supplier",
                  {{"CompanyID", Variant(2L)}, {"SupplierCode", Variant("S2")}, {"SupplierName", Variant("South Only")}});
    Criteria("2024", "05", "2024", "05");
    SaveCriteria("PRJFR008", {{"FromFinancialYear", Variant("2024")}, {"FromPeriod", Variant("05")},
                              {"ToFinancialYear", Variant("2024")}, {"ToPeriod", Variant("05")}});
    clsPRJFR007 margin;
    margin.pInitializePRJFR007(ContextFor("PRJFR007"));
    clsPRJFR008 adjusted;
    adjusted.pInitializePRJFR008(ContextFor("PRJFR008"));
    ASSERT_TRUE(margin.pGeneratePRJFR007());
    ASSERT_TRUE(adjusted.pGeneratePRJFR008());

    struct Expected {
        const char *basis, *supplierCode, *supplierName;
    };
    const std::map<std::string, Expected> expected = {{"STAFF", {"Employee", nullptr, nullptr}},
                                                      {"HIRED", {"Contractor", "s1", "North Hire"}},
                                                      {"NONAME", {"Contractor", "S2", nullptr}},
                                                      {"GONE", {"", nullptr, nullptr}},
                                                      {"BLANK", {"Employee", nullptr, nullptr}}};
    const auto text = [](const orlan::testkit::ReadRow& row, const char* field) {
        const Variant& value = row.at(field);
        return value.IsNull() ? std::string("(null)") : value.AsString();
    };
    const auto orNull = [](const char* value) { return std::string(value ? value : "(null)"); };
    // field numbers of the basis, supplier code and name in each pivot
    const std::map<std::string, std::array<const char*, 3>> fields = {
        {"PRJFR007", {"wkgpTextField14", "wkgpTextField18", "wkgpTextField19"}},
        {"PRJFR008", {"wkgpTextField13", "wkgpTextField16", "wkgpTextField17"}}};
    for (const auto& [pivotId, columns] : fields) {
        const auto rows = PivotRows(pivotId);
        ASSERT_EQ(rows.size(), expected.size()) << pivotId;
        for (const auto& row : rows) {
            const std::string project = row.at(pivotId == "PRJFR007" ? "wkgpTextField6" : "wkgpTextField8").AsString();
            const Expected& want = expected.at(project);
            EXPECT_EQ(text(row, columns[0]), want.basis) << pivotId << " " << project;
            EXPECT_EQ(text(row, columns[1]), orNull(want.supplierCode)) << pivotId << " " << project;
            EXPECT_EQ(text(row, columns[2]), orNull(want.supplierName)) << pivotId << " " << project;
        }
    }
}

}  // namespace
}  // namespace CrossTabBuilder::testing
