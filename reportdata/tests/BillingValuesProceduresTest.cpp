// The billing values report's stored procedures, called as the report calls them.
#include <gtest/gtest.h>

#include "BillingValuesFixture.h"
#include "orlan/data/Procedures.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::billingtest {
namespace {

using orlan::Variant;
using orlan::data::ProcedureArgument;
using Arguments = std::vector<ProcedureArgument>;

// The list statements open with these columns and this logon, the same tester and 4242 that Call
// passes as @SystemUserID and @SystemPID. The two have to match, since a statement for another
// logon is refused. What follows must supply the six remaining values: the key, three blank key
// fields, the project code for wkgrKeyField5 and the title.
constexpr const char* kHead =
    "INSERT INTO wkGenericReportMapping ( wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, wkgrKeyField2, "
    "wkgrKeyField3, wkgrKeyField4, wkgrKeyField5, wkgrTextField1 ) SELECT DISTINCT 'tester' AS Expr1, 4242 AS Expr2, ";

// Lists the projects of a quote's billing value rows under the key GENORDBV. The condition is
// appended without brackets, so one containing OR would reach rows of other quotes; 1 = 1 takes
// every period.
std::string ValueList(const std::string& quote, const std::string& condition) {
    return std::string(kHead) +
           "'GENORDBV' AS Expr3, ' ' AS Expr4, ' ' AS Expr5, ' ' AS Expr6, QuoteProjectPeriodBDValues.qppvProjectCode, "
           "PROJECT.\"Project Title\" FROM QuoteProjectPeriodBDValues LEFT JOIN PROJECT ON "
           "QuoteProjectPeriodBDValues.qppvProjectCode = PROJECT.\"Project Code\" AND PROJECT.CompanyID = 1 WHERE "
           "QuoteProjectPeriodBDValues.qppvQuoteNumber = '" + quote + "' AND " + condition;
}

// Pass 1 lists the projects of the invoice items apart from services, and any other pass the
// projects of the service allocations, both under the key GENACTBV. The pass has to equal the
// @intLoopCounter handed to the procedure, which is why Invoiced uses one argument for both.
std::string InvoiceList(int pass, const std::string& quote) {
    if (pass == 1)
        return std::string(kHead) +
               "'GENACTBV' AS Expr3, ' ' AS Expr4, ' ' AS Expr5, ' ' AS Expr6, InvoiceItem.ProjectCode, "
               "PROJECT.\"Project Title\" FROM (InvoiceHeader INNER JOIN InvoiceItem ON InvoiceHeader.CompanyID = "
               "InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber) LEFT JOIN PROJECT "
               "ON InvoiceItem.ProjectCode = PROJECT.\"Project Code\" WHERE InvoiceHeader.Reference = '" + quote +
               "' AND InvoiceItem.ItemType <> 'SE'";
    return std::string(kHead) +
           "'GENACTBV' AS Expr3, ' ' AS Expr4, ' ' AS Expr5, ' ' AS Expr6, InvoiceProjectServiceRevAlloc.israProjectCode, "
           "PROJECT.\"Project Title\" FROM InvoiceHeader INNER JOIN InvoiceProjectServiceRevAlloc ON "
           "InvoiceHeader.InvoiceNumber = InvoiceProjectServiceRevAlloc.israInvoiceNumber LEFT JOIN PROJECT ON "
           "InvoiceProjectServiceRevAlloc.israProjectCode = PROJECT.\"Project Code\" WHERE InvoiceHeader.Reference = '" +
           quote + "'";
}

// Everything is on by default, so an empty Kinds{} asks for all five; a single kind is built from
// an all-false value instead.
struct Kinds {
    bool products = true, software = true, misc = true, services = true, timeMaterials = true;
};

// Six quote fields and then the customer's two, in the order the procedures declare them. Type 2,
// the open stage and customer C1 are passed for each quote, even where its header says otherwise,
// as for Q1 with its type 1.
Arguments QuoteArguments(const std::string& quote) {
    return {{"@strQuoteOrderNumber", quote},        {"@strQuoteOrderReference", "R-" + quote},
            {"@dteQuoteOrderDate", orlan::DateSerial(2023, 11, 1)}, {"@lngQuoteOrderTypeID", 2},
            {"@strQuoteDescription", "About " + quote}, {"@booIsStageOpen", true},
            {"@strCustomerCode", "C1"},             {"@strCustomerName", "Acme"}};
}

// With @booPricesIncludeTax false the amounts come from the ExTax columns, so O1's January product
// row counts as 100 and not 110.
void AddKinds(Arguments& arguments, const Kinds& kinds) {
    arguments.insert(arguments.end(), {{"@booIncludeItemTypeProducts", kinds.products},
                                       {"@booIncludeItemTypeSoftware", kinds.software},
                                       {"@booIncludeItemTypeMisc", kinds.misc},
                                       {"@booIncludeItemTypeServices", kinds.services},
                                       {"@booIncludeTimeMaterials", kinds.timeMaterials},
                                       {"@booPricesIncludeTax", false}});
}

class BillingValuesProceduresTest : public BillingValuesFixture {
protected:
    void Call(const std::string& name, Arguments arguments) {
        arguments.insert(arguments.begin(), {{"@SystemUserID", "tester"}, {"@SystemPID", 4242}});
        orlan::data::CallProcedure(*db.Connection(), name, arguments);
    }
    // Builds the arguments in the declared order: period and statement, quote and customer, item
    // kinds, then the provisional flag, the report flags, the title and the column. The column
    // counts from 0, so 1 fills wkfbFinancialPeriodValue02. The procedure runs the handed
    // statement to list the projects, and adds up the values of those projects for the given
    // period.
    void BillingValues(const std::string& quote, const std::string& statement, const std::string& year,
                       const std::string& period, int column, bool byProject = false, bool provisional = false) {
        Arguments arguments{{"@strFinancialYear", year}, {"@strFinancialPeriod", period}, {"@strINSERTSQL", statement}};
        const Arguments values = QuoteArguments(quote);
        arguments.insert(arguments.end(), values.begin(), values.end());
        AddKinds(arguments, {});
        arguments.insert(arguments.end(), {{"@booGetProvisionalAmounts", provisional},
                                           {"@booReportAmountByProject", byProject},
                                           {"@booIncludeTotalPrior", false},
                                           {"@booIncludeBillingStatus", false},
                                           {"@strReportingBy", "Quote/Order - Billing Value"},
                                           {"@intCounter", column}});
        Call("spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByPeriod", arguments);
    }
    // Fixed to January 2024 and the first column. Pass 1 brings the items and pass 2 the service
    // allocations into the same quote row, so a full figure needs both calls.
    void Invoiced(const std::string& quote, int pass, const Kinds& kinds, bool totalPrior = false) {
        Arguments arguments{{"@lngCompanyID", 1},
                            {"@strFinancialYear", "2024"},
                            {"@strFinancialPeriod", "01"},
                            {"@strINSERTSQL", InvoiceList(pass, quote)}};
        const Arguments values = QuoteArguments(quote);
        arguments.insert(arguments.end(), values.begin(), values.end());
        AddKinds(arguments, kinds);
        arguments.insert(arguments.end(), {{"@booNegateActualAmount", false},
                                           {"@booReportAmountByProject", false},
                                           {"@booIncludeTotalPrior", totalPrior},
                                           {"@booIncludeBillingStatus", false},
                                           {"@strReportingBy", "Outstanding Order Billings"},
                                           {"@intCounter", 0},
                                           {"@intLoopCounter", pass}});
        Call("spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsByPeriod", arguments);
    }
    long Count(const std::string& table, const std::string& where) {
        return CountRows("SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
};

// The second logon shares its process with the first and the third shares its user, so a procedure
// that compared just one of the two would delete too much. Each logon has one row in two of the
// tables and one row under each of two keys in wkGenericReportMapping.
TEST_F(BillingValuesProceduresTest, EachClearingProcedureDeletesOnlyItsLogonsRows) {
    for (const auto& [user, pid] : std::vector<std::pair<std::string, int>>{{"tester", 4242}, {"other", 4242}, {"tester", 1}}) {
        const std::string logon = "'" + user + "', " + std::to_string(pid);
        Execute("INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber) VALUES (" + logon + ", 'O1')");
        Execute("INSERT INTO wkProjectCode (wkpcSystemUserID, wkpcSystemPID, ProjectCode) VALUES (" + logon + ", 'O1')");
        for (const char* key : {"GENORDBV", "GENACTBV"})
            Execute("INSERT INTO wkGenericReportMapping (wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1) VALUES (" +
                    logon + ", '" + key + "')");
    }
    Call("spORLAN_CUSFC002_ClearWorkfile_wkForecastBillings", {});
    Call("spORLAN_CUSFC002_ClearWorkfile_wkProjectCode", {});
    Call("spORLAN_CUSFC002_ClearWorkfile_wkGenericReportMapping", {{"@KeyField1", "GENACTBV"}});
    EXPECT_EQ(Count("wkForecastBillings", "1 = 1"), 2);
    EXPECT_EQ(Count("wkForecastBillings", "wkfbSystemUserID = 'tester' AND wkfbSystemPID = 4242"), 0);
    EXPECT_EQ(Count("wkProjectCode", "wkpcSystemUserID = 'tester' AND wkpcSystemPID = 4242"), 0);
    EXPECT_EQ(Count("wkProjectCode", "1 = 1"), 2);
    // A key clears that key's rows only; an empty key all of the logon's.
    EXPECT_EQ(Count("wkGenericReportMapping", "wkgrSystemUserID = 'tester' AND wkgrSystemPID = 4242"), 1);
    Call("spORLAN_CUSFC002_ClearWorkfile_wkGenericReportMapping", {{"@KeyField1", ""}});
    EXPECT_EQ(Count("wkGenericReportMapping", "wkgrSystemUserID = 'tester' AND wkgrSystemPID = 4242"), 0);
    EXPECT_EQ(Count("wkGenericReportMapping", "1 = 1"), 4);
}

// Each refused text is the valid statement changed in one respect, or a different statement
// altogether. The valid one would list P1 and P2 for 2024, so the empty workfiles afterwards show
// that the refusal came before anything was run.
TEST_F(BillingValuesProceduresTest, AHandedStatementOfAnyOtherShapeIsRefusedAndRunsNothing) {
    const std::string valid = ValueList("O1", "QuoteProjectPeriodBDValues.qppvFinancialYear = '2024'");
    const std::vector<std::pair<const char*, std::string>> refused{
        {"another statement", "DELETE FROM QuoteHeader"},
        {"another logon", orlan::Replace(valid, "'tester' AS Expr1", "'other' AS Expr1")},
        {"another key", orlan::Replace(valid, "'GENORDBV'", "'GENACTBV'")},
        {"a second statement", valid + "; DELETE FROM QuoteHeader"},
        {"a comment", valid + " -- AND 1 = 0"},
        {"a source it does not know", orlan::Replace(valid, "QuoteProjectPeriodBDValues.qppvProjectCode, PROJECT",
                                                     "QuoteHeader.QuoteNumber, PROJECT")},
        {"an open text", valid + " AND 'x' = 'x"},
    };
    for (const auto& [what, statement] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(BillingValues("O1", statement, "2024", "01", 0), orlan::RuntimeError);
    }
    // The eight quotes of the fixture, O1 to O6, Q1 and X1; two of the refused texts ask to delete
    // them.
    EXPECT_EQ(Count("QuoteHeader", "1 = 1"), 8);
    EXPECT_EQ(Count("wkGenericReportMapping", "1 = 1"), 0);
    EXPECT_EQ(Count("wkForecastBillings", "1 = 1"), 0);
    // A text value holding a quote, doubled, is part of the shape.
    EXPECT_NO_THROW(BillingValues("O1", valid + " AND PROJECT.Category <> 'it''s;--'", "2024", "01", 0));
}

// The 90 is O1's January product amount of 100 less its provisional 10, in column 0; the 50 is
// P2's February service, in column 1. The first call lists P2 although it has no January value,
// and the second call meets it already listed and still counts it.
TEST_F(BillingValuesProceduresTest, BillingValuesCountOnlyTheCallsOwnProjectList) {
    // The first call lists P1 and P2 of every period; the second only its own period's P2.
    BillingValues("O1", ValueList("O1", "1 = 1"), "2024", "01", 0, true);
    BillingValues("O1", ValueList("O1", "QuoteProjectPeriodBDValues.qppvFinancialPeriod = '02'"), "2024", "02", 1, true);
    // A list of no project enters nothing.
    BillingValues("Q1", ValueList("Q1", "QuoteProjectPeriodBDValues.qppvFinancialPeriod = '01'"), "2024", "01", 0, true);
    const auto rows = Rows();
    // No row for Q1: its only value is in period 02, so the list for 01 was empty.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Columns(rows.at("O1/P1")), (Amounts{90, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Columns(rows.at("O1/P2")), (Amounts{0, 50, 0, 0, 0, 0}));
    EXPECT_EQ(orlan::CStr(rows.at("O1/P1").at("wkfbProjectTitle")), "Build");
    EXPECT_EQ(orlan::CStr(rows.at("O1/P1").at("wkfbCustomerName")), "Acme");
    // The list keeps one row per project and key.
    EXPECT_EQ(Count("wkGenericReportMapping", "wkgrKeyField1 = 'GENORDBV'"), 2);

    // Without the split by project the row's key is the quote alone, and with provisional amounts
    // included the full 100 counts.
    BillingValues("O1", ValueList("O1", "QuoteProjectPeriodBDValues.qppvFinancialPeriod = '01'"), "2024", "01", 0, false, true);
    EXPECT_EQ(Columns(Rows().at("O1")), (Amounts{100, 0, 0, 0, 0, 0}));
}

// Rows listed beforehand differ from the new ones in case, in Null against empty, in key or in
// logon, and the test settles which of these count as the same entry. O9 is used because the
// fixture gives it no values of its own.
TEST_F(BillingValuesProceduresTest, AProjectListedEarlierUnderTheLogonsKeyIsNotListedAgain) {
    // Listed before: p1 (another case) and no project (Null) under the key, P2
    // only under another key and for another logon.
    const auto listed = [this](const std::string& logon, const char* key, const std::string& project) {
        Execute("INSERT INTO wkGenericReportMapping (wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, wkgrKeyField5) "
                "VALUES (" + logon + ", '" + key + "', " + project + ")");
    };
    // This row and the Null one stand in the way of the new P1 and the empty code. The two P2 rows
    // do not, since one has another key and the other another logon.
    listed("'tester', 4242", "GENORDBV", "'p1'");
    listed("'tester', 4242", "GENORDBV", "NULL");
    listed("'tester', 4242", "GENACTBV", "'P2'");
    listed("'other', 4242", "GENORDBV", "'P2'");
    for (const char* project : {"P1", "", "P2"})
        Execute(std::string("INSERT INTO QuoteProjectPeriodBDValues (qppvQuoteNumber, qppvProjectCode, qppvFinancialYear, "
                            "qppvFinancialPeriod, qppvProductAmountExTax) VALUES ('O9', '") + project + "', '2024', '01', 5)");
    BillingValues("O9", ValueList("O9", "1 = 1"), "2024", "01", 0, true);
    // An empty code is no project, as Null is: only P2 is new to the logon's key.
    const auto rows = orlan::testkit::ReadRows(db.Connection(),
        "SELECT wkgrKeyField5 FROM wkGenericReportMapping WHERE wkgrSystemUserID = 'tester' AND wkgrSystemPID = 4242 "
        "AND wkgrKeyField1 = 'GENORDBV' ORDER BY wkgrID");
    std::vector<std::string> projects;
    for (const auto& row : rows) {
        const Variant& project = row.begin()->second;
        projects.push_back(project.IsNull() ? "(none)" : orlan::CStr(project));
    }
    EXPECT_EQ(projects, (std::vector<std::string>{"p1", "(none)", "P2"}));
}

// Each case chooses item kinds, runs both passes and reads the first column of O4's row. The
// fixture gives O4 no invoices, so the figures come from A1, T1 and D1 alone. With all three item
// kinds chosen, pass 1 covers both charge bases and gives 30 + 6 = 36; with products alone it
// keeps to the agreed-charge invoice and gives 30.
TEST_F(BillingValuesProceduresTest, InvoicedAmountsFollowTheChosenItemKindsAndChargeBases) {
    // O4's January invoices: agreed-charge products 30 and services 11,
    // time-and-materials software 6 and services 9.
    Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceDate, Status, Reference, ServiceChargeBasis) "
            "VALUES (1, 'A1', '2024-01-10', '20', 'O4', 'AC')");
    Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceDate, Status, Reference, ServiceChargeBasis) "
            "VALUES (1, 'T1', '2024-01-31', '20', 'O4', 'TM')");
    // Dated the day before the period begins. Its 1000 would turn the total prior case from 36
    // into 1036.
    Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceDate, Status, Reference, ServiceChargeBasis) "
            "VALUES (1, 'D1', '2023-12-31', '20', 'O4', 'AC')");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ProjectCode, ItemType, ItemDiscountedAmount) "
            "VALUES (1, 'A1', 1, 'P1', 'PP', 30)");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ProjectCode, ItemType, ItemDiscountedAmount) "
            "VALUES (1, 'T1', 1, 'P1', 'SW', 6)");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ProjectCode, ItemType, ItemDiscountedAmount) "
            "VALUES (1, 'D1', 1, 'P1', 'PP', 1000)");
    Execute("INSERT INTO InvoiceProjectServiceRevAlloc (CompanyID, israInvoiceNumber, israItemNumber, israProjectCode, "
            "israAmount) VALUES (1, 'A1', 1, 'P2', 11)");
    Execute("INSERT INTO InvoiceProjectServiceRevAlloc (CompanyID, israInvoiceNumber, israItemNumber, israProjectCode, "
            "israAmount) VALUES (1, 'T1', 1, 'P2', 9)");
    struct Case {
        const char* name;
        Kinds kinds;
        bool totalPrior;
        double amount;
    };
    const Kinds none{false, false, false, false, false};
    // Takes a fresh copy of none on each call, so no case inherits a kind switched on by another.
    const auto with = [&](auto change) {
        Kinds kinds = none;
        change(kinds);
        return kinds;
    };
    const std::vector<Case> cases{
        {"products alone: agreed-charge invoices only", with([](Kinds& k) { k.products = true; }), false, 30},
        {"software alone: its only item is on a time-and-materials invoice", with([](Kinds& k) { k.software = true; }), false, 0},
        {"all three kinds: every invoice", with([](Kinds& k) { k.products = k.software = k.misc = true; }), false, 36},
        {"services alone: agreed-charge allocations", with([](Kinds& k) { k.services = true; }), false, 11},
        {"time and materials alone: its allocations", with([](Kinds& k) { k.timeMaterials = true; }), false, 9},
        {"services and time and materials: every allocation", with([](Kinds& k) { k.services = k.timeMaterials = true; }), false, 20},
        {"total prior: still the column's own invoices", with([](Kinds& k) { k.products = k.software = k.misc = true; }), true, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the row of the case before, so the amount and the row count come from this case's
        // two calls.
        Execute("DELETE FROM wkForecastBillings");
        Invoiced("O4", 1, c.kinds, c.totalPrior);
        Invoiced("O4", 2, c.kinds, c.totalPrior);
        const auto rows = Rows();
        ASSERT_EQ(rows.count("O4"), 1u);
        EXPECT_EQ(Columns(rows.at("O4"))[0], c.amount);
    }
}

