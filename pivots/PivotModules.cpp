#include "CrossTabBuilder/PivotModules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

double GetServiceUnitMinutes(const std::string& serviceUnit) {
    Component& component = ThisComponent();
    double minutes = 60;
    std::string statement;
    support::ScopedRecordset units(component);
    try {
        statement = "SELECT ServiceUnits.Minutes FROM ServiceUnits WHERE ServiceUnits.ServiceUnit = ?";
        units.OpenReadOnly(statement, {orlan::Variant(serviceUnit)});
        if (!units.Empty()) {
            const orlan::Variant stored = units->Fields("Minutes").Value();
            if (stored.IsNull()) orlan::Raise(94, "Invalid use of Null");
            minutes = orlan::CDbl(stored);
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kServiceUnitPoint, "-003"),
                                            messages::kServiceUnitText,
                                            orlan::data::ShownStatement(statement, {orlan::Variant(serviceUnit)}));
    }
    return minutes;
}

namespace {

// The whole digits of a non-negative scaled amount with `places` decimals.
std::string ScaledDecimalText(bool negative, std::uint64_t scaled, int places) {
    std::uint64_t unit = 1;
    for (int i = 0; i < places; ++i) unit *= 10;
    std::string fraction = std::to_string(scaled % unit);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    const bool zero = scaled == 0;
    return (negative && !zero ? "-" : "") + std::to_string(scaled / unit) + (places > 0 ? "." + fraction : "");
}

// The digits of a decimal text ("123.4567") rounded to `places` decimals, an
// exact half away from zero, as a whole number of units of the last place.
std::uint64_t RoundedScaled(std::string_view digits, int places) {
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
    std::uint64_t scaled = 0;
    for (char c : whole) scaled = scaled * 10 + static_cast<std::uint64_t>(c - '0');
    for (int i = 0; i < places; ++i)
        scaled = scaled * 10 + (static_cast<std::size_t>(i) < fraction.size() ? static_cast<std::uint64_t>(fraction[i] - '0') : 0);
    if (fraction.size() > static_cast<std::size_t>(places) && fraction[static_cast<std::size_t>(places)] >= '5') ++scaled;
    return scaled;
}

}  // namespace

std::size_t LiteralLength(const orlan::Variant& value, bool amountColumn) {
    if (value.IsBoolean()) return 1;
    if (!value.IsString()) return orlan::CStr(value).size();
    const std::string& text = value.AsString();
    if (amountColumn) return text.size();
    return text.size() + 2 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\''));
}

std::size_t RowLiteralLength(const std::vector<orlan::Variant>& values, const std::vector<bool>& amountColumns) {
    std::size_t length = 2;  // the parentheses
    for (std::size_t i = 0; i < values.size(); ++i)
        length += (i == 0 ? 0 : 2) + LiteralLength(values[i], i < amountColumns.size() && amountColumns[i]);
    return length;
}

std::string MoneyText(orlan::Currency amount) {
    const std::int64_t scaled = amount.Scaled();  // ten-thousandths
    const bool negative = scaled < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    return ScaledDecimalText(negative, (magnitude + 50) / 100, 2);
}

std::string DecimalText(double value) {
    // A value beyond the exact numbers is refused rather than written wrong.
    if (!std::isfinite(value) || std::fabs(value) >= 1e13) orlan::Raise(6, "Overflow");
    // The shortest fixed text that reads back as the value, rounded as a decimal.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
    return ScaledDecimalText(std::signbit(value), RoundedScaled(digits, 6), 6);
}

}  // namespace CrossTabBuilder
