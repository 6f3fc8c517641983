#pragma once

// The sales-file rule: the one way a posting step finds, adds and
// accumulates the period row of a sales file.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace CycleCloser::periodend {

// Which derived columns a file has: those of the project period sales files,
// those of the employee service sales detail (no carried accruals; the
// period's accrual enters the adjusted amounts), those of the order sales
// file (the project file's adjusted sales, no creditor columns), or none.
enum class SalesFormulas { None, Project, Detail, Order };

// The side of a file a posting adds to. On the debtor side a missing stored
// amount counts as 0. On the creditor side a stored Null stays Null, and
// every derived amount it takes part in is Null (a Null base makes its
// percentage Null, where a base of 0 gives 0).
enum class SalesSide { Debtor, Creditor };

struct SalesFilePosting {
    std::string table;
    SalesFormulas formulas = SalesFormulas::None;
    // The key columns and values; the row is found by all of them.
    std::vector<std::pair<std::string, orlan::Variant>> key;
    // A found row: each column gets the value added.
    std::vector<std::pair<std::string, double>> add;
    // A new row: its columns beyond the key (the formula set's amounts
    // default to 0, and its derived columns are computed from the rest).
    std::vector<std::pair<std::string, orlan::Variant>> created;
    // A found row's adjusted amount and margins follow its new amounts
    // (invoice postings); the hours of timesheet posting change none of them.
    bool recompute = false;
    // The debtor side recomputes a found row's adjusted sales; the creditor
    // side its creditors' adjusted amount. Both then recompute the margins.
    SalesSide side = SalesSide::Debtor;
};

// Adds to the key's row, or creates it. last holds the statement that ran
// last, with its values. Raises the database's error (a duplicate key included).
void PostToSalesFile(OrlanShared::Component& component, orlan::data::Statement& last, const SalesFilePosting& posting);

// Postings kept and written together, for a unit that posts many to few
// rows: every update in one round trip, then every row none found in
// another, where one statement a posting waits on the database each time.
// Found rows take the same additions in the same order as postings made
// one by one; a key's new row takes those of its later postings as well.
// Only for postings that recompute nothing.
class SalesFileBatch {
public:
    struct Entry {
        SalesFilePosting posting;
        const char* step;  // the posting step's error point and text
        const char* text;
    };
    void Add(SalesFilePosting posting, const char* step, const char* text);
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // Writes the postings in a transaction level of its own; answers the
    // failure of a statement that failed (not reported), the level then
    // undone, or nothing.
    std::exception_ptr Write(OrlanShared::Component& component, orlan::data::Statement& last) const;

private:
    std::vector<Entry> entries_;
};

// A found row's adjusted amount and margins from its stored columns; its
// creditors' adjusted amount is taken as stored.
std::vector<std::pair<std::string, double>> RecomputedColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& stored);

// A found row's creditors' adjusted amount and margins from its stored
// columns, a Null propagating; its adjusted sales are taken as stored.
std::vector<std::pair<std::string, orlan::Variant>> RecomputedCreditorColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& stored);

// A new row's invoiced quantity and amount on the side (the other side's 0),
// no hours, and the company.
std::vector<std::pair<std::string, orlan::Variant>> InvoicedRowAmounts(SalesSide side, double quantity, double amount,
                                                                       std::int32_t companyID);

// One item's figures in the product, software or miscellaneous file.
struct ItemFigures {
    double quantity = 0;
    double amount = 0;
    double discount = 0;
    double tax = 0;
};
// The posting of an item into such a file (keyed by project, the file's own
// key column, year and period), on the side.
SalesFilePosting ItemSalesPosting(SalesSide side, const char* table, const char* keyColumn,
                                  const std::string& projectCode, const std::string& keyValue,
                                  const std::string& year, const std::string& period, const ItemFigures& figures,
                                  std::int32_t companyID);

// A new row's derived columns from its amounts (a missing amount is 0), in
// the order the file sets them.
std::vector<std::pair<std::string, double>> DerivedColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& amounts);

}  // namespace CycleCloser::periodend
