#pragma once

#include <string>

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

}  // namespace orlan::host
