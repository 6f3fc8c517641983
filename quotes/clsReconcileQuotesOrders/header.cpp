// The totals of the quote or version in hand, kept for the rebuild, and
// written into its header row.
#include <algorithm>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Rebuild.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/data/Errors.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;
using orlan::Variant;

// Copies the totals of the quote or version in hand into a list of column names and values, and
// turns such lists into header updates that are sent together. The copy matters because the totals
// are members that ResetReconcileTotals sets back to zero, while the updates are built later from
// what mRebuild holds. Updates are built in the order of the headers, and that shared position is
// how a failed write is traced back to its quote number. The charge amounts are not copied but
// worked out when the update is built, from values already fitted to the row's columns.
HeaderTotals clsReconcileQuotesOrders::TakeHeaderTotals(bool booVersion) {
    HeaderTotals totals;
    totals.version = booVersion;
    totals.quoteNumber = orlan::CStr(QuoteField("QuoteNumber"));
    // Needs the version recordset to stand on the version in hand. For a plain quote the number
    // stays unset, and HeaderUpdate reads it under the same flag.
    if (booVersion) totals.versionNumber = (*mrstQuoteVersionHeader)["VersionNumber"].Value();
    // Kept beside the TaxAmount columns because HeaderUpdate adds these two figures directly into
    // the charge amounts.
    totals.taxAmount = mdblInvoiceTaxAmount;
    totals.txcTaxAmount = mdblTXCInvoiceTaxAmount;
    auto& columns = totals.columns;
    columns = {{"NoOfLineItems", mintItemChargeCount},      {"QuoteAmount", mdblTotalGrossAmount},
               {"DiscountAmount", mdblTotalDiscAmount},     {"TaxAmount", mdblInvoiceTaxAmount},
               {"TXCQuoteAmount", mdblTXCTotalGrossAmount}, {"TXCDiscountAmount", mdblTXCTotalDiscAmount},
               {"TXCTaxAmount", mdblTXCInvoiceTaxAmount}};
    // The three cases must follow the same order of flags as CalculateQuoteGrandTotals, or the
    // time-and-materials columns would disagree with the gross amount.
    if (mbooTMServiceBasedOnEstimate) {
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblEstimatedChargeAmountIncTax},
                                       {"TMServiceAmountExTax", mdblEstimatedChargeAmountExTax},
                                       {"TXCTMServiceAmountIncTax", mdblTXCEstimatedChargeAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCEstimatedChargeAmountExTax}});
    } else if (mbooTMServiceBasedOnActual) {
        // The same actual figures go into the general and the TMActual columns. In the other two
        // cases the TMActual columns are not listed, so the update leaves what the row already has
        // there.
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblTMServicesTotalAmountIncTax},
                                       {"TMActualServiceAmountIncTax", mdblTMServicesTotalAmountIncTax},
                                       {"TMServiceAmountExTax", mdblTMServicesTotalAmountExTax},
                                       {"TMActualServiceAmountExTax", mdblTMServicesTotalAmountExTax},
                                       {"TMActualServiceHours", mdblTMServicesTotalHours},
                                       {"TXCTMServiceAmountIncTax", mdblTXCTMServicesTotalAmountIncTax},
                                       {"TXCTMActualServiceAmountIncTax", mdblTXCTMServicesTotalAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCTMServicesTotalAmountExTax},
                                       {"TXCTMActualServiceAmountExTax", mdblTXCTMServicesTotalAmountExTax}});
    } else {
        columns.insert(columns.end(), {{"TMServiceAmountIncTax", mdblTMServicesAmountIncTax},
                                       {"TMServiceAmountExTax", mdblTMServicesAmountExTax},
                                       {"TXCTMServiceAmountIncTax", mdblTXCTMServicesAmountIncTax},
                                       {"TXCTMServiceAmountExTax", mdblTXCTMServicesAmountExTax}});
    }
    for (const Kind* kind : {&kServices, &kProducts, &kSoftware, &kMisc}) {
        const std::string word = kind->word;
        const KindTotals kindTotals = TotalsOf(*kind);
        // Column names are put together from the kind's word, so that word has to match the header
        // tables' own columns; HeaderUpdate raises for a name it cannot find.
        columns.insert(columns.end(), {{word + "AmountIncTax", kindTotals.AmountIncTax},
                                       {word + "AmountExTax", kindTotals.AmountExTax},
                                       {word + "OriginalSaleAmountIncTax", kindTotals.AmountIncTaxOnQuoteDate},
                                       {word + "OriginalSaleAmountExTax", kindTotals.AmountExTaxOnQuoteDate},
                                       {word + "VariationSaleAmountIncTax", kindTotals.AmountIncTaxOnOtherDates},
                                       {word + "VariationSaleAmountExTax", kindTotals.AmountExTaxOnOtherDates},
                                       {"TXC" + word + "AmountIncTax", kindTotals.TXCAmountIncTax},
                                       {"TXC" + word + "AmountExTax", kindTotals.TXCAmountExTax}});
    }
    return totals;
}

