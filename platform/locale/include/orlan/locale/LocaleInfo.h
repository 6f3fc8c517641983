#pragma once

#include <string>

#include "orlan/locale/LocaleFormat.h"

namespace orlan::locale {

// The classic locale-info item numbers of the items this layer knows.
enum LocaleItem : int {
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SCURRENCY = 0x14,
    LOCALE_SINTLSYMBOL = 0x15,
    LOCALE_SMONDECIMALSEP = 0x16,
    LOCALE_SMONTHOUSANDSEP = 0x17,
    LOCALE_SMONGROUPING = 0x18,
    LOCALE_ICURRDIGITS = 0x19,
    LOCALE_ICURRENCY = 0x1B,
    LOCALE_INEGCURR = 0x1C,
};

// One item of the user's locale (CurrentLocaleFormat) as text, numbers in
// digits ("2"), the way the classic locale-info call answers; "" for an item
// this layer does not know.
std::string GetLocaleInfo(LocaleItem item);
std::string GetLocaleInfo(const LocaleFormat& format, LocaleItem item);

}  // namespace orlan::locale
