// A quote's time-and-materials billing schedule on each basis, its total and
// outstanding amounts, and the actuals procedure it is handed to.
#include <gtest/gtest.h>

#include "ReconcileFixture.h"
#include "SalesDesk/messages.h"
#include "orlan/testkit/ScopedProcedureBody.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

// A schedule row as a test states it.
struct ScheduleRow {
    int item;
    // A null here demands a null wkqbReference, as estimate and time rows have; an invoiced row
    // carries its invoice number instead.
    Variant reference;
    Variant project;
    orlan::Date billingDate;
    orlan::Date serviceDate;
    // Amounts without tax stand before those with tax, the reverse of the order in which Build
    // hands over the estimate's amounts.
    double exTax, incTax, hours, txcExTax, txcIncTax;
};

// The zeros of a plain Totals{} are what the tests expect when no row is counted.
struct Totals {
    double exTax = 0, incTax = 0, hours = 0, txcExTax = 0, txcIncTax = 0;
    // Equality is exact, without the 1e-9 that ExpectSchedule allows, so an expected total must be
    // the very double the call returns.
    bool operator==(const Totals&) const = default;
};

// GoogleTest prints both sides of a failed comparison through this operator, which it finds
// because it stands in the namespace of Totals.
std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << "{" << t.exTax << ", " << t.incTax << ", " << t.hours << ", " << t.txcExTax << ", " << t.txcIncTax
               << "}";
}

constexpr const char* kProcedure = SalesDesk::messages::kTMActualProcedure;

class TMScheduleTest : public ReconcileTest {
protected:
    // The flags on these headers do not pick the basis for Build, whose caller states it again:
    // one test builds QE on line items although its header says false.
    TMScheduleTest() {
        AddQuote("QA", {{"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", true}});
        AddQuote("QE", {{"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnEstimate", true}});
    }

    // The last four arguments are the estimate's amounts, with tax before without: 1100 and 1000,
    // then 2200 and 2000 for the TXC columns. They are passed on the actual basis too, where no
    // expected row shows them.
    void Build(const std::string& quote, bool estimate, bool lineItems, bool actual, bool pricesIncludeTax = false,
               double rate = 10) {
        EXPECT_TRUE(reconcile.pBuild_TM_Services_Amount(quote, pricesIncludeTax, rate, D(2019, 7, 1), D(2019, 8, 15),
                                                        estimate, lineItems, actual, 1100, 1000, 2200, 2000));
    }
    // Sums what the last Build left, so Build has to run first. A totalOrOutstanding of 1 asks for
    // the total and 2 for the outstanding part.
    Totals TotalsOf(const std::string& quote, std::int16_t totalOrOutstanding, bool estimate, bool lineItems,
                    bool actual, bool* answer = nullptr) {
        // No test expects -1, so an output that the call leaves untouched shows up as a failure,
        // even where zeros are expected.
        Totals t{-1, -1, -1, -1, -1};
        const bool ok = reconcile.pCalculate_TM_Services_Amount_Totals(
            totalOrOutstanding, quote, false, 10, D(2019, 7, 1), D(2019, 8, 15), estimate, lineItems, actual, t.exTax,
            t.incTax, t.hours, t.txcExTax, t.txcIncTax);
        if (answer) *answer = ok;
        return t;
    }
    // The query filters on the charge basis but not on the logon, so a test that plants another
    // logon's TM row cannot use this helper.
    void ExpectSchedule(const std::vector<ScheduleRow>& expected) {
        const std::vector<Values> rows = RowsOf(
            "SELECT * FROM wkQuoteBillingSchedule WHERE wkqbServiceChargeBasis = 'TM' ORDER BY wkqbItemNumber");
        // This guards the indexing below. A failed ASSERT leaves this helper but not the test,
        // which goes on with its next statement.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Values& row = rows[i];
            const ScheduleRow& want = expected[i];
            const std::string where = "row " + std::to_string(i + 1);
            EXPECT_EQ(orlan::CLng(row.at("wkqbItemNumber")), want.item) << where;
            // Each row is held against the first one: this proves that the rows share a quote, not
            // which quote it is.
            EXPECT_EQ(orlan::CStr(row.at("wkqbQuoteNumber")), orlan::CStr(rows[0].at("wkqbQuoteNumber"))) << where;
            EXPECT_TRUE(want.reference.IsNull() ? row.at("wkqbReference").IsNull() : row.at("wkqbReference") == want.reference) << where;
            EXPECT_TRUE(want.project.IsNull() ? row.at("wkqbProjectCode").IsNull() : row.at("wkqbProjectCode") == want.project) << where;
            EXPECT_EQ(orlan::CDate(row.at("wkqbBillingDate")), want.billingDate) << where;
            EXPECT_EQ(orlan::CDate(row.at("wkqbServiceDate")), want.serviceDate) << where;
            EXPECT_NEAR(orlan::CDbl(row.at("wkqbBillingAmountExTax")), want.exTax, 1e-9) << where;
            EXPECT_NEAR(orlan::CDbl(row.at("wkqbBillingAmountIncTax")), want.incTax, 1e-9) << where;
            EXPECT_NEAR(orlan::CDbl(row.at("wkqbServiceHours")), want.hours, 1e-9) << where;
            EXPECT_NEAR(orlan::CDbl(row.at("wkqbTXCBillingAmountExTax")), want.txcExTax, 1e-9) << where;
            EXPECT_NEAR(orlan::CDbl(row.at("wkqbTXCBillingAmountIncTax")), want.txcIncTax, 1e-9) << where;
        }
    }
};

