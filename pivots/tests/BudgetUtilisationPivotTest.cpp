#include <gtest/gtest.h>

#include "BudgetPivotFixture.h"
#include "CrossTabBuilder/BudgetUtilisationPivots.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

class BudgetUtilisationPivotTest : public BudgetPivotTest {
protected:
    void SetUp() override {
        BudgetPivotTest::SetUp();
        Employee("E1", "Ann", "Lee", "PC1", "LOB1", Variant::Null(), true);
        Employee("E2", "Bo", "Ng", "PC2", "LOB1", Variant("E1"), true);
        Employee("E3", "Cy", "Dee", "PC1", "LOB1", Variant::Null(), false);
        Employee("E4", "Di", "Fox", "PC1", "LOB9", Variant::Null(), true);  // no line of business row
        SaveRange("SYSFR001", "2024/11", "2025/02");
        SaveRange("SYSFR002", "2024/11", "2025/02");
    }
    void Employee(const char* number, const char* first, const char* surname, const char* profitCentre,
                  const char* lineOfBusiness, const Variant& supervisor, bool active) {
        InsertTestRow(*db.Connection(), "EMPLOYEE",
                      {{"Employee Number", Variant(number)}, {"First Name", Variant(first)},
                       {"Surname", Variant(surname)}, {"CompanyID", Variant(1L)},
                       {"ProfitCentre", Variant(profitCentre)}, {"LineOfBusinessCode", Variant(lineOfBusiness)},
                       {"EmploymentBasisCode", Variant("FT")}, {"Supervisor", supervisor},
                       {"Active", Variant(active)}});
    }
    void Budget(const char* budgetFor, const char* reference, orlan::Date date, double percentage,
                const char* dataType = "Utilisation") {
        InsertTestRow(*db.Connection(), "Budgets",
                      {{"sybuBudgetFor", Variant(budgetFor)}, {"sybuBudgetDataType", Variant(dataType)},
                       {"sybuBudgetPeriodType", Variant("Effective Date")}, {"sybuReferenceCode", Variant(reference)},
                       {"sybuDate", Variant(date)}, {"sybuUtilisationPercentage", Variant(percentage)}});
    }
    // "holder year/period fraction" of each row, in the order written.
    std::vector<std::string> Fractions(const std::string& pivotId) {
        std::vector<std::string> rows;
        for (const auto& row : PivotRows(pivotId)) {
            char fraction[32];
            std::snprintf(fraction, sizeof fraction, "%.8g", orlan::CDbl(row.at("wkgpDoubleField1")));
            rows.push_back(row.at("wkgpTextField3").AsString() + " " + row.at("wkgpTextField1").AsString() + "/" +
                           row.at("wkgpTextField2").AsString() + " " + fraction);
        }
        return rows;
    }
};

TEST_F(BudgetUtilisationPivotTest, EachEmployeeAndPeriodTakesTheLatestBudgetDatedInsideThePeriod) {
    Budget("Employee", "E1", orlan::DateSerial(2024, 4, 20), 50);   // before the range: carries into no period
    Budget("Employee", "E1", orlan::DateSerial(2024, 5, 20), 85);   // the later of two in 2024/11
    Budget("Employee", "E1", orlan::DateSerial(2024, 5, 3), 70);
    Budget("Employee", "E1", orlan::DateSerial(2024, 7, 1), 33.3333333);
    Budget("Employee", "E1", orlan::DateSerial(2024, 8, 31), 0);    // 0 %: no row
    Budget("Employee", "e2", orlan::DateSerial(2024, 6, 15), 0.001);  // keys compare without regard to case
    Budget("Employee", "E2", orlan::DateSerial(2024, 7, 10), 60, "Revenue");
    Budget("Employee Profit Centre", "E2", orlan::DateSerial(2024, 7, 10), 60);
    Budget("Employee", "E3", orlan::DateSerial(2024, 5, 10), 60);   // not active
    Budget("Employee", "E4", orlan::DateSerial(2024, 5, 10), 60);   // no line of business row

    clsSYSFR001 pivot;
    pivot.pInitializeSYSFR001(ContextFor("SYSFR001"));
    ASSERT_TRUE(pivot.pGenerateSYSFR001()) << LoggedErrors();
    EXPECT_EQ(Fractions("SYSFR001"),
              (std::vector<std::string>{"E1 2024/11 0.85", "E1 2025/01 0.333333", "E2 2024/12 1e-05"}));

    const auto rows = PivotRows("SYSFR001");
    const std::vector<std::pair<std::string, std::string>> columns = {
        {"wkgpTextField4", "Ann Lee"}, {"wkgpTextField5", "Sydney"}, {"wkgpTextField6", "Full time"},
        {"wkgpTextField7", ""}, {"wkgpTextField8", "Consulting"}};
    for (const auto& [column, text] : columns) EXPECT_EQ(rows.at(0).at(column).AsString(), text) << column;
    EXPECT_EQ(rows.at(2).at("wkgpTextField7").AsString(), "Ann Lee") << "the supervisor's name";
    EXPECT_EQ(rows.at(2).at("wkgpTextField5").AsString(), "O'Connor");
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();
}

