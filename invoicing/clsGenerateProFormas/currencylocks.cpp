// The exchange rate of the order items an agreed-charge invoice bills: an
// invoice locks each item at the rate it was charged at, a credit releases it
// at its currency's rate on its order date. An item whose rate changes has its
// company-currency amounts worked out again, and its work row marks its quote
// or order to be reconciled once the run's invoices stand.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/modCompanyProcessing.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modPrice.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "shared/OrderItemPricing.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Format.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

// A null, empty or zero order item number marks a line that bills a billing schedule row instead
// of an order item. UpdateOrderItemCurrencyLocks picks both the table and the item number column
// by this answer, so the two cannot disagree.
bool IsBillingScheduleLine(const Variant& orderItemNumber) {
    // The null and empty test comes first because CDbl needs a value it can convert.
    return modStringHandler::IsNullOrEmpty(orderItemNumber) || orlan::CDbl(orderItemNumber) == 0;
}

}  // namespace

// Supplies the generation's own settings (company currency digits, tax system, wholesale flag) to
// the shared pricing routine. There is no Update here: the new amounts are saved by the
// item.Update() in UpdateOrderItemCurrencyLocks.
void Generation::RevalueOrderItem(orlan::data::Recordset& item, double rate, bool pricesIncludeGST) {
    pricing::RevalueOrderItemAmounts(item, rate, mintCompanyCurrencyDigits, mstrTaxSystem, pricesIncludeGST,
                                     mbooWholesaleCompany);
}

// Both callers come here after finding that the rate differs from the item's. The rate goes in
// together with its dates and the user and object that set it, and the amounts are worked out
// again in the same step, so the saved row does not pair a new rate with old amounts.
void Generation::SetOrderItemRate(orlan::data::Recordset& item, double rate, const Variant& effectiveDate,
                                  const Variant& asAt, bool pricesIncludeGST) {
    Component& component = ThisComponent();
    item["CurrencyRate"] = rate;
    item["CurrencyEffectiveDate"] = effectiveDate;
    item["CurrencyAsAtDateTime"] = asAt;
    item["CurrencyRateLastUpdatedBySystemUserID"] = component.vstrSystemUserID;
    item["CurrencyRateLastUpdatedByObjectID"] = mstrCallingObjectID;
    RevalueOrderItem(item, rate, pricesIncludeGST);
}

// Returns whether the rate changed, not whether the lock was set: the lock is set either way. An
// item at 1.25 charged at 1.30 is revalued and gives true; one charged at 1.25 is just locked and
// gives false.
bool Generation::LockOrderItem(orlan::data::Recordset& item, orlan::data::Recordset& line) {
    Component& component = ThisComponent();
    const double rate = modStringHandler::NzDouble(line["ChargingCurrencyRate"].Value());
    // An exact comparison with no tolerance, so the smallest difference between the two rates
    // leads to a revaluation.
    const bool changed = rate != modStringHandler::NzDouble(item["CurrencyRate"].Value());
    if (changed)
        SetOrderItemRate(item, rate, line["ChargingCurrencyEffectiveDate"].Value(),
                         line["ChargingCurrencyAsAtDateTime"].Value(), orlan::CBool(line["PricesIncludeGST"].Value()));
    item["CurrencyRateLockedFlag"] = true;
    item["CurrencyRateLockedDateTime"] = orlan::Now();
    item["CurrencyRateLockedBySystemUserID"] = component.vstrSystemUserID;
    item["CurrencyRateLockedByObjectID"] = mstrCallingObjectID;
    return changed;
}

