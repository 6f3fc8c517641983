#include "OrlanShared/DatabaseFaults.h"

#include <string_view>

namespace OrlanShared {
namespace {

// SQL state classes of a fault of the database itself: connection
// exceptions, insufficient resources (a full disk, no memory), operator
// intervention (the server shut down), system errors (input and output),
// internal errors (corrupt data) and a database that cannot be written.
bool IsFaultState(std::string_view state) {
    for (std::string_view prefix : {"08", "53", "57P", "58", "XX", "25006"})
        if (state.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

bool IsDatabaseFault(const orlan::data::Connection& connection) {
    if (!connection.IsOpen()) return true;
    for (const orlan::data::Error& error : connection.Errors())
        if (IsFaultState(error.SQLState)) return true;
    return false;
}

}  // namespace OrlanShared
