#pragma once

// Whole tables as text, to tell a period's data before and after.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace CycleCloser::testing {

using TableRows = std::map<std::string, std::vector<std::string>>;

// Every row of each table as its column texts, sorted, bar the columns left out.
TableRows SnapshotTables(const orlan::data::ConnectionPtr& connection, const std::vector<std::string>& tables,
                         const std::set<std::string>& leftOut = {});
// Expects the tables equal, naming the rows that went and came.
void ExpectSameTables(const TableRows& expected, const TableRows& actual, const std::string& when);

}  // namespace CycleCloser::testing
