#include "OrderSalesBook.h"

#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::sample {

namespace {
constexpr const char* kNoOrder = "~~~~~~~~";
}

OrderSalesBook::OrderSalesBook(data::Connection& connection) : connection_(connection) {
    data::Recordset quotes;
    quotes.Open("SELECT QuoteNumber, QuoteDate FROM QuoteHeader WHERE QuoteDate IS NOT NULL",
                connection.shared_from_this());
    for (; !quotes.IsEOF(); quotes.MoveNext())
        quoteDates_[CStr(quotes["QuoteNumber"].Value())] = CDate(quotes["QuoteDate"].Value());
}

void OrderSalesBook::Add(const std::string& project, const std::string& quote, const std::string& itemType,
                         const std::string& year, const std::string& period, Date periodEnd, double amount) {
    const auto made = quoteDates_.find(quote);
    const bool madeByThen = made != quoteDates_.end() && made->second.Serial() <= periodEnd.Serial();
    amounts_[Key{project, madeByThen ? quote : kNoOrder, itemType, year, period}] += amount;
}

void OrderSalesBook::Write() const {
    for (const auto& [key, amount] : amounts_) {
        const auto& [project, quote, itemType, year, period] = key;
        const std::vector<Variant> where{project, quote, itemType, year, period};
        std::vector<Variant> update{amount, amount};
        update.insert(update.end(), where.begin(), where.end());
        const long added = connection_.Execute(
            "UPDATE ProjectPeriodOrderSales SET InvoiceSalesAmount = InvoiceSalesAmount + ?, "
            "AdjustedSalesAmount = AdjustedSalesAmount + ? WHERE ProjectCode = ? AND QuoteNumber = ? AND ItemType = ? "
            "AND FinancialYear = ? AND FinancialPeriod = ?",
            update);
        if (added == 0)
            InsertRow(connection_, "ProjectPeriodOrderSales",
                      {{"ProjectCode", project}, {"QuoteNumber", quote}, {"ItemType", itemType},
                       {"FinancialYear", year}, {"FinancialPeriod", period}, {"InvoiceSalesAmount", amount},
                       {"AdjustedSalesAmount", amount}, {"CompanyID", kCompany}});
    }
}

}  // namespace orlan::sample
