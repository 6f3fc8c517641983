#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "CodesetConversion.h"
#include "MonetaryConventions.h"
#include "orlan/locale/LocaleFormat.h"
#include "orlan/value/Text.h"

namespace orlan::locale {
namespace {

bool IsPosixLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// One category of a named locale, with its character type so that its texts
// can be read in the right character set.
class LocaleCategory {
public:
    LocaleCategory(int categoryMask, const std::string& name)
        : handle_(newlocale(categoryMask | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr))) {}
    ~LocaleCategory() {
        if (handle_ != nullptr) freelocale(handle_);
    }
    LocaleCategory(const LocaleCategory&) = delete;
    LocaleCategory& operator=(const LocaleCategory&) = delete;

    bool Installed() const { return handle_ != nullptr; }

    std::string Text(nl_item item) const { return ToUtf8(Raw(item), nl_langinfo_l(CODESET, handle_)); }
    std::string_view Raw(nl_item item) const { return nl_langinfo_l(item, handle_); }
    // A one-byte number; -1 where the locale leaves it open (CHAR_MAX).
    int Number(nl_item item) const {
        const int value = static_cast<unsigned char>(*nl_langinfo_l(item, handle_));
        return value >= CHAR_MAX ? -1 : value;
    }

private:
    locale_t handle_;
};

void ReadMonetary(const LocaleCategory& locale, LocaleFormat& format) {
    const LocaleFormat defaults;
    format.currencySymbol = locale.Text(CURRENCY_SYMBOL);
    format.intlCurrencySymbol = RTrim(locale.Text(INT_CURR_SYMBOL));  // "AUD " carries its separator
    format.monetaryDecimalSeparator = locale.Text(MON_DECIMAL_POINT);
    format.monetaryThousandsSeparator = locale.Text(MON_THOUSANDS_SEP);
    format.monetaryGrouping = GroupingText(locale.Raw(MON_GROUPING));
    const int digits = locale.Number(FRAC_DIGITS);
    format.currencyDigits = digits >= 0 ? digits : defaults.currencyDigits;
    format.positiveCurrencyPattern =
        PositiveCurrencyPattern(locale.Number(P_CS_PRECEDES), locale.Number(P_SEP_BY_SPACE))
            .value_or(defaults.positiveCurrencyPattern);
    format.negativeCurrencyPattern =
        NegativeCurrencyPattern(locale.Number(N_CS_PRECEDES), locale.Number(N_SEP_BY_SPACE),
                                locale.Number(N_SIGN_POSN))
            .value_or(defaults.negativeCurrencyPattern);
}

void ReadNumeric(const LocaleCategory& locale, LocaleFormat& format) {
    format.decimalSeparator = locale.Text(RADIXCHAR);
    format.thousandsSeparator = locale.Text(THOUSEP);
}

using CategoryReader = std::function<void(const LocaleCategory&, LocaleFormat&)>;

// Reads one category into format; a "C" locale keeps the defaults. False
// when the locale is not installed.
bool ReadCategory(int categoryMask, const std::string& name, const CategoryReader& read, LocaleFormat& format) {
    if (IsPosixLocale(name)) return true;
    const LocaleCategory locale(categoryMask, name);
    if (!locale.Installed()) return false;
    read(locale, format);
    return true;
}

}  // namespace

std::optional<LocaleFormat> LocaleFormatOf(const std::string& localeName) {
    LocaleFormat format;
    if (!ReadCategory(LC_MONETARY_MASK, localeName, ReadMonetary, format)) return std::nullopt;
    if (!ReadCategory(LC_NUMERIC_MASK, localeName, ReadNumeric, format)) return std::nullopt;
    return format;
}

}  // namespace orlan::locale
