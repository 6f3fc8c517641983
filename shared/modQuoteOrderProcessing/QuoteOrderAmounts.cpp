// A quote's or order's value of the chosen item kinds: whole, in one
// financial period, and in all periods before one.
#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/FigureRules.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::ShownStatement;
using orlan::data::Statement;
using support::ScopedRecordset;

// Adds the chosen kinds of every row of the statement to the total.
void AddValueRows(Component& component, const Statement& sql, const std::string& prefix, const bool (&kinds)[5],
                  bool includesTax, orlan::Currency& total) {
    ScopedRecordset values(component);
    values.OpenReadOnly(sql);
    for (; !values->IsEOF(); values->MoveNext()) rules::AddValueRow(*values, prefix, kinds, includesTax, total);
}

}  // namespace

orlan::Currency GetQuoteOrderAmount(Component& component, const std::string& vstrQuoteOrderNumber,
                                    bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                    bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooAmountIncludesTax,
                                    bool vbooRestrictByProjectCode, const std::string& vstrProjectCode) {
    orlan::Currency total;
    Statement sql;
    try {
        sql = {"SELECT " + rules::ValueColumns("qpcr", false) + " FROM QuoteProjectCrossReference WHERE qpcrQuoteNumber = ?",
               {vstrQuoteOrderNumber}};
        if (vbooRestrictByProjectCode) figures::AppendProjectCodeCondition(sql, "qpcrProjectCode", vstrProjectCode);
        const bool kinds[5] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                               vbooIncludeTMServices};
        AddValueRows(component, sql, "qpcr", kinds, vbooAmountIncludesTax, total);
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-111"), messages::kQuoteOrderAmountError, ShownStatement(sql));
        return total;
    }
}

orlan::Currency GetQuoteOrderPeriodAmount(Component& component, const std::string& vstrQuoteOrderNumber,
                                          const std::string& vstrFinancialYear, const std::string& vstrFinancialPeriod,
                                          bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                          bool vbooIncludeServices, bool vbooIncludeTMServices,
                                          bool vbooAmountIncludesTax, bool vbooRestrictByProjectCode,
                                          const std::string& vstrProjectCode) {
    orlan::Currency total;
    Statement sql;
    try {
        sql = {"SELECT " + rules::ValueColumns("qppv", false) +
                   " FROM QuoteProjectPeriodValues WHERE qppvQuoteNumber = ? AND qppvFinancialYear = ? AND "
                   "qppvFinancialPeriod = ?",
               {vstrQuoteOrderNumber, vstrFinancialYear, vstrFinancialPeriod}};
        if (vbooRestrictByProjectCode) figures::AppendProjectCodeCondition(sql, "qppvProjectCode", vstrProjectCode);
        const bool kinds[5] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                               vbooIncludeTMServices};
        AddValueRows(component, sql, "qppv", kinds, vbooAmountIncludesTax, total);
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-112"), messages::kQuoteOrderPeriodAmountError,
                                            ShownStatement(sql));
        return total;
    }
}

orlan::Currency GetPriorQuoteOrderItemValues(Component& component, const std::string& vstrQuoteOrderNumber,
                                             const std::string& vstrFinancialYear,
                                             const std::string& vstrFinancialPeriod, bool vbooIncludeProducts,
                                             bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices,
                                             bool vbooIncludeTMServices, bool vbooAmountIncludesTax,
                                             bool vbooRestrictByProjectCode, const std::string& vstrProjectCode) {
    orlan::Currency total;
    Statement sql;
    try {
        const std::int64_t key = figures::PeriodKey(vstrFinancialYear, vstrFinancialPeriod);
        sql = {"SELECT QuoteHeader.QuoteNumber FROM QuoteHeader WHERE QuoteNumber = ?", {vstrQuoteOrderNumber}};
        {
            ScopedRecordset quote(component);
            quote.OpenReadOnly(sql);
            if (quote->IsEOF()) return total;
        }
        sql = {"SELECT " + rules::ValueColumns("qppv", true) + " FROM QuoteProjectPeriodValues WHERE qppvQuoteNumber = ? AND " +
                   figures::PeriodKeyExpression("qppvFinancialYear", "qppvFinancialPeriod") + " < ?",
               {vstrQuoteOrderNumber, key}};
        if (vbooRestrictByProjectCode) figures::AppendProjectCodeCondition(sql, "qppvProjectCode", vstrProjectCode);
        const bool kinds[5] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                               vbooIncludeTMServices};
        AddValueRows(component, sql, "qppv", kinds, vbooAmountIncludesTax, total);
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-121"), messages::kPriorItemValuesError, ShownStatement(sql));
        return total;
    }
}

}  // namespace OrlanShared::modQuoteOrderProcessing
