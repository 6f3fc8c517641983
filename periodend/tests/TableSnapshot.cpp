#include "TableSnapshot.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace CycleCloser::testing {
namespace {

std::string Differences(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::string text;
    for (const std::string& row : before)
        if (std::find(after.begin(), after.end(), row) == after.end()) text += "  gone: " + row + "\n";
    for (const std::string& row : after)
        if (std::find(before.begin(), before.end(), row) == before.end()) text += "  came: " + row + "\n";
    return text;
}

}  // namespace

TableRows SnapshotTables(const orlan::data::ConnectionPtr& connection, const std::vector<std::string>& tables,
                         const std::set<std::string>& leftOut) {
    TableRows snapshot;
    for (const std::string& table : tables) {
        std::vector<std::string>& rows = snapshot[table];
        for (const auto& row : orlan::testkit::ReadRows(connection, "SELECT * FROM " + table)) {
            std::string text;
            for (const auto& [column, value] : row)
                if (!leftOut.count(column)) text += column + "=" + (value.IsNull() ? "~" : orlan::CStr(value)) + ";";
            rows.push_back(text);
        }
        std::sort(rows.begin(), rows.end());
    }
    return snapshot;
}

void ExpectSameTables(const TableRows& expected, const TableRows& actual, const std::string& when) {
    for (const auto& [table, rows] : expected)
        EXPECT_EQ(rows, actual.at(table)) << when << " " << table << "\n" << Differences(rows, actual.at(table));
}

}  // namespace CycleCloser::testing