// Four calls leave three rows. The second call for P1 changes nothing: the amount stays 5, neither
// 7 nor 12. P2 is entered though its amounts are all 0, and the call with byProject false makes a
// row keyed O1 alone, separate from O1/P1.
TEST_F(BillingValuesProceduresTest, AddWorkfileRecordNeverAddsASecondRowForAPair) {
    const auto add = [&](const std::string& project, double amount, bool byProject) {
        Arguments arguments = QuoteArguments("O1");
        // Places the project code and title after the six quote fields and before the customer, as
        // this procedure declares them.
        arguments.insert(arguments.begin() + 6, {{"@strProjectCode", project}, {"@strProjectTitle", "Build"}});
        for (int n = 1; n <= 6; ++n) arguments.push_back({"@curAmountPeriod0" + std::to_string(n), n == 1 ? amount : 0.0});
        for (int n = 1; n <= 6; ++n) arguments.push_back({"@strBillingStatus0" + std::to_string(n), n == 1 ? "F" : ""});
        arguments.insert(arguments.end(), {{"@strReportingBy", "Order Billings"},
                                           {"@booReportAmountByProject", byProject},
                                           {"@booIncludeTotalPrior", true},
                                           {"@booIncludeBillingStatus", false}});
        Call("spORLAN_CUSFC002_AddWorkfileRecord", arguments);
    };
    add("P1", 5, true);
    add("P1", 7, true);
    add("P2", 0, true);
    add("P1", 9, false);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Columns(rows.at("O1/P1"))[0], 5);
    EXPECT_EQ(Statuses(rows.at("O1/P1"))[0], "F");
    EXPECT_EQ(Columns(rows.at("O1"))[0], 9);
}

