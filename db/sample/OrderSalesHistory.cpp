// Order sales the period end posted before the sample's history: each
// agreed-charge item of a quote or order sold by its revenue date, in the
// period of that date when the period ended before the one the history starts
// in (the period end has yet to post the later ones), at its amount after
// discount in the company's currency. The sample's orders are made before
// the history, its quotes within it, so the revenue is the orders' own.
// Later posting never writes those periods.
#include "FinanceSections.h"
#include "OrderSalesBook.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace orlan::sample {

void AddOrderSalesHistory(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const Date historyStart = SampleHistoryStart(builder.size);
    const SamplePeriod current = SamplePeriodHolding(connection, historyStart);
    if (current.year.empty()) return;
    data::Recordset items;
    items.OpenResult(connection.QueryEach({{"SELECT i.QuoteNumber, i.ProjectCode, i.ItemType, c.FinancialYear, c.FinancialPeriod, c.EndDate, "
               "i.ItemDiscountedAmount FROM QuoteItemAC i "
               "INNER JOIN QuoteHeader h ON h.QuoteNumber = i.QuoteNumber "
               "INNER JOIN FinancialCalendar c ON c.CalendarType = ? AND c.StartDate <= i.RevenueDateFrom "
               "AND c.EndDate >= i.RevenueDateFrom "
               "WHERE h.CompanyID = ? AND h.SaleDate <= i.RevenueDateFrom AND i.RevenueDateFrom < ? "
               "ORDER BY i.QuoteNumber, i.ItemNumber",
               {Variant(kSampleCalendarType), Variant(kCompany), Variant(current.start)}}}).front(),
                     connection.shared_from_this());
    OrderSalesBook book(connection);
    long booked = 0;
    for (; !items.IsEOF(); items.MoveNext(), ++booked) {
        const Variant project = items["ProjectCode"].Value();
        book.Add(project.IsNull() ? std::string("~~~~~~~~") : CStr(project), CStr(items["QuoteNumber"].Value()),
                 CStr(items["ItemType"].Value()), CStr(items["FinancialYear"].Value()),
                 CStr(items["FinancialPeriod"].Value()), CDate(items["EndDate"].Value()),
                 CDbl(items["ItemDiscountedAmount"].Value()));
    }
    book.Write();
    builder.Report("order sales history", booked, booked);
}

}  // namespace orlan::sample
