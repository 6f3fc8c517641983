// The billing values report class: its columns, selection, amounts, status
// letters, prior balances and its four runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include <unistd.h>

#include "BillingValuesFixture.h"
#include "OrlanShared/ModuleSupport.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "orlan/data/Recordset.h"
#include "orlan/schema/Schema.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::billingtest {
namespace {

using Keys = std::set<std::string>;
using Letters = std::vector<std::string>;

// The procedures that enter a quote's every column in one call, refusing.
class AllColumnsRefused {
public:
    // Replaces four procedures, the two forms crossed with the two units, for example
    // spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesAllColumnsByPeriod. Each body raises error
    // 5, which pushes the report back to calling a quote's columns one by one.
    AllColumnsRefused() {
        for (const char* form : {"BillingValues", "ActualBillingAmounts"})
            for (const char* unit : {"ByPeriod", "ByWeekEndDate"})
                refused_.push_back(std::make_unique<orlan::testkit::ScopedProcedureBody>(
                    std::string("spORLAN_CUSFC002_GenerateQuoteOrder") + form + "AllColumns" + unit,
                    [](orlan::data::ProcedureContext&) { orlan::Raise(5, "refused"); }));
    }

private:
    // Holds the replacement bodies for the lifetime of this object, so a test decides by its scope
    // how long the refusal lasts. Letting go of one early would end the refusal for that
    // procedure.
    std::vector<std::unique_ptr<orlan::testkit::ScopedProcedureBody>> refused_;
};

// Adds to the fixture the readers that several tests share: the work tables as comparable texts,
// the row keys alone, and the quote selection without a generation run.
class BillingValuesReportTest : public BillingValuesFixture {
protected:
    // Every report row in the order the rows were added, and the project lists, as texts.
    std::vector<std::string> WorkTables() {
        // Rows are kept in insertion order and rendered column by column, so two runs compare
        // equal only if they enter the same rows with the same values in the same order.
        std::vector<std::string> tables;
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), "SELECT * FROM wkForecastBillings ORDER BY wkfbID")) {
            std::string text;
            // wkfbID is left out because it serves here as the insertion order: a second run may
            // number the same rows differently, and its texts must still match. Null is spelled
            // out so that it differs from an empty text.
            for (const auto& [column, value] : row)
                if (!orlan::EqualsNoCase(column, "wkfbID"))
                    text += column + "=" + (value.IsNull() ? "Null" : orlan::CStr(value)) + ";";
            tables.push_back(text);
        }
        // The project lists are sorted by their key fields instead, so the order in which a run
        // entered them plays no part in the comparison.
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), "SELECT wkgrKeyField1, wkgrKeyField2, wkgrKeyField5, wkgrTextField1 FROM "
                                  "wkGenericReportMapping ORDER BY wkgrKeyField1, wkgrKeyField5")) {
            std::string text = "mapping:";
            for (const auto& [column, value] : row) text += (value.IsNull() ? "Null" : orlan::CStr(value)) + ";";
            tables.push_back(text);
        }
        return tables;
    }

    // Keys are the quote number, with "/project" added when the row has a project, such as "O1"
    // and "O1/P1". Tests use this when the rows that exist matter but their amounts do not.
    Keys RowKeys() {
        Keys keys;
        for (const auto& [key, row] : Rows()) keys.insert(key);
        return keys;
    }
    // Prepares the run, then opens the report's own select statement directly, so the selection is
    // checked apart from the amounts. With outstanding set, the statement also brings in quotes
    // that only have invoices in the range. Collecting into a set makes the row order irrelevant.
    Keys Selected(clsCUSFC002& report, bool outstanding) {
        clsCUSFC002Probe::PrepareRun(report, "Quote/Order - Billing Value");
        const orlan::data::Statement select = clsCUSFC002Probe::Select(report, outstanding);
        orlan::data::Recordset rows;
        rows.Open(select.sql, select.parameters, db.Connection());
        Keys keys;
        for (; !rows.IsEOF(); rows.MoveNext()) keys.insert(orlan::CStr(rows["QuoteNumber"].Value()));
        return keys;
    }
};

// From 2023/11 up to 2024/03 there are five columns: two in 2023 and three in 2024. The sixth
// place stays an empty text, which is how an unused column shows.
TEST_F(BillingValuesReportTest, PeriodColumnsRunAcrossTheYearEndAndStopAtTheBound) {
    auto report = NewReport();
    report->pFromFinancialYear("2023");
    report->pFromFinancialPeriod("11");
    report->pToFinancialPeriod("3");
    ASSERT_TRUE(report->pGenerateWorkfileQuoteOrderBillingValues());
    // A one-digit to period counts as its two-digit form.
    EXPECT_EQ(report->ReportPeriods(), (std::array<std::string, 6>{"202311", "202312", "202401", "202402", "202403", ""}));

    // A later run of fewer columns keeps none of the earlier ones.
    report->pFromFinancialYear("2024");
    // The from period is given with one digit this time and the to period with two; the columns
    // must still read 202401 and 202402. The three places filled by the earlier run have to be
    // blanked again.
    report->pFromFinancialPeriod("1");
    report->pToFinancialPeriod("02");
    ASSERT_TRUE(report->pGenerateWorkfileQuoteOrderBillingValues());
    EXPECT_EQ(report->ReportPeriods(), (std::array<std::string, 6>{"202401", "202402", "", "", "", ""}));
}

