// The agreed-charge items of the quote or version in hand, one work table per
// item kind, and the gross and discount totals of each kind.
#include <vector>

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

// A work column and the item column it takes its value from, unchanged.
struct CopiedColumn {
    std::string work;
    std::string source;
};

// Item columns every kind copies, and the work column's name after the kind word.
constexpr std::pair<const char*, const char*> kKindColumns[] = {
    {"QuoteLineIndicator", "LineIndicator"}, {"ItemDescription", "Description"},
    {"ItemUnit", "Unit"},                   {"ItemQuantity", "Quantity"},
    {"ItemDisc%", "DiscPercent"},           {"ItemTaxCode", "TaxCode"},
    {"ItemTax%", "TaxPercent"},             {"ItemTaxAmount", "TaxAmount"},
    {"ItemNettAmount", "Amount"},           {"RevenueDateFrom", "SaleDate"},
    {"QuoteOrderDate", "QuoteOrderDate"},   {"Narrative", "Narrative"},
    {"ProjectCode", "ProjectCode"},         {"QuoteItemStageSequence", "QuoteItemStageSequence"},
    {"ProvisionalAmount", "ProvisionalAmount"},
};
// Only on items of a quote: a version's items are in no invoice run.
constexpr std::pair<const char*, const char*> kInvoiceRunColumns[] = {
    {"InvoiceRunID", "InvoiceRunID"},
    {"InvoiceRunType", "InvoiceRunType"},
    {"SelectedForInvoiceGeneration", "SelectedForInvoiceGeneration"},
};
// These keep their names in the work table, without the kind word in front.
constexpr const char* kCurrencyColumns[] = {
    "CurrencyCode",           "CurrencyRate",           "CurrencyEffectiveDate",          "CurrencyAsAtDateTime",
    "CurrencyRateLockedFlag", "CurrencyRateLockedDateTime", "CurrencyRateLockedBySystemUserID",
    "CurrencyRateLockedByObjectID"};

// Work names are the kind word plus a suffix, so for products QuoteLineIndicator goes to
// ProductLineIndicator. The kind is recognized by its address; a copy of kServices would be given
// the columns of goods.
std::vector<CopiedColumn> CopiedColumns(const AgreedChargeKind& kind, bool version) {
    const std::string word = kind.word;
    const bool services = &kind == &kServices;
    std::vector<CopiedColumn> columns;
    for (const auto& [source, suffix] : kKindColumns) columns.push_back({word + suffix, source});
    if (!version)
        for (const auto& [source, suffix] : kInvoiceRunColumns) columns.push_back({word + suffix, source});
    for (const char* column : kCurrencyColumns) columns.push_back({column, column});
    columns.push_back({"TXC" + word + "TaxAmount", "TXCItemTaxAmount"});
    columns.push_back({"TXC" + word + "Amount", "TXCItemNettAmount"});
    if (!services) {
        columns.push_back({word + "TaxableCost", "ItemTaxableCost"});
        columns.push_back({"TXC" + word + "TaxableCost", "TXCItemTaxableCost"});
        columns.push_back({word + "SerialNumber", "SerialNumber"});
    } else {
        // The doubled word is intended by the naming rule: kind word first, then the item column's
        // own name.
        columns.push_back({"ServiceServiceDateFrom", "ServiceDateFrom"});
        columns.push_back({"ServiceServiceDateTo", "ServiceDateTo"});
    }
    // ProductCode means different things on the two sides: for products the work column takes
    // PurchaseProductCode, while for software the item's ProductCode goes to SoftwareProduct.
    if (&kind == &kProducts) columns.push_back({"ProductCode", "PurchaseProductCode"});
    if (&kind == &kSoftware) columns.push_back({"SoftwareProduct", "ProductCode"});
    return columns;
}

}  // namespace

// Having a version picks the version table and adds the version condition; without one the quote
// table is read. Table names and the ending are joined in as SQL text, so they must come from
// code, while the quote number and version go through Bound.
Statement clsReconcileQuotesOrders::ItemsSelect(const std::string& quoteTable, const std::string& versionTable,
                                                std::optional<double> version, const std::string& ending) const {
    Statement statement = "SELECT * FROM " + (version ? versionTable : quoteTable) +
                          " WHERE QuoteNumber = " + Bound(orlan::CStr(QuoteField("QuoteNumber")));
    if (version) statement += " AND VersionNumber = " + Bound(*version);
    return statement + " " + ending;
}

