/*
 * Converts between date values and text in both directions. DateToText and FormatDate split a
 * serial into DateParts and take separators and field order from CurrentValueSettings, while
 * IsoDate, IsoDateTime and TryParseIsoMoment use a fixed layout that no setting changes.
 * TryParseDate reads free-form text in stages: Tokenise cuts it up, TakeTime removes the time
 * tokens, and ParseDay interprets what is left. That order matters, because ParseDay chooses its
 * reading by how many numbers remain. The TryParse functions report failure through their bool
 * result, whereas MonthName and WeekdayName raise an error for numbers out of range.
 */
#include "orlan/value/DateText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <vector>

#include "orlan/value/Clock.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/ValueSettings.h"

namespace orlan {
namespace {

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Pads to at least two digits; a longer number is written in full.
std::string Two(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string Four(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The year-first order writes '-' whatever date separator is configured: 7 March 2024 is
// 2024-03-07 there, and 07/03/2024 in the default branch when the separator is '/'.
std::string ShortDate(const DateParts& p) {
    const char sep = CurrentValueSettings().dateSeparator;
    switch (CurrentValueSettings().dateOrder) {
    case DateOrder::MonthDayYear: return Two(p.month) + sep + Two(p.day) + sep + Four(p.year);
    case DateOrder::YearMonthDay: return Four(p.year) + '-' + Two(p.month) + '-' + Two(p.day);
    default: return Two(p.day) + sep + Two(p.month) + sep + Four(p.year);
    }
}

std::string LongTime(const DateParts& p) {
    const char sep = CurrentValueSettings().timeSeparator;
    return Two(p.hour) + sep + Two(p.minute) + sep + Two(p.second);
}

// --- parsing -------------------------------------------------------------

struct Token {
    enum Kind { Number, Word, Separator } kind;
    std::string text;
};

// Cuts wherever the kind of character changes, so "5May2024" gives 5, May and 2024 without blanks
// between them. Spaces and tabs end a token but leave none behind; other characters become one
// separator token apiece.
std::vector<Token> Tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        // The cast matters: isdigit and isalpha are undefined for negative arguments, which a
        // plain char can give for bytes above 127.
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            std::size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            tokens.push_back({Token::Number, std::string(text.substr(i, j - i))});
            i = j;
        } else if (std::isalpha(c)) {
            std::size_t j = i;
            while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
            tokens.push_back({Token::Word, std::string(text.substr(i, j - i))});
            i = j;
        } else if (c == ' ' || c == '\t') {
            ++i;
        } else {
            tokens.push_back({Token::Separator, std::string(1, text[i])});
            ++i;
        }
    }
    return tokens;
}

int MonthFromWord(const std::string& word) {
    // Three letters are the least that tell the months apart: "ma" could be March or May, "ju"
    // June or July. The answer 0 means that the word names no month.
    if (word.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string name = kMonths[m];
        if (StartsWithNoCase(name, word) || (word.size() == 4 && EqualsNoCase(word, "sept") && m == 8))
            return m + 1;
    }
    return 0;
}

// The value of a run of digits; a run too long for any date part reads as a
// number no part accepts, never as an overflow.
int NumberOf(const std::string& digits) {
    constexpr int kBeyondEveryPart = 1'000'000'000;
    int value = 0;
    for (const char c : digits) {
        // Stopping here keeps the next step inside int: the largest value still multiplied is
        // 99,999,999, which gives at most 999,999,999.
        if (value >= kBeyondEveryPart / 10) return kBeyondEveryPart;
        value = value * 10 + (c - '0');
    }
    return value;
}

int FullYear(const std::string& digits) {
    int year = NumberOf(digits);
    // The number of digits written decides, not the value: "29" becomes 2029 and "30" becomes
    // 1930, but "029" stays 29, a year that ValidDay rejects.
    if (digits.size() <= 2) year += year < 30 ? 2000 : 1900;
    return year;
}

bool ValidDay(int year, int month, int day) {
    // Accepts years 100 to 9999. The month is tested here first, so that DaysInMonth is asked
    // about months 1 to 12 only.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month);
}

// Splits off the time: "h:n[:s][.fff] [AM|PM]" or "h AM|PM". Returns the
// seconds since midnight, or nullopt when the tokens hold no valid time.
// The time tokens are removed from the list.
std::optional<long> TakeTime(std::vector<Token>& tokens, bool& invalid) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Number) continue;
        // A number by itself is no time; it needs a colon and another number, or AM or PM, behind
        // it. In "5 May 2024 10:30" the scan therefore passes over 5 and 2024 and starts at 10.
        const bool colon = i + 2 < tokens.size() && tokens[i + 1].text == ":" && tokens[i + 2].kind == Token::Number;
        const bool meridiemOnly = i + 1 < tokens.size() && tokens[i + 1].kind == Token::Word &&
                                  (EqualsNoCase(tokens[i + 1].text, "am") || EqualsNoCase(tokens[i + 1].text, "pm"));
        if (!colon && !meridiemOnly) continue;
        std::size_t j = i;
        int parts[3] = {0, 0, 0};
        int count = 0;
        parts[count++] = NumberOf(tokens[j++].text);
        // j stays on the first token not yet read, so the erase further down takes the time tokens
        // and nothing else.
        while (count < 3 && j + 1 < tokens.size() && tokens[j].text == ":" && tokens[j + 1].kind == Token::Number) {
            parts[count++] = NumberOf(tokens[j + 1].text);
            j += 2;
        }
        // Fractions of a second are read and dropped to the nearest second.
        if (count == 3 && j + 1 < tokens.size() && tokens[j].text == "." && tokens[j + 1].kind == Token::Number) {
            // The first digit of the fraction is enough to round: .49 is dropped, .5 adds a
            // second.
            if (tokens[j + 1].text[0] >= '5') ++parts[2];
            j += 2;
        }
        if (j < tokens.size() && tokens[j].kind == Token::Word) {
            // The single letters count only behind a time already recognised by its colon or by AM
            // or PM: "5:30 p" is read as a time, "5 p" is not.
            const bool am = EqualsNoCase(tokens[j].text, "am") || EqualsNoCase(tokens[j].text, "a");
            const bool pm = EqualsNoCase(tokens[j].text, "pm") || EqualsNoCase(tokens[j].text, "p");
            if (am || pm) {
                // The hour is checked as written, before it is converted, so "13:00 PM" is
                // invalid. Afterwards 1 PM becomes 13, 12 PM stays 12 and 12 AM becomes 0.
                if (parts[0] < 1 || parts[0] > 12) invalid = true;
                if (pm && parts[0] != 12) parts[0] += 12;
                if (am && parts[0] == 12) parts[0] = 0;
                ++j;
            }
        }
        // Second 60 is let through because rounding can produce it: 10:59:59.5 becomes 10:59:60,
        // which adds up to 39600 seconds, exactly 11:00:00.
        if (parts[0] > 23 || parts[1] > 59 || parts[2] > 60) invalid = true;
        // The tokens of an invalid time are removed too. The caller tells a bad time from a
        // missing one by the flag, since nullopt stands for no time found.
        tokens.erase(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(j));
        return parts[0] * 3600L + parts[1] * 60L + parts[2];
    }
    return std::nullopt;
}

