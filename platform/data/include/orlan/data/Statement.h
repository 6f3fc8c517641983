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
    Statement& Add(const Statement& piece) { return *this += piece; }
    Statement& operator+=(const Statement& piece) {
        sql += piece.sql;
        parameters.insert(parameters.end(), piece.parameters.begin(), piece.parameters.end());
        return *this;
    }
    Statement& operator+=(std::string_view text) {
        sql += text;
        return *this;
    }
};

inline Statement operator+(Statement left, const Statement& right) { return std::move(left += right); }
inline Statement operator+(Statement left, std::string_view right) { return std::move(left += right); }
inline Statement operator+(std::string_view left, const Statement& right) {
    return Statement{std::string(left), {}} += right;
}
// A piece made for the join ("x = " + Bound(value)) takes the text before it in place.
inline Statement operator+(std::string_view left, Statement&& right) {
    right.sql.insert(0, left);
    return std::move(right);
}

// One value's mark, to be joined into a statement: "x = " + Bound(value).
inline Statement Bound(Variant value) { return Statement{"?", {std::move(value)}}; }
// A day's mark: the date without its time, as a day literal wrote it.
inline Statement BoundDay(Date day) { return Bound(day.DatePart()); }

}  // namespace orlan::data
