// The time-and-materials service items of the quote or version in hand, and
// what they are expected to charge.
#include <optional>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

namespace {

// Work columns and the item columns they copy unchanged.
constexpr std::pair<const char*, const char*> kTMColumns[] = {
    {"ItemNumber", "ItemNumber"},
    {"ServiceLineIndicator", "QuoteLineIndicator"},
    {"ServiceID", "ServiceID"},
    {"AllServices", "AllServices"},
    {"ServiceItemNumber", "ServiceItemNumber"},
    {"Description", "ServiceDescription"},
    {"AllServiceItems", "AllServiceItems"},
    {"EmployeeNumber", "EmployeeNumber"},
    {"AllEmployees", "AllEmployees"},
    {"Amount", "RateIncludingTax"},
    {"DefaultMinimumCharge", "DefaultMinimumCharge"},
    {"ServiceUnit", "ServiceUnit"},
    {"TaxCode", "TaxCode"},
    {"TaxPercent", "Tax%"},
    {"TaxAmount", "TaxAmount"},
    {"EstimatedCharge", "EstimatedCharge"},
    {"ProjectCode", "ProjectCode"},
    {"Narrative", "Narrative"},
    {"CurrencyCode", "CurrencyCode"},
    {"CurrencyRate", "CurrencyRate"},
    {"CurrencyEffectiveDate", "CurrencyEffectiveDate"},
    {"CurrencyAsAtDateTime", "CurrencyAsAtDateTime"},
    {"CurrencyRateLockedFlag", "CurrencyRateLockedFlag"},
    {"CurrencyRateLockedDateTime", "CurrencyRateLockedDateTime"},
    {"CurrencyRateLockedBySystemUserID", "CurrencyRateLockedBySystemUserID"},
    {"CurrencyRateLockedByObjectID", "CurrencyRateLockedByObjectID"},
    {"TXCAmount", "TXCRateIncludingTax"},
    {"TXCTaxAmount", "TXCTaxAmount"},
};

// The greater of the estimated and the minimum quantity, an empty one left
// out (the estimate on a tie); none when both are empty.
std::optional<double> ChargedQuantity(const Variant& estimated, const Variant& minimum) {
    std::optional<double> quantity;
    if (!estimated.IsNull()) quantity = orlan::CDbl(estimated);
    if (!minimum.IsNull() && (!quantity || orlan::CDbl(minimum) > *quantity)) quantity = orlan::CDbl(minimum);
    return quantity;
}

}  // namespace

Statement clsReconcileQuotesOrders::TMItemsSelect(std::optional<double> version) const {
    return ItemsSelect("QuoteItemTM", "QuoteVersionItemTM", version,
                       version ? "ORDER BY ItemNumber;" : "ORDER BY ItemNumber");
}

// The costing description of the item's service item is not looked up: the
// item's own service description always took its place in the row.
void clsReconcileQuotesOrders::BuildQuoteItemTMWorkFile(const bool& booVersion) {
    Component& component = ThisComponent();
    RecordsetPtr written;
    ClosedAtEnd closeItems(mrstQuoteItems);
    ClosedAtEnd closeWritten(written);
    RecordsetPtr* adding = nullptr;
    try {
        mstatement = TMItemsSelect(VersionOfLoad(booVersion));
        OpenReadOnly(mstatement, mrstQuoteItems);
        if (HasNoRows(mrstQuoteItems)) return;
        ClearQuoteItemTMWorkFile();
        adding = &StartItemWorkRows("wkQuoteItemTM", mrstWorkQuoteItemTM, written);
        RecordsetPtr& work = *adding;

        const bool gst = mstrTaxSystem == messages::kGST;
        const bool writesRates = gst || mstrTaxSystem == messages::kWST;
        const char* suffix = gst && mbooPricesIncludeGST ? "IncludingTax" : "";
        for (; !mrstQuoteItems->IsEOF(); mrstQuoteItems->MoveNext()) {
            orlan::data::Recordset& item = *mrstQuoteItems;
            work->AddNew();
            (*work)["wpciSystemUserID"] = component.vstrSystemUserID;
            (*work)["wpciSystemPID"] = component.vlngPID;
            (*work)["QuoteNumber"] = QuoteField("QuoteNumber");
            for (const auto& [column, source] : kTMColumns) (*work)[column] = item[source].Value();
            if (writesRates) {
                (*work)["Rate"] = item[std::string("Rate") + suffix].Value();
                (*work)["TXCRate"] = item[std::string("TXCRate") + suffix].Value();
            }
            work->Update();
            AddQuoteItemTMTotals();
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-008"), messages::kErrorBuildingTMServices,
                                            orlan::data::ShownStatement(mstatement));
        // A row left half-set is never written, kept or not.
        if (adding && *adding && (*adding)->State() == orlan::data::adStateOpen) (*adding)->CancelPendingEdit();
    }
}

void clsReconcileQuotesOrders::AddQuoteItemTMTotals() {
    orlan::data::Recordset& item = *mrstQuoteItems;
    const std::optional<double> quantity =
        ChargedQuantity(item["EstimatedCharge"].Value(), item["DefaultMinimumCharge"].Value());
    const Variant rate = item["Rate"].Value();
    double charge = 0;
    double txcCharge = 0;
    // Always the rates excluding tax, whatever the row took.
    if (!rate.IsNull() && quantity) {
        charge = RoundAmount(*quantity * orlan::CDbl(rate), mintCurrencyDigitsAfterDecimal);
        txcCharge = RoundAmount(*quantity * orlan::CDbl(item["TXCRate"].Value()), mintTXCCurrencyDigitsAfterDecimal);
    }
    mdblTMServicesGrossAmount += charge;
    mdblTXCTMServicesGrossAmount += txcCharge;
}

}  // namespace SalesDesk
