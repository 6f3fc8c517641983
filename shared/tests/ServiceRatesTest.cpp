/*
 * Checks the rate routines by themselves, with the stored procedures replaced by bodies that
 * return a prepared text. That text, with its fields divided by bars, is split into a
 * ServiceRates, and a text that cannot be split raises to the caller. The bodies also record the
 * arguments they were called with, so the tests see both what is asked and what is made of the
 * answer. Further tests use real tables for loaded cost rates and for the currency of quotes and
 * purchase orders, including what is logged when a read fails.
 */
#include <gtest/gtest.h>

#include <map>

#include "FinanceTest.h"
#include "OrlanShared/modPrice.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/testkit/StatementFailure.h"

namespace OrlanShared {
namespace {

using namespace modPrice;
using orlan::Variant;
using orlan::testkit::ScopedProcedureBody;
using testing::D;

// These must match the names the routines call, since a replacement body is installed under its
// procedure's name.
constexpr const char* kCharge = "spORLAN_SRVMD001_GetServiceCharge";
constexpr const char* kCost = "spORLAN_SRVMD001_GetServiceCost";

// The rate procedures answer what a test says and keep the arguments of the last call.
class ServiceRatesTest : public testing::FinanceTest {
protected:
    ServiceRatesTest() { component.companySettings.currencyDecimals = 2; }

    // Keep the returned object in a variable for as long as the answer should hold; the
    // replacement lasts as long as that object. The body runs later, so the answer is captured by
    // copy, while output is copied as a pointer and should be a literal.
    ScopedProcedureBody Answering(const char* procedure, const char* output, const Variant& answer) {
        return ScopedProcedureBody(procedure, [this, output, answer](orlan::data::ProcedureContext& call) {
            // Cleared on each call, so a check cannot be met by an argument left from an earlier
            // one.
            arguments.clear();
            // Names shared by the charge and the cost procedure, which lets one body serve both;
            // the quote or order number is not recorded.
            for (const char* name : {"@SystemUserID", "@SystemPID", "@vlngProjectCompanyID", "@vstrProjectCurrencyCode",
                                     "@strEmployeeNumber", "@strServiceCode", "@intServiceItem", "@dteServiceDate",
                                     "@dblServiceHours", "@bolServiceGSTInclusive"})
                arguments[name] = call.Argument(name);
            call.Argument(output) = answer;
        });
    }
    void ChargeRates(ServiceRates& rates) {
        GetServiceChargeRates(component, 1, "AUD", "Q1", "E1", "CONSULT", 7.5, D(2024, 1, 15), 2, rates);
    }

