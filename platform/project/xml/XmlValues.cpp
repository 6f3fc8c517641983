#include "xml/XmlValues.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace orlan::project::xml {
namespace {

constexpr double kLongestDuration = 1440.0 * 366 * 5000;

bool ReadInt(std::string_view text, std::size_t& pos, std::size_t digits, int& value) {
    if (pos + digits > text.size()) return false;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, value);
    if (ec != std::errc() || end != text.data() + pos + digits) return false;
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// At least `width` digits, zero-filled; years run 100 to 9999 so no sign is needed.
char* PutDigits(char* out, int value, int width) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i) *out++ = '0';
    while (count > 0) *out++ = digits[--count];
    return out;
}

}  // namespace

std::string FormatDateTime(Date date) {
    char text[32];
    FormatDateTimeTo(text, date);
    return text;
}

void FormatDateTimeTo(char* out, Date date) {
    // Written digit by digit: a large plan writes a million of these.
    const DateParts p = SplitDate(date);
    out = PutDigits(out, p.year, 4);
    *out++ = '-';
    out = PutDigits(out, p.month, 2);
    *out++ = '-';
    out = PutDigits(out, p.day, 2);
    *out++ = 'T';
    out = PutDigits(out, p.hour, 2);
    *out++ = ':';
    out = PutDigits(out, p.minute, 2);
    *out++ = ':';
    out = PutDigits(out, p.second, 2);
    *out = '\0';
}

std::optional<Date> ParseDateTime(std::string_view text) {
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (!ReadInt(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadInt(text, pos, 2, m) || !Expect(text, pos, '-') ||
        !ReadInt(text, pos, 2, d))
        return std::nullopt;
    if (pos < text.size()) {
        if (!Expect(text, pos, 'T') || !ReadInt(text, pos, 2, hh) || !Expect(text, pos, ':') || !ReadInt(text, pos, 2, mm))
            return std::nullopt;
        if (pos < text.size() && (!Expect(text, pos, ':') || !ReadInt(text, pos, 2, ss))) return std::nullopt;
        // Fractions of a second and a zone are read past, not applied.
        while (pos < text.size() && (std::isdigit(static_cast<unsigned char>(text[pos])) || text[pos] == '.')) ++pos;
        if (pos < text.size() && text[pos] != 'Z' && text[pos] != '+' && text[pos] != '-') return std::nullopt;
    }
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || hh > 24 || mm > 59 || ss > 59) return std::nullopt;
    const double serial = static_cast<double>(DaysFromCivil(y, m, d)) + (hh * 3600.0 + mm * 60.0 + ss) / 86400.0;
    if (!IsValidSerial(serial)) return std::nullopt;
    return Date(serial);
}

std::string FormatDuration(double minutes) {
    char text[64];
    FormatDurationTo(text, minutes);
    return text;
}

void FormatDurationTo(char* out, double minutes) {
    const bool negative = minutes < 0;
    long long thousandths = std::llround(std::fabs(minutes) * 60000.0);  // milliseconds
    const long long hours = thousandths / 3600000;
    thousandths -= hours * 3600000;
    const long long mins = thousandths / 60000;
    thousandths -= mins * 60000;
    char* end = out;
    if (negative) *end++ = '-';
    *end++ = 'P';
    *end++ = 'T';
    end = std::to_chars(end, end + 20, hours).ptr;
    *end++ = 'H';
    end = std::to_chars(end, end + 20, mins).ptr;
    *end++ = 'M';
    end = std::to_chars(end, end + 20, thousandths / 1000).ptr;
    if (thousandths % 1000 != 0) {
        *end++ = '.';
        end = PutDigits(end, static_cast<int>(thousandths % 1000), 3);
        while (end[-1] == '0') --end;
    }
    *end++ = 'S';
    *end = '\0';
}

std::optional<double> ParseDuration(std::string_view text) {
    double sign = 1;
    if (!text.empty() && text.front() == '-') {
        sign = -1;
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() != 'P') return std::nullopt;
    text.remove_prefix(1);
    double minutes = 0;
    bool inTime = false;
    bool any = false;
    while (!text.empty()) {
        if (text.front() == 'T') {
            inTime = true;
            text.remove_prefix(1);
            continue;
        }
        std::size_t n = 0;
        while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.')) ++n;
        if (n == 0 || n == text.size()) return std::nullopt;
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + n, value);
        if (ec != std::errc() || end != text.data() + n) return std::nullopt;
        const char unit = text[n];
        text.remove_prefix(n + 1);
        any = true;
        if (!inTime && unit == 'D') minutes += value * 1440;
        else if (!inTime && unit == 'W') minutes += value * 10080;
        else if (inTime && unit == 'H') minutes += value * 60;
        else if (inTime && unit == 'M') minutes += value;
        else if (inTime && unit == 'S') minutes += value / 60;
        else return std::nullopt;
    }
    // Beyond a few thousand years a duration is no plan's: such a value is refused, not carried on.
    if (!any || !std::isfinite(minutes) || minutes > kLongestDuration) return std::nullopt;
    return sign * minutes;
}

std::string FormatTime(int minute) {
    minute %= 1440;
    return fmt::format("{:02}:{:02}:00", minute / 60, minute % 60);
}

std::optional<int> ParseTime(std::string_view text) {
    std::size_t pos = 0;
    int hh = 0, mm = 0, ss = 0;
    if (!ReadInt(text, pos, 2, hh) || !Expect(text, pos, ':') || !ReadInt(text, pos, 2, mm)) return std::nullopt;
    if (pos < text.size() && (!Expect(text, pos, ':') || !ReadInt(text, pos, 2, ss))) return std::nullopt;
    if (hh > 24 || mm > 59 || ss > 59) return std::nullopt;
    return hh * 60 + mm;
}

std::string FormatNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
    return fmt::format("{}", value);
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long> ParseInteger(std::string_view text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

}  // namespace orlan::project::xml
