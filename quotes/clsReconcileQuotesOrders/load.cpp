// Loading the item work tables of the quote or version in hand, its
// time-and-materials billing schedule and totals, and its tax by tax code.
#include <optional>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using modStringHandler::NzDouble;

bool clsReconcileQuotesOrders::LoadItemWorkFiles(const bool& booVersion) {
    // The load's agreed-charge items are read afresh by its first builder; a
    // quote's stay open for its value rows (ReconcileQuote closes them).
    modDataAccessHandler::CloseRecordset(ThisComponent(), mrstAgreedChargeItems);
    // Work rows read before this load's writes must not be taken for its own.
    CloseItemWorkFiles();
    std::optional<ClosedAtEnd> closeItems;
    if (booVersion) closeItems.emplace(mrstAgreedChargeItems);
    try {
        BuildQuoteItemProductsWorkFile(booVersion);
        BuildQuoteItemServicesWorkFile(booVersion);
        BuildQuoteItemTMWorkFile(booVersion);
        if (!booVersion) {
            const std::string quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
            const double defaultTaxRate = NzDouble(QuoteField("DefaultTaxRate"));
            const orlan::Date quoteDate = orlan::CDate(QuoteField("QuoteDate"));
            const orlan::Date saleDate = orlan::CDate(QuoteField("SaleDate"));
            const bool basedOnEstimate = orlan::CBool(QuoteField("TMServiceBasedOnEstimate"));
            const bool basedOnLineItems = orlan::CBool(QuoteField("TMServiceBasedOnLineItems"));
            const bool basedOnActual = orlan::CBool(QuoteField("TMServiceBasedOnActual"));
            // Called as any caller calls them; their answers are not looked at.
            pBuild_TM_Services_Amount(quoteNumber, mbooPricesIncludeGST, defaultTaxRate, quoteDate, saleDate,
                                      basedOnEstimate, basedOnLineItems, basedOnActual,
                                      NzDouble(QuoteField("TMServiceAmountIncTax")),
                                      NzDouble(QuoteField("TMServiceAmountExTax")),
                                      NzDouble(QuoteField("TXCTMServiceAmountIncTax")),
                                      NzDouble(QuoteField("TXCTMServiceAmountExTax")));
            pCalculate_TM_Services_Amount_Totals(1, quoteNumber, mbooPricesIncludeGST, defaultTaxRate, quoteDate,
                                                 saleDate, basedOnEstimate, basedOnLineItems, basedOnActual,
                                                 mdblTMServicesTotalAmountExTax, mdblTMServicesTotalAmountIncTax,
                                                 mdblTMServicesTotalHours, mdblTXCTMServicesTotalAmountExTax,
                                                 mdblTXCTMServicesTotalAmountIncTax);
        }
        BuildQuoteItemSoftwareWorkFile(booVersion);
        BuildQuoteItemMiscWorkFile(booVersion);
        BuildGSTGrandTotals();
        return true;
    } catch (...) {
        std::string quoteNumber;
        try {
            quoteNumber = modStringHandler::NzString(QuoteField("QuoteNumber"));
        } catch (...) {
            orlan::ui::WriteCaughtFailure("SalesDesk: the quote's number could not be read for its error message");
        }
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-005"),
                                            messages::kErrorLoadingWorkfiles + quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace SalesDesk
