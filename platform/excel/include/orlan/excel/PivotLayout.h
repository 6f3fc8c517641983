#pragma once

#include <string>
#include <vector>

namespace orlan::excel {

// Where a pivot table puts the fields of its cache, each named as the cache
// names it: the row fields (outermost first), the column fields and the data
// fields, each of which is summed unless it is among the averaged ones (a
// percentage, whose sum means nothing). More than one data field shows them
// side by side under each column item.
struct PivotFieldLayout {
    std::vector<std::string> rowFields;
    std::vector<std::string> columnFields;
    std::vector<std::string> dataFields;
    std::vector<std::string> averagedFields = {};

    bool operator==(const PivotFieldLayout&) const = default;
};

// The caption a summed data field is shown under.
inline std::string SumCaption(const std::string& field) { return "Sum of " + field; }

inline bool ShownAsAverage(const PivotFieldLayout& layout, const std::string& field) {
    for (const std::string& averaged : layout.averagedFields)
        if (averaged == field) return true;
    return false;
}

// The caption a data field of the layout is shown under: "Sum of" or "Average of" it.
inline std::string DataCaption(const PivotFieldLayout& layout, const std::string& field) {
    return ShownAsAverage(layout, field) ? "Average of " + field : SumCaption(field);
}

}  // namespace orlan::excel
