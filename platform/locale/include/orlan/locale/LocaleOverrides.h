#pragma once

#include <optional>
#include <string>

#include "orlan/locale/LocaleFormat.h"

namespace orlan::locale {

// Settings that win over what the locale says, item by item.
struct LocaleOverrides {
    std::optional<std::string> currencySymbol;
    std::optional<std::string> intlCurrencySymbol;
    std::optional<std::string> monetaryDecimalSeparator;
    std::optional<std::string> monetaryThousandsSeparator;
    std::optional<std::string> monetaryGrouping;
    std::optional<int> currencyDigits;
    std::optional<int> positiveCurrencyPattern;
    std::optional<int> negativeCurrencyPattern;
    std::optional<std::string> decimalSeparator;
    std::optional<std::string> thousandsSeparator;
};

LocaleFormat ApplyOverrides(LocaleFormat format, const LocaleOverrides& overrides);

// The overrides installed for the process (none at first).
LocaleOverrides CurrentLocaleOverrides();
void SetLocaleOverrides(const LocaleOverrides& overrides);

// Installs overrides for a scope and puts the previous ones back after it.
class ScopedLocaleOverrides {
public:
    explicit ScopedLocaleOverrides(const LocaleOverrides& overrides);
    ~ScopedLocaleOverrides();
    ScopedLocaleOverrides(const ScopedLocaleOverrides&) = delete;
    ScopedLocaleOverrides& operator=(const ScopedLocaleOverrides&) = delete;

private:
    LocaleOverrides saved_;
};

// The overrides the environment asks for, for the host to install:
//   ORLAN_CURRENCY_SYMBOL      the currency symbol
//   ORLAN_CURRENCY_DIGITS      the currency digits, 0 to 9
//   ORLAN_DECIMAL_SEPARATOR    the decimal separator of numbers and money
//   ORLAN_THOUSANDS_SEPARATOR  the thousands separator of numbers and money
// A variable that is set counts, even when empty (no thousands separator).
// Digits that are no whole number from 0 to 9 raise Invalid procedure call (5).
LocaleOverrides ReadLocaleOverridesFromEnvironment();

}  // namespace orlan::locale
