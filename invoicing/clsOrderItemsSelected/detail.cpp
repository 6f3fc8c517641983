// The detail work table of the run: one row per item the run holds, its
// select flag taken also from the user's saved selection; then one row per
// item an invoice of the run billed that the run no longer holds, selected.
#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/messages.h"
#include "Items.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"
#include "selection/Selection.h"

namespace BillingEngine {

using namespace OrlanShared;
using orders::ItemKind;
using orlan::Variant;
using support::Bound;
using support::Statement;

namespace orders {

std::string DetailColumnsOf(const ItemKind& kind) {
    const std::string t = std::string(kind.table) + ".";
    auto code = [&](const char* column) {
        return "CASE WHEN " + t + column + " = '~~~~~~~~' THEN NULL ELSE " + t + column + " END";
    };
    return t + "QuoteNumber, " + t + "ItemNumber, " + t + "ItemType, CASE WHEN " + t + "ItemType = 'SE' THEN " +
           code("ServiceID") + " WHEN " + t + "ItemType = 'PP' THEN " + code("PurchaseProductCode") +
           " ELSE ' ' END AS ItemCode, " + t + "ItemDescription, " + t + "ItemUnit, " + t + "ItemQuantity, " + t +
           "TXCItemPrice, " + t + "\"ItemDisc%\", " + t + "TXCItemDiscAmount, " + t + "ItemTaxCode, " + t +
           "TXCItemTaxAmount, " + t + "ProvisionalAmount, " + t + "ProjectCode, " + t + "RevenueDateFrom, " + t +
           "Narrative, " + t + "TXCItemDiscountedAmount, " + t + "SelectedForInvoiceGeneration, " + t +
           "CurrencyCode, CASE WHEN " + t + "ItemType = 'SE' THEN 'Service' WHEN " + t +
           "ItemType = 'PP' THEN 'Product' WHEN " + t + "ItemType = 'SW' THEN 'S/Ware' ELSE 'Misc' END "
           "AS ItemTypeDescription";
}

}  // namespace orders

namespace {

// Each quote's items together, in their order.
std::string ItemOrder(const std::string& table) {
    return " ORDER BY " + table + ".QuoteNumber, " + table + ".ItemNumber";
}

// Sets a new detail row from an item read with DetailColumnsOf.
void SetDetailRow(orlan::data::Recordset& detail, orlan::data::Recordset& item, const ItemKind& kind,
                  const Variant& select, bool fromHistory) {
    const Component& component = ThisComponent();
    auto value = [&](const char* column) -> const Variant& { return item[column].Value(); };
    detail["wkoiSystemUserID"] = component.vstrSystemUserID;
    detail["wkoiSystemPID"] = static_cast<std::int32_t>(component.vlngPID);
    detail["wkoiQuoteOrderNumber"] = value("QuoteNumber");
    detail["wkoiQuoteOrderItemNumber"] = value("ItemNumber");
    detail["wkoiItemType"] = value("ItemType");
    detail["wkoiItemCode"] = value("ItemCode");
    detail["wkoiItemDescription"] = value("ItemDescription");
    detail["wkoiItemUnit"] = value("ItemUnit");
    detail["wkoiItemQuantity"] = value("ItemQuantity");
    detail["wkoiItemPrice"] = value("TXCItemPrice");
    detail["wkoiItemDiscountPercent"] = value("ItemDisc%");
    detail["wkoiItemDiscAmount"] = value("TXCItemDiscAmount");
    detail["wkoiItemTaxCode"] = value("ItemTaxCode");
    detail["wkoiItemTaxAmount"] = value("TXCItemTaxAmount");
    detail["wkoiProvisionalAmount"] = value("ProvisionalAmount");
    detail["wkoiProjectCode"] = value("ProjectCode");
    detail["wkoiBillingDate"] = value("RevenueDateFrom");
    detail["wkoiNarrative"] = value("Narrative");
    detail["wkoiChargeAmount"] = value("TXCItemDiscountedAmount");
    detail["wkoiSelect"] = select;
    detail["wkoiItemTypeDescription"] = value("ItemTypeDescription");
    detail["wkoiBillingControl"] = kind.billingControl;
    detail["wkoiHistoryItem"] = fromHistory;
    detail["wkoiCurrencyCode"] = value("CurrencyCode");
}

// The detail columns in the order of DetailColumnsOf, after the logon's.
constexpr const char* kItemDetailColumns =
    "INSERT INTO wkOrderItemsSelectedInvoicingDetail (wkoiSystemUserID, wkoiSystemPID, wkoiQuoteOrderNumber, "
    "wkoiQuoteOrderItemNumber, wkoiItemType, wkoiItemCode, wkoiItemDescription, wkoiItemUnit, wkoiItemQuantity, "
    "wkoiItemPrice, wkoiItemDiscountPercent, wkoiItemDiscAmount, wkoiItemTaxCode, wkoiItemTaxAmount, "
    "wkoiProvisionalAmount, wkoiProjectCode, wkoiBillingDate, wkoiNarrative, wkoiChargeAmount, wkoiSelect, "
    "wkoiCurrencyCode, wkoiItemTypeDescription, wkoiBillingControl, wkoiHistoryItem) ";

// The rows SetDetailRow would write for each of the items, with the items'
// own select flags, written by one statement in the items' order.
void InsertDetailRows(const ItemKind& kind, const Statement& itemsFrom, Statement& statement) {
    statement = std::string(kItemDetailColumns) + "SELECT " + support::LogonValues(ThisComponent()) + ", " +
                orders::DetailColumnsOf(kind) +
                Statement{", " + std::string(support::kTextValue) + ", 0", {kind.billingControl}} + itemsFrom +
                ItemOrder(kind.table);
    modDataAccessHandler::ExecuteSQL(ThisComponent(), statement);
}

std::optional<std::tuple<std::string, std::string, std::int32_t>> ReadSavedItem(const std::string& entry) {
    const Variant item(selection::SavedField(entry, 3));
    if (!orlan::IsNumeric(item)) return std::nullopt;
    try {
        return std::tuple{selection::SavedField(entry, 1), selection::SavedField(entry, 2), orlan::CLng(item)};
    } catch (const orlan::RuntimeError&) {
        orlan::ui::WriteCaughtFailure("BillingEngine: a saved item whose item number is no 32-bit number is passed over");
        return std::nullopt;
    }
}

}  // namespace

std::set<clsOrderItemsSelected::ItemKey> clsOrderItemsSelected::ReadSavedItems(
    const std::vector<std::string>& savedSelection) {
    return selection::ReadSavedSelection<ItemKey>(savedSelection, ReadSavedItem);
}

bool clsOrderItemsSelected::GenerateDetailWorkfile(std::int32_t run, const std::vector<std::string>& savedSelection,
                                                   const std::string& callingFormName,
                                                   const std::string& invoiceNumber) {
    support::ScopedRecordset detail(ThisComponent());
    try {
        const std::set<ItemKey> saved = ReadSavedItems(savedSelection);
        const bool byInvoice = callingFormName == selection::kProFormaInvoiceMaintenance &&
                               !modStringHandler::IsNullOrEmpty(Variant(invoiceNumber));
        mstatement = {
            "SELECT wkOrderItemsSelectedInvoicingDetail.* FROM wkOrderItemsSelectedInvoicingDetail WHERE 1 = 0", {}};
        detail.OpenDynamic(mstatement);
        for (const ItemKind* kind : orders::kItemKinds)
            AddCurrentItems(*detail, run, *kind, saved, byInvoice, invoiceNumber);
        return true;
    } catch (...) {
        ReportFailure("-003", messages::kErrorGeneratingDetail);
        return false;
    }
}

void clsOrderItemsSelected::AddCurrentItems(orlan::data::Recordset& detail, std::int32_t run, const ItemKind& kind,
                                            const std::set<ItemKey>& saved, bool byInvoice,
                                            const std::string& invoiceNumber) {
    Component& component = ThisComponent();
    const std::string table = kind.table;
    const Statement itemsFrom = " FROM " + table + " WHERE " + support::CompanyCondition(table + ".CompanyID") +
                                " AND " + table + ".InvoiceRunID = " + Bound(run);
    // Without a saved selection or an invoice to ask each item of, every
    // item's row is as it stands: all are written at once.
    if (!byInvoice && saved.empty()) {
        InsertDetailRows(kind, itemsFrom, mstatement);
        return;
    }
    mstatement = "SELECT " + orders::DetailColumnsOf(kind) + itemsFrom + ItemOrder(table);
    support::ScopedRecordset items(component);
    items.OpenReadOnly(mstatement);
    for (; !items->IsEOF(); items->MoveNext()) {
        const std::string quote = orlan::CStr((*items)["QuoteNumber"].Value());
        const std::int32_t item = orlan::CLng((*items)["ItemNumber"].Value());
        if (byInvoice && !modQuoteOrderProcessing::OrderItemReferencesInvoice(component, quote, item,
                                                                              kind.historyType, invoiceNumber))
            continue;
        Variant select = (*items)["SelectedForInvoiceGeneration"].Value();
        if (!select.IsNull() && !orlan::CBool(select) && saved.count({kind.billingControl, quote, item}))
            select = true;
        detail.AddNew();
        SetDetailRow(detail, *items, kind, select, false);
        detail.Update();
    }
}

bool clsOrderItemsSelected::GenerateDetailWorkfileFromHistory(std::int32_t run, const std::string& callingFormName,
                                                              const std::string& invoiceNumber) {
    try {
        // The pro forma form asks for one invoice's items: a blank invoice number finds only blank ones.
        const bool byInvoice = callingFormName == selection::kProFormaInvoiceMaintenance;
        for (const ItemKind* kind : orders::kItemKinds) AddHistoryItems(run, *kind, byInvoice, invoiceNumber);
        return true;
    } catch (...) {
        ReportFailure("-004", messages::kErrorGeneratingDetailFromHistory);
        return false;
    }
}

void clsOrderItemsSelected::AddHistoryItems(std::int32_t run, const ItemKind& kind, bool byInvoice,
                                            const std::string& invoiceNumber) {
    Component& component = ThisComponent();
    const std::string table = kind.table;
    mstatement = "SELECT " + orders::DetailColumnsOf(kind) + " FROM " + table +
                 " INNER JOIN QuoteItemInvoiceHistory ON QuoteItemInvoiceHistory.qiihItemNumber = " + table +
                 ".ItemNumber AND QuoteItemInvoiceHistory.qiihQuoteNumber = " + table + ".QuoteNumber WHERE " +
                 support::CompanyCondition("QuoteItemInvoiceHistory.CompanyID") +
                 Statement{
                     " AND QuoteItemInvoiceHistory.qiihInvoiceRunID = ?"
                     " AND QuoteItemInvoiceHistory.qiihQuoteLineItemType = ?",
                     {run, kind.historyType}} +
                 ItemOrder(table);
    support::ScopedRecordset items(component);
    items.OpenReadOnly(mstatement);
    support::ScopedRecordset existing(component);
    for (; !items->IsEOF(); items->MoveNext()) {
        const std::string quote = orlan::CStr((*items)["QuoteNumber"].Value());
        const std::int32_t item = orlan::CLng((*items)["ItemNumber"].Value());
        if (byInvoice && !modQuoteOrderProcessing::OrderItemReferencesInvoice(component, quote, item,
                                                                              kind.historyType, invoiceNumber))
            continue;
        mstatement = "SELECT wkOrderItemsSelectedInvoicingDetail.* FROM wkOrderItemsSelectedInvoicingDetail WHERE " +
                     support::LogonCondition("wkOrderItemsSelectedInvoicingDetail.wkoi") +
                     Statement{
                         " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderNumber = ?"
                         " AND wkOrderItemsSelectedInvoicingDetail.wkoiQuoteOrderItemNumber = ?",
                         {quote, item}};
        existing.OpenDynamic(mstatement);
        // An item the run still holds, or one of the other kind with the same numbers, is listed already.
        if (existing.Empty()) {
            existing->AddNew();
            SetDetailRow(*existing, *items, kind, true, true);
            existing->Update();
        }
        existing.Close();
    }
}

}  // namespace BillingEngine
