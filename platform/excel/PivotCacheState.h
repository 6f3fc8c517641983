#pragma once

#include <string>
#include <vector>

#include "orlan/excel/Workbook.h"
#include "orlan/value/Variant.h"

namespace orlan::excel {

// What one pivot cache holds while its workbook is open, and which of it
// has changed since the file was read.
struct PivotCache::Impl {
    std::string definitionPart;   // "xl/pivotCache/pivotCacheDefinition1.xml"
    std::string recordsPart;      // empty while the file has none
    std::string connectionId;     // empty for a cache over no external connection
    std::string connection;       // with its prefix, whole as set in this process
    std::string command;
    std::string sourceRange;      // "Sheet!A1:D9" for a cache over the workbook's cells
    std::vector<std::string> fieldNames;
    std::vector<std::vector<orlan::Variant>> records;
    bool connectionChanged = false;
    bool recordsChanged = false;

    bool IsExternal() const { return !connectionId.empty(); }
};

}  // namespace orlan::excel
