#pragma once

// A pivot table's cells written into its worksheet, in the formats of the
// workbook's styles.

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>

#include "CellReference.h"
#include "PivotTableLayout.h"

namespace orlan::excel::detail {

// The cell formats a pivot table's cells are shown in, added to the
// workbook's styles part as they are first asked for.
class PivotCellFormats {
public:
    // A document without a style sheet gives every cell the default format.
    explicit PivotCellFormats(pugi::xml_document& styles);

    int Caption();
    int Date();
    int Figure(int numFmtId);
    bool Changed() const { return changed_; }

private:
    int AddFormat(int numFmtId, bool bold);
    int DateFormatId();

    pugi::xml_node sheet_;
    std::optional<int> caption_, date_;
    std::map<int, int> figures_;
    bool changed_ = false;
};

// Replaces the cells of the worksheet that lie in the table's old range
// (when it had one) or in its new range with the table's cells, its top left
// at the given cell; widens the sheet's dimension to them, and gives the
// columns widths that fit them when the sheet has no widths of its own.
void WritePivotCells(pugi::xml_node worksheet, const std::optional<CellRange>& oldRange, CellPosition topLeft,
                     const PivotTableCells& table, PivotCellFormats& formats);

}  // namespace orlan::excel::detail
