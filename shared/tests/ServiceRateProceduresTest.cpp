/*
 * Runs the charge and cost rate routines against stored companies, quotes, standard rates and
 * costings, and checks which rate wins and how it is converted. The fixture's constructor fills
 * the tables with amounts chosen so that a result points to the row it came from. Tables of cases
 * then go through ExpectRates, which calls either routine, as both have the same parameters. The
 * last test covers a missing exchange rate, which gives a rate of 0 and a report instead of an
 * error to the caller.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modPrice.h"
#include "orlan/ui/CapturingEventLog.h"

namespace OrlanShared {
namespace {

using namespace modPrice;
using orlan::Variant;
using testing::D;

// Company 1 works in AUD (GST 10 %), company 2 in NZD (GST 15 %). Daily rates
// from 1 January 2024: USD to AUD 1.5, AUD to USD 0.7, AUD to NZD 1.1; none
// for GBP. Quote Q1 (AUD, project P1) has time-and-materials items, Q2 (USD)
// one item for everyone, Q3 (USD, project P2) an item for another service.
class ServiceRateProceduresTest : public testing::FinanceTest {
protected:
    ServiceRateProceduresTest() {
        Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}});
        Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "NZD"}});
        for (const auto& [company, code, rate] : {std::tuple{1, "GST", 10.0}, {1, "FRE", 0.0}, {2, "GST", 15.0}})
            Insert("TaxCodes", {{"CompanyID", company}, {"tcdeTaxCode", code}, {"tcdeTaxRate", rate}});
        // The two directions between USD and AUD are deliberately not inverses: 1 / 1.5 is about
        // 0.667, not 0.7. A conversion that divided by the opposite rate would therefore give a
        // different amount.
        for (const auto& [base, foreign, rate] :
             {std::tuple{"USD", "AUD", 1.5}, {"AUD", "USD", 0.7}, {"AUD", "NZD", 1.1}})
            Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", base}, {"cuexForeignCurrencyCode", foreign},
                                             {"cuexCurrencyType", "Daily"}, {"cuexEffectiveDate", D(2024, 1, 1)},
                                             {"cuexExchangeRate", rate}});
        AddQuote("Q1", "AUD", "P1");
        // The items of Q1 overlap, and each has its own rate, so the rate in the answer tells
        // which item was picked.
        AddItem("Q1", 1, {{"AllEmployees", true}, {"AllServices", true}, {"AllServiceItems", true}}, 100, 100);
        AddItem("Q1", 2, {{"EmployeeNumber", "E1"}, {"ServiceID", "CONSULT"}, {"AllServiceItems", true}}, 150, 150);
        AddItem("Q1", 3, {{"AllEmployees", true}, {"ServiceID", "CONSULT"}, {"ServiceItemNumber", 2}}, 140, 140);
        AddItem("Q1", 4, {{"EmployeeNumber", "E2"}, {"AllServices", true}, {"AllServiceItems", true}}, 120, 120);
        // A named value that is not the line's, without its "all" flag: never fits.
        AddItem("Q1", 5, {{"EmployeeNumber", "E3"}, {"ServiceID", "DESIGN"}}, 999, 999);
        AddQuote("Q2", "USD", "P1");
        // The two rates are not tied by the exchange rate: 120 AUD at 0.7 would be 84 USD. An
        // answer of 80 shows that the item's own transaction rate is used, without conversion.
        AddItem("Q2", 1, {{"AllEmployees", true}, {"AllServices", true}, {"AllServiceItems", true}}, 120, 80);
        // Q3 matters for its project and currency. Its one item is for TRAIN, so a CONSULT line on
        // it falls through to the standard rates of P2, with USD as the transaction currency.
        AddQuote("Q3", "USD", "P2");
        AddItem("Q3", 1, {{"AllEmployees", true}, {"ServiceID", "TRAIN"}, {"AllServiceItems", true}}, 1, 1);

        AddStandard("ServiceChargeRates", "svcr", "CONSULT", {}, {}, D(2024, 1, 1), "AUD", 100, "GST");
        AddStandard("ServiceChargeRates", "svcr", "CONSULT", {}, {}, D(2024, 3, 1), "AUD", 110, "GST");
        AddStandard("ServiceChargeRates", "svcr", "CONSULT", {}, "E1", D(2024, 1, 1), "AUD", 130, "GST");
        AddStandard("ServiceChargeRates", "svcr", "CONSULT", "P2", {}, D(2024, 1, 1), "AUD", 140, "GST");
        AddStandard("ServiceChargeRates", "svcr", "CONSULT", "P2", "E1", D(2024, 1, 1), "USD", 90, "FRE");
        // Starts in June, after both days the tests ask about, so 777 must not turn up in an
        // answer.
        AddStandard("ServiceChargeRates", "svcr", "CONSULT", {}, "E3", D(2024, 6, 1), "AUD", 777, "GST");
        AddStandard("ServiceChargeRates", "svcr", "DESIGN", {}, {}, D(2024, 1, 1), "USD", 100, "GST");
        // The GBP rate has no exchange rate to go with it; the last test depends on that.
        AddStandard("ServiceChargeRates", "svcr", "TRAIN", {}, {}, D(2024, 1, 1), "GBP", 500, "GST");

        // DESIGN gets no standard cost rate, which is what sends the cost cases for that service
        // on to the employee costings below.
        AddStandard("ServiceCostRates", "svco", "CONSULT", {}, {}, D(2024, 1, 1), "AUD", 60, "GST");
        AddCosting("E1", 45, "AUD");
        AddCosting("E4", 30, "USD");
        AddCosting("E5", 20, "GBP");
        // The order carries no currency here; it takes that of its company, so PO1 means NZD
        // although the cases ask for company 1.
        Insert("PurchaseOrderHeader", {{"CompanyID", 2}, {"PurchaseOrderNumber", "PO1"}});
    }
    void AddQuote(const char* number, const char* currency, const char* project) {
        Insert("QuoteHeader", {{"QuoteNumber", number}, {"CompanyID", 1}, {"CurrencyCode", currency},
                               {"ProjectCode", project}});
    }
    // The fit says which employee, service and item the quote item is for. It is taken by value
    // because the columns common to all items are appended to it before the insert. A flag or name
    // left out of the fit is left out of the insert as well.
    void AddItem(const char* quote, int item, testing::Row fit, double rate, double txcRate) {
        fit.insert(fit.end(), {{"QuoteNumber", quote},
                               {"ItemNumber", item},
                               {"Rate", rate},
                               {"TXCRate", txcRate},
                               {"TaxCode", "GST"},
                               {"Tax%", 10.0}});
        Insert("QuoteItemTM", fit);
    }
    // Serves both the charge and the cost table, whose columns differ just in the prefix p. An
    // empty project or employee is stored as Null, which marks a rate not tied to one.
    void AddStandard(const char* table, const std::string& p, const char* service, const Variant& project,
                     const Variant& employee, orlan::Date effective, const char* currency, double rate,
                     const char* taxCode) {
        Insert(table, {{p + "ServiceID", service}, {p + "ProjectCode", project.IsEmpty() ? Variant::Null() : project},
                       {p + "EmployeeNumber", employee.IsEmpty() ? Variant::Null() : employee},
                       {p + "EffectiveDate", effective}, {p + "CurrencyCode", currency}, {p + "Rate", rate},
                       {p + "TaxCode", taxCode}});
    }
    void AddCosting(const char* employee, double rate, const char* currency) {
        Insert("EmployeeCosting", {{"empcEmployeeNumber", employee}, {"empcEffectiveDate", D(2024, 1, 1)},
                                   {"empcLoadedHourlyCostRate", rate}, {"empcCurrencyCode", currency}});
    }
};

// A line and what it is charged (or costed): the rate in the project
// currency, the tax, the rate in the transaction currency.
struct RateCase {
    const char* name;
    long projectCompany;
    const char* projectCurrency;
    // A quote number for the charge routine, a purchase order number for the cost routine; empty
    // when there is none.
    const char* document;
    const char* employee;
    const char* service;
    std::int16_t item;
    orlan::Date day;
    double rate;
    const char* taxCode;
    double taxPercentage;
    double transactionRate;
};

using RateRoutine = void (*)(Component&, long, const std::string&, const std::string&, const std::string&,
                             const std::string&, double, orlan::Date, std::int16_t, ServiceRates&);

// Asks the routine for 7.5 hours of each line and checks what it answers.
template <std::size_t N>
void ExpectRates(Component& component, RateRoutine routine, const RateCase (&cases)[N]) {
    for (const RateCase& c : cases) {
        // A fresh result for each case, so that a field the routine failed to set cannot pass with
        // the value of the case before.
        ServiceRates rates;
        routine(component, c.projectCompany, c.projectCurrency, c.document, c.employee, c.service, 7.5, c.day, c.item,
                rates);
        EXPECT_EQ(rates.Hours, 7.5) << c.name;
        // The two rates may be the product of a conversion and are compared with a tolerance of a
        // few units in the last place; the hours and the tax percentage must match exactly.
        EXPECT_DOUBLE_EQ(rates.Rate, c.rate) << c.name;
        EXPECT_EQ(rates.TaxCode, c.taxCode) << c.name;
        EXPECT_EQ(rates.TaxPercentage, c.taxPercentage) << c.name;
        EXPECT_DOUBLE_EQ(rates.TXCRate, c.transactionRate) << c.name;
    }
}

TEST_F(ServiceRateProceduresTest, TheChargeComesFromTheQuoteItemThatFitsTheLineElseTheStandardRate) {
    // The February day lies before the general rate of 1 March and the April day after it, so the
    // same line costs 100 on one and 110 on the other.
    const orlan::Date feb = D(2024, 2, 15);
    const orlan::Date apr = D(2024, 4, 15);
    // On a quote, a named employee counts before a named service: for E2 items 1, 3 and 4 fit, and
    // 120 wins over 140. Among standard rates a closer fit counts before a later date: in April E1
    // gets 130 from January, not the general 110 from March. Each amount is converted from the
    // currency of its own rate. On Q3, E1 has 90 USD, giving 90 * 1.5 = 135 for the project and 90
    // unchanged for the transaction, where converting back from 135 would give 94.5.
    const RateCase cases[] = {
        {"a named employee before a named service", 1, "AUD", "Q1", "E1", "CONSULT", 2, feb, 150, "GST", 10, 150},
        {"a named employee before every service", 1, "AUD", "Q1", "E2", "CONSULT", 2, feb, 120, "GST", 10, 120},
        {"a named service and item before all", 1, "AUD", "Q1", "E9", "CONSULT", 2, feb, 140, "GST", 10, 140},
        {"another item of the service", 1, "AUD", "Q1", "E9", "CONSULT", 1, feb, 100, "GST", 10, 100},
        {"only the item for all fits", 1, "AUD", "Q1", "E3", "SUPPORT", 0, feb, 100, "GST", 10, 100},
        {"the quote's currency for the transaction", 1, "AUD", "Q2", "E1", "CONSULT", 0, feb, 120, "GST", 10, 80},
        {"no quote: the standard rate in effect", 1, "AUD", "", "E2", "CONSULT", 0, feb, 100, "GST", 10, 100},
        {"a later standard rate", 1, "AUD", "", "E2", "CONSULT", 0, apr, 110, "GST", 10, 110},
        {"the employee's standard rate", 1, "AUD", "", "E1", "CONSULT", 0, apr, 130, "GST", 10, 130},
        {"an employee's rate not yet in effect", 1, "AUD", "", "E3", "CONSULT", 0, apr, 110, "GST", 10, 110},
        {"an unknown quote counts as none", 1, "AUD", "Q9", "E2", "CONSULT", 0, feb, 100, "GST", 10, 100},
        {"no fitting item: the project's rate, in the quote's currency", 1, "AUD", "Q3", "E2", "CONSULT", 0, feb,
         140, "GST", 10, 98},
        {"the project's and employee's rate", 1, "AUD", "Q3", "E1", "CONSULT", 0, feb, 135, "FRE", 0, 90},
        {"a standard rate converted into the project currency", 1, "AUD", "", "E1", "DESIGN", 0, feb, 150, "GST",
         10, 150},
        {"the tax percentage of the project's company", 2, "NZD", "", "E2", "CONSULT", 0, feb, 110, "GST", 15, 110},
        {"no rate for the service", 1, "AUD", "", "E1", "SUPPORT", 0, feb, 0, "", 0, 0},
        {"no rate yet", 1, "AUD", "", "E1", "CONSULT", 0, D(2023, 12, 31), 0, "", 0, 0},
    };
    ExpectRates(component, GetServiceChargeRates, cases);
    // Cases without a rate answer zeros and an empty tax code, and that is not an error to report;
    // compare the missing exchange rate in the last test.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ServiceRateProceduresTest, TheCostComesFromTheStandardCostRateElseTheLoadedCostRate) {
    const orlan::Date feb = D(2024, 2, 15);
    // E1 has a loaded cost of 45, yet CONSULT answers 60, as the standard cost rate comes first. A
    // loaded cost has no tax code and no percentage. E4's 30 USD become 30 * 1.5 = 45 AUD, and
    // under PO1 the transaction rate is 45 * 1.1 = 49.5 NZD.
    const RateCase cases[] = {
        {"the standard cost rate", 1, "AUD", "", "E1", "CONSULT", 0, feb, 60, "GST", 10, 60},
        {"the loaded cost rate", 1, "AUD", "", "E1", "DESIGN", 0, feb, 45, "", 0, 45},
        {"a loaded cost rate in another currency", 1, "AUD", "", "E4", "DESIGN", 0, feb, 45, "", 0, 45},
        {"in the purchase order's currency", 1, "AUD", "PO1", "E1", "DESIGN", 0, feb, 45, "", 0, 49.5},
        {"an unknown purchase order counts as none", 1, "AUD", "PO9", "E1", "DESIGN", 0, feb, 45, "", 0, 45},
        {"no costing", 1, "AUD", "", "E9", "DESIGN", 0, feb, 0, "", 0, 0},
    };
    ExpectRates(component, GetServiceCostRates, cases);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ServiceRateProceduresTest, ARateWithoutAnExchangeRateIsZeroAndReportedEvenWhenTheCallersWorkIsUndone) {
    ServiceRates rates;
    // The first call is made inside a transaction that is rolled back afterwards. Its report must
    // still be in the log, so it may not be written as part of the caller's work.
    component.connection->BeginTrans();
    GetServiceChargeRates(component, 1, "AUD", "", "E1", "TRAIN", 7.5, D(2024, 2, 15), 0, rates);
    EXPECT_EQ(rates.Rate, 0);
    EXPECT_EQ(rates.TXCRate, 0);
    EXPECT_EQ(rates.Hours, 7.5);
    // Hours and tax code are filled in as usual; what the missing exchange rate turns into 0 is
    // the two rates.
    EXPECT_EQ(rates.TaxCode, "GST");
    component.connection->RollbackTrans();
    // E5's loaded cost is in GBP, so the cost routine meets the same gap, this time outside a
    // transaction and with a report point of its own.
    GetServiceCostRates(component, 1, "AUD", "", "E5", "DESIGN", 7.5, D(2024, 2, 15), 0, rates);
    EXPECT_EQ(rates.Rate, 0);

    // CR01 comes from the charge call and has outlived the rollback; CR02 comes from the cost
    // call.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"SRVMD001-CR01", "SRVMD001-CR02"}));
    const auto log = ErrorLog();
    EXPECT_EQ(log[0].description,
              "SRVMD001-CR01:- No exchange rate from GBP to AUD for the charge of service TRAIN on 2024-02-15: the "
              "rate is given as 0.");
    EXPECT_EQ(log[0].userId, "tester");
    EXPECT_EQ(log[0].objectId, "SRVMD001");
    // Each report also goes to the host's event log, with the user, the point and a number put
    // before the same description.
    ASSERT_EQ(host.Events().Entries().size(), 2u);
    EXPECT_NE(host.Events().Entries()[0].text.find("tester, SRVMD001-CR01, 0, SRVMD001-CR01:- No exchange rate"),
              std::string::npos);
}

}  // namespace
}  // namespace OrlanShared
