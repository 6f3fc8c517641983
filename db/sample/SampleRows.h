#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"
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

// A row as column and value pairs, for rows built up in steps.
using Fields = std::vector<std::pair<std::string, Variant>>;

inline void InsertRow(data::Connection& connection, const std::string& table, const Fields& fields) {
    std::vector<std::string> columns;
    std::vector<Variant> values;
    for (const auto& [column, value] : fields) {
        columns.push_back(column);
        values.push_back(value);
    }
    InsertRow(connection, table, columns, values);
}

// The sample's first project by code; empty when there is none.
inline std::string FirstProjectCode(data::Connection& connection) {
    data::Recordset project;
    project.Open("SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"", connection.shared_from_this());
    return project.IsEOF() ? std::string() : CStr(project.Fields(0L).Value());
}

}  // namespace orlan::sample