// The prior balance is what lies before 2024/01, or before the week ending 7 January when byPeriod
// is false. The totals procedure answers for billing values or for invoices by themselves; the
// running one takes the invoiced part off the billing values. Each raises an error for a report
// title it does not serve.
TEST_F(BillingValuesProceduresTest, PriorBalancesAnswerPerReportAndRefuseAReportTheyDoNotServe) {
    const auto balance = [&](const char* procedure, const std::string& title, const std::string& quote,
                             bool byPeriod = true) {
        Arguments arguments{{"@SystemUserID", "tester"}, {"@SystemPID", 4242}, {"@lngCompanyID", 1},
                            {"@strFinancialYear", "2024"}, {"@strFinancialPeriod", "1"},
                            {"@datFromWeekendDate", orlan::DateSerial(2024, 1, 7)}, {"@strQuoteOrderNumber", quote}};
        AddKinds(arguments, {});
        arguments.insert(arguments.end(), {{"@strReportingBy", title}, {"@booReportingByFinancialPeriod", byPeriod}});
        const auto outcome = orlan::data::CallProcedure(*db.Connection(), procedure, arguments);
        // @curQuoteOrderPriorBalance is not among the arguments handed in. It is the last one
        // declared, so the answer stands at the end of the returned arguments.
        return orlan::CDbl(outcome.arguments.back());
    };
    const char* totals = "spORLAN_CUSFC002_UpdateWorkfileTotalPriorBalances";
    const char* running = "spORLAN_CUSFC002_UpdateWorkfileTotalPriorRunningBalances";
    // A one-digit period counts as its two-digit form.
    EXPECT_EQ(balance(totals, "Quote/Order - Billing Value", "O1"), 30);
    // Invoice I6 of December 2023, the only one of O1 before the range.
    EXPECT_EQ(balance(totals, "Order Billings", "O1"), 4);
    // In place of a quote number this code asks for the invoices without a reference, here I7 with
    // 3.
    EXPECT_EQ(balance(totals, "Order Billings", "~~~~~~~~"), 3);
    // O1's December value of 30 less the 4 invoiced on I6.
    EXPECT_EQ(balance(running, "Outstanding Order Billings", "O1"), 26);
    EXPECT_EQ(balance(running, "Outstanding Order Billings - Provisional", "O3"), 70);
    // By weeks the product value of 5 for the week ending 31 December counts, instead of the
    // period's 30.
    EXPECT_EQ(balance(totals, "Quote/Order - Billing Value", "O1", false), 5);
    EXPECT_THROW(balance(totals, "Outstanding Order Billings", "O1"), orlan::RuntimeError);
    EXPECT_THROW(balance(running, "Some report", "O1"), orlan::RuntimeError);
}

}  // namespace
}  // namespace AnalyticsBuilder::billingtest