// There is no condition on ItemType, so one answer serves all four kinds, and the walk in
// BuildAgreedChargeWorkFile picks out its own.
Statement clsReconcileQuotesOrders::AgreedChargeItemsSelect(std::optional<double> version) const {
    return ItemsSelect("QuoteItemAC", "QuoteVersionItemAC", version, "ORDER BY ItemNumber");
}

// For a version, the version header recordset must already stand on the version in hand, since its
// current row is read. For the quote itself that recordset is not touched.
std::optional<double> clsReconcileQuotesOrders::VersionOfLoad(bool version) const {
    if (!version) return std::nullopt;
    return orlan::CDbl((*mrstQuoteVersionHeader)["VersionNumber"].Value());
}

// This and the next three entry points differ only in the kind they pass on.
void clsReconcileQuotesOrders::BuildQuoteItemProductsWorkFile(const bool& booVersion) {
    BuildAgreedChargeWorkFile(kProducts, booVersion);
}
void clsReconcileQuotesOrders::BuildQuoteItemServicesWorkFile(const bool& booVersion) {
    BuildAgreedChargeWorkFile(kServices, booVersion);
}
void clsReconcileQuotesOrders::BuildQuoteItemSoftwareWorkFile(const bool& booVersion) {
    BuildAgreedChargeWorkFile(kSoftware, booVersion);
}
void clsReconcileQuotesOrders::BuildQuoteItemMiscWorkFile(const bool& booVersion) {
    BuildAgreedChargeWorkFile(kMisc, booVersion);
}

// Returns the open recordset of agreed-charge items, opening it again only when it is missing,
// closed, or belongs to another quote or version, as told by the statement and its parameters. The
// kinds share its position, so a caller has to rewind it before walking.
orlan::data::Recordset& clsReconcileQuotesOrders::AgreedChargeItemsOfLoad(bool version) {
    const Statement statement = AgreedChargeItemsSelect(VersionOfLoad(version));
    const std::string key = orlan::data::Connection::AnswerKey(statement.sql, statement.parameters);
    if (!mrstAgreedChargeItems || mrstAgreedChargeItems->State() != orlan::data::adStateOpen ||
        mstrAgreedChargeItemsKey != key) {
        mstatement = statement;
        // Cleared before opening and set only afterwards, so that a failed open can't leave a key
        // that vouches for the wrong rows.
        mstrAgreedChargeItemsKey.clear();
        OpenReadOnly(mstatement, mrstAgreedChargeItems);
        mstrAgreedChargeItemsKey = key;
    }
    return *mrstAgreedChargeItems;
}