TEST_F(TMScheduleTest, AnEstimateIsOneRowAndInvoicesAreTakenOffIt) {
    Build("QE", true, false, false);
    // The estimate is billed on the later date given to Build, 15 August, and its service falls on
    // the earlier one, 1 July.
    ExpectSchedule({{1, Variant::Null(), Variant::Null(), D(2019, 8, 15), D(2019, 7, 1), 1000, 1100, 0, 2000, 2200}});
    EXPECT_EQ(TotalsOf("QE", 1, true, false, false), (Totals{1000, 1100, 0, 2000, 2200}));
    EXPECT_EQ(TotalsOf("QE", 2, true, false, false), (Totals{1000, 1100, 0, 2000, 2200}));

    // Status 30 makes the invoice count; the actual-time test below shows statuses 10, 15 and 90
    // giving no row.
    AddInvoice("QE", "I1", "30", D(2019, 7, 31));
    // Both bases must give the same schedule, because the amount to bill comes in as arguments and
    // is not read from the quote's lines.
    for (bool lineItems : {false, true}) {
        Build("QE", !lineItems, lineItems, false);
        // The invoice is dated 31 July but its row takes the two dates of the estimate; on the
        // actual basis an invoice keeps its own date.
        ExpectSchedule({{1, Variant::Null(), Variant::Null(), D(2019, 8, 15), D(2019, 7, 1), 1000, 1100, 0, 2000, 2200},
                        {2, "I1", "P1", D(2019, 8, 15), D(2019, 7, 1), -100, -110, 5, -100, -110}});
        // The total leaves the invoiced row out and stays at 1000, while the outstanding part adds
        // its negative amount: 1000 - 100 = 900 and 1100 - 110 = 990.
        EXPECT_EQ(TotalsOf("QE", 1, !lineItems, lineItems, false), (Totals{1000, 1100, 0, 2000, 2200}));
        EXPECT_EQ(TotalsOf("QE", 2, !lineItems, lineItems, false), (Totals{900, 990, 5, 1900, 2090}));
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(TMScheduleTest, ActualTimeIsARowPerDayAndInvoicesFollowAfterAGap) {
    AddActualTimeAndBills("QA");
    // Invoices being entered, generated or cancelled, and other quotes' or agreed-charge invoices, give nothing.
    AddInvoice("QA", "I2", "10", D(2019, 8, 1));
    AddInvoice("QA", "I3", "15", D(2019, 8, 1));
    AddInvoice("QA", "I4", "90", D(2019, 8, 1));
    // I5 and I6 have the status that counts, so nothing but the other quote and the AC basis keeps
    // them out.
    AddInvoice("QE", "I5", "30", D(2019, 8, 1));
    AddInvoice("QA", "I6", "30", D(2019, 8, 1));
    Execute("UPDATE InvoiceHeader SET ServiceChargeBasis = 'AC' WHERE InvoiceNumber = 'I6'");
    Build("QA", false, false, true);
    // Three time rows take 1 to 3 and the invoiced rows start two further on, at 5. Time has
    // separate billing and service dates; an invoiced row has its own date in both.
    ExpectSchedule({{1, Variant::Null(), "P1", D(2019, 7, 31), D(2019, 7, 2), 800, 880, 8, 800, 880},
                    {2, Variant::Null(), "P2", D(2019, 8, 31), D(2019, 7, 9), 400, 440, 4, 400, 440},
                    {3, Variant::Null(), "P1", D(2019, 8, 31), D(2019, 8, 6), 250, 275, 2.5, 250, 275},
                    {5, "C1", "P1", D(2019, 8, 20), D(2019, 8, 20), -20, -22, -1, -20, -22},
                    {6, "I1", "P1", D(2019, 7, 31), D(2019, 7, 31), 100, 110, 5, 100, 110}});
    // On this basis invoices add to the total: 800 + 400 + 250 - 20 + 100 = 1530. The outstanding
    // part is the time alone, 800 + 400 + 250 = 1450.
    EXPECT_EQ(TotalsOf("QA", 1, false, false, true), (Totals{1530, 1683, 18.5, 1530, 1683}));
    EXPECT_EQ(TotalsOf("QA", 2, false, false, true), (Totals{1450, 1595, 14.5, 1450, 1595}));
    // The actual basis wins over the others for the totals.
    EXPECT_EQ(TotalsOf("QA", 2, true, false, true), (Totals{1450, 1595, 14.5, 1450, 1595}));

    // Without unbilled time the invoices start at 2.
    Execute("DELETE FROM DAYSHEETDETAIL");
    // The invoices are renumbered because the build writes the whole schedule again: with no time
    // rows the first number is 0 + 2.
    Build("QA", false, false, true);
    ExpectSchedule({{2, "C1", "P1", D(2019, 8, 20), D(2019, 8, 20), -20, -22, -1, -20, -22},
                    {3, "I1", "P1", D(2019, 7, 31), D(2019, 7, 31), 100, 110, 5, 100, 110}});
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(TMScheduleTest, ActualAmountsAreTakenApartOrTaxedAtTheQuotesRate) {
    struct Case {
        const char* name;
        bool pricesIncludeTax;
        // Columns set on top of the fixture's own timesheet line; what a case leaves out keeps the
        // fixture's value, such as the 100 that the override case still shows in its TXC amounts.
        Row line;
        double exTax, incTax, txcExTax, txcIncTax;
    };
    // With tax included, 110 at 10 percent is 100 and 10 of tax. Without it, the tax on 99.9999 is
    // 9.99999, rounded to 10, and 99.9999 + 10 gives 109.9999 although the amount without tax is
    // written as 100.
    const Case cases[] = {
        {"prices with tax", true, {{"DefaultBillableRateIncludingTax", 110.0}, {"TXCDefaultBillableRateIncludingTax", 55.0}},
         100, 110, 50, 55},
        // The tax is rounded, the amount it is added to is not.
        {"prices without tax", false, {{"DefaultBillableRate", 99.9999}, {"TXCDefaultBillableRate", 99.9999}},
         100, 109.9999, 100, 109.9999},
        // Each currency chooses its own pair: the override where one is given.
        {"an override in the caller's currency", false, {{"OverrideRate", 50.0}}, 50, 55, 100, 110},
    };
    int line = 0;
    for (const Case& c : cases) {
        // The time of the case before would otherwise enter this case's schedule, which has to
        // hold one row.
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddTimesheet("QA", ++line, D(2019, 7, 2), 1, D(2019, 7, 31), c.line);
        Build("QA", false, false, true, c.pricesIncludeTax, 10);
        ExpectSchedule({{1, Variant::Null(), "P1", D(2019, 7, 31), D(2019, 7, 2), c.exTax, c.incTax, 1, c.txcExTax,
                         c.txcIncTax}});
    }
}

TEST_F(TMScheduleTest, QuoteCurrencyAmountsAreRoundedToItsOwnPlaces) {
    AddQuote("QY", {{"CurrencyCode", "JPY"}, {"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", true}});
    AddTimesheet("QY", 1, D(2019, 7, 2), 1, D(2019, 7, 31), {{"TXCDefaultBillableRate", 99.5}});
    Build("QY", false, false, true);
    // 99.5 yen to no places is 100, the even neighbour; its tax 9.95 becomes 10.
    ExpectSchedule({{1, Variant::Null(), "P1", D(2019, 7, 31), D(2019, 7, 2), 100, 110, 1, 100, 109.5}});
    // In the row 99.5 + 10 stays at 109.5; the total is rounded to whole yen and becomes 110.
    EXPECT_EQ(TotalsOf("QY", 1, false, false, true), (Totals{100, 110, 1, 100, 110}));
}

TEST_F(TMScheduleTest, ALongOrdersTimePassesSixteenBitScheduleNumbers) {
    // A signed 16-bit number ends at 32767, so the last rows get item numbers that would overflow
    // it.
    constexpr long kLines = 33000;
    const orlan::Date day = D(2019, 7, 2);
    Insert("DAYSHEETHEADER", {{"Employee Number", "E1"}, {"Week End Date", D(2019, 7, 7)}});
    // One recursive statement writes all the lines. The markers are bound in the order they
    // appear: line count, week end date, day, billable flag and billing date.
    db.Connection()->Execute(
        "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
        "\"Project Code\", ProjectCompanyID, ServiceID, Hours, Billable, ServiceChargeBasis, CustomerQuoteNumber, "
        "DefaultBillableHours, DefaultBillableRate, DefaultBillableRateIncludingTax, TXCDefaultBillableRate, "
        "TXCDefaultBillableRateIncludingTax, BillingDateOverride) "
        "WITH RECURSIVE line(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM line WHERE n < ?) "
        "SELECT ?, 'E1', n, ?, 'P1', 1, 'CONSULT', 1, ?, 'TM', 'QA', 1, 100, 110, 100, 110, ? FROM line",
        {kLines, D(2019, 7, 7), day, true, D(2019, 7, 31)});
    Build("QA", false, false, true);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
    // The lines share day and project and are still not merged: each has its own row, and at one
    // hour each the total hours equal the line count.
    EXPECT_EQ(Count("wkQuoteBillingSchedule"), kLines);
    EXPECT_EQ(TotalsOf("QA", 1, false, false, true).hours, kLines);
}

TEST_F(TMScheduleTest, EachBuildStartsTheLogonsScheduleAfresh) {
    // Another logon's row and this logon's row of another charge basis stay.
    Insert("wkQuoteBillingSchedule", {{"wkqbSystemUserID", "someone"}, {"wkqbSystemPID", 1}, {"wkqbQuoteNumber", "QA"},
                                      {"wkqbItemNumber", 1}, {"wkqbServiceChargeBasis", "TM"}});
    Insert("wkQuoteBillingSchedule", {{"wkqbSystemUserID", "tester"}, {"wkqbSystemPID", 4242}, {"wkqbQuoteNumber", "QA"},
                                      {"wkqbItemNumber", 1}, {"wkqbServiceChargeBasis", "AC"}});
    AddActualTimeAndBills("QA");
    Build("QA", false, false, true);
    EXPECT_EQ(TotalsOf("QA", 1, false, false, true).incTax, 1683);
    Build("QE", true, false, false);
    // Building QE removed QA's rows as well: the schedule belongs to the logon, which holds one
    // quote's TM rows at a time.
    EXPECT_EQ(TotalsOf("QA", 1, false, false, true), Totals{});
    EXPECT_EQ(Count("wkQuoteBillingSchedule", "wkqbSystemUserID = 'tester' AND wkqbServiceChargeBasis = 'TM'"), 1);
    EXPECT_EQ(Count("wkQuoteBillingSchedule", "wkqbSystemUserID = 'someone' OR wkqbServiceChargeBasis = 'AC'"), 2);
}

TEST_F(TMScheduleTest, TotalsWithoutASoundQuestion) {
    AddActualTimeAndBills("QA");
    Build("QA", false, false, false);
    // No basis: the schedule holds the invoices alone, and they all count.
    ExpectSchedule({{2, "C1", "P1", D(2019, 8, 20), D(2019, 8, 20), -20, -22, -1, -20, -22},
                    {3, "I1", "P1", D(2019, 7, 31), D(2019, 7, 31), 100, 110, 5, 100, 110}});
    // Both invoiced rows are summed with their signs: -20 + 100 = 80 without tax and -1 + 5 = 4
    // hours.
    EXPECT_EQ(TotalsOf("QA", 1, false, false, false), (Totals{80, 88, 4, 80, 88}));
    // Neither a total nor the outstanding part: nothing.
    bool answer = true;
    EXPECT_EQ(TotalsOf("QA", 3, false, false, true, &answer), Totals{});
    EXPECT_FALSE(answer);
}

TEST_F(TMScheduleTest, TheActualsOperationHandsTheQuoteToTheProcedure) {
    std::vector<Variant> arguments;
    orlan::testkit::ScopedProcedureBody standIn(kProcedure, [&](orlan::data::ProcedureContext& call) { arguments = call.Arguments(); });
    AddActualTimeAndBills("QA");
    EXPECT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", true, 12.5, D(2019, 7, 1), D(2019, 8, 15)));
    // An ASSERT, because the lines below index up to 7 and must not run on a shorter list.
    ASSERT_EQ(arguments.size(), 8u);
    EXPECT_EQ(orlan::CStr(arguments[0]), "tester");
    EXPECT_EQ(orlan::CLng(arguments[1]), 4242);
    EXPECT_EQ(orlan::CLng(arguments[2]), 1);
    EXPECT_EQ(orlan::CStr(arguments[3]), "QA");
    EXPECT_TRUE(arguments[4].IsBoolean() && arguments[4].AsBoolean());
    EXPECT_DOUBLE_EQ(orlan::CDbl(arguments[5]), 12.5);
    EXPECT_EQ(orlan::CDate(arguments[6]), D(2019, 7, 1));
    EXPECT_EQ(orlan::CDate(arguments[7]), D(2019, 8, 15));
    // The procedure found the schedule built: time and invoices.
    EXPECT_EQ(Count("wkQuoteBillingSchedule"), 5);
}

TEST_F(TMScheduleTest, FailuresOfTheScheduleAndTheProcedure) {
    AddActualTimeAndBills("QA");
    // C1 is the first invoiced row to be written, so I1 behind it is lost too.
    Execute("UPDATE InvoiceHeader SET InvoiceDate = NULL WHERE InvoiceNumber = 'C1'");
    {
        orlan::testkit::ScopedProcedureBody failing(kProcedure, [](orlan::data::ProcedureContext&) { orlan::Raise(orlan::err::DivisionByZero); });
        // The false answer comes from the procedure: in the next test error 505 alone leaves the
        // answer true.
        EXPECT_FALSE(
            reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1), D(2019, 8, 15)));
    }
    // The invoice without a date ends the invoiced rows; the time before it stays and the procedure still runs.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-505", "COMCL015-SP01"}));
    EXPECT_EQ(Count("wkQuoteBillingSchedule"), 3);
    const auto log = ErrorLog();
    // A find result of 0 means that the description starts with this text; what follows it is left
    // open.
    EXPECT_EQ(log[1].description.find("COMCL015-SP01:- Error Executing "
                                      "'spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference' Stored "
                                      "Procedure.\r\n\r\n"),
              0u);
    EXPECT_TRUE(log[1].detail.empty());
}

TEST_F(TMScheduleTest, AFailingReadOfTheActualsOperationFailsOnlyItsOwnStep) {
    // The quote's reads go together; the invoiced items' failing read fails
    // its step alone, and the time and the procedure still go on.
    AddActualTimeAndBills("QA");
    Execute("ALTER TABLE InvoiceTypes RENAME TO InvoiceTypesGone");
    // A shared_ptr runs its deleter even for a null pointer, so the table gets its name back on
    // whichever way the test is left.
    const std::shared_ptr<void> restore(nullptr, [this](void*) { Execute("ALTER TABLE InvoiceTypesGone RENAME TO InvoiceTypes"); });
    bool procedureRan = false;
    orlan::testkit::ScopedProcedureBody standIn(kProcedure, [&](orlan::data::ProcedureContext&) { procedureRan = true; });
    EXPECT_TRUE(reconcile.pReconcile_TM_Services_ACTUAL_CrossReference("QA", false, 10, D(2019, 7, 1), D(2019, 8, 15)));
    EXPECT_TRUE(procedureRan);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-505"}));
    // Time rows have no reference and invoiced rows do, so these two counts tell the step that
    // worked from the one that failed.
    EXPECT_EQ(Count("wkQuoteBillingSchedule", "wkqbReference IS NULL"), 3);
    EXPECT_EQ(Count("wkQuoteBillingSchedule", "NOT wkqbReference IS NULL"), 0);
}

}  // namespace
}  // namespace SalesDesk::testing
