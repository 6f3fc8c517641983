#pragma once

#include <string>
#include <string_view>

namespace orlan::locale {

// Puts the separator between the groups of a run of integer digits, by a
// grouping text of the classic form ("3;0", "3;2;0", "3", "0"). A text that
// is no grouping groups by threes.
std::string GroupDigits(std::string_view digits, std::string_view grouping, std::string_view separator);

}  // namespace orlan::locale
