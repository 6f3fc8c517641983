#include "orlan/data/SqlSorted.h"

#include <algorithm>

namespace orlan::data {
namespace {

constexpr const char* kSorted = "orlan_sorted";

std::string Joined(const std::vector<std::string>& terms) {
    std::string text;
    for (const std::string& term : terms) text += (text.empty() ? "" : ", ") + term;
    return text;
}

std::string SortName(std::size_t at) { return "orlan_sort_" + std::to_string(at + 1); }
std::string ColumnName(std::size_t at) { return "orlan_column_" + std::to_string(at + 1); }

}  // namespace

std::string SqlSortedSelect(SqlDialect dialect, const std::vector<std::string>& columns, std::string_view source,
                            const std::vector<std::string>& keys) {
    if (dialect != SqlDialect::PostgreSql || keys.empty()) {
        std::string sql = "SELECT " + Joined(columns) + std::string(source);
        if (!keys.empty()) sql += " ORDER BY " + Joined(keys);
        return sql;
    }
    // A column that is a key itself is taken from the key, so that the sorted
    // row carries it once: a narrower row sorts in memory longer.
    std::vector<std::string> inner, order, outer;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        inner.push_back(keys[k] + " AS " + SortName(k));
        order.push_back(SortName(k));
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto key = std::find(keys.begin(), keys.end(), columns[c]);
        if (key != keys.end()) {
            outer.push_back(std::string(kSorted) + "." + SortName(static_cast<std::size_t>(key - keys.begin())));
        } else {
            inner.push_back(columns[c] + " AS " + ColumnName(c));
            outer.push_back(std::string(kSorted) + "." + ColumnName(c));
        }
    }
    return "SELECT " + Joined(outer) + " FROM (SELECT " + Joined(inner) + std::string(source) + " ORDER BY " +
           Joined(order) + ") AS " + kSorted;
}

}  // namespace orlan::data
