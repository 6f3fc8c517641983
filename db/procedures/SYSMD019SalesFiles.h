#pragma once

// The period-end adjustments' side of the sales files: which files hold
// adjusted figures, which of their columns an adjustment sets, and how a
// side's figures reach a row and its derived columns.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures::adjustments {

// Brought forward, period and carried forward of accruals, then of prepayments.
using AdjustmentFigures = std::array<double, 6>;

// A sales file that holds adjusted figures.
struct AdjustedSalesFile {
    const char* table;
    bool creditors;        // holds the creditor side too
    bool carriedAccruals;  // keeps the accruals brought and carried forward; else the period's alone
};

extern const AdjustedSalesFile kProjectSales;
extern const AdjustedSalesFile kEmployeeServiceSales;
extern const AdjustedSalesFile kEmployeeServiceSalesDetail;
extern const AdjustedSalesFile kSalesAnalysis;
extern const AdjustedSalesFile kOrderSales;
// Every one of them: the adjustments un-post and write them all alike.
const std::vector<const AdjustedSalesFile*>& AdjustedSalesFiles();

using KeyColumns = std::vector<std::pair<std::string, Variant>>;

// A column in a statement's arithmetic: 0 where it is Null.
std::string Z(const std::string& column);

// The side's adjustment columns of a file, each with the figure it takes.
std::vector<std::pair<std::string, int>> AdjustmentColumns(const AdjustedSalesFile& file, bool debtors);

// Works the adjusted amounts and the margins of the rows of a condition out
// again from their own columns, as the file's postings form them.
void RecomputeAdjustedColumns(data::Connection& connection, const AdjustedSalesFile& file, const std::string& where,
                              const std::vector<Variant>& values);

// Writes a side's figures into the key's row, made with nothing else in it
// when missing, then its derived columns. True when the row was made.
bool WriteAdjustmentRow(data::Connection& connection, const AdjustedSalesFile& file, const KeyColumns& key,
                        const Variant& company, bool debtors, const AdjustmentFigures& figures);

// A sales analysis row an adjustment made takes the descriptions that the
// project's other rows of its customer, employee, service and period carry,
// or, for its names, those of its master rows.
void DescribeAnalysisRow(data::Connection& connection, const KeyColumns& key);

}  // namespace orlan::procedures::adjustments
