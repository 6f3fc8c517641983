#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/locale/FormatCurrency.h"
#include "orlan/locale/LocaleOverrides.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::locale {
namespace {

LocaleFormat WithPatterns(int positive, int negative) {
    LocaleFormat format;
    format.positiveCurrencyPattern = positive;
    format.negativeCurrencyPattern = negative;
    return format;
}

TEST(FormatCurrency, PositivePatternsPlaceTheSymbol) {
    const char* expected[] = {"$1,234.50", "1,234.50$", "$ 1,234.50", "1,234.50 $"};
    for (int pattern = 0; pattern < 4; ++pattern)
        EXPECT_EQ(FormatCurrency(1234.5, WithPatterns(pattern, 1)), expected[pattern]) << "pattern " << pattern;
}

TEST(FormatCurrency, NegativePatternsPlaceTheSymbolAndSign) {
    const char* expected[] = {
        "($1,234.50)", "-$1,234.50",  "$-1,234.50",  "$1,234.50-",  "(1,234.50$)",  "-1,234.50$",
        "1,234.50-$",  "1,234.50$-",  "-1,234.50 $", "-$ 1,234.50", "1,234.50 $-",  "$ 1,234.50-",
        "$ -1,234.50", "1,234.50- $", "($ 1,234.50)", "(1,234.50 $)",
    };
    for (int pattern = 0; pattern < 16; ++pattern) {
        EXPECT_EQ(FormatCurrency(-1234.5, WithPatterns(0, pattern)), expected[pattern]) << "pattern " << pattern;
        EXPECT_EQ(FormatCurrency(Currency::FromDouble(-1234.5), WithPatterns(0, pattern)), expected[pattern])
            << "pattern " << pattern;
    }
}

TEST(FormatCurrency, PatternOutOfRangeTakesTheDefault) {
    EXPECT_EQ(FormatCurrency(-5.0, WithPatterns(0, 16)), "-$5.00");
    EXPECT_EQ(FormatCurrency(5.0, WithPatterns(-1, 1)), "$5.00");
}

TEST(FormatCurrency, LocaleSymbolAndSeparatorsAreUsed) {
    LocaleFormat german;
    german.currencySymbol = "€";
    german.monetaryDecimalSeparator = ",";
    german.monetaryThousandsSeparator = ".";
    german.positiveCurrencyPattern = 3;
    german.negativeCurrencyPattern = 8;
    german.decimalSeparator = "?";  // the number separators play no part in money
    german.thousandsSeparator = "?";
    EXPECT_EQ(FormatCurrency(1234567.5, german), "1.234.567,50 €");
    EXPECT_EQ(FormatCurrency(-0.5, german), "-0,50 €");

    LocaleFormat swiss;
    swiss.currencySymbol = "CHF";
    swiss.monetaryThousandsSeparator = "’";
    swiss.positiveCurrencyPattern = 2;
    EXPECT_EQ(FormatCurrency(1234567.0, swiss), "CHF 1’234’567.00");
}

struct GroupingCase {
    const char* grouping;
    double amount;
    int digits;
    const char* expected;
};

TEST(FormatCurrency, GroupsTheIntegerDigitsByTheGrouping) {
    const GroupingCase cases[] = {
        {"3;0", 1234567.891, 2, "$1,234,567.89"},
        {"3;0", 999.0, 2, "$999.00"},
        {"3;0", 1000.0, 0, "$1,000"},
        {"3;0", 0.25, 2, "$0.25"},
        {"3;2;0", 123456789.0, 0, "$12,34,56,789"},
        {"3;2", 123456789.0, 0, "$1234,56,789"},
        {"3", 1234567.0, 0, "$1234,567"},
        {"4;0", 123456789.0, 0, "$1,2345,6789"},
        {"0", 1234567.0, 2, "$1234567.00"},
        {"", 1234567.0, 2, "$1234567.00"},
        {"nonsense", 1234567.0, 0, "$1,234,567"},
    };
    for (const auto& c : cases) {
        LocaleFormat format;
        format.monetaryGrouping = c.grouping;
        EXPECT_EQ(FormatCurrency(c.amount, format, c.digits), c.expected) << "grouping " << c.grouping;
    }
}

struct RoundingCase {
    double amount;
    int digits;
    const char* expected;
};

TEST(FormatCurrency, RoundsHalfAwayFromZeroToTheDigits) {
    const RoundingCase cases[] = {
        {2.675, 2, "$2.68"},   {0.125, 2, "$0.13"},    {-0.125, 2, "-$0.13"}, {1.005, 2, "$1.01"},
        {2.5, 0, "$3"},        {-2.5, 0, "-$3"},       {0.5, 0, "$1"},        {1234.5678, 3, "$1,234.568"},
        {0.1, 6, "$0.100000"}, {-0.004, 2, "$0.00"},   {-0.0, 2, "$0.00"},    {1e15, 2, "$1,000,000,000,000,000.00"},
        {9.995, 2, "$10.00"},  {-999.995, 2, "-$1,000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatCurrency(c.amount, LocaleFormat{}, c.digits), c.expected) << c.amount;
}

TEST(FormatCurrency, DigitsDefaultToTheLocalesCurrencyDigits) {
    LocaleFormat format;
    format.currencyDigits = 3;
    EXPECT_EQ(FormatCurrency(1.23456, format), "$1.235");
    format.currencyDigits = 0;
    EXPECT_EQ(FormatCurrency(1234.5, format), "$1,235");
    EXPECT_EQ(FormatCurrency(1234.5, format, 1), "$1,234.5");
}

struct CurrencyCase {
    std::int64_t scaled;
    int digits;
    const char* expected;
};

TEST(FormatCurrency, CurrencyAmountsKeepEveryDigit) {
    const CurrencyCase cases[] = {
        {std::numeric_limits<std::int64_t>::max(), 2, "$922,337,203,685,477.58"},
        {std::numeric_limits<std::int64_t>::min(), 2, "-$922,337,203,685,477.58"},
        {std::numeric_limits<std::int64_t>::max(), 4, "$922,337,203,685,477.5807"},
        {1250, 2, "$0.13"},
        {-50, 2, "-$0.01"},
        {-49, 2, "$0.00"},
        {12345, 6, "$1.234500"},
        {25000, 0, "$3"},
        {0, 2, "$0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrency(Currency::FromScaled(c.scaled), LocaleFormat{}, c.digits), c.expected) << c.scaled;
}

TEST(FormatCurrency, RefusesDigitsBelowMinusOneAndAmountsThatAreNoNumber) {
    EXPECT_RAISES(FormatCurrency(1.0, LocaleFormat{}, -2), err::InvalidProcedureCall);
    EXPECT_RAISES(FormatCurrency(std::nan(""), LocaleFormat{}), err::Overflow);
    EXPECT_RAISES(FormatCurrency(std::numeric_limits<double>::infinity(), LocaleFormat{}), err::Overflow);
}

class UserLocaleFormatCurrencyTest : public ::testing::Test {
protected:
    testkit::ScopedEnvironment lcAll_{"LC_ALL", "C"};
};

TEST_F(UserLocaleFormatCurrencyTest, FollowsTheInstalledOverrides) {
    LocaleOverrides overrides;
    overrides.currencySymbol = "€";
    overrides.currencyDigits = 0;
    ScopedLocaleOverrides scoped(overrides);
    EXPECT_EQ(FormatCurrency(1234.5), "€1,235");
    EXPECT_EQ(FormatCurrency(Currency::FromDouble(-1234.5)), "-€1,235");
    EXPECT_EQ(FormatCurrency(1234.5, 2), "€1,234.50");
}

TEST_F(UserLocaleFormatCurrencyTest, TakesAnyValueThatIsANumber) {
    EXPECT_EQ(FormatCurrency(Variant("12.5")), "$12.50");
    EXPECT_EQ(FormatCurrency(Variant(Currency::FromScaled(std::numeric_limits<std::int64_t>::max()))),
              "$922,337,203,685,477.58");
    EXPECT_EQ(FormatCurrency(Variant(-3)), "-$3.00");
    EXPECT_RAISES(FormatCurrency(Variant::Null()), err::InvalidUseOfNull);
    EXPECT_RAISES(FormatCurrency(Variant("abc")), err::TypeMismatch);
}

}  // namespace
}  // namespace orlan::locale
