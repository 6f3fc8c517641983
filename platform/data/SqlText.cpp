#include "orlan/data/SqlText.h"

namespace orlan::data {

// CONCAT is native on the servers; SQLite gets it from the data layer.
std::string SqlConcat(std::initializer_list<std::string_view> parts) {
    std::string out = "CONCAT(";
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += ", ";
        out.append(part);
        first = false;
    }
    return out + ")";
}

std::string SqlRight(BackendKind backend, std::string_view text, int count) {
    // SQLite's SUBSTR counts a negative start from the end, in characters.
    if (backend == BackendKind::Sqlite) return "SUBSTR(" + std::string(text) + ", -" + std::to_string(count) + ")";
    return "RIGHT(" + std::string(text) + ", " + std::to_string(count) + ")";
}

std::string SqlNullsFirst(BackendKind backend, std::string_view sortKey) {
    if (backend != BackendKind::PostgreSql) return std::string(sortKey);
    return std::string(sortKey) + " NULLS FIRST";
}

std::string SqlCaseBlindSortKey(BackendKind backend, std::string_view text) {
    if (backend != BackendKind::PostgreSql) return std::string(text);
    return "LOWER(CAST(" + std::string(text) + " AS TEXT))";
}

}  // namespace orlan::data
