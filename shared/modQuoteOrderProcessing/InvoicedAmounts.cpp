// What the caller's company has invoiced against a quote or order in a
// financial period or a week.
#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/FigureRules.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using support::ScopedRecordset;

struct InvoicedKinds {
    bool products, software, misc, services, tmServices;
};

orlan::Currency InvoicedAmount(Component& component, const std::string& quoteNumber, orlan::Date first,
                               orlan::Date last, const InvoicedKinds& kinds, bool restrictByProject,
                               const std::string& projectCode, const char* step, const char* text) {
    orlan::Currency total;
    orlan::data::Statement sql;
    try {
        const orlan::data::Statement invoices = rules::InvoiceConditions(component, quoteNumber, first, last);
        if (kinds.products || kinds.software || kinds.misc) {
            sql = rules::InvoicedItemsStatement("", invoices, kinds.products, kinds.software, kinds.misc);
            if (restrictByProject) figures::AppendItemProjectCondition(sql, "InvoiceItem.ProjectCode", projectCode);
            const bool everyBasis = kinds.products && kinds.software && kinds.misc;
            ScopedRecordset items(component);
            items.OpenReadOnly(sql);
            for (; !items->IsEOF(); items->MoveNext()) rules::AddInvoicedItemRow(*items, everyBasis, total);
        }
        if (kinds.services || kinds.tmServices) {
            sql = rules::InvoicedAllocationsStatement("", invoices);
            if (restrictByProject)
                figures::AppendProjectCodeCondition(sql, "InvoiceProjectServiceRevAlloc.israProjectCode", projectCode);
            ScopedRecordset allocations(component);
            allocations.OpenReadOnly(sql);
            for (; !allocations->IsEOF(); allocations->MoveNext())
                rules::AddInvoicedAllocationRow(*allocations, kinds.services, kinds.tmServices, total);
        }
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint(step), text, orlan::data::ShownStatement(sql));
        return total;
    }
}

}  // namespace

orlan::Currency GetQuoteOrderActualBillingAmountByPeriod(
    Component& component, const std::string& vstrQuoteOrderNumber, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
    bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooRestrictByProjectCode,
    const std::string& vstrProjectCode) {
    orlan::Date first, last;
    modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, first, last);
    return InvoicedAmount(component, vstrQuoteOrderNumber, first, last,
                          {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                           vbooIncludeTMServices},
                          vbooRestrictByProjectCode, vstrProjectCode, "-114", messages::kActualBillingByPeriodError);
}

orlan::Currency GetQuoteOrderActualBillingAmountByWeekEndDate(
    Component& component, const std::string& vstrQuoteOrderNumber, orlan::Date vdatWeekEndDate,
    bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices,
    bool vbooIncludeTMServices, bool vbooRestrictByProjectCode, const std::string& vstrProjectCode) {
    orlan::Date first, last;
    modCalendarHandling::GetWeekEndDateStartEndDates(component, vdatWeekEndDate, first, last);
    return InvoicedAmount(component, vstrQuoteOrderNumber, first, last,
                          {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                           vbooIncludeTMServices},
                          vbooRestrictByProjectCode, vstrProjectCode, "-117", messages::kActualBillingByWeekError);
}

}  // namespace OrlanShared::modQuoteOrderProcessing
