#include "OrlanShared/DatabaseFaults.h"

#include <string_view>

namespace OrlanShared {
namespace {

// SQL state classes of the server: connection exceptions, insufficient
// resources (a full disk, no memory), operator intervention (the server shut
// down) and system errors (input and output).
bool IsFaultState(std::string_view state) {
    for (std::string_view prefix : {"08", "53", "57P", "58"})
        if (state.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// SQLite's own result codes, which it reports as the native error: the disk
// is full, its storage fails or is corrupt, it cannot open or write the file,
// or it ran out of memory.
bool IsSqliteFault(long nativeError) {
    constexpr long kNoMemory = 7, kReadOnly = 8, kIoError = 10, kCorrupt = 11, kFull = 13, kCannotOpen = 14,
                   kNotADatabase = 26;
    switch (nativeError & 0xFF) {
        case kNoMemory:
        case kReadOnly:
        case kIoError:
        case kCorrupt:
        case kFull:
        case kCannotOpen:
        case kNotADatabase: return true;
        default: return false;
    }
}

}  // namespace

bool IsDatabaseFault(const orlan::data::Connection& connection) {
    if (!connection.IsOpen()) return true;
    const bool sqlite = connection.Kind() == orlan::data::BackendKind::Sqlite;
    for (const orlan::data::Error& error : connection.Errors())
        if (IsFaultState(error.SQLState) || (sqlite && IsSqliteFault(error.NativeError))) return true;
    return false;
}

}  // namespace OrlanShared
