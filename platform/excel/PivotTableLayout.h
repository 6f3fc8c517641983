#pragma once

// A pivot table over a cache: the sums of its data fields for each row and
// column item, and the table laid out as a spreadsheet lays it out in
// tabular form without subtotals (each row field a column of its own, one
// row per row item, the column items across, grand totals last), both in
// its definition (fields, items, location) and as the cells of its sheet.

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "PivotCacheBuilder.h"
#include "orlan/excel/PivotLayout.h"
#include "orlan/value/Variant.h"

namespace orlan::excel::detail {

struct PivotDataField {
    std::size_t field = 0;
    std::string name;              // the caption: "Sum of Amount"
    std::string subtotal = "sum";  // sum, count, countNums, average, min, max, product, stdDev, stdDevp, var, varp
    int numFmtId = 0;              // how its figures show; 0 general
};

// The fields of a pivot table by their index in its cache.
struct PivotTableShape {
    std::vector<std::size_t> rowFields;
    std::vector<std::size_t> columnFields;
    std::vector<std::size_t> pageFields;
    std::vector<PivotDataField> dataFields;

    // Whether the field is on the rows, the columns or the page.
    bool OnAnAxis(std::size_t field) const;
};

// The figures of the data fields a layout sums: two decimals with thousands.
inline constexpr int kSumFormatId = 4;

// The shape a layout gives a table over the fields; raises kWorkbookError
// naming a field the layout names that is not among them.
PivotTableShape ShapeOfLayout(const std::vector<std::string>& fieldNames, const PivotFieldLayout& layout);

// Which axis fields of the cache's fields any of the shapes puts on an axis: those are itemised.
std::vector<bool> ItemisedFields(std::size_t fieldCount, const std::vector<const PivotTableShape*>& shapes);

// The figures of one data field over the records that fall in one place.
struct PivotFigure {
    long values = 0;   // values that are not missing
    long numbers = 0;  // of them numbers
    double sum = 0, sumOfSquares = 0, product = 1, least = 0, most = 0;

    void Add(const orlan::Variant& value);
    // What the subtotal shows; Null when nothing to show.
    orlan::Variant Show(const std::string& subtotal) const;
};

class PivotTableTally {
public:
    explicit PivotTableTally(PivotTableShape shape);
    // A record of the cache, with the items the cache builder gave it.
    void Add(const std::vector<int>& items, const std::vector<orlan::Variant>& record);
    const PivotTableShape& Shape() const { return shape_; }

    struct KeyHash {
        std::size_t operator()(const std::vector<int>& key) const;
    };
    using Figures = std::vector<PivotFigure>;
    using ByKey = std::unordered_map<std::vector<int>, Figures, KeyHash>;
    // By the row items and column items together, by the row items, by the
    // column items, and over all.
    const ByKey& Cells() const { return cells_; }
    const ByKey& RowTotals() const { return rows_; }
    const ByKey& ColumnTotals() const { return columns_; }
    const Figures& GrandTotals() const { return grand_; }

private:
    void AddTo(Figures& figures, const std::vector<orlan::Variant>& record);

    PivotTableShape shape_;
    ByKey cells_, rows_, columns_;
    Figures grand_;
    std::vector<int> rowKey_, columnKey_, cellKey_;
};

// A cell of a pivot table on its sheet, counted from the table's top left.
struct PivotCell {
    enum class Role { Caption, Item, Figure };
    int row = 0;
    int column = 0;
    Role role = Role::Caption;
    orlan::Variant value;
    int numFmtId = 0;  // a figure's format
};

struct PivotTableCells {
    int rowCount = 0;
    int columnCount = 0;
    std::vector<PivotCell> cells;
};

// The table's texts of its own.
inline constexpr const char* kGrandTotalCaption = "Grand Total";
inline constexpr const char* kValuesCaption = "Values";
inline constexpr const char* kBlankItemCaption = "(blank)";

// A new pivot table's root element, named and drawing from the cache of that id.
pugi::xml_node AppendPivotTableRoot(pugi::xml_document& document, const std::string& name, int cacheId);

// Replaces the table's location, fields, items and data fields in its
// definition (the root element) with those of the tally, its top left cell
// at the given row and column (from 0), and answers the cells it shows.
PivotTableCells LayOutPivotTable(pugi::xml_node definition, const PivotCacheBuilder& cache, const PivotTableTally& tally,
                                 int top, int left);

}  // namespace orlan::excel::detail
