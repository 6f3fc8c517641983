#include <cctype>
#include <clocale>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/locale/LocaleFormat.h"

namespace orlan::locale {
namespace {

using testkit::ScopedEnvironment;

LocaleFormat Format(const char* currencySymbol, const char* intlSymbol, const char* monetaryDecimal,
                    const char* monetaryThousands, const char* grouping, int digits, int positivePattern,
                    int negativePattern, const char* decimal, const char* thousands) {
    return {currencySymbol, intlSymbol,      monetaryDecimal, monetaryThousands, grouping,
            digits,         positivePattern, negativePattern, decimal,           thousands};
}

const LocaleFormat kPosixDefaults = Format("$", "USD", ".", ",", "3;0", 2, 0, 1, ".", ",");

TEST(LocaleFormat, PosixLocalesGiveTheClassicDefaults) {
    EXPECT_EQ(LocaleFormat{}, kPosixDefaults);
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) EXPECT_EQ(LocaleFormatOf(name), kPosixDefaults) << name;
}

TEST(LocaleFormat, LocaleThatIsNotInstalledGivesNothing) {
    EXPECT_EQ(LocaleFormatOf("xx_XX.UTF-8"), std::nullopt);
}

struct InstalledCase {
    const char* name;
    LocaleFormat expected;
};

class InstalledLocaleTest : public ::testing::TestWithParam<InstalledCase> {};

// Each runs where `locale -a` lists the locale, and is skipped elsewhere.
TEST_P(InstalledLocaleTest, ReadsTheLocalesMoneyAndNumberItems) {
    const auto& c = GetParam();
    const auto format = LocaleFormatOf(c.name);
    if (!format) GTEST_SKIP() << c.name << " is not installed";
    EXPECT_EQ(*format, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, InstalledLocaleTest,
    ::testing::Values(InstalledCase{"en_AU.UTF-8", Format("$", "AUD", ".", ",", "3;0", 2, 0, 1, ".", ",")},
                      InstalledCase{"en_US.UTF-8", Format("$", "USD", ".", ",", "3;0", 2, 0, 1, ".", ",")},
                      InstalledCase{"de_DE.UTF-8", Format("€", "EUR", ",", ".", "3;0", 2, 3, 8, ",", ".")},
                      InstalledCase{"nl_NL.UTF-8", Format("€", "EUR", ",", ".", "3;0", 2, 2, 12, ",", ".")},
                      InstalledCase{"en_IN.UTF-8", Format("₹", "INR", ".", ",", "3;2;0", 2, 0, 1, ".", ",")},
                      // A locale of another character set is read into UTF-8.
                      InstalledCase{"de_DE.ISO-8859-15", Format("€", "EUR", ",", ".", "3;0", 2, 3, 8, ",", ".")}),
    [](const ::testing::TestParamInfo<InstalledCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The environment's locale, whole or by category, changes nothing the
// program reads as the user's locale: under de_DE or tr_TR a rate written
// "$70.00/h" would otherwise read back as 7000, in euros.
TEST(CurrentLocaleFormat, IsTheProgramsOwnWhateverLocaleTheEnvironmentNames) {
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        if (!LocaleFormatOf(locale)) {
            ADD_FAILURE() << locale << " is not installed: run the test under the suite's locales";
            continue;
        }
        for (const char* variable : {"LANG", "LC_ALL", "LC_MONETARY", "LC_NUMERIC"}) {
            ScopedEnvironment named(variable, locale);
            EXPECT_EQ(CurrentLocaleFormat(), kPosixDefaults) << variable << "=" << locale;
        }
    }
}

TEST(LocaleFormat, ReadingANamedLocaleLeavesTheProcessLocaleAlone) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    LocaleFormatOf("de_DE.UTF-8");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_EQ(before, "C") << "nothing sets the process's locale";
}

}  // namespace
}  // namespace orlan::locale
