#pragma once

// The logon's rows of wkQuoteGSTTotals for the quote or version in hand,
// added up in memory as its items are walked and written once complete: one
// row per tax code, created by the first item of the code (its rate stays)
// and grown by every later one; an item without a code has a row of its own.
// These are the rows the rules' find-then-add-or-update walk leaves.

#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace SalesDesk::reconcile {

class GSTTotalsRows {
public:
    struct Row {
        orlan::Variant taxCode;
        orlan::Variant taxRate;
        orlan::Variant description;  // set when the code is the company's
        double invoiceAmount = 0;
        double invoiceNettAmount = 0;
        double taxAmount = 0;  // 0 until the row is completed
        double txcInvoiceAmount = 0;
        double txcInvoiceNettAmount = 0;
        double txcTaxAmount = 0;
    };

    void Clear() {
        rows_.clear();
        complete_ = false;
    }
    void Add(const orlan::Variant& taxCode, const orlan::Variant& taxRate, double invoiceAmount,
             double invoiceNettAmount, double txcInvoiceAmount, double txcInvoiceNettAmount);
    std::vector<Row>& Rows() { return rows_; }

    // Inserts the rows for the logon, in the order they were created;
    // `sending` holds each statement as it goes. Raises what the database
    // raises, perhaps only by a later call when the transaction is to be
    // undone whole.
    void Write(orlan::data::Connection& connection, const orlan::Variant& systemUserID, long systemPID,
               const orlan::Variant& quoteNumber, orlan::data::Statement& sending);
    // Takes the rows, complete, for the logon's rows of the table without
    // writing them: for a load whose transaction clears the table again
    // before it commits, so that no one could read them.
    void HoldUnwritten() { complete_ = true; }
    // Whether the rows stand for the logon's rows of the table: written whole
    // since they were cleared, or held in their place.
    bool Complete() const { return complete_; }

private:
    std::vector<Row> rows_;
    bool complete_ = false;
};

}  // namespace SalesDesk::reconcile