// Builds one UPDATE with a placeholder for each value. It raises if the table cannot be described
// or lacks a listed column, so no partial statement is returned.
Statement clsReconcileQuotesOrders::HeaderUpdate(const HeaderTotals& totals) {
    orlan::data::Connection& connection = *ThisComponent().connection;
    const char* table = totals.version ? "QuoteVersionHeader" : "QuoteHeader";
    const auto description = connection.DescribeTable(table);
    if (!description) orlan::Raise(orlan::err::NoCurrentRecord);
    // Each value as the row's column type holds it, as a field assignment gives it.
    const auto conformed = [&](const std::string& column, const Variant& value) {
        const auto at = description->Find(column);
        if (!at) orlan::data::RaiseItemNotFound(orlan::data::kRecordsetSource);
        return orlan::data::ConformToColumn(value, description->columns[*at]);
    };
    std::string assignments;
    std::vector<Variant> values;
    // The four extra places are for the two charge amounts, the quote number and the version
    // number. A version based on actuals has 7 + 9 + 32 = 48 listed columns, so room is made for
    // 52.
    values.reserve(totals.columns.size() + 4);
    const auto assign = [&](const std::string& column, const Variant& value) {
        assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
        values.push_back(conformed(column, value));
        // Returned by value, so the caller's copy stays good when later values make the vector
        // grow.
        return values.back();
    };
    Variant quoteAmount, discountAmount, txcQuoteAmount, txcDiscountAmount;
    for (const auto& [column, value] : totals.columns) {
        const Variant& held = assign(column, value);
        // These four are picked out as they pass because the charge amounts below need them in
        // their fitted form; the sums therefore have to follow the loop.
        if (column == "QuoteAmount") quoteAmount = held;
        else if (column == "DiscountAmount") discountAmount = held;
        else if (column == "TXCQuoteAmount") txcQuoteAmount = held;
        else if (column == "TXCDiscountAmount") txcDiscountAmount = held;
    }
    // From the amounts as the row holds them, so that its column types round them.
    assign("ChargeAmount", orlan::CDbl(quoteAmount) - orlan::CDbl(discountAmount) + totals.taxAmount);
    // The sum is gross less discount plus tax: 1000 less 50 plus 95 gives 1045.
    assign("TXCChargeAmount", orlan::CDbl(txcQuoteAmount) - orlan::CDbl(txcDiscountAmount) + totals.txcTaxAmount);
    std::string sql = std::string("UPDATE ") + table + " SET " + assignments + " WHERE QuoteNumber = ?";
    // Placeholders are matched by position, so the quote number must follow every SET value, and
    // the version number must come last.
    values.push_back(conformed("QuoteNumber", Variant(totals.quoteNumber)));
    if (totals.version) {
        sql += " AND VersionNumber = ?";
        values.push_back(conformed("VersionNumber", Variant(orlan::CDbl(totals.versionNumber))));
    }
    return {sql, values};
}

// Returns true when each header's row took its totals or there were none to write, and false once
// a failure has been reported.
bool clsReconcileQuotesOrders::UpdateQuoteOrderHeaders() {
    const std::vector<HeaderTotals>& headers = mRebuild->headers;
    std::vector<Statement> updates;
    std::size_t failed = 0;  // the header whose write failed
    try {
        // One statement a header writes its totals: the quote is held by its
        // transaction, so no other rebuild can change the rows in between.
        for (const HeaderTotals& totals : headers) {
            // Set before the build, so that it is right if HeaderUpdate raises: with two updates
            // already built, it is 2 and the third header is named.
            failed = updates.size();
            updates.push_back(HeaderUpdate(totals));
        }
        // Besides saving an empty send, this keeps updates.size() - 1 below from wrapping round.
        if (updates.empty()) return true;
        // Answered together, with the quote's writes sent before them.
        std::vector<long> changed;
        try {
            ThisComponent().connection->ExecuteEach(updates, changed);
        } catch (...) {
            // The number of answers received is taken as the position of the statement that
            // failed. With three updates and one answer it is 1, the second header; with three
            // answers it is capped at 2, the last.
            failed = std::min(changed.size(), updates.size() - 1);
            mstatement = updates[failed];
            throw;
        }
        // A row gone since the quote was taken, or one the database keeps from
        // changing (a trigger, a rule), has not taken the totals.
        for (failed = 0; failed < changed.size(); ++failed) {
            if (changed[failed] != 0) continue;
            // Puts the update that changed no row into mstatement, so that the report shows that
            // one and not an earlier statement.
            mstatement = updates[failed];
            orlan::Raise(orlan::err::NoCurrentRecord);
        }
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-021"),
                                            messages::kErrorUpdatingHeader + headers[failed].quoteNumber,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace SalesDesk
