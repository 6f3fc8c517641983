/*
 * Turns a Variant into text by a named format or a pattern. Format decides which kind of pattern
 * it has, converts the value, and passes dates to FormatDate and numbers to FormatNumberPattern.
 * There SplitSections cuts the pattern at its semicolons, the sign of the value picks a section,
 * ParseSection turns it into elements and counts, and FormatSection rounds the number and fills
 * its digits into those elements. FormatSection expects a magnitude, so its caller strips the sign
 * first and puts back a minus where the section does not stand for negative numbers.
 */
#include "orlan/value/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "DecimalNumber.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan {
namespace {

// `isDate` decides whether the value is converted to a date or to a double before the pattern is
// applied.
struct NamedFormat {
    const char* name;
    const char* pattern;
    bool isDate;
};

constexpr NamedFormat kNamedFormats[] = {
    {"Fixed", "0.00", false},
    {"Standard", "#,##0.00", false},
    {"Percent", "0.00%", false},
    {"Scientific", "0.00E+00", false},
    {"Currency", "$#,##0.00;($#,##0.00)", false},
    {"General Date", "c", true},
    {"Long Date", "dddddd", true},
    {"Medium Date", "dd-mmm-yy", true},
    {"Short Date", "ddddd", true},
    {"Long Time", "hh:nn:ss", true},
    {"Medium Time", "hh:nn AM/PM", true},
    {"Short Time", "hh:nn", true},
};

// Starts with one empty section, so the result has at least one element even for an empty pattern.
// Quotes and backslashes are kept in the sections because ParseSection needs them to recognise
// literal text.
std::vector<std::string> SplitSections(std::string_view pattern) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted) sections.emplace_back();
        else sections.back() += c;
    }
    return sections;
}

// Looks at characters outside quotes and escapes. A digit placeholder settles the matter at once,
// so "0.00 d" is a number pattern although it holds a date letter.
bool LooksLikeDatePattern(std::string_view pattern) {
    bool quoted = false;
    bool dateToken = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '0' || c == '#') return false;
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'q' || l == 'w' || l == 'c')
            dateToken = true;
    }
    return dateToken;
}

// One element of a number section.
struct Element {
    enum Kind { Literal, IntegerDigit, DecimalPoint, DecimalDigit, Exponent } kind;
    std::string text;  // literal text, or "0"/"#" for digits, "E+"/"E-" for the exponent
};

struct Section {
    std::vector<Element> elements;
    bool grouping = false;
    // Digits between the last two separators of the integer part: a picture
    // such as ##,##,##0 groups by three, then by two. Two separators side by
    // side before the digits go on (#,,##0) give no further groups: only the
    // last three digits are set apart.
    int furtherGroup = 3;
    bool percent = false;
    bool hasPoint = false;
    int integerDigits = 0;
    // The least number of integer digits shown: "000" turns 7 into 007.
    int integerZeros = 0;
    int decimalDigits = 0;
    // The position of the last "0" among the decimal placeholders, not a count of zeros: "0.#0"
    // gives 2, so both decimals are shown.
    int decimalZeros = 0;
    int exponentZeros = 0;
    bool scientific = false;
};

