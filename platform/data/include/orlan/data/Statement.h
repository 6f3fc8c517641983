#pragma once

#include <string>
#include <vector>

#include "orlan/value/Variant.h"

namespace orlan::data {

// One statement whose parameters are marked with "?", in order.
struct Statement {
    std::string sql;
    std::vector<Variant> parameters;
};

}  // namespace orlan::data
