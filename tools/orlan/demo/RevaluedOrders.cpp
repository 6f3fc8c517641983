/*
 * Answers questions the demo asks of the database: which orders in another currency have items
 * locked at a rate and what they are worth, and what a given SUM statement comes to.
 */
#include "RevaluedOrders.h"

#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

std::vector<RevaluedOrder> RevaluedOrders(DemoContext& demo) {
    data::Recordset orders;
    // Only items with a locked rate count, so an order with none is absent. Each item adds its
    // nett less its tax, null taken as 0: 115 with tax 15 adds 100. The rows are grouped by order,
    // so MAX picks one rate for it.
    orders.Open("SELECT QuoteHeader.QuoteNumber, QuoteHeader.CurrencyCode, MAX(QuoteItemAC.CurrencyRate) AS Rate, "
                "SUM(COALESCE(QuoteItemAC.ItemNettAmount, 0) - COALESCE(QuoteItemAC.ItemTaxAmount, 0)) AS OrderValue "
                "FROM QuoteHeader INNER JOIN QuoteItemAC ON QuoteItemAC.QuoteNumber = QuoteHeader.QuoteNumber "
                "WHERE QuoteHeader.CompanyID = " + std::to_string(sample::kSampleCompanyID) +
                    " AND QuoteHeader.QuoteOrderTypeID = 2 AND QuoteHeader.CurrencyCode <> ? "
                "AND QuoteItemAC.CurrencyRateLockedFlag <> 0 GROUP BY QuoteHeader.QuoteNumber, QuoteHeader.CurrencyCode "
                "ORDER BY QuoteHeader.QuoteNumber",
                {Variant(sample::kSampleCurrencyCode)}, demo.connection);
    std::vector<RevaluedOrder> revalued;
    for (; !orders.IsEOF(); orders.MoveNext())
        revalued.push_back({CStr(orders["QuoteNumber"].Value()), CStr(orders["CurrencyCode"].Value()),
                            CDbl(orders["Rate"].Value()), CDbl(orders["OrderValue"].Value())});
    return revalued;
}

// SUM over no rows still answers one row holding null, so both that and an empty result become 0.
double SumOf(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values) {
    data::Recordset sum;
    sum.Open(sql, values, demo.connection);
    return sum.IsEOF() || sum.Fields(0L).Value().IsNull() ? 0.0 : CDbl(sum.Fields(0L).Value());
}

}  // namespace orlan::host::demo