// Reads a calendar day from the tokens left after the time. The three results may be filled in
// even when the answer is false, so they count only after true.
bool ParseDay(std::vector<Token> tokens, int& year, int& month, int& day) {
    std::vector<std::string> numbers;
    int namedMonth = 0;
    for (const Token& t : tokens) {
        if (t.kind == Token::Number) {
            numbers.push_back(t.text);
        } else if (t.kind == Token::Word) {
            // The letter that joins date and time in ISO text is still in the list after TakeTime
            // has removed the time behind it.
            if (EqualsNoCase(t.text, "T")) continue;
            const int m = MonthFromWord(t.text);
            // A weekday name is accepted but not compared with the date. A word that is neither a
            // weekday nor a month makes the whole text fail, and so does a second month name.
            const bool weekday = [&] {
                for (const char* w : kWeekdays)
                    if (t.text.size() >= 3 && StartsWithNoCase(w, t.text)) return true;
                return false;
            }();
            if (m == 0 && !weekday) return false;
            if (m != 0) {
                if (namedMonth != 0) return false;
                namedMonth = m;
            }
        } else if (t.text != "/" && t.text != "-" && t.text != "." && t.text != ",") {
            return false;
        }
    }
    const int currentYear = Year(Now());
    if (namedMonth != 0) {
        month = namedMonth;
        if (numbers.size() == 1) {
            // Beside a month name, a lone number of more than two digits is a year: "May 2024" is
            // 1 May 2024, whereas "May 24" is 24 May of the current year.
            if (numbers[0].size() > 2) { year = FullYear(numbers[0]); day = 1; }
            else { day = NumberOf(numbers[0]); year = currentYear; }
        } else if (numbers.size() == 2) {
            // The year is the four-digit number, else the one that cannot be a day.
            std::size_t yearAt = 1;
            // "2024 May 5" takes the first number as the year by its length, and "45 May 3" takes
            // it because 45 exceeds 31, giving 1945. In "5 May 24" neither holds, so the second
            // number is the year, 2024.
            if (numbers[0].size() > 2 || (numbers[1].size() <= 2 && NumberOf(numbers[0]) > 31)) yearAt = 0;
            year = FullYear(numbers[yearAt]);
            day = NumberOf(numbers[1 - yearAt]);
        } else {
            return false;
        }
        return ValidDay(year, month, day);
    }
    if (numbers.size() == 3) {
        int a = NumberOf(numbers[0]), b = NumberOf(numbers[1]);
        // A first number of more than two digits is taken as the year under every setting, so
        // "2024-03-07" does not depend on the configured order.
        if (numbers[0].size() > 2 || CurrentValueSettings().dateOrder == DateOrder::YearMonthDay) {
            year = FullYear(numbers[0]);
            month = b;
            day = NumberOf(numbers[2]);
            return ValidDay(year, month, day);
        }
        year = FullYear(numbers[2]);
        // From here on a is the day and b the month, for both remaining orders.
        if (CurrentValueSettings().dateOrder == DateOrder::MonthDayYear) std::swap(a, b);
        day = a;
        month = b;
        // If the configured order gives no real date, the opposite one is tried. With day first,
        // "04/25/2024" would need a month 25, so it becomes 25 April; "04/05/2024" is valid as it
        // stands and remains 4 May.
        if (!ValidDay(year, month, day) && ValidDay(year, day, month)) std::swap(day, month);
        return ValidDay(year, month, day);
    }
    if (numbers.size() == 2) {
        int a = NumberOf(numbers[0]), b = NumberOf(numbers[1]);
        year = currentYear;
        // Without a year, the year-first setting reads month then day, just like the month-first
        // one. The current year is filled in, so "29/02" fails outside a leap year.
        if (CurrentValueSettings().dateOrder != DateOrder::DayMonthYear) std::swap(a, b);
        day = a;
        month = b;
        if (!ValidDay(year, month, day) && ValidDay(year, day, month)) std::swap(day, month);
        return ValidDay(year, month, day);
    }
    return false;
}

}  // namespace

