#pragma once

#include <optional>
#include <string>

namespace orlan::locale {

// How a locale writes numbers and money, as the classic locale-info items
// hold it. A default LocaleFormat is what the "C" locale stands for.
struct LocaleFormat {
    std::string currencySymbol = "$";              // LOCALE_SCURRENCY
    std::string intlCurrencySymbol = "USD";        // LOCALE_SINTLSYMBOL
    std::string monetaryDecimalSeparator = ".";    // LOCALE_SMONDECIMALSEP
    std::string monetaryThousandsSeparator = ",";  // LOCALE_SMONTHOUSANDSEP
    // Group sizes from the decimal point leftwards, ";0" to repeat the last:
    // "3;0" is 1,234,567; "3;2;0" is 12,34,567; "3" is 1234,567; "0" none.
    std::string monetaryGrouping = "3;0";          // LOCALE_SMONGROUPING
    int currencyDigits = 2;                        // LOCALE_ICURRDIGITS
    // 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $".
    int positiveCurrencyPattern = 0;               // LOCALE_ICURRENCY
    // 0 "($1.1)", 1 "-$1.1", 2 "$-1.1", 3 "$1.1-", 4 "(1.1$)", 5 "-1.1$",
    // 6 "1.1-$", 7 "1.1$-", 8 "-1.1 $", 9 "-$ 1.1", 10 "1.1 $-",
    // 11 "$ 1.1-", 12 "$ -1.1", 13 "1.1- $", 14 "($ 1.1)", 15 "(1.1 $)".
    int negativeCurrencyPattern = 1;               // LOCALE_INEGCURR
    std::string decimalSeparator = ".";            // LOCALE_SDECIMAL
    std::string thousandsSeparator = ",";          // LOCALE_STHOUSAND

    bool operator==(const LocaleFormat&) const = default;
};

// The format of a named locale ("en_AU.UTF-8"), read without touching the
// process's locale; none when it is not installed.
std::optional<LocaleFormat> LocaleFormatOf(const std::string& localeName);

// What the business code reads as the user's (or the workstation's) locale:
// the program's own conventions, the "C" locale's with the installed
// overrides. The environment's locale (LANG, LC_ALL, LC_MONETARY,
// LC_NUMERIC) is never read, so that nothing the system writes to a file,
// stores or shows depends on the user's locale; the process's own locale
// stays "C" for the same reason.
LocaleFormat CurrentLocaleFormat();

}  // namespace orlan::locale