// Turns a section into elements in pattern order and gathers the counts that FormatSection needs
// before it writes its first character. Commas among the integer digits leave no element; they
// only set the grouping.
Section ParseSection(std::string_view pattern) {
    Section s;
    bool afterPoint = false, afterExponent = false;
    int separators = 0, digitsSinceSeparator = 0;
    bool adjacentSeparators = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            const std::size_t end = pattern.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            s.elements.push_back({Element::Literal, std::string(pattern.substr(i + 1, stop - i - 1))});
            // Leaves i on the closing quote, which the loop then steps over; without a closing
            // quote the loop ends.
            i = stop;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            s.elements.push_back({Element::Literal, std::string(1, pattern[++i])});
        } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() && (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
            s.elements.push_back({Element::Exponent, std::string{'E', pattern[i + 1]}});
            s.scientific = true;
            afterExponent = true;
            ++i;
        } else if (c == '0' || c == '#') {
            if (afterExponent) {
                // Digits behind the exponent are just counted. They set the least width of the
                // exponent, and no element is made for them.
                ++s.exponentZeros;
            } else if (afterPoint) {
                s.elements.push_back({Element::DecimalDigit, std::string(1, c)});
                ++s.decimalDigits;
                if (c == '0') s.decimalZeros = s.decimalDigits;
            } else {
                s.elements.push_back({Element::IntegerDigit, std::string(1, c)});
                ++s.integerDigits;
                ++digitsSinceSeparator;
                // Separators at the end of the integer part stay without effect.
                if (adjacentSeparators) s.furtherGroup = 0;
                adjacentSeparators = false;
                if (c == '0') ++s.integerZeros;
            }
        } else if (c == '.' && !afterPoint && !afterExponent) {
            s.elements.push_back({Element::DecimalPoint, "."});
            s.hasPoint = true;
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            s.grouping = true;
            // In ##,##,##0 the second comma finds two digits since the first, so groups beyond the
            // last three have two digits. A single comma, as in #,##0, leaves the default of 3.
            if (++separators >= 2 && digitsSinceSeparator > 0) s.furtherGroup = digitsSinceSeparator;
            // Merely noted here; it takes effect when another integer digit follows.
            adjacentSeparators = separators >= 2 && digitsSinceSeparator == 0;
            digitsSinceSeparator = 0;
        } else {
            // The sign is both an instruction to multiply by 100 and a character to show, so the
            // flag is set and a literal is added as well.
            if (c == '%') s.percent = true;
            s.elements.push_back({Element::Literal, std::string(1, c)});
        }
    }
    return s;
}

// The last three digits form the first group; the rest go in groups of
// `further`, or stay together when it is 0.
std::string Group(const std::string& digits, int further) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        const int right = n - i;
        // 1234567 with further groups of two gets commas where five and three digits remain:
        // 12,34,567. Without the test for at least three, a comma would also land before the last
        // digit. With 0 the result is 1234,567.
        const bool groupStart = further > 0 ? right >= 3 && (right - 3) % further == 0 : right == 3;
        if (i > 0 && groupStart) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

// value × 10^places through the decimal form: no power of ten on the way
// overflows or underflows, even for the smallest doubles.
double ScaledByPowerOfTen(double value, int places) {
    // Only the exponent changes, so the one rounding happens on the way back to double: 5e-324
    // scaled by 324 places is 5.
    decimal::DecimalNumber number = decimal::FromDouble(value);
    number.exponent += places;
    const std::optional<double> scaled = decimal::ToDouble(number);
    if (!scaled) Raise(err::Overflow);
    return *scaled;
}

