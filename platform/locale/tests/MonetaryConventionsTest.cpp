#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "MonetaryConventions.h"

namespace orlan::locale {
namespace {

struct NegativeCase {
    int csPrecedes;
    int sepBySpace;
    int signPosn;
    std::optional<int> expected;
};

TEST(MonetaryConventions, NegativeConventionsGiveTheClassicPattern) {
    const NegativeCase cases[] = {
        {1, 0, 0, 0},  {1, 0, 1, 1},   {1, 0, 4, 2},   {1, 0, 2, 3},
        {0, 0, 0, 4},  {0, 0, 1, 5},   {0, 0, 3, 6},   {0, 0, 2, 7},
        {0, 1, 1, 8},  {1, 1, 1, 9},   {0, 1, 2, 10},  {1, 1, 2, 11},
        {1, 2, 4, 12}, {0, 2, 3, 13},  {1, 1, 0, 14},  {0, 1, 0, 15},
        // Placements that are the same text, or that no classic pattern has exactly.
        {1, 0, 3, 1},  {0, 0, 4, 7},   {1, 1, 3, 9},   {0, 1, 4, 10},
        {1, 1, 4, 12},  // "$- 1.1" is nearest "$ -1.1"
        {0, 1, 3, 13},  // "1.1 -$" is nearest "1.1- $"
        // Conventions the locale leaves open.
        {-1, 0, 1, std::nullopt}, {1, -1, 1, std::nullopt}, {1, 0, -1, std::nullopt}, {1, 0, 5, std::nullopt},
        {2, 0, 1, std::nullopt},  {1, 3, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NegativeCurrencyPattern(c.csPrecedes, c.sepBySpace, c.signPosn), c.expected)
            << "cs_precedes " << c.csPrecedes << " sep_by_space " << c.sepBySpace << " sign_posn " << c.signPosn;
}

TEST(MonetaryConventions, PositiveConventionsGiveTheClassicPattern) {
    EXPECT_EQ(PositiveCurrencyPattern(1, 0), 0);
    EXPECT_EQ(PositiveCurrencyPattern(0, 0), 1);
    EXPECT_EQ(PositiveCurrencyPattern(1, 1), 2);
    EXPECT_EQ(PositiveCurrencyPattern(0, 1), 3);
    EXPECT_EQ(PositiveCurrencyPattern(1, 2), 0) << "no sign shown, so no space to place";
    EXPECT_EQ(PositiveCurrencyPattern(0, 2), 1);
    EXPECT_EQ(PositiveCurrencyPattern(-1, 0), std::nullopt);
    EXPECT_EQ(PositiveCurrencyPattern(1, -1), std::nullopt);
}

struct GroupingStringCase {
    std::string posix;
    const char* expected;
};

TEST(MonetaryConventions, PosixGroupingBecomesTheClassicText) {
    const GroupingStringCase cases[] = {
        {"\3\3", "3;0"},           // the last size repeats
        {"\3", "3;0"},
        {"\3\2", "3;2;0"},
        {"\3\2\2", "3;2;0"},
        {"\4\3", "4;3;0"},
        {"\3\x7f", "3"},           // CHAR_MAX: no grouping beyond
        {"\3\xff", "3"},
        {"", "0"},                 // no grouping at all
        {"\x7f", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupingText(c.posix), c.expected) << "expected " << c.expected;
}

}  // namespace
}  // namespace orlan::locale
