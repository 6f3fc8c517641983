#include "orlan/locale/LocaleOverrides.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

#include "orlan/locale/LocaleFormat.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::locale {
namespace {

std::mutex& OverridesMutex() {
    static std::mutex mutex;
    return mutex;
}

LocaleOverrides& Installed() {
    static LocaleOverrides overrides;
    return overrides;
}

LocaleOverrides Exchange(const LocaleOverrides& next) {
    std::lock_guard lock(OverridesMutex());
    LocaleOverrides previous = Installed();
    Installed() = next;
    return previous;
}

template <typename T>
void Take(T& item, const std::optional<T>& override) {
    if (override) item = *override;
}

std::optional<std::string> Environment(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

int CurrencyDigitsFrom(const char* variable, const std::string& text) {
    int digits = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digits);
    if (error != std::errc{} || end != text.data() + text.size() || digits < 0 || digits > 9)
        Raise(err::InvalidProcedureCall,
              std::string(variable) + " must be a whole number from 0 to 9, not \"" + text + "\"");
    return digits;
}

}  // namespace

LocaleFormat ApplyOverrides(LocaleFormat format, const LocaleOverrides& overrides) {
    Take(format.currencySymbol, overrides.currencySymbol);
    Take(format.intlCurrencySymbol, overrides.intlCurrencySymbol);
    Take(format.monetaryDecimalSeparator, overrides.monetaryDecimalSeparator);
    Take(format.monetaryThousandsSeparator, overrides.monetaryThousandsSeparator);
    Take(format.monetaryGrouping, overrides.monetaryGrouping);
    Take(format.currencyDigits, overrides.currencyDigits);
    Take(format.positiveCurrencyPattern, overrides.positiveCurrencyPattern);
    Take(format.negativeCurrencyPattern, overrides.negativeCurrencyPattern);
    Take(format.decimalSeparator, overrides.decimalSeparator);
    Take(format.thousandsSeparator, overrides.thousandsSeparator);
    return format;
}

LocaleFormat CurrentLocaleFormat() { return ApplyOverrides(LocaleFormat{}, CurrentLocaleOverrides()); }

LocaleOverrides CurrentLocaleOverrides() {
    std::lock_guard lock(OverridesMutex());
    return Installed();
}

void SetLocaleOverrides(const LocaleOverrides& overrides) { Exchange(overrides); }

ScopedLocaleOverrides::ScopedLocaleOverrides(const LocaleOverrides& overrides) : saved_(Exchange(overrides)) {}

ScopedLocaleOverrides::~ScopedLocaleOverrides() { Exchange(saved_); }

LocaleOverrides ReadLocaleOverridesFromEnvironment() {
    LocaleOverrides overrides;
    overrides.currencySymbol = Environment("ORLAN_CURRENCY_SYMBOL");
    if (const auto digits = Environment("ORLAN_CURRENCY_DIGITS"))
        overrides.currencyDigits = CurrencyDigitsFrom("ORLAN_CURRENCY_DIGITS", *digits);
    // One decimal and one thousands separator for numbers and money alike.
    overrides.decimalSeparator = overrides.monetaryDecimalSeparator = Environment("ORLAN_DECIMAL_SEPARATOR");
    overrides.thousandsSeparator = overrides.monetaryThousandsSeparator = Environment("ORLAN_THOUSANDS_SEPARATOR");
    return overrides;
}

}  // namespace orlan::locale