namespace AnalyticsBuilder::billingtest {
namespace {

// The name has to belong to a known procedure, since the lookup's result is dereferenced at once.
std::vector<std::string> Declared(const std::string& procedure) {
    std::vector<std::string> names;
    for (const auto& parameter : orlan::data::FindProcedure(procedure)->parameters) names.push_back(parameter.name);
    return names;
}

// A plain TEST, since the declarations are read without a database. The expected lists are joined
// from groups shared by several procedures, and comparing whole vectors checks names and order
// together. Adding a parameter to a procedure therefore means changing its group or its list here,
// and the count where one is given.
TEST(BillingValuesProcedureParameters, AreTheReportsParametersInItsOrder) {
    const std::vector<std::string> logon{"@SystemUserID", "@SystemPID"};
    const std::vector<std::string> quote{"@strQuoteOrderNumber", "@strQuoteOrderReference", "@dteQuoteOrderDate",
                                         "@lngQuoteOrderTypeID", "@strQuoteDescription", "@booIsStageOpen"};
    const std::vector<std::string> kinds{"@booIncludeItemTypeProducts", "@booIncludeItemTypeSoftware",
                                         "@booIncludeItemTypeMisc", "@booIncludeItemTypeServices",
                                         "@booIncludeTimeMaterials", "@booPricesIncludeTax"};
    const std::vector<std::string> flags{"@booReportAmountByProject", "@booIncludeTotalPrior", "@booIncludeBillingStatus"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<std::string> period{"@strFinancialYear", "@strFinancialPeriod"};
    const std::vector<std::string> week{"@datWeekEndDate"};
    const std::vector<std::string> customer{"@strCustomerCode", "@strCustomerName"};
    for (const auto& [unit, key] : {std::pair{"ByPeriod", period}, std::pair{"ByWeekEndDate", week}}) {
        EXPECT_EQ(Declared(std::string("spORLAN_CUSFC002_GenerateQuoteOrderBillingValues") + unit),
                  join({logon, key, {"@strINSERTSQL"}, quote, customer, kinds, {"@booGetProvisionalAmounts"}, flags,
                        {"@strReportingBy", "@intCounter"}}));
        EXPECT_EQ(Declared(std::string("spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmounts") + unit),
                  join({logon, {"@lngCompanyID"}, key, {"@strINSERTSQL"}, quote, customer, kinds,
                        {"@booNegateActualAmount"}, flags, {"@strReportingBy", "@intCounter", "@intLoopCounter"}}));
        // An unallocated invoice has no quote, so the invoice number stands in place of the quote
        // and customer groups.
        EXPECT_EQ(Declared(std::string("spORLAN_CUSFC002_GenerateQuoteOrderUnallocActualBillingAmounts") + unit),
                  join({logon, key, {"@strINSERTSQL", "@strInvoiceNumber"}, kinds, {"@booNegateActualAmount"}, flags,
                        {"@strReportingBy", "@intCounter", "@intLoopCounter"}}));
    }
    // 2 for the logon, 2 for the period, 1 statement, 8 for quote and customer, 6 kinds, 1
    // provisional flag, 3 report flags, then title and column make 25. Invoiced amounts add the
    // company and the pass, giving 27. The unallocated list by week has 2 + 1 + 2 + 6 + 1 + 3 + 3
    // = 18.
    EXPECT_EQ(Declared("spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByPeriod").size(), 25u);
    EXPECT_EQ(Declared("spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsByPeriod").size(), 27u);
    EXPECT_EQ(Declared("spORLAN_CUSFC002_GenerateQuoteOrderUnallocActualBillingAmountsByWeekEndDate").size(), 18u);
    EXPECT_EQ(Declared("spORLAN_CUSFC002_AddWorkfileRecord"),
              join({logon, quote, {"@strProjectCode", "@strProjectTitle"}, customer,
                    {"@curAmountPeriod01", "@curAmountPeriod02", "@curAmountPeriod03", "@curAmountPeriod04",
                     "@curAmountPeriod05", "@curAmountPeriod06", "@strBillingStatus01", "@strBillingStatus02",
                     "@strBillingStatus03", "@strBillingStatus04", "@strBillingStatus05", "@strBillingStatus06",
                     "@strReportingBy"},
                    flags}));
    for (const char* balance : {"spORLAN_CUSFC002_UpdateWorkfileTotalPriorBalances",
                                "spORLAN_CUSFC002_UpdateWorkfileTotalPriorRunningBalances"})
        EXPECT_EQ(Declared(balance),
                  join({logon, {"@lngCompanyID", "@strFinancialYear", "@strFinancialPeriod", "@datFromWeekendDate",
                                "@strQuoteOrderNumber"},
                        kinds, {"@strReportingBy", "@booReportingByFinancialPeriod", "@curQuoteOrderPriorBalance"}}));
    EXPECT_EQ(Declared("spORLAN_CUSFC002_ClearWorkfile_wkGenericReportMapping"), join({logon, {"@KeyField1"}}));
    EXPECT_EQ(Declared("spORLAN_CUSFC002_ClearWorkfile_wkForecastBillings"), logon);
    EXPECT_EQ(Declared("spORLAN_CUSFC002_ClearWorkfile_wkProjectCode"), logon);
}

// The procedure gets a recording body, so the test sees exactly what the report passes and does
// not depend on the amounts the real one would enter.
TEST_F(BillingValuesProceduresTest, TheUnallocatedPassHandsEachInvoiceColumnAndPass) {
    std::vector<std::map<std::string, std::string>> calls;
    // Arguments are kept as text so that they can be compared as a map; a Boolean true reads True
    // and a Null argument Null.
    const auto record = [&](orlan::data::ProcedureContext& call, std::initializer_list<const char*> names) {
        std::map<std::string, std::string> seen;
        for (const char* name : names) {
            const Variant& value = call.Argument(name);
            seen[name] = value.IsNull() ? "Null" : orlan::CStr(value);
        }
        calls.push_back(seen);
    };
    // Replaces the body for as long as this object lives; it records into calls, which is declared
    // earlier and so outlives it.
    orlan::testkit::ScopedProcedureBody unallocated(
        "spORLAN_CUSFC002_GenerateQuoteOrderUnallocActualBillingAmountsByWeekEndDate",
        [&](orlan::data::ProcedureContext& call) {
            record(call, {"@strInvoiceNumber", "@intCounter", "@intLoopCounter", "@booNegateActualAmount"});
        });
    auto report = NewReport();
    // The weeks and the total prior option have to be set before PrepareRun, which also has the
    // report columns built.
    ByWeeks(*report);
    report->pIncludeTotalPrior(true);
    clsCUSFC002Probe::PrepareRun(*report, "Outstanding Order Billings");
    // The first true picks the invoices without a quote, the second the week variant and the third
    // the negated amount, which must arrive as @booNegateActualAmount.
    clsCUSFC002Probe::GenerateUnallocated(*report, clsCUSFC002Probe::InvoiceSelect(*report, true), true, true);
    // With total prior the unallocated invoice of December counts, the one after the last week not:
    // two passes of three columns.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], (std::map<std::string, std::string>{{"@strInvoiceNumber", "I7"}, {"@intCounter", "0"},
                                                            {"@intLoopCounter", "1"}, {"@booNegateActualAmount", "True"}}));
    // Passes count from 1 and columns from 0, so the last call has pass 2 and column 2.
    EXPECT_EQ(calls[5].at("@intLoopCounter"), "2");
    EXPECT_EQ(calls[5].at("@intCounter"), "2");
}

}  // namespace
}  // namespace AnalyticsBuilder::billingtest
