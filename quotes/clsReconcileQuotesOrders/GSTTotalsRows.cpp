/*
 * Sums item amounts into rows by tax code and inserts those rows into wkQuoteGSTTotals. Add
 * searches the rows in sequence and appends a new one at the end, which fixes the order Write
 * sends them in. Descriptions and the two tax amounts are not set by Add; they have to be filled
 * in through Rows() before Write.
 */
#include "GSTTotalsRows.h"

#include <algorithm>
#include <cstdint>

#include "orlan/value/Value.h"

namespace SalesDesk::reconcile {

// A Null code skips the search, so two items without a code give two rows. With codes \"S\" for
// 100 and then \"s\" for 50, one row remains, holding 150 and the first item's code and rate.
void GSTTotalsRows::Add(const orlan::Variant& taxCode, const orlan::Variant& taxRate, double invoiceAmount,
                        double invoiceNettAmount, double txcInvoiceAmount, double txcInvoiceNettAmount) {
    // Codes compare as the database compares them, without regard to case.
    const auto found = taxCode.IsNull() ? rows_.end() : std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) {
        return !row.taxCode.IsNull() && orlan::EqualsNoCase(orlan::CStr(row.taxCode), orlan::CStr(taxCode));
    });
    if (found == rows_.end()) {
        Row row;
        row.taxCode = taxCode;
        row.taxRate = taxRate;
        row.invoiceAmount = invoiceAmount;
        row.invoiceNettAmount = invoiceNettAmount;
        row.txcInvoiceAmount = txcInvoiceAmount;
        row.txcInvoiceNettAmount = txcInvoiceNettAmount;
        rows_.push_back(std::move(row));
        return;
    }
    found->invoiceAmount += invoiceAmount;
    found->invoiceNettAmount += invoiceNettAmount;
    found->txcInvoiceAmount += txcInvoiceAmount;
    found->txcInvoiceNettAmount += txcInvoiceNettAmount;
}

void GSTTotalsRows::Write(orlan::data::Connection& connection, const orlan::Variant& systemUserID, long systemPID,
                          const orlan::Variant& quoteNumber, orlan::data::Statement& sending) {
    // Reset first, so that an exception from Send leaves the set incomplete. With no rows nothing
    // is sent and the set still counts as complete.
    complete_ = false;
    for (const Row& row : rows_) {
        std::vector<orlan::Variant> values;
        values.reserve(12);
        values.push_back(systemUserID);
        values.emplace_back(static_cast<std::int32_t>(systemPID));
        values.push_back(quoteNumber);
        values.push_back(row.taxCode);
        values.push_back(row.taxRate);
        values.push_back(row.description);
        // The placeholders are matched by position, so this order must follow the column list from
        // InvoiceAmount to TXCTaxAmount.
        for (double amount : {row.invoiceAmount, row.invoiceNettAmount, row.taxAmount, row.txcInvoiceAmount,
                              row.txcInvoiceNettAmount, row.txcTaxAmount})
            values.emplace_back(amount);
        sending = {"INSERT INTO wkQuoteGSTTotals (wpcgSystemUserID, wpcgSystemPID, QuoteNumber, TaxCode, TaxRate, "
                   "Description, InvoiceAmount, InvoiceNettAmount, TaxAmount, TXCInvoiceAmount, TXCInvoiceNettAmount, "
                   "TXCTaxAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   std::move(values)};
        connection.Send(sending.sql, sending.parameters);
    }
    complete_ = true;
}

}  // namespace SalesDesk::reconcile
