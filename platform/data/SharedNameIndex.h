#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/data/NameIndex.h"
#include "orlan/data/QueryResult.h"
#include "orlan/data/TableInfo.h"

namespace orlan::data {

// The names of a result's first columns and their index. Results of the same
// column names on one thread share one: a wide table read again and again
// costs a comparison of its names, not a new index.
struct ResultNames {
    std::vector<std::string> names;
    NameIndex index;
};
std::shared_ptr<const ResultNames> SharedResultNames(const std::vector<ResultColumn>& columns, std::size_t count);

// Which column of a base table each field is, and the field's type as far as
// the table and the result tell it (adVariant where neither does).
struct BaseColumns {
    std::vector<std::optional<std::size_t>> columns;
    std::vector<DataTypeEnum> types;
};
// Worked out once per thread for each set of names, result types and table
// description (nullptr: no base table).
std::shared_ptr<const BaseColumns> SharedBaseColumns(const std::shared_ptr<const ResultNames>& names,
                                                     const std::vector<ResultColumn>& columns,
                                                     const std::shared_ptr<const TableInfo>& table);

}  // namespace orlan::data
