#pragma once

#include <string>
#include <vector>

namespace orlan::excel {

// Where a pivot table puts the fields of its cache, each named as the cache
// names it: the row fields (outermost first), the column fields and the data
// fields, each of which is summed. More than one data field shows them side
// by side under each column item.
struct PivotFieldLayout {
    std::vector<std::string> rowFields;
    std::vector<std::string> columnFields;
    std::vector<std::string> dataFields;

    bool operator==(const PivotFieldLayout&) const = default;
};

// The caption a data field is shown under.
inline std::string SumCaption(const std::string& field) { return "Sum of " + field; }

}  // namespace orlan::excel