// The columns are checked against the calendar before rows are built on them. A column the
// calendar lacks makes the run answer False and leaves one log entry whose description names the
// year, period or week at fault.
TEST_F(BillingValuesReportTest, AColumnTheCalendarDoesNotHoldStopsTheRunWithAReport) {
    struct Case {
        const char* name;
        std::function<void(clsCUSFC002&)> set;
        const char* said;
    };
    const std::vector<Case> cases{
        {"a year of another calendar type", [](clsCUSFC002& r) {
             // The range 2024/12 to 2025/01 crosses into a year for which the calendar gives no
             // periods, so the second year is what the message names.
             r.pFromFinancialYear("2024"); r.pFromFinancialPeriod("12"); r.pToFinancialYear("2025"); r.pToFinancialPeriod("01");
         }, "no periods of the year 2025"},
        {"a period past the year's last", [](clsCUSFC002& r) {
             // From and to are the same here, so the range has a single column and the message can
             // only be about that one: 2024/13.
             r.pFromFinancialPeriod("13"); r.pToFinancialPeriod("13");
         }, "no period 2024/13"},
        {"a week without days", [this](clsCUSFC002& r) {
             // February 2024 has 29 days, so seven days after 25 February is 3 March. The second
             // column is the one without calendar days, and the message must give its date and not
             // the first one's.
             ByWeeks(r); r.pFromWeekendDate(orlan::DateSerial(2024, 2, 25)); r.pToWeekendDate(orlan::DateSerial(2024, 3, 3));
         }, "week ending 2024-03-03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case, otherwise the count of one entry below would include
        // those of the earlier cases.
        Execute("DELETE FROM OrlanErrorLog");
        auto report = NewReport();
        c.set(*report);
        EXPECT_FALSE(report->pGenerateWorkfileQuoteOrderBillingValues());
        const auto log = ErrorLog();
        // An ASSERT, because the lines after it index the first entry and would read past an empty
        // log.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].point, "COMCL048-001");
        EXPECT_NE(log[0].description.find(c.said), std::string::npos) << log[0].description;
    }
}

// Starting at 7 January, the columns are 7, 14 and 21 January. The fourth place holds a zero date,
// the mark of an unused week column, as the empty text is for periods.
TEST_F(BillingValuesReportTest, WeekColumnsAreSevenDaysApartUpToTheToDate) {
    auto report = NewReport();
    ByWeeks(*report);
    ASSERT_TRUE(report->pGenerateWorkfileQuoteOrderBillingValues());
    const auto weeks = report->ReportWeekEndDates();
    EXPECT_EQ(weeks[0], orlan::DateSerial(2024, 1, 7));
    EXPECT_EQ(weeks[2], orlan::DateSerial(2024, 1, 21));
    EXPECT_TRUE(weeks[3].IsZero());
    // A from date after the to date gives no column and no row.
    report->pFromWeekendDate(orlan::DateSerial(2024, 1, 28));
    // Only the from date was moved, to 28 January, past the to date. An empty range is no error:
    // the run answers True, having cleared the rows of the run before.
    ASSERT_TRUE(report->pGenerateWorkfileQuoteOrderBillingValues());
    EXPECT_TRUE(report->ReportWeekEndDates()[0].IsZero());
    EXPECT_TRUE(Rows().empty());
}

// Runs the select statement against one set of test quotes under differing criteria and options.
// O3 has values only before the range and O5 only an invoice in it, so they appear just where
// total prior or outstanding asks for them.
TEST_F(BillingValuesReportTest, SelectionFollowsTheCriteriaTheOptionsAndTheRange) {
    struct Case {
        const char* name;
        std::string criteria;
        std::function<void(clsCUSFC002&)> options;
        bool outstanding;
        Keys expected;
    };
    // Leaves the options as the fixture's new report has them, for cases that vary the criteria
    // alone.
    const auto none = [](clsCUSFC002&) {};
    // Switches off the five item kinds. Cases build on it by switching a single kind back on,
    // which shows what that kind selects by itself; it is captured by copy in their lambdas.
    const auto noKinds = [](clsCUSFC002& r) {
        r.pIncludeItemTypeProducts(false); r.pIncludeItemTypeSoftware(false); r.pIncludeItemTypeMisc(false);
        r.pIncludeItemTypeServices(false); r.pIncludeTimeMaterials(false);
    };
    const std::vector<Case> cases{
        {"every quote and order with values in the range", "", none, false, {"O1", "O2", "Q1"}},
        {"total prior adds values before the range", "", [](clsCUSFC002& r) { r.pIncludeTotalPrior(true); }, false,
         {"O1", "O2", "O3", "Q1"}},
        {"one quote of a Null number: none", "", [](clsCUSFC002& r) { r.pAllQuotesOrders(false); }, false, {}},
        {"the criteria's quote", "QuoteNumber = 'O2'", [](clsCUSFC002& r) { r.pAllQuotesOrders(false); }, false, {"O2"}},
        {"one customer", "\"From Customer Code\" = 'C2'", none, false, {"O2"}},
        {"customer analysis overrides the customer code", "CustomerAnalysis = 1, \"From Customer Code\" = 'C2'", none,
         false, {"O1", "Q1"}},
        {"customer analysis without codes restricts nothing", "CustomerAnalysis = 1", none, false, {"O1", "O2", "Q1"}},
        {"quotes only", "QuoteOrderTypeID = 1", none, false, {"Q1"}},
        {"open stages", "OpenCompletedAll = 1", none, false, {"O1", "Q1"}},
        {"completed stages", "OpenCompletedAll = 2", none, false, {"O2"}},
        {"no item kind selects nothing", "", noKinds, false, {}},
        {"products alone", "", [noKinds](clsCUSFC002& r) { noKinds(r); r.pIncludeItemTypeProducts(true); }, false, {"O1"}},
        {"by week", "", [this](clsCUSFC002& r) { ByWeeks(r); }, false, {"O1"}},
        {"outstanding adds invoices in the range", "", none, true, {"O1", "O2", "O5", "Q1"}},
        {"outstanding, time and materials alone: only its invoices", "",
         [noKinds](clsCUSFC002& r) { noKinds(r); r.pIncludeTimeMaterials(true); }, true, {"O1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The criteria are kept in the database and would carry over from one case to the next, so
        // each case starts from these neutral values. With them the first case selects quotes of
        // more than one customer; a case then overwrites only the columns it names.
        SetCriteria("CustomerAnalysis = 0, \"From Customer Code\" = '!!!!!!!!', QuoteNumber = NULL, "
                    "QuoteOrderTypeID = 0, OpenCompletedAll = 3");
        Execute("UPDATE MainMenuExtended SET CustomerAnalysis1 = NULL");
        // The analysis code is set for the one case whose name contains "overrides". The name
        // therefore steers the set-up: rewording it without that word would leave the code Null,
        // and the case would select by no code at all.
        if (std::string(c.name).find("overrides") != std::string::npos)
            Execute("UPDATE MainMenuExtended SET CustomerAnalysis1 = 'NORTH'");
        if (!c.criteria.empty()) SetCriteria(c.criteria);
        auto report = NewReport();
        c.options(*report);
        EXPECT_EQ(Selected(*report, c.outstanding), c.expected);
        // Several cases expect an empty set, which a failed select could also produce. This check
        // tells a selection that found nothing from one that did not work.
        EXPECT_FALSE(clsCUSFC002Probe::StepFailed(*report));
    }
}

// Report objects one after the other, each on a database of its own: each
// writes its quote selection and its rows into the database it was given,
// whether it was handed the connection or only the connection text.
TEST_F(BillingValuesReportTest, EachReportWorksOnTheDatabaseItWasGiven) {
    // The process number keeps the name apart from that of another test process running at the
    // same moment.
    const std::string otherText = "sqlite:file:orlan_other_firm_" + std::to_string(getpid()) + "?mode=memory";
    const orlan::data::ConnectionPtr other = orlan::data::Connection::Create();
    // This connection stays open for the whole test. An SQLite memory database lasts only while a
    // connection to it is open, and the reports reached by text alone must find the schema and the
    // quotes filled in below.
    other->Open(otherText);
    orlan::schema::CreateSchema(*other);
    FillFirm(other);
    // Counts the rows of the logon the reports run under, user tester with process 4242, in
    // whichever database it is handed.
    const auto logonRows = [](const orlan::data::ConnectionPtr& connection) {
        orlan::data::Recordset rows;
        rows.Open("SELECT COUNT(*) FROM wkForecastBillings WHERE wkfbSystemUserID = 'tester' AND wkfbSystemPID = 4242",
                  connection);
        return orlan::CLng(rows.Fields(0L).Value());
    };
    struct Run {
        const char* name;
        bool onOther;
        bool byText;
    };
    // The runs alternate between the two databases, first by text and then by connection. A report
    // that went on using its predecessor's database would write into the wrong one, and both
    // counts below would show it.
    const Run runs[] = {{"the other database by its text", true, true},
                        {"this test's database by its text", false, true},
                        {"the other database by its connection", true, false},
                        {"this test's database by its connection", false, false}};
    // The context is a fixture member that NewReport works from. The loop changes its text and its
    // connection, so a copy is kept to put back before the fixture is used again.
    const OrlanShared::CallerContext fixtureContext = context;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Both tables are emptied before each run, so the counts that follow come from this run
        // alone.
        for (const auto& connection : {db.Connection(), other}) connection->Execute("DELETE FROM wkForecastBillings");
        const orlan::data::ConnectionPtr given = run.onOther ? other : db.Connection();
        context.vstrDatabaseConnection = run.onOther ? otherText : db.ConnectionString();
        // A null connection leaves the report nothing but the connection text to find its database
        // by.
        context.vadoDBConnection = run.byText ? nullptr : given;
        EXPECT_TRUE(NewReport()->pGenerateWorkfileQuoteOrderBillingValues());
        // Three rows, one each for O1, O2 and Q1, as in a plain run by period. The other database
        // must have none.
        EXPECT_EQ(logonRows(given), 3);
        EXPECT_EQ(logonRows(run.onOther ? db.Connection() : other), 0);
    }
    context = fixtureContext;
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(orlan::testkit::ReadErrorLog(other).empty());
}

// Checks the amounts that land in the six columns. Comparing the whole map means a missing or
// surplus row fails a case just as a wrong amount does.
TEST_F(BillingValuesReportTest, BillingValuesByPeriodOrWeekByProjectAndProvisional) {
    struct Case {
        const char* name;
        std::function<void(clsCUSFC002&)> options;
        bool provisional;
        std::map<std::string, Amounts> expected;
    };
    // O1 has 90, 50 and 20 in its three periods. By project the 90 goes to O1/P1, and the 50 and
    // 20 to O1/P2. Including provisional parts lifts the first column from 90 to 100. Under total
    // prior O3 gains a row of zeros, since its values lie before the range.
    const std::vector<Case> cases{
        {"by period", [](clsCUSFC002&) {}, false,
         {{"O1", {90, 50, 20, 0, 0, 0}}, {"O2", {20, 0, 0, 0, 0, 0}}, {"Q1", {0, 15, 0, 0, 0, 0}}}},
        {"by period and project", [](clsCUSFC002& r) { r.pReportAmountByProject(true); }, false,
         {{"O1/P1", {90, 0, 0, 0, 0, 0}}, {"O1/P2", {0, 50, 20, 0, 0, 0}}, {"O2/P2", {20, 0, 0, 0, 0, 0}},
          {"Q1/P1", {0, 15, 0, 0, 0, 0}}}},
        {"provisional parts included", [](clsCUSFC002&) {}, true,
         {{"O1", {100, 50, 20, 0, 0, 0}}, {"O2", {20, 0, 0, 0, 0, 0}}, {"Q1", {0, 15, 0, 0, 0, 0}}}},
        {"by week", [this](clsCUSFC002& r) { ByWeeks(r); }, false, {{"O1", {40, 60, 0, 0, 0, 0}}}},
        {"by week and project", [this](clsCUSFC002& r) { ByWeeks(r); r.pReportAmountByProject(true); }, false,
         {{"O1/P1", {40, 0, 0, 0, 0, 0}}, {"O1/P2", {0, 60, 0, 0, 0, 0}}}},
        {"total prior: a row for values before the range, each column its own value",
         [](clsCUSFC002& r) { r.pIncludeTotalPrior(true); }, false,
         {{"O1", {90, 50, 20, 0, 0, 0}}, {"O2", {20, 0, 0, 0, 0, 0}}, {"O3", {0, 0, 0, 0, 0, 0}},
          {"Q1", {0, 15, 0, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = NewReport();
        c.options(*report);
        // The provisional flag picks the run, not an option of the report: two public methods
        // share the same columns and differ in whether provisional parts count.
        ASSERT_TRUE(c.provisional ? report->pGenerateWorkfileOutstandingOrderBillingsProvisional()
                                  : report->pGenerateWorkfileQuoteOrderBillingValues());
        std::map<std::string, Amounts> actual;
        for (const auto& [key, row] : Rows()) actual[key] = Columns(row);
        EXPECT_EQ(actual, c.expected);
    }
    // The project lists stay for the front-end only when amounts are by project.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM wkGenericReportMapping"), 0);
}

// The report has two ways to enter a quote: one call for all its columns, or one call per column
// when that call fails. Eight option sets times three runs are generated both ways, and the work
// tables must come out the same to the text.
TEST_F(BillingValuesReportTest, AQuotesEveryColumnInOneCallEntersWhatItsColumnsOneByOneEnter) {
    struct Case {
        const char* name;
        std::function<void(clsCUSFC002&)> options;
    };
    const std::vector<Case> cases{
        {"by period", [](clsCUSFC002&) {}},
        {"by period and project", [](clsCUSFC002& r) { r.pReportAmountByProject(true); }},
        {"by week", [this](clsCUSFC002& r) { ByWeeks(r); }},
        {"by week and project", [this](clsCUSFC002& r) { ByWeeks(r); r.pReportAmountByProject(true); }},
        {"total prior by period and project",
         [](clsCUSFC002& r) { r.pIncludeTotalPrior(true); r.pReportAmountByProject(true); }},
        {"total prior by week and project",
         [this](clsCUSFC002& r) { ByWeeks(r); r.pIncludeTotalPrior(true); r.pReportAmountByProject(true); }},
        {"products and services, tax included",
         [](clsCUSFC002& r) {
             // Together with the two lines below this leaves products and services on, so the two
             // ways are also compared when a quote's values are filtered by kind.
             r.pIncludeItemTypeSoftware(false);
             r.pIncludeItemTypeMisc(false);
             r.pIncludeTimeMaterials(false);
             r.pPricesIncludeTax(true);
         }},
        {"time and materials only, total prior",
         [](clsCUSFC002& r) {
             // The four setters have the same signature, so one loop over member pointers can call
             // them. Time and materials is not in the list and stays on as the single kind.
             for (auto option : {&clsCUSFC002::pIncludeItemTypeProducts, &clsCUSFC002::pIncludeItemTypeSoftware,
                                 &clsCUSFC002::pIncludeItemTypeMisc, &clsCUSFC002::pIncludeItemTypeServices})
                 (r.*option)(false);
             r.pIncludeTotalPrior(true);
         }},
    };
    using Run = bool (clsCUSFC002::*)();
    // Pairs a label for the trace with the method to run. The order billings run is not among
    // them, for it needs the separate order billings class.
    const std::pair<const char*, Run> runs[] = {
        {"value", &clsCUSFC002::pGenerateWorkfileQuoteOrderBillingValues},
        {"outstanding", &clsCUSFC002::pGenerateWorkfileOutstandingOrderBillings},
        {"provisional", &clsCUSFC002::pGenerateWorkfileOutstandingOrderBillingsProvisional}};
    for (const Case& c : cases)
        for (const auto& [name, run] : runs) {
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            auto report = NewReport();
            c.options(*report);
            // Events are cleared so that the check after the run sees only what this run logged.
            // An event is the trace that a refused call for all columns leaves behind.
            host.Events().Clear();
            ASSERT_TRUE((*report.*run)());
            // Every quote went in one call: none was entered column by column.
            EXPECT_TRUE(host.Events().Entries().empty());
            const std::vector<std::string> together = WorkTables();
            // Without this, two runs that both entered nothing would count as equal.
            EXPECT_FALSE(together.empty());
            {
                // The refusal lives in this block only. When the block ends the four procedures
                // have their own bodies again, which the next pass needs for its first run.
                const AllColumnsRefused refused;
                ASSERT_TRUE((*report.*run)());
            }
            // Shows that the second run really met the refusal. If it had gone by the single call
            // again, the comparison below would prove nothing.
            EXPECT_FALSE(host.Events().Entries().empty());
            EXPECT_EQ(WorkTables(), together);
        }
    // The fallback leaves events but no entry in the error log, and the runs above still answer
    // True: a refused call for all columns does not count as a failure of the run.
    EXPECT_TRUE(ErrorLog().empty());
}

// Invoiced amounts are subtracted in the same row that holds the billing values. O1 has values 90,
// 50 and 20 and invoices of 30 and 12, which gives 60, 38 and 20. O5 has an invoice of 8 but no
// value in the range, so its row goes to -8.
TEST_F(BillingValuesReportTest, OutstandingBillingsNetTheInvoicedAmountsInTheBillingValuesRows) {
    auto report = NewReport();
    report->pIncludeTotalPrior(true);
    ASSERT_TRUE(report->pGenerateWorkfileOutstandingOrderBillings());
    const auto rows = Rows();
    EXPECT_EQ(RowKeys(), (Keys{"O1", "O2", "O3", "O5", "Q1"}));
    EXPECT_EQ(Columns(rows.at("O1")), (Amounts{60, 38, 20, 0, 0, 0}));
    EXPECT_EQ(Columns(rows.at("O5")), (Amounts{0, -8, 0, 0, 0, 0}));
    EXPECT_EQ(Prior(rows.at("O1")), 26);
    // O3 has no amount in the range and is there because total prior was asked for; its whole 70
    // stands in the prior balance.
    EXPECT_EQ(Prior(rows.at("O3")), 70);
    EXPECT_EQ(Prior(rows.at("O5")), 0);
}

// Letters are set per column and not per row. A column without an amount stays blank, and so does
// Q1's 15 in the plain run, while the provisional run marks that same 15 with V.
TEST_F(BillingValuesReportTest, StatusLettersPerColumn) {
    struct Case {
        const char* name;
        std::function<void(clsCUSFC002&)> options;
        bool provisional;
        std::map<std::string, Letters> expected;
    };
    // O1's second column gets F although only 12 of its 50 is netted there in the outstanding run,
    // so the letter cannot be worked out from those two figures. By week, the blank first column
    // must not keep the second from getting its F.
    const std::vector<Case> cases{
        {"partly, fully and not billed, provisional; a zero amount gets none", [](clsCUSFC002&) {}, false,
         {{"O1", {"P", "F", "V", "", "", ""}}, {"O2", {"N", "", "", "", "", ""}}, {"Q1", {"", "", "", "", "", ""}}}},
        {"the provisional report marks every amount", [](clsCUSFC002&) {}, true,
         {{"O1", {"V", "V", "V", "", "", ""}}, {"O2", {"V", "", "", "", "", ""}}, {"Q1", {"", "V", "", "", "", ""}}}},
        {"by week every column is worked out", [this](clsCUSFC002& r) { ByWeeks(r); }, false,
         {{"O1", {"", "F", "", "", "", ""}}}},
        {"no agreed-charge kind: no letter", [](clsCUSFC002& r) {
             r.pIncludeItemTypeProducts(false); r.pIncludeItemTypeSoftware(false); r.pIncludeItemTypeMisc(false);
             r.pIncludeItemTypeServices(false);
         }, false, {{"O1", {"", "", "", "", "", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = NewReport();
        // The status step is switched on ahead of the case's own options, so a case could still
        // override it.
        report->pIncludeBillingStatus(true);
        c.options(*report);
        ASSERT_TRUE(c.provisional ? report->pGenerateWorkfileOutstandingOrderBillingsProvisional()
                                  : report->pGenerateWorkfileQuoteOrderBillingValues());
        std::map<std::string, Letters> actual;
        for (const auto& [key, row] : Rows()) actual[key] = Statuses(row);
        EXPECT_EQ(actual, c.expected);
    }
}

// Cancelling must not leave a row with part of its letters. The cancel comes from inside the
// status step, and the test then counts how many rows carry a letter.
TEST_F(BillingValuesReportTest, CancelDuringTheStatusStepCompletesTheRowInHand) {
    auto report = NewReport();
    report->pIncludeBillingStatus(true);
    bool statusShown = false;
    int yields = 0;
    // The flag is worked out afresh for each text shown, so it is true only while the status text
    // is the latest one.
    progress->onText = [&](const std::string& text) { statusShown = text == "Getting Billing Status, Please Wait..."; };
    orlan::ui::ScopedProgressHook hook([&] {
        // Yields are counted only once the status text is up, because the && skips the increment
        // before that. The third such yield sets the cancel flag, once, with the first row still
        // being worked on.
        if (statusShown && ++yields == 3) report->pbooCancelProcessing(true);
    });
    EXPECT_FALSE(report->pGenerateWorkfileOutstandingOrderBillingsProvisional());
    long marked = 0;
    for (const auto& [key, row] : Rows()) {
        const Letters letters = Statuses(row);
        if (std::count(letters.begin(), letters.end(), "V") > 0) ++marked;
    }
    // Without the cancel three rows, O1, O2 and Q1, would carry a V. One marked row means the one
    // in hand was finished and the next was not begun.
    EXPECT_EQ(marked, 1);
    // The last text is still the status one, so no later step was announced after the cancel.
    EXPECT_EQ(progress->texts.back(), "Getting Billing Status, Please Wait...");
}

// Invoices that belong to no quote are gathered on a row with the key "~~~~~~~~". The test calls
// the steps through the probe, so the run has to be prepared first, as a normal run would do.
TEST_F(BillingValuesReportTest, UnallocatedInvoicesStandOnTheNoQuoteRow) {
    auto report = NewReport();
    clsCUSFC002Probe::PrepareRun(*report, "Outstanding Order Billings");
    const orlan::data::Statement unallocated = clsCUSFC002Probe::InvoiceSelect(*report, true);
    clsCUSFC002Probe::GenerateUnallocated(*report, unallocated, false, false);
    EXPECT_EQ(Columns(Rows().at("~~~~~~~~")), (Amounts{12, 0, 0, 0, 0, 0}));
    // The last argument turns the sign. The second call adds to the row that is already there, so
    // 12 less 12 gives 0 and the row itself stays.
    clsCUSFC002Probe::GenerateUnallocated(*report, unallocated, false, true);
    EXPECT_EQ(Columns(Rows().at("~~~~~~~~")), (Amounts{0, 0, 0, 0, 0, 0}));

    // The references of the other invoices in the range, each once; status 90 never counts.
    orlan::data::Recordset references;
    // With false the same builder gives the other half: invoices in the range that do carry a
    // reference, O1 and O5.
    const orlan::data::Statement referenced = clsCUSFC002Probe::InvoiceSelect(*report, false);
    references.Open(referenced.sql, referenced.parameters, db.Connection());
    Keys found;
    for (; !references.IsEOF(); references.MoveNext()) found.insert(orlan::CStr(references["Reference"].Value()));
    EXPECT_EQ(found, (Keys{"O1", "O5"}));
    EXPECT_FALSE(clsCUSFC002Probe::StepFailed(*report));
}

// The order billings class as the report drives it: it records what it was
// given and writes the rows it is told to.
class OrderBillingsStandIn : public OrderBillingsSource {
public:
    struct Record {
        std::map<std::string, std::string> options;
        bool initialised = false;
        bool cancelled = false;
        bool answer = true;
    };
    explicit OrderBillingsStandIn(std::shared_ptr<Record> record, orlan::data::ConnectionPtr db)
        : record_(std::move(record)), db_(std::move(db)) {}
    void pInitializeCUSFC025(const OrlanShared::CallerContext&) override { record_->initialised = true; }
    // Notes only that a progress bar was handed over, not which one.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar>) override { Set("progress", "set"); }
    void pFromFinancialYear(const std::string& v) override { Set("fromYear", v); }
    void pFromFinancialPeriod(const std::string& v) override { Set("fromPeriod", v); }
    void pToFinancialYear(const std::string& v) override { Set("toYear", v); }
    void pToFinancialPeriod(const std::string& v) override { Set("toPeriod", v); }
    // Dates go in as ISO text so that they fit the same map as the other options. A run by period
    // is expected not to set them at all.
    void pFromWeekendDate(orlan::Date v) override { Set("fromWeek", orlan::IsoDate(v)); }
    void pToWeekendDate(orlan::Date v) override { Set("toWeek", orlan::IsoDate(v)); }
    void pReportingByFinancialPeriod(bool v) override { Flag("byPeriod", v); }
    void pAllProjects(bool v) override { Flag("allProjects", v); }
    void pAllQuotesOrders(bool v) override { Flag("allQuotes", v); }
    void poptActual(bool v) override { Flag("actual", v); }
    void poptForecast(bool v) override { Flag("forecast", v); }
    void pIncludeVariance(bool v) override { Flag("variance", v); }
    void pIncludeUnallocatedOrder(bool v) override { Flag("unallocated", v); }
    void pPricesIncludeTax(bool v) override { Flag("tax", v); }
    void pIncludeItemTypeMisc(bool v) override { Flag("misc", v); }
    void pIncludeItemTypeProducts(bool v) override { Flag("products", v); }
    void pIncludeItemTypeServices(bool v) override { Flag("services", v); }
    void pIncludeItemTypeSoftware(bool v) override { Flag("software", v); }
    void pIncludeTimeMaterials(bool v) override { Flag("tm", v); }
    void pbooCancelProcessing(bool v) override { record_->cancelled = v; }
    // Enters fixed rows: O1 with 30 and 12, the no-quote row with 12, and one project list entry.
    // It does so even when it is going to answer False, so a test can tell rows left by a failed
    // generation from rows the report completed.
    bool pGenerateWorkfile() override {
        db_->Execute("DELETE FROM wkForecastBillings WHERE wkfbSystemUserID = 'tester' AND wkfbSystemPID = 4242");
        db_->Execute("INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, "
                     "wkfbFinancialPeriodValue01, wkfbFinancialPeriodValue02, wkfbFinancialPeriodValue03) "
                     "VALUES ('tester', 4242, 'O1', 30, 12, 0)");
        db_->Execute("INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, "
                     "wkfbFinancialPeriodValue01) VALUES ('tester', 4242, '~~~~~~~~', 12)");
        db_->Execute("INSERT INTO wkGenericReportMapping (wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1) "
                     "VALUES ('tester', 4242, 'O1')");
        // Either a failure set by the test or an earlier cancel makes the answer False.
        return record_->answer && !record_->cancelled;
    }

private:
    // A later call with the same name replaces the earlier value, so the map holds what was in
    // force when generation began, provided nothing is set afterwards.
    void Set(const std::string& name, const std::string& value) { record_->options[name] = value; }
    void Flag(const std::string& name, bool value) { Set(name, value ? "True" : "False"); }
    std::shared_ptr<Record> record_;
    orlan::data::ConnectionPtr db_;
};

class OrderBillingsRunTest : public BillingValuesReportTest {
protected:
    // Made with the fixture object, before any report, so a test can set the answer first and
    // still read the record once the report is gone.
    std::shared_ptr<OrderBillingsStandIn::Record> record = std::make_shared<OrderBillingsStandIn::Record>();
    std::unique_ptr<clsCUSFC002> NewOrderBillingsReport() {
        // Local copies let the factory capture the record and the connection by value instead of
        // holding on to this fixture object.
        auto standIn = record;
        auto connection = db.Connection();
        return NewReport([standIn, connection] { return std::make_unique<OrderBillingsStandIn>(standIn, connection); });
    }
};

TEST_F(OrderBillingsRunTest, CompletesTheOrderBillingsRowsWithStatusPriorRowsBalancesAndCriteria) {
    auto report = NewOrderBillingsReport();
    EXPECT_TRUE(record->initialised);
    report->pIncludeBillingStatus(true);
    report->pIncludeTotalPrior(true);
    report->pIncludeUnallocated(true);
    report->pReportAmountByProject(true);
    report->pPricesIncludeTax(true);
    ASSERT_TRUE(report->pGenerateWorkfileOrderBillings());

    // The whole map is compared, so an option the report forgets to pass on fails the test, and so
    // does one it passes without need. The week dates are absent because the run is by period.
    EXPECT_EQ(record->options, (std::map<std::string, std::string>{
                                   {"progress", "set"}, {"fromYear", "2024"}, {"fromPeriod", "01"}, {"toYear", "2024"},
                                   {"toPeriod", "03"}, {"byPeriod", "True"}, {"allProjects", "True"},
                                   {"allQuotes", "True"}, {"actual", "True"}, {"forecast", "False"},
                                   {"variance", "False"}, {"unallocated", "True"}, {"tax", "True"}, {"misc", "True"},
                                   {"products", "True"}, {"services", "True"}, {"software", "True"}, {"tm", "True"}}));
    const auto rows = Rows();
    // Pairs invoiced before the range only get rows of their own; each row its quote's balance.
    EXPECT_EQ(RowKeys(), (Keys{"O1", "O1/P1", "~~~~~~~~", "~~~~~~~~/P2"}));
    EXPECT_EQ(Statuses(rows.at("O1")), (Letters{"P", "F", "", "", "", ""}));
    // O1/P1 was invoiced before the range only, so its six columns are zero. The row exists to
    // carry the prior balance, and the customer name shows that it was completed like the others.
    EXPECT_EQ(Columns(rows.at("O1/P1")), (Amounts{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(orlan::CStr(rows.at("O1/P1").at("wkfbCustomerName")), "Acme");
    EXPECT_EQ(Prior(rows.at("O1")), 4);
    EXPECT_EQ(Prior(rows.at("O1/P1")), 4);
    EXPECT_EQ(Prior(rows.at("~~~~~~~~")), 3);
    EXPECT_EQ(Prior(rows.at("~~~~~~~~/P2")), 3);
    for (const auto& [key, row] : rows) EXPECT_EQ(orlan::CStr(row.at("wkfbReportCriteria")), "Order Billings|True|True");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM wkGenericReportMapping"), 1);
}

TEST_F(OrderBillingsRunTest, ThePairsOfAQuoteWithoutBillingTermsAreReportedAndTheOthersStillGetRows) {
    // An invoice for O4 dated before the range gives a pair, O4 with P1, that would need a row of
    // its own. The quote has no billing terms, so that row cannot be made.
    Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber, InvoiceDate, Status, Reference, ServiceChargeBasis) "
            "VALUES (1, 'I9', '2023-12-01', '20', 'O4', 'AC')");
    Execute("INSERT INTO InvoiceItem (CompanyID, InvoiceNumber, ItemNumber, ProjectCode, ItemType, ItemDiscountedAmount) "
            "VALUES (1, 'I9', 1, 'P1', 'PP', 2)");
    auto report = NewOrderBillingsReport();
    report->pIncludeTotalPrior(true);
    report->pReportAmountByProject(true);
    // The answer is False because one pair was reported, yet the run went to its end: the other
    // pair has its row and the criteria text is on all rows.
    EXPECT_FALSE(report->pGenerateWorkfileOrderBillings());
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL048-618"}));
    EXPECT_EQ(RowKeys(), (Keys{"O1", "O1/P1", "~~~~~~~~"}));
    for (const auto& [key, row] : Rows()) EXPECT_EQ(orlan::CStr(row.at("wkfbReportCriteria")), "Order Billings|True|False");
}

TEST_F(OrderBillingsRunTest, AFailedGenerationStopsTheRun) {
    record->answer = false;
    auto report = NewOrderBillingsReport();
    report->pIncludeBillingStatus(true);
    EXPECT_FALSE(report->pGenerateWorkfileOrderBillings());
    // The criteria are filled in when the report completes the rows. Null shows that it stopped
    // right after the failed generation and left the rows as they were.
    for (const auto& [key, row] : Rows()) EXPECT_TRUE(row.at("wkfbReportCriteria").IsNull());
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM wkGenericReportMapping"), 1);
    // Cancelling reaches the order billings class too.
    report->pbooCancelProcessing(true);
    EXPECT_TRUE(record->cancelled);
    // Without the class the run reports that it cannot run.
    auto alone = NewReport();
    EXPECT_FALSE(alone->pGenerateWorkfileOrderBillings());
    EXPECT_EQ(ErrorPoints().back(), "COMCL048-006");
}

// The texts stand for the steps and their order: selection, reconciling, billing values, actual
// amounts, status, prior balances. The same report object is then taken through a cancel, a run
// with the flag still set, and an empty selection.
TEST_F(BillingValuesReportTest, RunsShowTheirProgressAndStopWhenCancelled) {
    auto report = NewReport();
    ASSERT_TRUE(report->pGenerateWorkfileOutstandingOrderBillings());
    EXPECT_EQ(progress->texts, (std::vector<std::string>{
                                   "Getting Quotes/Orders, Please Wait...",
                                   "Reconciling T&&M Service Actual, Please Wait...",
                                   "Generating Order Billings, Please Wait...",
                                   "Generating Actual Billings, Please Wait...",
                                   "Getting Billing Status, Please Wait...",
                                   "Getting Prior Balances, Please Wait..."}));

    // Cancelled during the billing values pass: the first quote's rows stay, nothing after them runs.
    progress->texts.clear();
    // Cancels at the moment the billing values pass announces itself, before its first quote is
    // entered. The quote in hand is completed all the same, which is why O1 has its row
    // afterwards.
    progress->onText = [&](const std::string& text) {
        if (text == "Generating Order Billings, Please Wait...") report->pbooCancelProcessing(true);
    };
    EXPECT_FALSE(report->pGenerateWorkfileOutstandingOrderBillings());
    EXPECT_EQ(progress->texts.back(), "Generating Order Billings, Please Wait...");
    EXPECT_EQ(RowKeys(), (Keys{"O1"}));

    // The flag left set stops the next run once its tables are cleared.
    progress->onText = {};
    // A run does not reset the cancel flag itself; the caller has to, as the line after the checks
    // does. The rows of the cancelled run are gone because clearing comes before the flag is
    // looked at.
    EXPECT_FALSE(report->pGenerateWorkfileQuoteOrderBillingValues());
    EXPECT_TRUE(Rows().empty());
    report->pbooCancelProcessing(false);

    // An empty selection clears and answers True.
    SetCriteria("QuoteOrderTypeID = 1, OpenCompletedAll = 2");
    // Asks for completed quotes, while the one quote, Q1, is at an open stage. With nothing
    // selected the run ends after its first step, so a single text is shown and nothing is logged.
    progress->texts.clear();
    EXPECT_TRUE(report->pGenerateWorkfileQuoteOrderBillingValues());
    EXPECT_EQ(progress->texts, (std::vector<std::string>{"Getting Quotes/Orders, Please Wait..."}));
    EXPECT_TRUE(ErrorLog().empty());
}

// A failing column is logged and passed over; the remaining columns and quotes still get their
// calls, and only the final answer tells that something went wrong.
TEST_F(BillingValuesReportTest, AFailedProcedureCallIsReportedTheRunGoesOnAndAnswersFalse) {
    // The quote's call for every column fails: its columns are called one by one.
    const AllColumnsRefused refused;
    orlan::testkit::ScopedProcedureBody failing(
        "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByPeriod", [](orlan::data::ProcedureContext& call) {
            // Columns count from 0, so the middle of the three is refused for each quote. The
            // calls that succeed add one bare row apiece, which makes the number of rows the
            // number of successful calls.
            if (orlan::CLng(call.Argument("@intCounter")) == 1) orlan::Raise(5, "refused");
            call.Database().Execute("INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber) "
                                    "VALUES ('tester', 4242, ?)",
                                    {call.Argument("@strQuoteOrderNumber")});
        });
    auto report = NewReport();
    EXPECT_FALSE(report->pGenerateWorkfileQuoteOrderBillingValues());
    const auto log = ErrorLog();
    // One entry for each of O1, O2 and Q1. The refused calls for all columns add none, or there
    // would be more than three.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].point, "COMCL048-SP02");
    // The description joins the name of the procedure and the raised text with a blank line
    // between them.
    EXPECT_NE(log[0].description.find("Error Executing 'spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByPeriod' "
                                      "Stored Procedure.\r\n\r\nrefused"),
              std::string::npos);
    // Columns after the failed one were still called.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM wkForecastBillings"), 6);
}

TEST_F(BillingValuesReportTest, ProceduresGetTheirParametersAsTheReportHandsThem) {
    std::vector<std::map<std::string, std::string>> calls;
    // Notes the named arguments of one call as texts, with a Null spelled out, and appends them in
    // the order of the calls. The tests below rely on that order when they index the list.
    const auto record = [&](orlan::data::ProcedureContext& call, std::initializer_list<const char*> names) {
        std::map<std::string, std::string> seen;
        for (const char* name : names) {
            const orlan::Variant& value = call.Argument(name);
            seen[name] = value.IsNull() ? "Null" : orlan::CStr(value);
        }
        calls.push_back(seen);
    };
    // The columns one by one, as a quote's call for every column that fails has them called.
    const AllColumnsRefused refused;
    {
        // This body only records and enters no rows. The run still answers True, so a procedure
        // that adds nothing is not taken as a failure.
        orlan::testkit::ScopedProcedureBody values(
            "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByWeekEndDate", [&](orlan::data::ProcedureContext& call) {
                record(call, {"@SystemUserID", "@SystemPID", "@intCounter", "@booGetProvisionalAmounts",
                              "@strReportingBy", "@strQuoteOrderNumber", "@strCustomerName"});
            });
        auto report = NewReport();
        ByWeeks(*report);
        ASSERT_TRUE(report->pGenerateWorkfileOutstandingOrderBillingsProvisional());
    }
    // By week only O1 is selected, and it has three week columns. The third call therefore has
    // counter 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], (std::map<std::string, std::string>{{"@SystemUserID", "tester"}, {"@SystemPID", "4242"},
                                                            {"@intCounter", "2"}, {"@booGetProvisionalAmounts", "True"},
                                                            {"@strReportingBy", "Outstanding Order Billings - Provisional"},
                                                            {"@strQuoteOrderNumber", "O1"}, {"@strCustomerName", "Acme"}}));
    // The second half starts a new list, so its indexes count from its own first call.
    calls.clear();
    {
        orlan::testkit::ScopedProcedureBody actual(
            "spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsByPeriod", [&](orlan::data::ProcedureContext& call) {
                record(call, {"@strQuoteOrderNumber", "@intCounter", "@intLoopCounter", "@booNegateActualAmount",
                              "@strFinancialYear", "@strFinancialPeriod", "@lngCompanyID"});
            });
        // Records into the same list as the body above. The balances are worked out last, so these
        // calls stand after those for the actual amounts.
        orlan::testkit::ScopedProcedureBody balances(
            "spORLAN_CUSFC002_UpdateWorkfileTotalPriorRunningBalances", [&](orlan::data::ProcedureContext& call) {
                record(call, {"@strQuoteOrderNumber", "@strFinancialYear", "@strFinancialPeriod", "@datFromWeekendDate",
                              "@booReportingByFinancialPeriod"});
                // Setting the argument hands a value back to the caller. The report must write
                // that 7 on the rows of the quote, which the loop after the run checks.
                call.Argument("@curQuoteOrderPriorBalance") = orlan::Variant(orlan::Currency::FromInteger(7));
            });
        auto report = NewReport();
        // With services and time and materials both off, the actual amounts need one pass per
        // column; this is what the count of three for O1 rests on.
        report->pIncludeItemTypeServices(false);
        report->pIncludeTimeMaterials(false);
        report->pIncludeTotalPrior(true);
        ASSERT_TRUE(report->pGenerateWorkfileOutstandingOrderBillings());
        for (const auto& [key, row] : Rows()) EXPECT_EQ(Prior(row), 7) << key;
    }
    // Products, software and misc only: pass 1 alone, three columns a quote.
    const auto o1Pass1 = std::count_if(calls.begin(), calls.end(), [](const auto& c) {
        // The loop counter exists only in the calls for actual amounts, so testing for it first
        // leaves out the balance calls.
        return c.count("@intLoopCounter") && c.at("@strQuoteOrderNumber") == "O1";
    });
    EXPECT_EQ(o1Pass1, 3);
    // The third call is O1's third column: counter 2, period 2024/03, first pass. The amount is
    // negated because an outstanding run takes invoices off the billing values.
    EXPECT_EQ(calls[2], (std::map<std::string, std::string>{{"@strQuoteOrderNumber", "O1"}, {"@intCounter", "2"},
                                                            {"@intLoopCounter", "1"}, {"@booNegateActualAmount", "True"},
                                                            {"@strFinancialYear", "2024"}, {"@strFinancialPeriod", "03"},
                                                            {"@lngCompanyID", "1"}}));
    // The last call is one for a balance; at() would throw if it were not, as the other calls lack
    // this name. A run by period passes the zero date here rather than Null.
    EXPECT_EQ(calls.back().at("@datFromWeekendDate"), orlan::CStr(orlan::Variant(orlan::Date())));
    EXPECT_EQ(calls.back().at("@booReportingByFinancialPeriod"), "True");
}

}  // namespace
}  // namespace AnalyticsBuilder::billingtest
