/*
 * Checks how the menu criteria stored for one logon are found and turned into SQL conditions for
 * reports. A row is keyed by company, user, logon process id and object, and ObjectControl decides
 * whether the company part is the caller's or 0. The "Main Menu" row then supplies the flag that
 * switches an analysis on, and the MainMenuExtended row supplies the codes to compare. The tests
 * insert both rows for user "tester" with process id 4242, so changing any one key part makes a
 * row that must not be found.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modReport.h"

namespace OrlanShared {
namespace {

using orlan::Variant;

class MenuCriteriaTest : public testing::FinanceTest {
protected:

    // The flag is a Variant so that a test can store Null, which is a case of its own beside true
    // and false.
    void AddObject(const std::string& object, const Variant& multiCompany) {
        Insert("ObjectControl", {{"ObjectID", object}, {"IsObjectMultiCompany", multiCompany}});
    }
    void AddMenuRow(long company, const std::string& user, long pid, const std::string& object,
                    const testing::Row& criteria = {}) {
        AddLogonRow("\"Main Menu\"", "symm", company, user, pid, object, criteria);
    }
    void AddExtendedRow(long company, const std::string& user, long pid, const std::string& object,
                        const testing::Row& values = {}) {
        AddLogonRow("MainMenuExtended", "syme", company, user, pid, object, values);
    }
    // A row of one logon's object in either menu table, whose columns differ only in their prefix.
    void AddLogonRow(const std::string& table, const std::string& prefix, long company, const std::string& user,
                     long pid, const std::string& object, const testing::Row& more) {
        // The four key columns take the table's prefix here, while the columns in `more` are
        // appended as they stand and must carry their full names.
        testing::Row row = {{prefix + "CompanyID", static_cast<std::int32_t>(company)},
                            {prefix + "SystemUserID", user},
                            {prefix + "LogonUserPID", static_cast<std::int32_t>(pid)},
                            {prefix + "ObjectID", object}};
        row.insert(row.end(), more.begin(), more.end());
        Insert(table, row);
    }
    // The object ids of the rows GetMainMenu hands back, closing the recordset.
    std::vector<std::string> MenuRowsOf(const std::string& object) {
        orlan::data::RecordsetPtr rs = modMainMenu::GetMainMenu(component, object);
        std::vector<std::string> found;
        // A null recordset means the read failed. The marker keeps that apart from a read that
        // worked and found no rows, which gives an empty list.
        if (!rs) return {"(nothing)"};
        // Each entry reads "company/object", so a row found under the wrong company key shows up
        // in the comparison.
        for (; !rs->IsEOF(); rs->MoveNext())
            found.push_back(orlan::CStr((*rs)["symmCompanyID"].Value()) + "/" + orlan::CStr((*rs)["symmObjectID"].Value()));
        modDataAccessHandler::CloseRecordset(component, rs);
        return found;
    }
};

struct CompanyKeyCase {
    const char* object;
    long expected;
};

TEST_F(MenuCriteriaTest, TheCompanyKeyIsZeroOnlyForAnObjectMarkedNotPerCompany) {
    // Company 7 differs from both 0 and the 1 used in the other tests, so an expected 7 can only
    // come from this context. It is set before Initialize receives the context.
    context.vlngCompanyID = 7;
    component.Initialize(context);
    AddObject("SHARED", false);
    AddObject("PERCO", true);
    AddObject("UNSET", Variant::Null());
    // Only an explicit false gives 0. A Null flag and an object with no ObjectControl row both
    // keep the caller's company.
    const CompanyKeyCase cases[] = {{"SHARED", 0}, {"PERCO", 7}, {"UNSET", 7}, {"NOROW", 7}};
    for (const auto& c : cases) EXPECT_EQ(modMainMenu::IsObjectMultiCompany(component, c.object), c.expected) << c.object;
}

TEST_F(MenuCriteriaTest, TheRowsOfTheObjectForThisLogonOnly) {
    AddObject("SHARED", false);
    AddMenuRow(0, "tester", 4242, "SHARED");
    AddMenuRow(1, "tester", 4242, "SHARED");    // the company key of a shared object is 0
    AddMenuRow(1, "tester", 4242, "PERCO");
    AddMenuRow(2, "tester", 4242, "PERCO");     // another company
    AddMenuRow(1, "tester", 4243, "PERCO");     // another logon of the same user
    AddMenuRow(1, "other", 4242, "PERCO");      // another user
    AddMenuRow(1, "tester", 4242, "O'NEIL");
    // The object O is the part of O'NEIL before the apostrophe, so an unescaped quote in the
    // criteria could not pass as a correct match.
    AddMenuRow(1, "tester", 4242, "O");
    EXPECT_EQ(MenuRowsOf("SHARED"), std::vector<std::string>{"0/SHARED"});
    EXPECT_EQ(MenuRowsOf("PERCO"), std::vector<std::string>{"1/PERCO"});
    EXPECT_EQ(MenuRowsOf("O'NEIL"), std::vector<std::string>{"1/O'NEIL"});
    // No matching row is a normal result: an open recordset at its end, with nothing logged.
    EXPECT_EQ(MenuRowsOf("NONE"), std::vector<std::string>{});
    EXPECT_TRUE(ErrorLog().empty());

    AddExtendedRow(1, "tester", 4242, "PERCO");
    // This row differs from the one above only in its process id, so a count of 1 shows that the
    // extended table is filtered by logon too.
    AddExtendedRow(1, "tester", 4243, "PERCO");
    orlan::data::RecordsetPtr extended = modMainMenu::GetMainMenuExtended(component, "PERCO");
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->RecordCount(), 1);
    EXPECT_EQ(orlan::CLng((*extended)["symeLogonUserPID"].Value()), 4242);
    modDataAccessHandler::CloseRecordset(component, extended);

    // SHARED gets company 0 from its ObjectControl row. O'NEIL has no such row, so it gets company
    // 1, and its apostrophe is doubled inside the literal.
    EXPECT_EQ(modMainMenu::BuildMainMenuWhere(component, "SHARED"),
              "symmCompanyID = 0 AND symmSystemUserID = 'tester' AND symmLogonUserPID = 4242 AND symmObjectID = 'SHARED'");
    EXPECT_EQ(modMainMenu::BuildMainMenuExtendedWhere(component, "O'NEIL"),
              "symeCompanyID = 1 AND symeSystemUserID = 'tester' AND symeLogonUserPID = 4242 AND symeObjectID = 'O''NEIL'");
}

TEST_F(MenuCriteriaTest, FailuresGiveNothingAndTheCallersCompany) {
    testing::EmptyDatabaseComponent empty(db);
    EXPECT_EQ(modMainMenu::GetMainMenu(empty.component, "X"), nullptr);
    EXPECT_EQ(modMainMenu::GetMainMenuExtended(empty.component, "X"), nullptr);
    std::vector<std::string> points, descriptions;
    for (const auto& row : empty.ErrorLog()) {
        points.push_back(row.point);
        descriptions.push_back(row.description);
    }
    // Each call logs twice. The multi-company lookup fails first, under MMEN1, but does not end
    // the call, so the menu read is still tried and fails under its own number.
    EXPECT_EQ(points, (std::vector<std::string>{"COMMD010-MMEN1", "COMMD010-001", "COMMD010-MMEN1", "COMMD010-002"}));
    // The object-control message runs straight on into the description.
    EXPECT_EQ(descriptions[0].rfind("COMMD010-MMEN1:- Error Getting Object Control Multi Company.no such table", 0), 0u)
        << descriptions[0];
    EXPECT_EQ(descriptions[1].rfind("COMMD010-001:- Error getting Main Menu.\r\n", 0), 0u);
}

// ---- Analysis ranges

class AnalysisRangeTest : public MenuCriteriaTest {
protected:
    // The object's rows for this logon, with the customer flag and values.
    void AddCriteria(const Variant& flag, const testing::Row& values) {
        // The other three flags stay true, so a test that varies the customer flag changes nothing
        // else.
        AddMenuRow(1, "tester", 4242, "RPT", {{"CustomerAnalysis", flag}, {"ProjectAnalysis", true},
                                              {"EmployeeAnalysis", true}, {"ServiceAnalysis", true}});
        AddExtendedRow(1, "tester", 4242, "RPT", values);
    }
};

// expected is the whole condition text, and an empty string means that the report is not
// restricted.
struct MenuRangeCase {
    Variant flag;
    testing::Row values;
    const char* expected;
};

TEST_F(AnalysisRangeTest, TheCustomerConditionFromTheMenuRows) {
    // A false or Null flag gives no condition even when a code is stored. With the flag set, each
    // stored code adds one comparison, joined by AND, and a column left out adds none. An empty
    // string counts as a stored code and gives = '', and an apostrophe is doubled.
    const MenuRangeCase cases[] = {
        {false, {{"CustomerAnalysis1", "A"}}, ""},
        {Variant::Null(), {{"CustomerAnalysis1", "A"}}, ""},
        {true, {}, ""},
        {true, {{"CustomerAnalysis9", "Z"}}, "CUSTOMER.AnalysisCode9 = 'Z'"},
        {true, {{"CustomerAnalysis1", "A"}, {"CustomerAnalysis3", "X"}},
         "CUSTOMER.AnalysisCode1 = 'A' AND CUSTOMER.AnalysisCode3 = 'X'"},
        {true, {{"CustomerAnalysis2", "O'Hara"}}, "CUSTOMER.AnalysisCode2 = 'O''Hara'"},
        {true, {{"CustomerAnalysis4", ""}}, "CUSTOMER.AnalysisCode4 = ''"},
    };
    for (const auto& c : cases) {
        // The cases share one key, so both tables are emptied first; otherwise the row of an
        // earlier case would still match.
        Execute("DELETE FROM \"Main Menu\"");
        Execute("DELETE FROM MainMenuExtended");
        AddCriteria(c.flag, c.values);
        const Variant range = modReport::GetCustomerAnalysisRange(component, "RPT", Variant(""), "CUSTOMER", "");
        // An unrestricted report gives an empty string, while a failure gives an Empty variant.
        // Checking the type keeps the two apart.
        ASSERT_TRUE(range.IsString()) << c.expected;
        EXPECT_EQ(range.AsString(), c.expected);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AnalysisRangeTest, EachMemberReadsItsOwnColumns) {
    // Each kind has its code under a different number, so a member that read another kind's
    // columns would produce the wrong number or nothing.
    AddCriteria(true, {{"ProjectAnalysis1", "P"}, {"ConsolidatedEmployeeAnalysis2", "E"},
                       {"ConsolidatedServiceAnalysis3", "S"}, {"CustomerAnalysis4", "C"}});
    // The last argument goes in front of the column name, so "Inv" gives InvAnalysisCode1. A Null
    // statement, like the blank one below, means that the menu rows are read.
    EXPECT_EQ(orlan::CStr(modReport::GetProjectAnalysisRange(component, "RPT", Variant::Null(), "T", "Inv")),
              "T.InvAnalysisCode1 = 'P'");
    EXPECT_EQ(orlan::CStr(modReport::GetEmployeeAnalysisRange(component, "RPT", Variant("  "), "EMPLOYEE", "")),
              "EMPLOYEE.ConsolidatedAnalysisCode2 = 'E'");
    // Called without a statement, table or prefix, the member falls back to the menu rows and the
    // SERVICES table.
    EXPECT_EQ(orlan::CStr(modReport::GetServiceAnalysisRange(component, "RPT")),
              "SERVICES.ConsolidatedAnalysisCode3 = 'S'");
}

TEST_F(AnalysisRangeTest, TheEmployeeCompanyConditionJoinsTheCodesSetInOrder) {
    // The first case lists code 5 before code 2, yet the condition must follow the column numbers
    // and not the order of insertion.
    const MenuRangeCase cases[] = {
        {true, {{"ConsolidatedEmployeeCompanyAnalysis5", "EAST"}, {"ConsolidatedEmployeeCompanyAnalysis2", "NZ"}},
         "Company.ConsolidatedAnalysisCode2 = 'NZ' AND Company.ConsolidatedAnalysisCode5 = 'EAST'"},
        {false, {{"ConsolidatedEmployeeCompanyAnalysis2", "NZ"}}, ""},
        {Variant::Null(), {{"ConsolidatedEmployeeCompanyAnalysis2", "NZ"}}, ""},
        // The employee codes are another member's.
        {true, {{"ConsolidatedEmployeeAnalysis2", "NZ"}}, ""},
    };
    for (const auto& c : cases) {
        Execute("DELETE FROM \"Main Menu\"");
        Execute("DELETE FROM MainMenuExtended");
        // EmployeeAnalysis stays true while the company flag varies, so the false and Null cases
        // fail if the wrong flag is read.
        AddMenuRow(1, "tester", 4242, "RPT", {{"EmployeeCompanyAnalysis", c.flag}, {"EmployeeAnalysis", true}});
        AddExtendedRow(1, "tester", 4242, "RPT", c.values);
        const Variant range = modReport::GetEmployeeCompanyAnalysisRange(component, "RPT", Variant(""), "Company", "");
        ASSERT_TRUE(range.IsString()) << c.expected;
        EXPECT_EQ(range.AsString(), c.expected);
    }
    EXPECT_TRUE(ErrorLog().empty());
    // Without menu rows the read fails, under its own step.
    Execute("DELETE FROM \"Main Menu\"");
    // The extended row of the last case is still there; losing the "Main Menu" row alone is enough
    // to make the read fail.
    EXPECT_TRUE(modReport::GetEmployeeCompanyAnalysisRange(component, "RPT", Variant(""), "Company", "").IsEmpty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD009-007"});
    EXPECT_EQ(ErrorLog()[0].description.rfind("COMMD009-007:- Error getting Employee Company Analysis Range.\r\n", 0),
              0u);
}

TEST_F(AnalysisRangeTest, ACallersStatementGivesFlagAndValuesFromItsFirstRow) {
    AddCriteria(true, {{"CustomerAnalysis1", "A"}, {"CustomerAnalysis5", "E"}});
    const std::string statement =
        "SELECT \"Main Menu\".CustomerAnalysis, MainMenuExtended.* FROM \"Main Menu\" INNER JOIN MainMenuExtended "
        "ON symmObjectID = symeObjectID WHERE symmObjectID = ";
    // No rows exist for "IGNORED", so the condition can only come from the caller's statement,
    // whose single row carries both the flag and the codes.
    EXPECT_EQ(orlan::CStr(modReport::GetCustomerAnalysisRange(component, "IGNORED", Variant(statement + "'RPT'"),
                                                              "C", "")),
              "C.AnalysisCode1 = 'A' AND C.AnalysisCode5 = 'E'");
    // A statement with no row gives Empty, and nothing is reported.
    EXPECT_TRUE(
        modReport::GetCustomerAnalysisRange(component, "RPT", Variant(statement + "'NONE'"), "C", "").IsEmpty());
    // A caller's statement without rows is not logged, although missing menu rows are.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(AnalysisRangeTest, MissingMenuRowsFailOnlyWhereTheyAreRead) {
    // No criteria row at all: a failure under the member's own step.
    EXPECT_TRUE(modReport::GetCustomerAnalysisRange(component, "RPT", Variant(""), "CUSTOMER", "").IsEmpty());
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMMD009-001");
    EXPECT_EQ(ErrorLog()[0].description.rfind("COMMD009-001:- Error getting Customer Analysis Range.\r\n", 0), 0u);

    // A criteria row without its values row fails only when the flag is set.
    AddMenuRow(1, "tester", 4242, "RPT", {{"CustomerAnalysis", false}, {"ProjectAnalysis", true}});
    // With the flag false the answer is an empty string, and the missing values row is never
    // reported.
    EXPECT_EQ(orlan::CStr(modReport::GetCustomerAnalysisRange(component, "RPT", Variant(""), "CUSTOMER", "")), "");
    EXPECT_TRUE(modReport::GetProjectAnalysisRange(component, "RPT", Variant(""), "PROJECT", "").IsEmpty());
    // The log accumulates over the test: the first entry is from the opening call, the second from
    // the project call, and the customer call between them added none.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD009-001", "COMMD009-002"}));
}

}  // namespace
}  // namespace OrlanShared