std::string FixedText(double value, int decimals) {
    // The first call just measures, as a large double can have over 300 digits before the point.
    // The second may write its terminator into the place std::string keeps for one.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

std::string FormatSection(double magnitude, const Section& s, bool minus) {
    if (s.percent) magnitude *= 100;
    // Checked after the percent step, because multiplying by 100 can itself overflow.
    if (!std::isfinite(magnitude)) Raise(err::Overflow);
    int exponent = 0;
    // Zero is left out because it has no logarithm; it is shown with exponent 0.
    if (s.scientific && magnitude != 0) {
        const int integerPlaces = std::max(1, s.integerDigits);
        // Chosen so that the scaled number fills the integer placeholders: 12345 with 0.00E+00
        // gives exponent 4 and 1.2345, shown as 1.23E+04.
        exponent = static_cast<int>(std::floor(std::log10(magnitude))) - (integerPlaces - 1);
        magnitude = ScaledByPowerOfTen(magnitude, -exponent);
        // Rounding can add a digit: 9999 scales to 9.999, which rounds to 10.00. Dividing by ten
        // once more gives 1.00E+04 instead of 10.00E+03.
        if (RoundHalfAwayFromZero(magnitude, s.decimalDigits) >= std::pow(10.0, integerPlaces)) {
            magnitude /= 10;
            ++exponent;
        }
    }
    const double rounded = RoundHalfAwayFromZero(magnitude, s.decimalDigits);
    const std::string text = FixedText(rounded, s.decimalDigits);
    std::string integer = text.substr(0, text.find('.'));
    std::string decimals = s.decimalDigits > 0 ? text.substr(text.find('.') + 1) : std::string();
    // Drops trailing zeros that fall on "#" places: with 0.0#, 1.50 shows as 1.5. The point is an
    // element of its own and stays, so 0.## shows 5 as "5.".
    while (static_cast<int>(decimals.size()) > s.decimalZeros && !decimals.empty() && decimals.back() == '0')
        decimals.pop_back();
    // Without a "0" before the point the lone zero goes: #.00 shows 0.5 as .50.
    if (integer == "0" && s.integerZeros == 0) integer.clear();
    while (static_cast<int>(integer.size()) < s.integerZeros) integer.insert(integer.begin(), '0');

    std::string out = minus ? "-" : "";
    int slot = 0;
    std::size_t decimalIndex = 0;
    // Without grouping the integer digits fill the placeholders from the right,
    // so literals between placeholders stay where the pattern puts them.
    const int extra = static_cast<int>(integer.size()) - s.integerDigits;
    for (const Element& e : s.elements) {
        switch (e.kind) {
        case Element::Literal: out += e.text; break;
        case Element::IntegerDigit:
            if (s.grouping) {
                // The grouped number is written whole at the first placeholder, and the other
                // integer placeholders add nothing.
                if (slot == 0) out += Group(integer, s.furtherGroup);
            } else {
                // Slot k shows digit extra + k; the first slot also takes any overflow.
                const int last = extra + slot;
                // 15551234 in 000-0000 has one digit more than there are places, so the first slot
                // writes 15 and each later one a single digit: 1555-1234. A negative index means
                // there is no digit for that place.
                for (int at = slot == 0 ? 0 : last; at <= last; ++at)
                    if (at >= 0 && at < static_cast<int>(integer.size())) out += integer[static_cast<std::size_t>(at)];
            }
            ++slot;
            break;
        case Element::DecimalPoint: out += '.'; break;
        case Element::DecimalDigit:
            if (decimalIndex < decimals.size()) out += decimals[decimalIndex];
            ++decimalIndex;
            break;
        case Element::Exponent: {
            std::string exp = std::to_string(std::abs(exponent));
            if (static_cast<int>(exp.size()) < s.exponentZeros) exp.insert(0, s.exponentZeros - exp.size(), '0');
            out += 'E';
            if (exponent < 0) out += '-';
            else if (e.text[1] == '+') out += '+';
            out += exp;
            break;
        }
        }
    }
    return out;
}

}  // namespace

std::string FormatNumberPattern(double value, std::string_view pattern) {
    const std::vector<std::string> sections = SplitSections(pattern);
    // The second section brings its own mark for negative numbers, so no minus is added: -3.5 with
    // 0.00;(0.00) gives (3.50). An empty second or third section falls back to the first.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormatSection(-value, ParseSection(sections[1]), false);
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return FormatSection(0, ParseSection(sections[2]), false);
    const Section main = ParseSection(sections[0]);
    std::string text = FormatSection(std::fabs(value), main, false);
    // A negative number that rounds to zero shows no sign.
    const bool showsDigit = text.find_first_of("123456789") != std::string::npos;
    // The minus goes before the whole text, literals included: -3.5 with $0.00 gives -$3.50, while
    // -0.001 gives $0.00.
    return value < 0 && showsDigit ? "-" + text : text;
}

std::string Format(const Variant& value, std::string_view pattern) {
    if (value.IsNull() || value.IsError()) return {};
    if (pattern.empty()) return CStr(value);

    // Names are tried before the pattern is examined, because letters such as the "d" in "Fixed"
    // would make them look like date patterns.
    for (const NamedFormat& named : kNamedFormats) {
        if (EqualsNoCase(pattern, named.name)) {
            if (named.isDate) return FormatDate(CDate(value), named.pattern);
            return FormatNumberPattern(CDbl(value), named.pattern);
        }
    }
    if (EqualsNoCase(pattern, "General Number")) return NumberToText(CDbl(value));
    if (EqualsNoCase(pattern, "Yes/No")) return CBool(value) ? "Yes" : "No";
    if (EqualsNoCase(pattern, "True/False")) return CBool(value) ? "True" : "False";
    if (EqualsNoCase(pattern, "On/Off")) return CBool(value) ? "On" : "Off";

    // A date value takes this path whatever letters the pattern holds.
    if (value.IsDate() || LooksLikeDatePattern(pattern)) {
        // Text that is neither a date nor a number is given back unchanged instead of being sent
        // to the conversion.
        if (value.IsString() && !IsDate(value) && !IsNumeric(value)) return value.AsString();
        return FormatDate(CDate(value), pattern);
    }
    if (value.IsString() && !IsNumeric(value)) return value.AsString();
    return FormatNumberPattern(CDbl(value), pattern);
}

}  // namespace orlan
