#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "orlan/data/NameIndex.h"
#include "orlan/data/QueryResult.h"

namespace orlan::data {

// The name index of a result's first `count` columns. Results of the same
// column names on one thread share one index: a wide table read again and
// again costs a comparison of its names, not a new index.
std::shared_ptr<const NameIndex> SharedNameIndex(const std::vector<ResultColumn>& columns, std::size_t count);

}  // namespace orlan::data
