#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/locale/LocaleOverrides.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::locale {
namespace {

using testkit::ScopedEnvironment;

TEST(LocaleOverrides, EachGivenItemWinsAndTheOthersStay) {
    LocaleOverrides overrides;
    overrides.currencySymbol = "£";
    overrides.currencyDigits = 0;
    overrides.negativeCurrencyPattern = 0;
    overrides.monetaryThousandsSeparator = "";

    LocaleFormat expected;
    expected.currencySymbol = "£";
    expected.currencyDigits = 0;
    expected.negativeCurrencyPattern = 0;
    expected.monetaryThousandsSeparator = "";
    EXPECT_EQ(ApplyOverrides(LocaleFormat{}, overrides), expected);
}

TEST(LocaleOverrides, InstalledOverridesWinOverTheSystemLocaleForTheirScope) {
    ScopedEnvironment lcAll("LC_ALL", "C");
    LocaleOverrides overrides;
    overrides.currencySymbol = "NZ$";
    overrides.decimalSeparator = ",";
    {
        ScopedLocaleOverrides scoped(overrides);
        EXPECT_EQ(CurrentLocaleFormat().currencySymbol, "NZ$");
        EXPECT_EQ(CurrentLocaleFormat().decimalSeparator, ",");
        EXPECT_EQ(CurrentLocaleFormat().intlCurrencySymbol, "USD");
    }
    EXPECT_EQ(CurrentLocaleFormat(), LocaleFormat{});
    EXPECT_FALSE(CurrentLocaleOverrides().currencySymbol.has_value());
}

// Every test starts with none of the variables set.
class EnvironmentOverridesTest : public ::testing::Test {
protected:
    ScopedEnvironment symbol_{"ORLAN_CURRENCY_SYMBOL", std::nullopt};
    ScopedEnvironment digits_{"ORLAN_CURRENCY_DIGITS", std::nullopt};
    ScopedEnvironment decimal_{"ORLAN_DECIMAL_SEPARATOR", std::nullopt};
    ScopedEnvironment thousands_{"ORLAN_THOUSANDS_SEPARATOR", std::nullopt};
};

TEST_F(EnvironmentOverridesTest, NoVariablesOverrideNothing) {
    EXPECT_EQ(ApplyOverrides(LocaleFormat{}, ReadLocaleOverridesFromEnvironment()), LocaleFormat{});
}

TEST_F(EnvironmentOverridesTest, VariablesOverrideMoneyAndNumbersAlike) {
    ScopedEnvironment symbol("ORLAN_CURRENCY_SYMBOL", "€");
    ScopedEnvironment digits("ORLAN_CURRENCY_DIGITS", "3");
    ScopedEnvironment decimal("ORLAN_DECIMAL_SEPARATOR", ",");
    ScopedEnvironment thousands("ORLAN_THOUSANDS_SEPARATOR", "");  // set and empty: no separator

    const auto format = ApplyOverrides(LocaleFormat{}, ReadLocaleOverridesFromEnvironment());
    EXPECT_EQ(format.currencySymbol, "€");
    EXPECT_EQ(format.currencyDigits, 3);
    EXPECT_EQ(format.monetaryDecimalSeparator, ",");
    EXPECT_EQ(format.decimalSeparator, ",");
    EXPECT_EQ(format.monetaryThousandsSeparator, "");
    EXPECT_EQ(format.thousandsSeparator, "");
    EXPECT_EQ(format.intlCurrencySymbol, "USD");
}

TEST_F(EnvironmentOverridesTest, DigitsThatAreNoWholeNumberFromZeroToNineAreRefused) {
    for (const char* text : {"", "x", "2.5", "-1", "10", " 2"}) {
        ScopedEnvironment digits("ORLAN_CURRENCY_DIGITS", text);
        EXPECT_RAISES(ReadLocaleOverridesFromEnvironment(), err::InvalidProcedureCall) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace orlan::locale