// As with LockOrderItem, the result tells whether the rate changed. The lock is cleared in each of
// the three cases: no rate found, the same rate, or a new one.
bool Generation::ReleaseOrderItemLock(orlan::data::Recordset& item, orlan::data::Recordset& line) {
    Component& component = ThisComponent();
    const std::string currency = modStringHandler::NzString(item["CurrencyCode"].Value());
    // The rate is looked up for the day of the quote or order, not for the day of the credit.
    const orlan::Date orderDate = orlan::CDate(item["QuoteOrderDate"].Value());
    double rate = 0;
    orlan::Date effectiveDate;
    bool changed = false;
    if (!modPrice::GetCurrencyRate(component, currency, component.vstrCurrencyCode, orderDate, rate, effectiveDate)) {
        // Re-priced at a rate of 0 the item would be worth nothing: it keeps
        // its rate and amounts until a rate is entered and it is revalued.
        ReportCondition("-073", messages::kErrorOrderItemRateKept,
                        messages::kNoOrderItemExchangeRate + currency + " to " + component.vstrCurrencyCode + " on " +
                            orlan::Format(Variant(orderDate), "yyyy-mm-dd") + " for item " +
                            orlan::CStr(item["ItemNumber"].Value()) + " of quote or order " +
                            modStringHandler::NzString(item["QuoteNumber"].Value()) + messages::kOrderItemRateKept);
    } else if (rate != modStringHandler::NzDouble(item["CurrencyRate"].Value())) {
        changed = true;
        // The as-at time is the present moment because the rate has just been looked up;
        // LockOrderItem takes it from the work line instead.
        SetOrderItemRate(item, rate, effectiveDate, orlan::Now(), orlan::CBool(line["PricesIncludeGST"].Value()));
    }
    item["CurrencyRateLockedFlag"] = false;
    for (const char* column :
         {"CurrencyRateLockedDateTime", "CurrencyRateLockedBySystemUserID", "CurrencyRateLockedByObjectID"})
        item[column] = Variant::Null();
    return changed;
}

// Handles the work lines of one invoice, found by its sequence number. CreateInvoice calls it
// inside the invoice's transaction, and a false result makes it roll that transaction back.
bool Generation::UpdateOrderItemCurrencyLocks(std::int32_t intSequenceNumber, double /*dblInvoiceNumber*/) {
    Component& component = ThisComponent();
    try {
        mstatement =
            "SELECT ItemNumber, CustomerQuoteNumber, QuoteItemACItemNumber, QuoteBillingScheduleACItemNumber, "
            "ChargingCurrencyRate, ChargingCurrencyEffectiveDate, ChargingCurrencyAsAtDateTime, "
            "PricesIncludeGST, IsQuoteOrderRecalculateRequired FROM wkCustomerServiceReport WHERE " +
            support::LogonCondition("wcsp") + " AND Item = " + Bound(intSequenceNumber);
        support::ScopedRecordset work(component);
        modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                            work.Ptr());
        const bool credit = IsCreditRun();
        for (orlan::data::Recordset& line = *work; !line.IsEOF(); line.MoveNext()) {
            // Reset for each line, so a line whose item is not found is marked false and does not
            // inherit the answer of the line before.
            bool rateChanged = false;
            const Variant& orderItem = line["QuoteItemACItemNumber"].Value();
            const bool scheduled = IsBillingScheduleLine(orderItem);
            const std::string table = scheduled ? "QuoteBillingScheduleAC" : "QuoteItemAC";
            // With QuoteItemACItemNumber 0 and QuoteBillingScheduleACItemNumber 4, row 4 of
            // QuoteBillingScheduleAC is read; with QuoteItemACItemNumber 7, row 7 of QuoteItemAC.
            const Variant& itemNumber = scheduled ? line["QuoteBillingScheduleACItemNumber"].Value() : orderItem;
            mstatement = "SELECT " + table + ".* FROM " + table + " WHERE QuoteNumber = " +
                         Bound(modStringHandler::NzString(line["CustomerQuoteNumber"].Value())) +
                         " AND ItemNumber = " + Bound(orlan::CLng(itemNumber));
            support::ScopedRecordset found(component);
            modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, mstatement.sql, mstatement.parameters,
                                                                found.Ptr());
            // A missing item does not fail the invoice: nothing is locked or released, and the
            // walk goes on to the next line.
            if (!found.Empty()) {
                orlan::data::Recordset& item = *found;
                rateChanged = credit ? ReleaseOrderItemLock(item, line) : LockOrderItem(item, line);
                item.Update();
            }
            // Written for false as well as true, so a mark left on the line earlier does not
            // survive.
            line["IsQuoteOrderRecalculateRequired"] = rateChanged;
            line.Update();
        }
        return true;
    } catch (...) {
        // A failure on one line ends the walk at once; lines already updated are left to the
        // caller's rollback.
        ReportFailure("-072", messages::kErrorUpdatingOrderItemCurrencyLock);
        return false;
    }
}

}  // namespace BillingEngine::proforma
