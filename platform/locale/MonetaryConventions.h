#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orlan::locale {

// The POSIX monetary conventions turned into the classic locale-info items.
// Each argument is the locale's value, or -1 when the locale leaves it open;
// an open or unknown value gives no pattern.

// From p_cs_precedes and p_sep_by_space.
std::optional<int> PositiveCurrencyPattern(int csPrecedes, int sepBySpace);

// From n_cs_precedes, n_sep_by_space and n_sign_posn. Where POSIX can place
// a space that no classic pattern has ("$- 1.1"), the nearest pattern wins.
std::optional<int> NegativeCurrencyPattern(int csPrecedes, int sepBySpace, int signPosn);

// From the bytes of mon_grouping ("\3\3") to the classic text ("3;0").
std::string GroupingText(std::string_view posixGrouping);

}  // namespace orlan::locale
