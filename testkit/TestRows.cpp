#include "orlan/testkit/TestRows.h"

#include <algorithm>
#include <stdexcept>

#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"

namespace orlan::testkit {

TestRow WithChanges(TestRow defaults, const TestRow& changes) {
    for (const auto& [name, value] : changes) {
        bool replaced = false;
        for (auto& entry : defaults)
            if (EqualsNoCase(entry.first, name)) {
                entry.second = value;
                replaced = true;
            }
        if (!replaced) defaults.emplace_back(name, value);
    }
    return defaults;
}

namespace {

// Whether the rows name the same columns in the same order, as one statement's values must.
bool SameColumns(const TestRow& row, const TestRow& first) {
    return std::equal(row.begin(), row.end(), first.begin(), first.end(),
                      [](const auto& a, const auto& b) { return EqualsNoCase(a.first, b.first); });
}

}  // namespace

void InsertTestRow(data::Connection& connection, const std::string& table, const TestRow& row) {
    InsertTestRows(connection, table, {row});
}

void InsertTestRows(data::Connection& connection, const std::string& table, const std::vector<TestRow>& rows) {
    if (rows.empty()) return;
    std::string columns, marks;
    for (const auto& [name, value] : rows.front()) {
        const bool quoted = name.find_first_of(" %") != std::string::npos;
        columns += (columns.empty() ? "" : ", ") + (quoted ? "\"" + name + "\"" : name);
        marks += marks.empty() ? "?" : ", ?";
    }
    constexpr std::size_t kRowsAStatement = 100;
    for (std::size_t first = 0; first < rows.size(); first += kRowsAStatement) {
        std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES ";
        std::vector<Variant> values;
        for (std::size_t i = first; i < std::min(rows.size(), first + kRowsAStatement); ++i) {
            if (!SameColumns(rows[i], rows.front()))
                throw std::invalid_argument("the rows for " + table + " name different columns");
            sql += (i == first ? "(" : ", (") + marks + ")";
            for (const auto& [name, value] : rows[i]) values.push_back(value);
        }
        connection.Execute(sql, values);
    }
}

std::vector<ReadRow> ReadRows(const data::ConnectionPtr& connection, const std::string& sql) {
    return ReadRows(connection, sql, {});
}

std::vector<ReadRow> ReadRows(const data::ConnectionPtr& connection, const std::string& sql,
                              const std::vector<Variant>& values) {
    data::Recordset rs;
    rs.Open(sql, values, connection);
    std::vector<ReadRow> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ReadRow row;
        for (long i = 0; i < rs.FieldCount(); ++i) row[rs.Fields(i).Name()] = rs.Fields(i).Value();
        rows.push_back(std::move(row));
    }
    return rows;
}

Variant ReadScalar(const data::ConnectionPtr& connection, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, connection);
    return rs.IsEOF() ? Variant::Null() : rs.Fields(0L).Value();
}

}  // namespace orlan::testkit
