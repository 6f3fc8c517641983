#pragma once

// What the reconciliation of the quote in hand keeps until its rebuild is
// written in the quote's transaction: its value rows, the totals of its
// header and of each version's, and the tax codes it has reported.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GSTTotalsRows.h"
#include "ValueRows.h"
#include "orlan/value/Variant.h"

namespace SalesDesk::reconcile {

// The totals a quote or version header row receives, in the order they are
// set; the two charge amounts are worked out from the row as it holds the
// amounts, so that the row's column types round them.
struct HeaderTotals {
    bool version = false;
    std::string quoteNumber;
    orlan::Variant versionNumber;
    double taxAmount = 0;
    double txcTaxAmount = 0;
    std::vector<std::pair<std::string, orlan::Variant>> columns;
};

struct QuoteRebuild {
    ValueRows valueRows;
    // The tax by code of the load in hand, until it is written.
    GSTTotalsRows gstTotals;
    std::vector<HeaderTotals> headers;
    // Tax codes the company does not have, reported once for the quote.
    std::set<std::string> unknownTaxCodes;
    // A work table could not be cleared: its old rows would be counted again.
    bool workTableNotCleared = false;
    // The component's count of database errors reported when the quote was taken in hand.
    long databaseErrorsBefore = 0;

    void Clear() {
        valueRows.Clear();
        gstTotals.Clear();
        headers.clear();
        unknownTaxCodes.clear();
        workTableNotCleared = false;
    }
};

}  // namespace SalesDesk::reconcile
