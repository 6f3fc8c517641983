#pragma once

namespace orlan {

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// How dates are read from and written to text where no format is given.
// The text forms used in SQL never depend on these.
struct ValueSettings {
    DateOrder dateOrder = DateOrder::DayMonthYear;
    char dateSeparator = '/';
    char timeSeparator = ':';
};

const ValueSettings& CurrentValueSettings();
void SetValueSettings(const ValueSettings& settings);

// Sets the settings for a scope and puts the old ones back after it.
class ScopedValueSettings {
public:
    explicit ScopedValueSettings(const ValueSettings& settings);
    ~ScopedValueSettings();
    ScopedValueSettings(const ScopedValueSettings&) = delete;
    ScopedValueSettings& operator=(const ScopedValueSettings&) = delete;

private:
    ValueSettings saved_;
};

}  // namespace orlan
