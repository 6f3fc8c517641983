#pragma once

#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::sample {

// Adds one row, every value bound.
inline void InsertRow(data::Connection& connection, const std::string& table, const std::vector<std::string>& columns,
                      const std::vector<Variant>& values) {
    std::string names;
    std::string marks;
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    connection.Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

}  // namespace orlan::sample