    std::map<std::string, Variant> arguments;
};

// The text holds hours, rate, tax code, tax percentage, transaction rate and three more fields.
// The expected value has two members more, the rates including tax, which are calculated and not
// sent.
struct SplitCase {
    const char* answer;
    ServiceRates expected;
};

TEST_F(ServiceRatesTest, TheAnswerSplitsIntoItsFieldsWithTheTaxInclusiveRatesWorkedOut) {
    // With 15 %, 100 becomes 115 and 120 becomes 138; with 12.5 %, 10 becomes 11.25. An empty date
    // field, like a missing one, reads as the zero date, and an empty tax code does not keep the
    // percentage from being applied.
    const SplitCase cases[] = {
        {"8|100|GST|15|120|0||", {8, 100, 115, "GST", 15, 120, 138, 0, {}, {}}},
        {"8|100|FRE|0|120|0||", {8, 100, 100, "FRE", 0, 120, 120, 0, {}, {}}},
        {"1|10|X|12.5|10|2.5||", {1, 10, 11.25, "X", 12.5, 10, 11.25, 2.5, {}, {}}},
        // Missing date fields alone read as the zero date.
        {"8|100||15|120|0", {8, 100, 115, "", 15, 120, 138, 0, {}, {}}},
        {"8|100|GST|15|120|1|2024-01-01|2024-01-14", {8, 100, 115, "GST", 15, 120, 138, 1, D(2024, 1, 1), D(2024, 1, 14)}},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case installs its own answer.
        auto body = Answering(kCharge, "@rtnBillableHoursTaxCodeRate", c.answer);
        ServiceRates rates;
        ChargeRates(rates);
        const ServiceRates& e = c.expected;
        EXPECT_EQ(rates.Hours, e.Hours) << c.answer;
        EXPECT_EQ(rates.Rate, e.Rate) << c.answer;
        EXPECT_DOUBLE_EQ(rates.RateIncludingTax, e.RateIncludingTax) << c.answer;
        EXPECT_EQ(rates.TaxCode, e.TaxCode) << c.answer;
        EXPECT_EQ(rates.TaxPercentage, e.TaxPercentage) << c.answer;
        EXPECT_EQ(rates.TXCRate, e.TXCRate) << c.answer;
        EXPECT_DOUBLE_EQ(rates.TXCRateIncludingTax, e.TXCRateIncludingTax) << c.answer;
        EXPECT_EQ(rates.Field6, e.Field6) << c.answer;
        EXPECT_EQ(rates.Field7, e.Field7) << c.answer;
        EXPECT_EQ(rates.Field8, e.Field8) << c.answer;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ServiceRatesTest, AnAnswerThatCannotBeReadRaisesToTheCallerWithTheRatesCleared) {
    // Too few fields, a rate that is no number, no text at all, and a date that is none. Two
    // missing dates are accepted, as the test above shows, but a date that is present has to be
    // readable.
    for (const char* answer : {"8|100|GST", "8|abc|GST|15|120|0||", "", "8|100|GST|15|120|0|someday|"}) {
        auto body = Answering(kCharge, "@rtnBillableHoursTaxCodeRate", answer);
        // Filled with old values beforehand, so that clearing can be told from leaving alone.
        ServiceRates rates{9, 9, 9, "OLD", 9, 9, 9, 9, D(2000, 1, 1), D(2000, 1, 1)};
        EXPECT_RAISES(ChargeRates(rates), 13) << answer;
        // The first two texts begin with a readable 8, yet the hours are 0: a failed split leaves
        // no part of the answer behind.
        EXPECT_EQ(rates.Hours, 0) << answer;
        EXPECT_EQ(rates.TaxCode, "") << answer;
        EXPECT_TRUE(rates.Field7.IsZero()) << answer;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ServiceRatesTest, TheRateRoutinesAskWithoutTaxAndHoursToFourPlaces) {
    auto charge = Answering(kCharge, "@rtnBillableHoursTaxCodeRate", "1|1|T|0|1|0||");
    ServiceRates rates;
    // The apostrophe in E'1 must reach the procedure as it is, neither doubled nor cut, and the
    // hours have more than four places so that the rounding to 7.1235 shows.
    GetServiceChargeRates(component, 3, "NZD", "Q1", "E'1", "CONSULT", 7.123456, D(2024, 1, 15), 2, rates);
    EXPECT_EQ(arguments["@bolServiceGSTInclusive"], Variant(false));
    EXPECT_EQ(orlan::CStr(arguments["@dblServiceHours"]), "7.1235");
    // The user and the process number are not among the values passed in this call; they are taken
    // from the component.
    EXPECT_EQ(arguments["@SystemUserID"], Variant("tester"));
    EXPECT_EQ(arguments["@SystemPID"], Variant(4242));
    EXPECT_EQ(arguments["@vlngProjectCompanyID"], Variant(3));
    EXPECT_EQ(arguments["@vstrProjectCurrencyCode"], Variant("NZD"));
    EXPECT_EQ(arguments["@strEmployeeNumber"], Variant("E'1"));
    EXPECT_EQ(arguments["@intServiceItem"], Variant(2));
    EXPECT_EQ(orlan::CDate(arguments["@dteServiceDate"]), D(2024, 1, 15));

    // The answer text itself is asked with the flag the caller gives.
    EXPECT_EQ(GetServiceCharge(component, 1, "AUD", true, "Q1", "E1", "CONSULT", 1, D(2024, 1, 15), 0),
              "1|1|T|0|1|0||");
    EXPECT_EQ(arguments["@bolServiceGSTInclusive"], Variant(true));

    auto cost = Answering(kCost, "@rtnCostHoursTaxCodeRate", "2|50||0|55|0||");
    GetServiceCostRates(component, 1, "AUD", "PO1", "E1", "CONSULT", 2, D(2024, 1, 15), 0, rates);
    // The call before left this argument true, so false here shows that the cost routine sent its
    // own flag.
    EXPECT_EQ(arguments["@bolServiceGSTInclusive"], Variant(false));
    EXPECT_EQ(rates.Hours, 2);
    EXPECT_EQ(rates.TXCRate, 55);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ServiceRatesTest, AFailedCallIsReportedAndAnswersTheEmptyText) {
    {
        // The inner block limits the failing body to the charge calls; it is gone before the cost
        // procedure gets its Null answer.
        ScopedProcedureBody failing(kCharge, [](orlan::data::ProcedureContext&) { orlan::Raise(5, "no rates today"); });
        std::string text = "old";
        // The text starts as "old" to show that a failed call empties it as well as returning
        // false.
        EXPECT_FALSE(GetServiceChargeViaSP(component, 1, "AUD", "Q1", "E1", "CONSULT", 0, D(2024, 1, 15), 1, false, text));
        EXPECT_EQ(text, "");
        EXPECT_EQ(GetServiceCharge(component, 1, "AUD", false, "Q1", "E1", "CONSULT", 1, D(2024, 1, 15), 0), "");
        ServiceRates rates;
        // The failed call gives the empty text, which then cannot be split. The rate routine
        // therefore raises, although the failure itself has already been logged.
        EXPECT_RAISES(ChargeRates(rates), 13);
    }
    // A Null answer cannot be read as text.
    auto nullCost = Answering(kCost, "@rtnCostHoursTaxCodeRate", Variant::Null());
    EXPECT_EQ(GetServiceCost(component, 1, "AUD", false, "PO1", "E1", "CONSULT", 1, D(2024, 1, 15), 0), "");
    // One entry for each of the three charge calls, in order, then the one for the cost call,
    // which has its own point.
    EXPECT_EQ(ErrorPoints(),
              (std::vector<std::string>{"COMMD005-SP01", "COMMD005-SP01", "COMMD005-SP01", "COMMD005-SP02"}));
    // Finding the text at position 0 means the description starts with it; what follows the line
    // break is left open.
    EXPECT_EQ(ErrorLog()[0].description.rfind(
                  "COMMD005-SP01:- Error Executing 'spORLAN_SRVMD001_GetServiceCharge' Stored Procedure.\r\n", 0),
              0u);
    EXPECT_EQ(ErrorLog()[3].description.rfind(
                  "COMMD005-SP02:- Error Executing 'spORLAN_SRVMD001_GetServiceCost' Stored Procedure.\r\n", 0),
              0u);
}

// ---- Loaded cost rates

class LoadedCostRateTest : public ServiceRatesTest {
protected:
    // The rate is a Variant so that a costing with a Null rate can be stored.
    void AddCosting(const char* employee, orlan::Date effective, const Variant& rate, const char* currency) {
        Insert("EmployeeCosting", {{"empcEmployeeNumber", employee}, {"empcEffectiveDate", effective},
                                   {"empcLoadedHourlyCostRate", rate}, {"empcCurrencyCode", currency}});
    }
    void AddRate(const char* base, const char* foreign, double rate) {
        Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", base}, {"cuexForeignCurrencyCode", foreign},
                                         {"cuexCurrencyType", "Daily"}, {"cuexEffectiveDate", D(2024, 1, 1)},
                                         {"cuexExchangeRate", rate}});
    }
    double Rate(const char* currency, const char* employee, orlan::Date date) {
        // Starts at -1, a value no case expects, so an answer of 0 must have been set by the
        // routine.
        double rate = -1;
        GetEmployeeLoadedCostRate(component, currency, employee, date, rate);
        return rate;
    }
};

TEST_F(LoadedCostRateTest, TheLatestRateInEffectInTheCurrencyAsked) {
    AddCosting("E1", D(2024, 3, 1), 40.0, "AUD");
    AddCosting("E1", D(2024, 6, 1), 45.0, "AUD");
    AddCosting("E'2", D(2024, 1, 1), 12.3456, "AUD");
    AddCosting("E3", D(2024, 1, 1), 12.5, "USD");
    AddCosting("E4", D(2024, 1, 1), 10.0, "GBP");
    AddCosting("E5", D(2024, 1, 1), Variant::Null(), "AUD");
    AddRate("USD", "AUD", 0.97);   // 12.125
    AddRate("USD", "NZD", 0.99);   // 12.375
    AddRate("GBP", "AUD", 1.5);

    EXPECT_EQ(Rate("AUD", "E1", D(2024, 5, 15)), 40.0);
    // A rate counts from its effective date itself: on 1 June the new 45 applies already.
    EXPECT_EQ(Rate("AUD", "E1", D(2024, 6, 1)), 45.0);
    EXPECT_EQ(Rate("AUD", "E1", D(2024, 2, 29)), 0.0);       // before the first row
    EXPECT_EQ(Rate("AUD", "E'2", D(2024, 5, 15)), 12.3456);  // same currency: unrounded
    EXPECT_EQ(Rate("AUD", "E3", D(2024, 5, 15)), 12.12);     // converted: half to even
    // 12.375 goes up to 12.38 while 12.125 above went down to 12.12, each to the even digit;
    // rounding halves up would have given 12.13 there.
    EXPECT_EQ(Rate("NZD", "E3", D(2024, 5, 15)), 12.38);
    EXPECT_EQ(Rate("NZD", "E4", D(2024, 5, 15)), 0.0);       // no GBP to NZD rate
    // A Null rate reads as 0, the same as an employee without a costing, and neither is reported.
    EXPECT_EQ(Rate("AUD", "E5", D(2024, 5, 15)), 0.0);
    EXPECT_EQ(Rate("AUD", "E9", D(2024, 5, 15)), 0.0);
    // The missing exchange rate is the exchange-rate call's report.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMMD005-SP03"});
}

TEST_F(LoadedCostRateTest, NoEmployeeAsksNothingAndAFailedReadRaises) {
    {
        // Makes the first statement on this connection fail and counts what is sent. The count of
        // 0 after the first call shows that it answered without asking the database, so the
        // failure is still waiting for the second call.
        orlan::testkit::ScopedStatementFailure failure(component.connection, 1);
        EXPECT_EQ(Rate("AUD", "~~~~~~~~", D(2024, 5, 15)), 0.0);
        EXPECT_EQ(failure.Sent(), 0);
        EXPECT_RAISES(Rate("AUD", "E1", D(2024, 5, 15)), orlan::data::dberr::ErrorsInCommand);
    }
    // The failed read is left to the caller as an error and is not logged as well.
    EXPECT_TRUE(ErrorLog().empty());
}

// ---- Currencies of quotes and purchase orders

TEST_F(ServiceRatesTest, TheCurrencyOfAQuoteOrPurchaseOrderElseTheCompanys) {
    Insert("Company", {{"CompanyID", 1}, {"CurrencyCode", "AUD"}});
    Insert("Company", {{"CompanyID", 2}, {"CurrencyCode", "NZD"}});
    Insert("QuoteHeader", {{"QuoteNumber", "Q'1"}, {"CompanyID", 1}, {"CurrencyCode", "USD"}});
    // The order has no currency of its own; the NZD expected below is that of company 2.
    Insert("PurchaseOrderHeader", {{"CompanyID", 2}, {"PurchaseOrderNumber", "PO1"}});
    // Differs from the currency of both companies and of the quote, so GBP in an answer means that
    // nothing was found and the component's currency was used.
    component.vstrCurrencyCode = "GBP";
    EXPECT_EQ(GetCustomerQuoteOrderCurrencyCode(component, "Q'1"), "USD");
    EXPECT_EQ(GetCustomerQuoteOrderCurrencyCode(component, "Q9"), "GBP");
    // A number of blanks is treated like an unknown one: the component's currency is given and
    // nothing is logged.
    EXPECT_EQ(GetCustomerQuoteOrderCurrencyCode(component, "  "), "GBP");
    EXPECT_EQ(GetSupplierOrderCurrencyCode(component, "PO1"), "NZD");
    EXPECT_EQ(GetSupplierOrderCurrencyCode(component, "PO9"), "GBP");
    EXPECT_EQ(GetSupplierOrderCurrencyCode(component, ""), "GBP");
    EXPECT_TRUE(ErrorLog().empty());

    // Here both lookups fail, unlike the unknown numbers above. The caller still gets the
    // component's currency, EUR, but each failure leaves one entry in the log.
    testing::EmptyDatabaseComponent empty(db);
    empty.component.vstrCurrencyCode = "EUR";
    EXPECT_EQ(GetCustomerQuoteOrderCurrencyCode(empty.component, "Q'1"), "EUR");
    EXPECT_EQ(GetSupplierOrderCurrencyCode(empty.component, "PO1"), "EUR");
    ASSERT_EQ(empty.ErrorLog().size(), 2u);
    EXPECT_EQ(empty.ErrorLog()[0].description.rfind("COMMD005-CQCC1:- Get Customer Quote/Order Currency Code\r\n", 0),
              0u);
    // The apostrophe of Q'1 appears doubled in the logged detail, as it must be inside a quoted
    // SQL text.
    EXPECT_NE(empty.ErrorLog()[0].detail.find("'Q''1'"), std::string::npos);
    EXPECT_EQ(empty.ErrorLog()[1].point, "COMMD005-SOCC1");
}

}  // namespace
}  // namespace OrlanShared
