#include "model/ValueText.h"

#include <fmt/core.h>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "orlan/locale/LocaleFormat.h"
#include "orlan/project/Errors.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"

namespace orlan::project::model {
namespace {

[[noreturn]] void Unreadable(const std::string& what, const Variant& value) {
    RaiseProjectError(err::InvalidArgument,
                      "The value \"" + (value.IsNull() ? std::string("Null") : CStr(value)) + "\" is not " + what + ".");
}

bool TryNumber(std::string text, double& number) {
    const locale::LocaleFormat format = locale::CurrentLocaleFormat();
    text = Trim(text);
    if (text.empty()) return false;
    if (format.decimalSeparator != ".") {
        if (!format.thousandsSeparator.empty()) text = Replace(text, format.thousandsSeparator, "");
        text = Replace(text, format.decimalSeparator, ".");
    } else if (!format.thousandsSeparator.empty()) {
        text = Replace(text, format.thousandsSeparator, "");
    }
    if (text.front() == '.') text.insert(text.begin(), '0');
    std::size_t used = 0;
    try {
        number = std::stod(text, &used);
    } catch (const std::invalid_argument&) {
        return false;  // no number: the caller's answer, not a fault
    } catch (const std::out_of_range&) {
        return false;  // beyond a double
    }
    return used == text.size() && std::isfinite(number);
}

double MinutesPerUnit(RateUnit unit, const CalendarOptions& options) {
    switch (unit) {
        case RateUnit::Minute: return 1;
        case RateUnit::Hour: return 60;
        case RateUnit::Day: return options.minutesPerDay;
        case RateUnit::Week: return options.minutesPerWeek;
        case RateUnit::Month: return static_cast<double>(options.minutesPerDay) * options.daysPerMonth;
        case RateUnit::Year: return static_cast<double>(options.minutesPerDay) * options.daysPerMonth * 12;
    }
    return 60;
}

const char* UnitSuffix(RateUnit unit) {
    switch (unit) {
        case RateUnit::Minute: return "m";
        case RateUnit::Hour: return "h";
        case RateUnit::Day: return "d";
        case RateUnit::Week: return "w";
        case RateUnit::Month: return "mo";
        case RateUnit::Year: return "y";
    }
    return "h";
}

std::optional<RateUnit> UnitOf(const std::string& word) {
    const std::string w = LCase(Trim(word));
    if (w == "m" || w == "min" || w == "mins" || w == "minute" || w == "minutes") return RateUnit::Minute;
    if (w == "h" || w == "hr" || w == "hrs" || w == "hour" || w == "hours") return RateUnit::Hour;
    if (w == "d" || w == "dy" || w == "day" || w == "days") return RateUnit::Day;
    if (w == "w" || w == "wk" || w == "week" || w == "weeks") return RateUnit::Week;
    if (w == "mo" || w == "mon" || w == "month" || w == "months") return RateUnit::Month;
    if (w == "y" || w == "yr" || w == "year" || w == "years") return RateUnit::Year;
    return std::nullopt;
}

}  // namespace

std::optional<Date> OptionalDateOf(const Variant& value) {
    if (value.IsEmpty() || value.IsNull()) return std::nullopt;
    if (value.IsDate()) return value.AsDate();
    if (value.IsString()) {
        const std::string text = Trim(value.AsString());
        if (text.empty() || EqualsNoCase(text, "NA")) return std::nullopt;
        Date date;
        if (TryParseDate(text, date)) return date;
    }
    Unreadable("a date", value);
}

Date DateOf(const Variant& value) {
    const auto date = OptionalDateOf(value);
    if (!date) Unreadable("a date", value);
    return *date;
}

Variant DateValue(const std::optional<Date>& date) { return date ? Variant(*date) : Variant("NA"); }

bool FlagOf(const Variant& value) {
    if (value.IsBoolean()) return value.AsBoolean();
    if (value.IsNumber()) return CDbl(value) != 0;
    if (value.IsString()) {
        const std::string text = Trim(value.AsString());
        if (EqualsNoCase(text, "Yes") || EqualsNoCase(text, "True")) return true;
        if (EqualsNoCase(text, "No") || EqualsNoCase(text, "False")) return false;
        double number = 0;
        if (TryNumber(text, number)) return number != 0;
    }
    Unreadable("Yes or No", value);
}

double NumberOf(const Variant& value) {
    if (value.IsNumber()) return CDbl(value);
    double number = 0;
    if (value.IsString() && TryNumber(value.AsString(), number)) return number;
    Unreadable("a number", value);
}

std::string TextOf(const Variant& value) {
    if (value.IsNull()) Unreadable("a text", value);
    return CStr(value);
}

double DurationOf(const Variant& value, const CalendarOptions& options) {
    if (value.IsNumber()) return CDbl(value);
    if (value.IsString()) {
        std::string text = Trim(value.AsString());
        if (!text.empty() && text.back() == '?') text.pop_back();  // an estimated duration
        std::size_t split = 0;
        while (split < text.size() && (std::isdigit(static_cast<unsigned char>(text[split])) || text[split] == '.' ||
                                       text[split] == ','))
            ++split;
        double amount = 0;
        if (split > 0 && TryNumber(text.substr(0, split), amount)) {
            const std::string unit = LCase(Trim(text.substr(split)));
            if (unit.empty() || unit == "m" || unit == "min" || unit == "mins" || unit == "minutes") return amount;
            if (unit == "h" || unit == "hr" || unit == "hrs" || unit == "hours" || unit == "hour") return amount * 60;
            if (unit == "d" || unit == "day" || unit == "days" || unit == "dy") return amount * options.minutesPerDay;
            if (unit == "w" || unit == "wk" || unit == "week" || unit == "weeks") return amount * options.minutesPerWeek;
            if (unit == "mo" || unit == "mon" || unit == "month" || unit == "months")
                return amount * options.minutesPerDay * options.daysPerMonth;
        }
    }
    Unreadable("a duration", value);
}

int MinuteOfTimeText(const std::string& raw) {
    const std::string text = UCase(Trim(raw));
    int hour = 0, minute = 0;
    std::size_t pos = 0;
    auto digits = [&](int& out) {
        const std::size_t start = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) out = out * 10 + (text[pos++] - '0');
        return pos > start && pos - start <= 2;
    };
    bool ok = digits(hour) && pos < text.size() && text[pos++] == ':' && digits(minute);
    std::string rest = ok ? Trim(text.substr(pos)) : std::string();
    if (ok && rest.starts_with(":")) {  // seconds are read past
        int seconds = 0;
        ++pos;
        ok = digits(seconds);
        rest = ok ? Trim(text.substr(pos)) : rest;
    }
    if (ok && minute < 60) {
        if (rest.empty() && hour <= 24) return hour * 60 + minute;
        if ((rest == "AM" || rest == "PM") && hour <= 12) {
            if (hour == 12) hour = 0;
            return (rest == "PM" ? hour + 12 : hour) * 60 + minute;
        }
    }
    RaiseProjectError(err::InvalidArgument, "The time \"" + raw + "\" is not a time of day.");
}