std::string MonthName(int month, bool abbreviate) {
    // Checked before the lookup, since month - 1 would otherwise point outside the table for 0 or
    // 13.
    if (month < 1 || month > 12) Raise(err::InvalidProcedureCall);
    std::string name = kMonths[month - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
    if (weekday < 1 || weekday > 7 || firstDayOfWeek < vbUseSystemDayOfWeek || firstDayOfWeek > vbSaturday)
        Raise(err::InvalidProcedureCall);
    if (firstDayOfWeek == vbUseSystemDayOfWeek) firstDayOfWeek = vbSunday;
    // The weekday counts from firstDayOfWeek, while the table starts on Sunday. With 2 as the
    // first day, weekday 1 gives index 1, Monday, and weekday 7 wraps round to index 0, Sunday.
    std::string name = kWeekdays[(weekday - 1 + firstDayOfWeek - 1) % 7];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string DateToText(Date date) {
    const DateParts p = SplitDate(date);
    const Date day = date.DatePart();
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
    // Tested before hasTime, so a value without a day shows its time alone, even at midnight, as
    // 00:00:00. On other days midnight is left out and the date stands alone.
    if (day.IsZero()) return LongTime(p);
    if (!hasTime) return ShortDate(p);
    return ShortDate(p) + " " + LongTime(p);
}

// Written digit by digit: these forms go into every stored date.
namespace {
// Fills exactly `width` characters from the right and adds no terminator: 7 in width 2 gives "07".
// Higher digits would be lost, so the value must fit the width and must not be negative.
void PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The offsets belong to a "0000-00-00" template that the caller supplies; its dashes at positions
// 4 and 7 are left as they are.
void PutDay(char* at, const DateParts& p) {
    PutDigits(at, p.year, 4);
    PutDigits(at + 5, p.month, 2);
    PutDigits(at + 8, p.day, 2);
}
}  // namespace

std::string IsoDate(Date date) {
    std::string text = "0000-00-00";
    PutDay(text.data(), SplitDate(date));
    return text;
}

std::string DateForMessage(Date date) {
    if (IsValidSerial(date.Serial())) return IsoDate(date);
    // Far enough for any year a person could mean; beyond, the year would not fit.
    constexpr double kFarthestDay = 1e9;
    // Written as a negated <= so that NaN, which fails every such comparison, takes this branch
    // too instead of reaching the cast to long.
    if (!(std::fabs(date.Serial()) <= kFarthestDay)) return "day number " + NumberToText(date.Serial());
    int year = 0, month = 0, day = 0;
    CivilFromDays(static_cast<long>(std::trunc(date.Serial())), year, month, day);
    char text[32];
    // The sign is written apart because %04d would count it in the width: year -5 gives -0005 this
    // way, not -005.
    std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", year < 0 ? "-" : "", std::abs(year), month, day);
    return text;
}

std::string IsoDateTime(Date date) {
    const DateParts p = SplitDate(date);
    std::string text = "0000-00-00 00:00:00";
    PutDay(text.data(), p);
    PutDigits(text.data() + 11, p.hour, 2);
    PutDigits(text.data() + 14, p.minute, 2);
    PutDigits(text.data() + 17, p.second, 2);
    return text;
}

// Walks the pattern once. Quoted text, escapes and AM/PM markers are dealt with first and skip the
// rest of the loop; everything else reaches the switch, where a run such as "yyyy" is a single
// step with n = 4.
std::string FormatDate(Date date, std::string_view pattern) {
    const DateParts p = SplitDate(date);
    std::string out;
    bool lastWasHour = false;
    // Expects c in lower case, since the pattern is lowered for the comparison; "DD" and "dd"
    // count alike.
    auto run = [&](std::size_t at, char c) {
        std::size_t n = 0;
        while (at + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[at + n])) == c) ++n;
        return n;
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char raw = pattern[i];
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if (raw == '"') {
            const std::size_t end = pattern.find('"', i + 1);
            // A quote that is not closed takes the rest of the pattern as literal text.
            out.append(pattern.substr(i + 1, (end == std::string_view::npos ? pattern.size() : end) - i - 1));
            i = end == std::string_view::npos ? pattern.size() : end + 1;
            continue;
        }
        if (raw == '\\') {
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            // For a backslash at the very end nothing is added, and the step of two simply ends
            // the loop.
            i += 2;
            continue;
        }
        if (StartsWithNoCase(pattern.substr(i), "am/pm")) {
            // The first letter of the marker sets the case of the output. Hours 0 to 11 count as
            // morning.
            const bool upper = raw == 'A';
            out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (StartsWithNoCase(pattern.substr(i), "a/p")) {
            const bool upper = raw == 'A';
            out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        // Other characters advance one at a time, so n is at least 1 and the loop moves on.
        const std::size_t n = (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'w' ||
                               c == 'q')
                                  ? run(i, c)
                                  : 1;
        bool hourToken = false;
        switch (c) {
        // One to four letters give the day number, two digits, the short and the full weekday
        // name. Five give the configured short date, six or more a long form such as 7 March 2024.
        case 'd':
            if (n == 1) out += std::to_string(p.day);
            else if (n == 2) out += Two(p.day);
            else if (n == 3) out += WeekdayName(Weekday(date), true);
            else if (n == 4) out += WeekdayName(Weekday(date));
            else if (n == 5) out += ShortDate(p);
            else out += std::to_string(p.day) + " " + MonthName(p.month) + " " + Four(p.year);
            break;
        case 'm':
            // After an hour, one or two letters mean minutes, while three or more still name the
            // month: "hh:mm" shows minutes, "dd/mm" the month.
            if (n <= 2 && lastWasHour) out += n == 1 ? std::to_string(p.minute) : Two(p.minute);
            else if (n == 1) out += std::to_string(p.month);
            else if (n == 2) out += Two(p.month);
            else if (n == 3) out += MonthName(p.month, true);
            else out += MonthName(p.month);
            break;
        case 'n': out += n == 1 ? std::to_string(p.minute) : Two(p.minute); break;
        case 'y':
            // One or three letters ask for the day of the year, which is 67 for 7 March 2024.
            if (n == 1 || n == 3) out += std::to_string(DatePart("y", date));
            else if (n == 2) out += Two(p.year % 100);
            else out += Four(p.year);
            break;
        // Integer division groups the months: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 = 2.
        case 'q': out += std::to_string((p.month - 1) / 3 + 1); break;
        case 'w': out += std::to_string(n == 1 ? Weekday(date) : DatePart("ww", date)); break;
        case 'h': {
            int hour = p.hour;
            const std::string_view rest = pattern.substr(i);
            // Only the pattern from this point on is searched, so a marker switches the hours that
            // stand before it to the 12-hour clock: 0 shows as 12 and 13 as 1.
            if (ContainsNoCase(rest, "am/pm") || ContainsNoCase(rest, "a/p")) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            out += n == 1 ? std::to_string(hour) : Two(hour);
            hourToken = true;
            break;
        }
        case 's': out += n == 1 ? std::to_string(p.second) : Two(p.second); break;
        case 'c': out += DateToText(date); break;
        case ':': out += CurrentValueSettings().timeSeparator; break;
        case '/': out += CurrentValueSettings().dateSeparator; break;
        default: out += raw; break;
        }
        // "m" right after an hour, with only separators between, means minutes.
        if (hourToken) lastWasHour = true;
        else if (c != ':' && c != ' ') lastWasHour = false;
        i += n;
    }
    return out;
}

bool TryParseDate(std::string_view text, Date& date) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    std::vector<Token> tokens = Tokenise(trimmed);
    bool invalidTime = false;
    // Has to run before the day is read: "5/3 10:30" would otherwise present four numbers to
    // ParseDay, which accepts three at most.
    const std::optional<long> seconds = TakeTime(tokens, invalidTime);
    if (invalidTime) return false;

    long day = 0;
    bool hasDay = false;
    // If only separators or the letter T remain, no day was written, and "10:30" becomes a time on
    // day 0. Punctuation without a time fails at the check that follows.
    const bool onlySeparators = [&] {
        for (const Token& t : tokens)
            if (t.kind != Token::Separator && !EqualsNoCase(t.text, "T")) return false;
        return true;
    }();
    if (!onlySeparators) {
        int y = 0, m = 0, d = 0;
        if (!ParseDay(tokens, y, m, d)) return false;
        day = DaysFromCivil(y, m, d);
        hasDay = true;
    }
    if (!hasDay && !seconds) return false;
    const double fraction = seconds ? static_cast<double>(*seconds) / 86400.0 : 0.0;
    // In a negative serial the fraction still counts forward through the day, so it is subtracted:
    // day -2 at 18:00 is -2.75. The result is stored before its range is checked, so callers must
    // ignore it when the answer is false.
    date = Date(day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction);
    return IsValidSerial(date.Serial());
}

// Reads back what IsoDate and IsoDateTime write, and also a form without seconds. Nothing is
// trimmed: the text must be exactly 10, 16 or 19 characters long, which is what the length tests
// further down rely on.
bool TryParseIsoMoment(std::string_view text, Date& date) {
    // Digits where the pattern has 'd', the other characters as they stand.
    const auto matches = [&](std::string_view pattern) {
        if (text.size() != pattern.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i])
                return false;
        return true;
    };
    if (!matches("dddd-dd-dd") && !matches("dddd-dd-dd dd:dd") && !matches("dddd-dd-dd dd:dd:dd")) return false;
    const auto number = [&](std::size_t at, std::size_t length) {
        // The pattern match has already proved these characters to be digits. The copy supplies
        // the terminator that atoi needs and a string_view lacks.
        return std::atoi(std::string(text.substr(at, length)).c_str());
    };
    DateParts parts;
    parts.year = number(0, 4);
    parts.month = number(5, 2);
    parts.day = number(8, 2);
    if (text.size() > 10) {
        parts.hour = number(11, 2);
        parts.minute = number(14, 2);
        parts.second = text.size() > 16 ? number(17, 2) : 0;
    }
    if (!ValidDay(parts.year, parts.month, parts.day)) return false;
    // The time fields are passed on as read, without a range check here; an empty result counts as
    // failure. The caller's date is written only on success.
    const std::optional<Date> joined = TryJoinDate(parts);
    if (!joined) return false;
    date = *joined;
    return true;
}

}  // namespace orlan
