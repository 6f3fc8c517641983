#include <gtest/gtest.h>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/locale/LocaleInfo.h"
#include "orlan/locale/LocaleOverrides.h"

namespace orlan::locale {
namespace {

struct InfoCase {
    LocaleItem item;
    const char* expected;
};

TEST(LocaleInfo, AnswersEachItemAsText) {
    LocaleFormat format;
    format.currencySymbol = "€";
    format.intlCurrencySymbol = "EUR";
    format.monetaryDecimalSeparator = ",";
    format.monetaryThousandsSeparator = ".";
    format.monetaryGrouping = "3;0";
    format.currencyDigits = 2;
    format.positiveCurrencyPattern = 3;
    format.negativeCurrencyPattern = 8;
    format.decimalSeparator = ",";
    format.thousandsSeparator = " ";

    const InfoCase cases[] = {
        {LOCALE_SINTLSYMBOL, "EUR"},   {LOCALE_SCURRENCY, "€"},     {LOCALE_SMONDECIMALSEP, ","},
        {LOCALE_SMONTHOUSANDSEP, "."}, {LOCALE_SMONGROUPING, "3;0"}, {LOCALE_ICURRDIGITS, "2"},
        {LOCALE_ICURRENCY, "3"},       {LOCALE_INEGCURR, "8"},       {LOCALE_SDECIMAL, ","},
        {LOCALE_STHOUSAND, " "},       {static_cast<LocaleItem>(0x1A), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLocaleInfo(format, c.item), c.expected) << "item " << c.item;
}

TEST(LocaleInfo, UserLocaleCarriesTheOverrides) {
    testkit::ScopedEnvironment lcAll("LC_ALL", "C");
    LocaleOverrides overrides;
    overrides.currencySymbol = "A$";
    overrides.negativeCurrencyPattern = 0;
    ScopedLocaleOverrides scoped(overrides);

    EXPECT_EQ(GetLocaleInfo(LOCALE_SCURRENCY), "A$");
    EXPECT_EQ(GetLocaleInfo(LOCALE_INEGCURR), "0");
    EXPECT_EQ(GetLocaleInfo(LOCALE_SINTLSYMBOL), "USD");
}

}  // namespace
}  // namespace orlan::locale
