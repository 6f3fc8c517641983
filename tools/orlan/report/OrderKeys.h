#pragma once

#include <string>

#include "orlan/data/Statement.h"

namespace orlan::host {

// The order reports keep revenue and billings that no quote or order holds,
// and items of no project, under the marker "~~~~~~~~"; a reader is told so in words.
inline constexpr const char* kNoOrderOrProject = "~~~~~~~~";

inline std::string ShownOrderNumber(const std::string& number) {
    return number == kNoOrderOrProject ? "(no order)" : number;
}

inline std::string ShownProjectCode(const std::string& code) {
    return code == kNoOrderOrProject ? "(no project)" : code;
}

// The sort key of a column of quote numbers or project codes: the marker
// after every code, on every collation. Only byte order puts "~" after
// letters and digits; a linguistic collation (de_DE, tr_TR, ICU) sorts it
// first.
inline data::Statement MarkerLastOrder(const std::string& column) {
    return "CASE WHEN " + column + " = " + data::Bound(kNoOrderOrProject) + " THEN 1 ELSE 0 END, " + column;
}

}  // namespace orlan::host