// Copies one kind's items into its work table, adding each to the kind's totals once its row is
// updated. An error is reported here and ends the walk without reaching the caller; totals added
// up to then stay.
void clsReconcileQuotesOrders::BuildAgreedChargeWorkFile(const Kind& kind, bool version) {
    Component& component = ThisComponent();
    RecordsetPtr written;
    // Declared outside the try block, so the recordset is closed only after the catch block has
    // cancelled a pending edit. The guard holds a reference and therefore closes whatever
    // `written` holds by then.
    ClosedAtEnd closeWritten(written);
    // Stays null until the work rows are started, which tells the catch block whether there can be
    // an edit to cancel.
    RecordsetPtr* adding = nullptr;
    try {
        // The kind's items, as the statement "... AND ItemType = code ORDER BY ItemNumber" would give them.
        orlan::data::Recordset& items = AgreedChargeItemsOfLoad(version);
        // An item with a Null type belongs to no kind.
        auto ofKind = [&] {
            const Variant type = items["ItemType"].Value();
            return !type.IsNull() && orlan::EqualsNoCase(orlan::CStr(type), kind.code);
        };
        // Stays put when the current row already matches, which is why the loop calls MoveNext
        // before it; without that step the same item would be added forever.
        auto nextOfKind = [&] {
            while (!items.IsEOF() && !ofKind()) items.MoveNext();
        };
        // A kind built earlier may have left the shared recordset at its end, so the walk starts
        // again from the first row, if there is one.
        if (!HasNoRows(mrstAgreedChargeItems)) items.MoveFirst();
        nextOfKind();
        // A kind without items leaves its work table and totals as they are.
        if (items.IsEOF()) return;
        // Comes after the test for items and before the first AddNew, so that the logon's earlier
        // rows don't mix with the new ones.
        ClearLogonRows(kind.workTable, kind.prefix);
        adding = &StartItemWorkRows(kind.workTable, WorkRecordsetOf(kind), written);
        RecordsetPtr& work = *adding;

        const std::string word = kind.word;
        const std::vector<CopiedColumn> columns = CopiedColumns(kind, version);
        // Which price and discount columns reach the row: tax-inclusive ones
        // only for goods and services tax with prices that include it.
        const bool wst = mstrTaxSystem == messages::kWST;
        const bool gst = mstrTaxSystem == messages::kGST;
        // With GST and inclusive prices the columns read are ItemPriceIncludingTax and its
        // fellows; in all other cases the suffix is empty and plain ItemPrice is read.
        const char* suffix = gst && mbooPricesIncludeGST ? "IncludingTax" : "";
        // Under any other tax system the four price and discount columns of the new row are not
        // set, though the item's price and discount are still read.
        const bool writesPrices = wst || gst;
        for (; !items.IsEOF(); items.MoveNext(), nextOfKind()) {
            orlan::data::Recordset& item = items;
            // Software reads all four as numbers first, under every tax system.
            Variant price, discount;
            // All four conversions run whichever pair is chosen, so a value CDbl rejects ends the
            // software build even if that price would not be written.
            if (&kind == &kSoftware) {
                const double prices[2] = {orlan::CDbl(item["ItemPrice"].Value()),
                                          orlan::CDbl(item["ItemPriceIncludingTax"].Value())};
                const double discounts[2] = {orlan::CDbl(item["ItemDiscAmount"].Value()),
                                             orlan::CDbl(item["ItemDiscAmountIncludingTax"].Value())};
                // A non-empty suffix selects index 1, the tax-inclusive value, in both arrays.
                const int chosen = *suffix ? 1 : 0;
                price = prices[chosen];
                discount = discounts[chosen];
            } else {
                // The other kinds pass the value on unconverted.
                price = item[std::string("ItemPrice") + suffix].Value();
                discount = item[std::string("ItemDiscAmount") + suffix].Value();
            }

            work->AddNew();
            (*work)[std::string(kind.prefix) + "SystemUserID"] = component.vstrSystemUserID;
            (*work)[std::string(kind.prefix) + "SystemPID"] = component.vlngPID;
            (*work)["QuoteNumber"] = QuoteField("QuoteNumber");
            (*work)["ItemNumber"] = item["ItemNumber"].Value();
            for (const CopiedColumn& column : columns) (*work)[column.work] = item[column.source].Value();
            if (&kind == &kServices) {
                // The code that stands for no service is stored as Null. Null is tested first, so
                // CStr is called only on a real value.
                const Variant service = item["ServiceID"].Value();
                const bool none = !service.IsNull() && orlan::CStr(service) == messages::kNoCode;
                (*work)["ServiceID"] = none ? Variant::Null() : service;
            }
            if (writesPrices) {
                (*work)[word + "Price"] = price;
                (*work)[word + "DiscAmount"] = discount;
                (*work)["TXC" + word + "Price"] = item[std::string("TXCItemPrice") + suffix].Value();
                (*work)["TXC" + word + "DiscAmount"] = item[std::string("TXCItemDiscAmount") + suffix].Value();
            }
            work->Update();
            // Follows Update, so an item whose row could not be stored is not counted in the
            // totals.
            AddAgreedChargeItemTotals(kind, item);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(kind.buildStep), kind.buildText,
                                            orlan::data::ShownStatement(mstatement));
        // A row left half-set is never written, kept or not.
        if (adding && *adding && (*adding)->State() == orlan::data::adStateOpen) (*adding)->CancelPendingEdit();
    }
}

// The fields of KindTotals refer to the running totals themselves, so the assignments reach them
// although the local object is const.
void clsReconcileQuotesOrders::AddAgreedChargeItemTotals(const Kind& kind, orlan::data::Recordset& item) {
    const KindTotals totals = TotalsOf(kind);
    // One at a time: a failure leaves the ones before it added.
    totals.GrossAmount = orlan::CDbl(item["ItemGrossAmount"].Value()) + totals.GrossAmount;
    // Takes the plain discount column even when the work row received the IncludingTax one, so the
    // total and the rows can differ by the tax in the discount.
    totals.DiscAmount = totals.DiscAmount + orlan::CDbl(item["ItemDiscAmount"].Value());
    totals.TXCGrossAmount = orlan::CDbl(item["TXCItemGrossAmount"].Value()) + totals.TXCGrossAmount;
    totals.TXCDiscAmount = totals.TXCDiscAmount + orlan::CDbl(item["TXCItemDiscAmount"].Value());
}

}  // namespace SalesDesk