Variant TimeValue(int minute) { return Variant(Date((minute % kMinutesPerDay) / 1440.0)); }

double PerHour(double amount, RateUnit unit, const CalendarOptions& options) {
    return amount * 60.0 / MinutesPerUnit(unit, options);
}

RateValue RateOf(const Variant& value, const CalendarOptions& options) {
    if (value.IsNumber()) return {CDbl(value), RateUnit::Hour};
    if (!value.IsString()) Unreadable("a pay rate", value);
    std::string text = Trim(value.AsString());
    RateUnit unit = RateUnit::Hour;
    if (const auto slash = text.find('/'); slash != std::string::npos) {
        const auto parsed = UnitOf(text.substr(slash + 1));
        if (!parsed) Unreadable("a pay rate", value);
        unit = *parsed;
        text = text.substr(0, slash);
    }
    const locale::LocaleFormat format = locale::CurrentLocaleFormat();
    for (const std::string& symbol : {format.currencySymbol, std::string("$")})
        if (!symbol.empty()) text = Replace(text, symbol, "");
    double amount = 0;
    if (!TryNumber(text, amount) || amount < 0) Unreadable("a pay rate", value);
    return {PerHour(amount, unit, options), unit};
}

std::string RateText(double perHour, RateUnit unit, const CalendarOptions& options) {
    const locale::LocaleFormat format = locale::CurrentLocaleFormat();
    const double amount = perHour * MinutesPerUnit(unit, options) / 60.0;
    const long long cents = std::llround(amount * 100);
    const long long whole = cents / 100;
    return fmt::format("{}{}{}{:02}/{}", format.currencySymbol, whole == 0 ? std::string() : std::to_string(whole),
                       format.decimalSeparator, cents % 100, UnitSuffix(unit));
}

}  // namespace orlan::project::model
