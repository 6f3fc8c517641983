#pragma once

// The sales-file rule: the one way a posting step finds, adds and
// accumulates the period row of a sales file.
#include <string>
#include <utility>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/value/Variant.h"

namespace CycleCloser::periodend {

// Which derived columns a file has: those of the project period sales files,
// those of the employee service sales detail (no carried accruals; the
// period's accrual enters the adjusted amounts), those of the order sales
// file (the project file's adjusted sales, no creditor columns), or none.
enum class SalesFormulas { None, Project, Detail, Order };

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
};

// Adds to the key's row, or creates it. rstrSQL holds the statement that ran
// last. Raises the database's error (a duplicate key included).
void PostToSalesFile(OrlanShared::Component& component, std::string& rstrSQL, const SalesFilePosting& posting);

// A found row's adjusted amount and margins from its stored columns; its
// creditors' adjusted amount is taken as stored.
std::vector<std::pair<std::string, double>> RecomputedColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& stored);

// A new row's derived columns from its amounts (a missing amount is 0), in
// the order the file sets them.
std::vector<std::pair<std::string, double>> DerivedColumns(
    SalesFormulas formulas, const std::vector<std::pair<std::string, orlan::Variant>>& amounts);

}  // namespace CycleCloser::periodend
