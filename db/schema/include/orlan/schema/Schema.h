#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::schema {

// One schema script of db/schema, carried in the program.
struct Script {
    std::string_view name;
    std::string_view text;
};

// Every script, in the order they are applied.
const std::vector<Script>& Scripts();

// Creates the whole schema on an empty database, in one transaction: a
// failure leaves none of it.
void CreateSchema(data::Connection& connection);

// The schema's tables the database already holds.
std::vector<std::string> TablesPresent(data::Connection& connection);

// The tables the schema creates, in order.
std::vector<std::string> Tables();

}  // namespace orlan::schema
