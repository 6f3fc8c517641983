#include "orlan/locale/LocaleInfo.h"

namespace orlan::locale {

std::string GetLocaleInfo(LocaleItem item) { return GetLocaleInfo(CurrentLocaleFormat(), item); }

std::string GetLocaleInfo(const LocaleFormat& format, LocaleItem item) {
    switch (item) {
        case LOCALE_SDECIMAL: return format.decimalSeparator;
        case LOCALE_STHOUSAND: return format.thousandsSeparator;
        case LOCALE_SCURRENCY: return format.currencySymbol;
        case LOCALE_SINTLSYMBOL: return format.intlCurrencySymbol;
        case LOCALE_SMONDECIMALSEP: return format.monetaryDecimalSeparator;
        case LOCALE_SMONTHOUSANDSEP: return format.monetaryThousandsSeparator;
        case LOCALE_SMONGROUPING: return format.monetaryGrouping;
        case LOCALE_ICURRDIGITS: return std::to_string(format.currencyDigits);
        case LOCALE_ICURRENCY: return std::to_string(format.positiveCurrencyPattern);
        case LOCALE_INEGCURR: return std::to_string(format.negativeCurrencyPattern);
    }
    return {};
}

}  // namespace orlan::locale