TEST_F(BudgetUtilisationPivotTest, ProfitCentresTakeTheirOwnKindOfBudget) {
    Budget("Employee Profit Centre", "PC1", orlan::DateSerial(2024, 6, 1), 90);
    Budget("Employee", "PC2", orlan::DateSerial(2024, 6, 1), 40);
    clsSYSFR002 pivot;
    pivot.pInitializeSYSFR002(ContextFor("SYSFR002"));
    ASSERT_TRUE(pivot.pGenerateSYSFR002()) << LoggedErrors();
    EXPECT_EQ(Fractions("SYSFR002"), (std::vector<std::string>{"Sydney 2024/12 0.9"}));
}

TEST_F(BudgetUtilisationPivotTest, WithoutHoldersOrPeriodsTheGenerateFailsWithNoRows) {
    Budget("Employee", "E1", orlan::DateSerial(2024, 5, 20), 85);
    struct Case {
        const char* name;
        const char* change;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"no active employee", "UPDATE EMPLOYEE SET Active = 0", {}},
        {"no period of the default type in the range",
         "UPDATE \"Main Menu\" SET FromFinancialYear = '2030', FromPeriod = '01', ToFinancialYear = '2030', "
         "ToPeriod = '01'",
         {"width 4", "Generating Pivot Table...", "step 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.Connection()->Execute(c.change);
        auto recorder = std::make_shared<BudgetProgressRecorder>();
        clsSYSFR001 pivot;
        pivot.pInitializeSYSFR001(ContextFor("SYSFR001"));
        pivot.pSetProgressBar(BarFor(recorder));
        EXPECT_FALSE(pivot.pGenerateSYSFR001());
        EXPECT_TRUE(PivotRows("SYSFR001").empty());
        EXPECT_EQ(recorder->events, c.events);
        db.Connection()->Execute("UPDATE EMPLOYEE SET Active = 1");
    }
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();
}

TEST_F(BudgetUtilisationPivotTest, AFailedPeriodLookUpIsReportedAndFailsTheGenerate) {
    Budget("Employee Profit Centre", "PC1", orlan::DateSerial(2024, 6, 1), 90);
    db.Connection()->Execute("UPDATE FinancialCalendar SET EndDate = NULL WHERE FinancialPeriod = '02'");
    clsSYSFR002 pivot;
    pivot.pInitializeSYSFR002(ContextFor("SYSFR002"));
    EXPECT_FALSE(pivot.pGenerateSYSFR002());
    EXPECT_TRUE(PivotRows("SYSFR002").empty()) << "no row goes silently missing";
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 1u) << LoggedErrors();
    EXPECT_EQ(log[0].point, "COMCL067-500");
    EXPECT_NE(log[0].description.find(":- Error Getting Employee Profit Centre Budget Period Utilisation."),
              std::string::npos);

    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    EXPECT_FALSE(pivot.pGenerateSYSFR002()) << "no criteria row for the range";
    EXPECT_EQ(ErrorLog().back().point, "COMCL067-001");
}

TEST_F(BudgetUtilisationPivotTest, CheckAndDeleteTouchOnlyThePivotsOwnRows) {
    Budget("Employee", "E1", orlan::DateSerial(2024, 5, 20), 85);
    Budget("Employee Profit Centre", "PC1", orlan::DateSerial(2024, 6, 1), 90);
    clsSYSFR001 employees;
    employees.pInitializeSYSFR001(ContextFor("SYSFR001"));
    clsSYSFR002 profitCentres;
    profitCentres.pInitializeSYSFR002(ContextFor("SYSFR002"));
    ASSERT_TRUE(employees.pGenerateSYSFR001());
    EXPECT_FALSE(profitCentres.pCheckSYSFR002RecordsGenerated()) << "the employees' rows are not counted";
    ASSERT_TRUE(profitCentres.pGenerateSYSFR002());
    ASSERT_TRUE(employees.pGenerateSYSFR001()) << "again";
    EXPECT_EQ(PivotRows("SYSFR001").size(), 1u) << "replaced, not doubled";

    EXPECT_FALSE(employees.pDeleteSYSFR001wkGenericPivotMapping()) << "False after a delete that worked";
    EXPECT_TRUE(PivotRows("SYSFR001").empty());
    EXPECT_FALSE(employees.pCheckSYSFR001RecordsGenerated());
    EXPECT_EQ(PivotRows("SYSFR002").size(), 1u);
    EXPECT_TRUE(profitCentres.pCheckSYSFR002RecordsGenerated());
    EXPECT_TRUE(ErrorLog().empty()) << LoggedErrors();
}

}  // namespace
}  // namespace CrossTabBuilder::testing
