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

}  // namespace orlan::data
