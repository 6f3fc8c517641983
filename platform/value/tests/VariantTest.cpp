#include <gtest/gtest.h>

#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/value/Value.h"

namespace orlan {
namespace {

TEST(Variant, HoldsEachClassicType) {
    EXPECT_EQ(Variant().Type(), VarType::Empty);
    EXPECT_EQ(Variant::Null().Type(), VarType::Null);
    EXPECT_EQ(Variant::Missing().Type(), VarType::Error);
    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
    EXPECT_EQ(Variant(std::int16_t{1}).Type(), VarType::Integer);
    EXPECT_EQ(Variant(1).Type(), VarType::Long);
    EXPECT_EQ(Variant(1L).Type(), VarType::Long);
    EXPECT_EQ(Variant(5000000000LL).Type(), VarType::Double);
    EXPECT_EQ(Variant(1.0f).Type(), VarType::Single);
    EXPECT_EQ(Variant(1.0).Type(), VarType::Double);
    EXPECT_EQ(Variant(Currency()).Type(), VarType::Currency);
    EXPECT_EQ(Variant(Date()).Type(), VarType::Date);
    EXPECT_EQ(Variant("x").Type(), VarType::String);
    EXPECT_EQ(Variant(std::optional<int>()).Type(), VarType::Error);
    EXPECT_EQ(Variant(std::optional<int>(3)).Type(), VarType::Long);
    EXPECT_EQ(TypeName(Variant("x")), "String");
    EXPECT_RAISES(Variant("x").AsLong(), err::TypeMismatch);
}

TEST(Variant, AnErrorValueKeepsItsNumberAndIsNoMissingArgument) {
    const Variant error = CVErr(6);
    EXPECT_EQ(error.Type(), VarType::Error);
    EXPECT_TRUE(IsError(error));
    EXPECT_FALSE(IsMissing(error));
    EXPECT_EQ(error.ErrorNumber(), 6);
    EXPECT_TRUE(IsError(Variant::Missing()));
    EXPECT_TRUE(IsMissing(Variant::Missing()));
    EXPECT_FALSE(IsError(Variant(6)));
    EXPECT_RAISES(Variant(6).ErrorNumber(), err::TypeMismatch);
    EXPECT_RAISES(CLng(error), err::TypeMismatch);
    EXPECT_RAISES(CStr(error), err::TypeMismatch);
}

TEST(Variant, ComparesAsTheClassicOperators) {
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant(std::int16_t{-1}) == Variant(true));
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_FALSE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Compare(Variant::Null(), 1).has_value());
    EXPECT_EQ(Compare(Variant("abc"), Variant("ABC")), 1);
    EXPECT_EQ(Compare(Variant("abc"), Variant("ABC"), true), 0);
    EXPECT_EQ(Compare(Variant(5), Variant("5")), -1);  // a number sorts before a text
    EXPECT_EQ(Compare(Variant(DateSerial(2019, 7, 1)), Variant(43647)), 0);
    EXPECT_TRUE(Variant::Null().Identical(Variant::Null()));
}

TEST(Variant, NumericAndDateTests) {
    EXPECT_TRUE(IsNumeric(Variant("1,234.5")));
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant("12a")));
    EXPECT_FALSE(IsNumeric(Variant::Null()));
    EXPECT_TRUE(IsDate(Variant("2019-07-01")));
    EXPECT_FALSE(IsDate(Variant("2019-02-30")));
    EXPECT_FALSE(IsDate(Variant(43647)));
}


// Currency against Currency or an integer compares exactly, not through a double.
TEST(Variant, CurrencyComparesExactly) {
    const Variant largest = Currency::FromScaled(INT64_MAX);
    const Variant oneUnitLess = Currency::FromScaled(INT64_MAX - 1);
    EXPECT_FALSE(largest == oneUnitLess);
    EXPECT_EQ(Compare(oneUnitLess, largest), -1);
    EXPECT_EQ(Compare(largest, oneUnitLess), 1);
    EXPECT_TRUE(largest == Variant(Currency::FromScaled(INT64_MAX)));
    EXPECT_EQ(Compare(Variant(Currency::FromScaled(21474836470001)), Variant(INT32_MAX)), 1);
    EXPECT_TRUE(Variant(Currency::FromScaled(-10000)) == Variant(true));
    EXPECT_TRUE(Variant(Currency()) == Variant());
    EXPECT_TRUE(Variant(Currency::FromScaled(25000)) == Variant(2.5));
}

}  // namespace
}  // namespace orlan
