// What the caller's company has invoiced against a quote or order in a
// financial period or a week.
#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using support::ScopedRecordset;
using support::TextLiteral;

struct InvoicedKinds {
    bool products, software, misc, services, tmServices;
};

// The invoices that count: of the quote (or of none), dated in the span, in
// a status that counts, of the caller's company.
std::string InvoiceConditions(const Component& component, const std::string& quoteNumber, orlan::Date first,
                              orlan::Date last) {
    std::string conditions = quoteNumber == figures::kNoProjectCode
                                 ? std::string("InvoiceHeader.Reference IS NULL")
                                 : "InvoiceHeader.Reference = " + TextLiteral(component, quoteNumber);
    conditions += " AND InvoiceHeader.InvoiceDate >= " + support::DateLiteral(component, first) +
                  " AND InvoiceHeader.InvoiceDate <= " + support::DateLiteral(component, last) +
                  " AND InvoiceHeader.Status NOT IN ('90','15','10')" +
                  " AND InvoiceHeader.CompanyID = " + support::NumberLiteral(component, component.vlngCompanyID);
    return conditions;
}

orlan::Currency InvoicedAmount(Component& component, const std::string& quoteNumber, orlan::Date first,
                               orlan::Date last, const InvoicedKinds& kinds, bool restrictByProject,
                               const std::string& projectCode, const char* step, const char* text) {
    orlan::Currency total;
    std::string sql;
    try {
        const std::string invoices = InvoiceConditions(component, quoteNumber, first, last);
        if (kinds.products || kinds.software || kinds.misc) {
            // The lines of one invoice share its company with it.
            sql = "SELECT InvoiceItem.ItemDiscountedAmount, InvoiceHeader.ServiceChargeBasis "
                  "FROM InvoiceHeader INNER JOIN InvoiceItem ON InvoiceHeader.CompanyID = InvoiceItem.CompanyID "
                  "AND InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber WHERE " +
                  invoices + " AND InvoiceItem.ItemType <> 'SE' AND InvoiceItem.ItemType IN " +
                  figures::ItemTypeList({{"PP", kinds.products}, {"SW", kinds.software}, {"MI", kinds.misc}},
                                        "('PP','MI','SW')");
            if (restrictByProject) sql += figures::ItemProjectCondition(component, "InvoiceItem.ProjectCode", projectCode);
            const bool everyBasis = kinds.products && kinds.software && kinds.misc;
            ScopedRecordset items(component);
            items.OpenReadOnly(sql);
            for (; !items->IsEOF(); items->MoveNext()) {
                if (!everyBasis && modStringHandler::NzString((*items)["ServiceChargeBasis"].Value()) != "AC") continue;
                total += figures::AmountOf((*items)["ItemDiscountedAmount"].Value());
            }
        }
        if (kinds.services || kinds.tmServices) {
            sql = "SELECT InvoiceProjectServiceRevAlloc.israAmount, InvoiceHeader.ServiceChargeBasis "
                  "FROM InvoiceHeader INNER JOIN InvoiceProjectServiceRevAlloc "
                  "ON InvoiceHeader.CompanyID = InvoiceProjectServiceRevAlloc.CompanyID "
                  "AND InvoiceHeader.InvoiceNumber = InvoiceProjectServiceRevAlloc.israInvoiceNumber WHERE " +
                  invoices;
            if (restrictByProject)
                sql += figures::ProjectCodeCondition(component, "InvoiceProjectServiceRevAlloc.israProjectCode",
                                                     projectCode);
            ScopedRecordset allocations(component);
            allocations.OpenReadOnly(sql);
            for (; !allocations->IsEOF(); allocations->MoveNext()) {
                if (!(kinds.services && kinds.tmServices)) {
                    const std::string basis = modStringHandler::NzString((*allocations)["ServiceChargeBasis"].Value());
                    if (basis != (kinds.tmServices ? "TM" : "AC")) continue;
                }
                total += figures::AmountOf((*allocations)["israAmount"].Value());
            }
        }
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint(step), text, sql);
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
