#include <cmath>

#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

struct RoundCase {
    double value;
    int places;
    double expected;
};

TEST(Round, ExactHalvesGoToTheEvenDigit) {
    const RoundCase cases[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.5, 0, 0.0}, {0.5, 0, 0.0},   {1.5, 0, 2.0},
        {2.5, 0, 2.0},    {-2.5, 0, -2.0},  {2.675, 2, 2.68}, {1.005, 2, 1.0}, {0.1251, 2, 0.13},
        {123.456, 1, 123.5}, {0.7, 0, 1.0}, {0.004, 0, 0.0}, {99.995, 2, 100.0}, {1e20, 2, 1e20},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.value, c.places), c.expected) << c.value << " at " << c.places;
    EXPECT_FALSE(std::signbit(Round(-0.4)));
    EXPECT_RAISES(Round(1.5, -1), err::InvalidProcedureCall);
}

TEST(Currency, KeepsFourPlacesExactly) {
    const Currency price = Currency::FromDouble(0.1);
    Currency total;
    for (int i = 0; i < 10; ++i) total += price;
    EXPECT_EQ(total, Currency::FromDouble(1.0));
    EXPECT_EQ(Currency::FromDouble(1.23456).Scaled(), 12346);
    EXPECT_EQ(Currency::FromDouble(-1.23456).Scaled(), -12346);
    EXPECT_EQ((Currency::FromDouble(2.5) * Currency::FromDouble(0.3333)).Scaled(), 8332);  // 0.83325 -> even
    EXPECT_EQ((Currency::FromDouble(1) / Currency::FromDouble(3)).Scaled(), 3333);
    EXPECT_EQ(Round(Currency::FromDouble(0.125), 2), Currency::FromDouble(0.12));
    EXPECT_EQ(Round(Currency::FromDouble(0.135), 2), Currency::FromDouble(0.14));
    EXPECT_EQ(Round(Currency::FromDouble(-2.5), 0), Currency::FromDouble(-2));
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    const Currency largest = Currency::FromScaled(INT64_MAX);
    EXPECT_RAISES(largest + Currency::FromScaled(1), err::Overflow);
    EXPECT_RAISES(-Currency::FromScaled(INT64_MIN), err::Overflow);
    EXPECT_RAISES(largest * Currency::FromDouble(2), err::Overflow);
    EXPECT_RAISES(Currency::FromDouble(1) / Currency(), err::DivisionByZero);
    EXPECT_RAISES(Currency::FromDouble(1e300), err::Overflow);
    EXPECT_EQ(largest.ToString(), "922337203685477.5807");
    EXPECT_EQ(Currency::FromScaled(INT64_MIN).ToString(), "-922337203685477.5808");
}

}  // namespace
}  // namespace orlan
