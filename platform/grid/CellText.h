#pragma once

#include <string>

#include "orlan/grid/GridColumn.h"
#include "orlan/value/Variant.h"

namespace orlan::grid {

// A cell's value as the grid shows it: empty for Null and Empty, else in
// the column's format when it has one.
std::string CellText(const Variant& value, const GridColumn& column);

// Orders two values the way a column of that sort type sorts them: Null
// and Empty first, text without regard to case. Answers <0, 0 or >0.
int CompareCells(const Variant& a, const Variant& b, long sortType);

// Whether a value meets a find condition against value1 (and value2).
bool MeetsCondition(const Variant& value, long condition, const Variant& value1, const Variant& value2);

}  // namespace orlan::grid
