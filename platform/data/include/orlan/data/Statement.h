#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/value/Variant.h"

namespace orlan::data {

// One statement whose parameters are marked with "?", in order.
struct Statement {
    std::string sql;
    std::vector<Variant> parameters;

    // Appends text and the values of its marks, so that a statement built in
    // pieces keeps each value beside the mark it belongs to.
    Statement& Add(std::string_view text, std::initializer_list<Variant> values = {}) {
        sql += text;
        parameters.insert(parameters.end(), values.begin(), values.end());
        return *this;
    }
    Statement& Add(const Statement& piece) {
        sql += piece.sql;
        parameters.insert(parameters.end(), piece.parameters.begin(), piece.parameters.end());
        return *this;
    }
};

}  // namespace orlan::data
