/*
 * Seeds a finance test database with the calendar rows that quote and order figures are worked out
 * against, and gives derived tests helpers to add quotes and items of their own. The constructor
 * fills the calendar tables before a test body runs; the test then adds headers, optional billing
 * terms and item lines, tied together by quote number.
 */
#pragma once

#include <string>

#include "FinanceTest.h"
#include "orlan/value/Currency.h"

namespace OrlanShared::testing {

// A small firm for the money figures of quotes and orders: monthly periods
// from 2023/11 to 2024/03 in the default calendar, and the week ending
// 2024-01-07.
class OrderFiguresTest : public FinanceTest {
protected:
    OrderFiguresTest() {
        Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
        AddPeriod("2023", "11", D(2023, 11, 1), D(2023, 11, 30));
        AddPeriod("2023", "12", D(2023, 12, 1), D(2023, 12, 31));
        AddPeriod("2024", "01", D(2024, 1, 1), D(2024, 1, 31));
        AddPeriod("2024", "02", D(2024, 2, 1), D(2024, 2, 29));
        AddPeriod("2024", "03", D(2024, 3, 1), D(2024, 3, 31));
        // Each day from 1 to 7 January gets its own row with the same week end, 7 January.
        for (int day = 1; day <= 7; ++day)
            Insert("WEEKENDDAYS", {{"Days", D(2024, 1, day)}, {"Week End Date", D(2024, 1, 7)}});
    }

    void AddPeriod(const std::string& year, const std::string& period, orlan::Date start, orlan::Date end) const {
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", year}, {"FinancialPeriod", period},
                                     {"StartDate", start}, {"EndDate", end}});
    }
    // A quote of the caller's company; its billing terms when useBillingDates is given.
    void AddQuote(const std::string& number, orlan::Variant type = orlan::Variant(2),
                  orlan::Variant useBillingDates = orlan::Variant::Missing()) const {
        Insert("QuoteHeader", {{"QuoteNumber", number}, {"CompanyID", 1}, {"QuoteOrderTypeID", type}});
        // Missing leaves the terms row out altogether, while Null would still write a row, with an
        // empty flag.
        if (!useBillingDates.IsMissing())
            Insert("QuoteBillingTerms", {{"pbteQuoteNumber", number}, {"pbteUseCurrentQuoteSaleDate", useBillingDates}});
    }
    void AddItem(const std::string& table, const std::string& quote, const std::string& type, orlan::Date revenueDate,
                 orlan::Variant stage, orlan::Variant project = orlan::Variant::Null()) {
        // The counter rises before use and runs on across quotes and tables: the first item is 1,
        // and no number comes twice in a test.
        Insert(table, {{"QuoteNumber", quote}, {"ItemNumber", ++itemNumber}, {"ItemType", type},
                       {"RevenueDateFrom", revenueDate}, {"QuoteItemStageSequence", stage}, {"ProjectCode", project}});
    }

    // The text must be one that parses, because the result is dereferenced at once.
    static orlan::Currency Money(const char* text) { return *orlan::Currency::Parse(text); }

    long itemNumber = 0;
};

}  // namespace OrlanShared::testing
