/*
 * Checks the lookups that supply an employee's name, skills and analysis code names for planning.
 * The fixture seeds two employees along with rows that nearly match, so a lookup that drops one of
 * its conditions returns a wrong text instead of passing. Unknown employees and missing values
 * must give an empty string and leave the error log empty.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"

namespace OrlanShared {
namespace {

namespace plan = modProjectResourcePlanning;

class PlanResourceDetailsTest : public testing::FinanceTest {
protected:
    PlanResourceDetailsTest() {
        Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"},
                            {"ConsolidatedAnalysisCode3", "NTH"}, {"ConsolidatedAnalysisCode1", "SYD"}});
        Insert("EMPLOYEE", {{"Employee Number", "O'N"}, {"First Name", "Sean"}, {"Surname", "O'Neil"}});
        for (const auto& [code, description] : std::vector<std::pair<const char*, const char*>>{
                 {"PLN", "Planning"}, {"AUD", "Audit"}, {"DES", "Design"}, {"NIL", ""}, {"BLK", "   "}})
            Insert("SKILLS", {{"SkillCodes", code}, {"Description", description}});
        for (const char* code : {"PLN", "AUD", "DES", "NIL", "BLK"})
            Insert("\"EMPLOYEE SKILLS\"", {{"Employee Number", "E1"}, {"SkillCodes", code}});
        Insert("\"EMPLOYEE SKILLS\"", {{"Employee Number", "O'N"}, {"SkillCodes", "AUD"}});
        // Only the first row is right for E1's code 3. The second differs in company, the third
        // has E1's code 1 value under number 2, and the fourth has number 1 with another value.
        Code(0, "3", "NTH", "North");
        Code(1, "3", "NTH", "North of company 1");
        Code(0, "2", "SYD", "Sydney as code 2");
        Code(0, "1", "XXX", "Other value");
    }
    void Code(long company, const char* number, const char* value, const char* name) const {
        Insert("AnalysisCodes", {{"CompanyID", company}, {"AnalysisTableID", "Employee"}, {"AnalysisCodeID", number},
                                 {"CodeValue", value}, {"CodeName", name}});
    }
};

TEST_F(PlanResourceDetailsTest, NamesAndSkills) {
    EXPECT_EQ(plan::GetEmployeeSupervisorName(component, "O'N"), "Sean O'Neil");
    EXPECT_EQ(plan::GetEmployeeSupervisorName(component, "E9"), "");
    EXPECT_EQ(plan::GetEmployeeSupervisorName(component, ""), "");
    // Skills are ordered by description, not by code or order of entry. NIL and BLK, whose
    // descriptions are empty or blank, drop out without leaving stray commas.
    EXPECT_EQ(plan::GetEmployeeSkills(component, "E1"), "Audit,Design,Planning");
    EXPECT_EQ(plan::GetEmployeeSkills(component, "O'N"), "Audit");
    EXPECT_EQ(plan::GetEmployeeSkills(component, "E9"), "");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanResourceDetailsTest, AnAnalysisCodeNameComesFromCompanyZeroAndTheSameCodeNumber) {
    EXPECT_EQ(plan::GetEmployeeAnalysisCodeName(component, "E1", "3"), "North");
    EXPECT_EQ(plan::GetEmployeeAnalysisCodeName(component, "E1", "1"), "");  // named only for code 2
    EXPECT_EQ(plan::GetEmployeeAnalysisCodeName(component, "O'N", "3"), "");  // no value
    // The number becomes part of a column name: anything but one digit 1 to 9 names nothing.
    for (const char* number : {"0", "10", "", "3 OR 1=1", "1; DROP TABLE EMPLOYEE"})
        EXPECT_EQ(plan::GetEmployeeAnalysisCodeName(component, "E1", number), "") << number;
    EXPECT_TRUE(ErrorLog().empty());
    // Both employees are still there, so the text after the semicolon was not run as a statement.
    EXPECT_EQ(Count("EMPLOYEE"), 2);
}

}  // namespace
}  // namespace OrlanShared
