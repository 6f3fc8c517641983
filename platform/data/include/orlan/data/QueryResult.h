#pragma once

#include <string>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

struct ResultColumn {
    std::string name;
    DataTypeEnum type = adVariant;
};

// What one statement gave back, materialised.
struct QueryResult {
    std::vector<ResultColumn> columns;
    std::vector<std::vector<Variant>> rows;
    long rowsAffected = 0;
    bool returnedRows = false;
};

}  // namespace orlan::data
