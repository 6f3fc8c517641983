#include "MonetaryConventions.h"

#include <climits>
#include <vector>

namespace orlan::locale {
namespace {

bool InRange(int value, int count) { return value >= 0 && value < count; }

// [cs_precedes][sep_by_space]
constexpr int kPositivePatternByPosition[2][3] = {
    {1, 3, 1},  // 1.1$, 1.1 $, and with the sign (never shown) apart: 1.1$
    {0, 2, 0},  // $1.1, $ 1.1, $1.1
};

// [cs_precedes][sep_by_space][sign_posn]; sign_posn: 0 parentheses, 1 sign
// before amount and symbol, 2 after both, 3 just before the symbol, 4 just after it.
constexpr int kNegativePatternByPosition[2][3][5] = {
    {
        {4, 5, 7, 6, 7},     // (1.1$)  -1.1$   1.1$-   1.1-$   1.1$-
        {15, 8, 10, 13, 10},  // (1.1 $) -1.1 $  1.1 $-  1.1- $  1.1 $-
        {4, 5, 7, 13, 7},    // space only between an adjacent sign and symbol
    },
    {
        {0, 1, 3, 1, 2},     // ($1.1)  -$1.1   $1.1-   -$1.1   $-1.1
        {14, 9, 11, 9, 12},  // ($ 1.1) -$ 1.1  $ 1.1-  -$ 1.1  $ -1.1
        {0, 1, 3, 1, 12},    // space only between an adjacent sign and symbol
    },
};

}  // namespace

std::optional<int> PositiveCurrencyPattern(int csPrecedes, int sepBySpace) {
    if (!InRange(csPrecedes, 2) || !InRange(sepBySpace, 3)) return std::nullopt;
    return kPositivePatternByPosition[csPrecedes][sepBySpace];
}

std::optional<int> NegativeCurrencyPattern(int csPrecedes, int sepBySpace, int signPosn) {
    if (!InRange(csPrecedes, 2) || !InRange(sepBySpace, 3) || !InRange(signPosn, 5)) return std::nullopt;
    return kNegativePatternByPosition[csPrecedes][sepBySpace][signPosn];
}

std::string GroupingText(std::string_view posixGrouping) {
    // POSIX repeats the last size unless a CHAR_MAX ends the list.
    std::vector<int> sizes;
    bool repeatLast = true;
    for (const char byte : posixGrouping) {
        const int size = static_cast<unsigned char>(byte);
        if (size == 0) break;
        if (size >= CHAR_MAX) {
            repeatLast = false;
            break;
        }
        sizes.push_back(size);
    }
    if (sizes.empty()) return "0";
    // "\3\3" repeats three as "\3" does.
    if (repeatLast)
        while (sizes.size() > 1 && sizes[sizes.size() - 1] == sizes[sizes.size() - 2]) sizes.pop_back();

    std::string text;
    for (const int size : sizes) text += (text.empty() ? "" : ";") + std::to_string(size);
    return repeatLast ? text + ";0" : text;
}

}  // namespace orlan::locale
