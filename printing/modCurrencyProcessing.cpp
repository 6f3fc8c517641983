#include "PrintLayouts/modCurrencyProcessing.h"

#include <cmath>
#include <cstdio>

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modString.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/Value.h"

namespace PrintLayouts::modCurrencyProcessing {
namespace {

using OrlanShared::modStringHandler::NzLong;
using OrlanShared::modStringHandler::NzString;

constexpr const char* kFormatCharacters[] = {"\\", "/", "a", "c", "d", "e", "h", "m", "n", "p", "q", "s", "t",
                                             "w",  "y", "A", "C", "D", "E", "H", "M", "N", "P", "Q", "S", "T",
                                             "W",  "Y", ":", "#", "0", "%", "@", "&", "<", ">", "!"};

constexpr const char* kPositiveTemplates[] = {"$V", "V$", "$_V", "V_$"};
constexpr const char* kNegativeTemplates[] = {"($V)", "-$V", "$-V", "$V-", "(V$)", "-V$", "V-$", "V$-",
                                              "-V_$", "-$_V", "V_$-", "$_V-", "$_-V", "V-_$", "($_V)", "(V_$)"};

constexpr int kMaxFurtherGroups = 10;

std::string Point(const char* step) { return std::string(messages::kCurrencyCode) + step; }

std::int16_t ToInteger(const orlan::Variant& value) {
    const std::int32_t number = NzLong(value);
    if (number < -32768 || number > 32767) orlan::Raise(orlan::err::Overflow);
    return static_cast<std::int16_t>(number);
}

// A pattern's form with S, N and the number's decimals put in; "_" is a space.
std::string FillTemplate(const std::string& form, const std::string& symbol, const std::string& number) {
    std::string out;
    for (char c : form) {
        if (c == '$')
            out += symbol;
        else if (c == 'V')
            out += number;
        else if (c == '_')
            out += ' ';
        else
            out += c;
    }
    return out;
}

int DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The first size is the group next to the decimal symbol, the last one every
// further group: "3;0" and "3;2;0" set apart the last three digits only, as
// the value formatter writes them, in the picture form #,,##0.
bool FurtherGroupsStop(const std::string& groupSizes) {
    return groupSizes.size() > 1 && DigitValue(groupSizes.front()) == 3 && DigitValue(groupSizes.back()) == 0;
}

// The picture's number part for the group sizes and the (escaped) grouping
// symbol; only "," groups in a picture, any other symbol stands as written.
std::string NumberPart(const std::string& groupSizes, const std::string& g) {
    if (g == "," && FurtherGroupsStop(groupSizes)) return "#,,##0";
    if (groupSizes == "3;2" || groupSizes == "3;2;0") return "##" + g + "##" + g + "##" + g + "##0";
    return "#" + g + "##0";
}

// The integer digits with a space before each group.
std::string GroupedDigits(const std::string& digits, int first, int further) {
    if (first < 1 || static_cast<int>(digits.size()) <= first) return digits;
    std::string out = " " + digits.substr(digits.size() - first);
    std::size_t left = digits.size() - first;
    for (int group = 0; group < kMaxFurtherGroups && further >= 1 && left > static_cast<std::size_t>(further);
         ++group) {
        out = " " + digits.substr(left - further, further) + out;
        left -= further;
    }
    return digits.substr(0, left) + out;
}

}  // namespace

bool GetCurrencyDetails(const std::string& currencyCode, CurrencyDetails& details) {
    details = CurrencyDetails{};
    const orlan::data::Statement sql{"SELECT CurrencyCodes.* FROM CurrencyCodes "
                                     "WHERE CurrencyCodes.cucoCurrencyCode = ?;",
                                     {currencyCode}};
    try {
        modDataAccessHandler::ScopedRecordset rs;
        rs.OpenReadOnly(sql);
        if (!rs.HasRow()) return false;
        details.name = NzString(rs->Fields("cucoCurrencyName").Value());
        details.abbreviatedName = NzString(rs->Fields("cucoCurrencyAbbreviatedName").Value());
        details.symbol = NzString(rs->Fields("cucoCurrencySymbol").Value());
        details.decimalSymbol = NzString(rs->Fields("cucoCurrencyDecimalSymbol").Value());
        details.groupingSymbol = NzString(rs->Fields("cucoCurrencyDigitGroupingSymbol").Value());
        details.digitsAfterDecimal = ToInteger(rs->Fields("cucoCurrencyDigitsAfterDecimal").Value());
        details.digitGrouping = ToInteger(rs->Fields("cucoCurrencyDigitGrouping").Value());
        details.groupSizes = NzString(rs->Fields("cucoCurrencyDigitGroupSizes").Value());
        details.positivePattern = ToInteger(rs->Fields("cucoCurrencyPositivePattern").Value());
        details.negativePattern = ToInteger(rs->Fields("cucoCurrencyNegativePattern").Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrent(Point("-100"), messages::kCurrencyDetailsError,
                                       orlan::data::ShownStatement(sql));
        return false;
    }
}

void GetCurrencyFormat(std::int16_t digitsAfterDecimal, std::int16_t, const std::string& groupingSymbol,
                       const std::string& symbol, const std::string& decimalSymbol, const std::string&,
                       const std::string& groupSizes, std::int16_t positivePattern, std::int16_t negativePattern,
                       std::string& fullFormat, std::string& wholeFormat) {
    try {
        std::string g = groupingSymbol;
        if (modString::ProcessBlankField(orlan::Variant(g))) g = " ";
        if (g != ",") g = FormatCharacterDelimiters(g);
        const std::string n = NumberPart(groupSizes, g);
        const std::string s = FormatCharacterDelimiters(symbol);
        const std::string d = FormatCharacterDelimiters(decimalSymbol);
        const std::string z = RepeatString("0", digitsAfterDecimal);
        const std::string nz = digitsAfterDecimal < 1 ? n : n + d + z;
        std::string wholePositive, fullPositive;
        if (positivePattern >= 0) {
            const char* form = kPositiveTemplates[positivePattern > 3 ? 1 : positivePattern];
            wholePositive = FillTemplate(form, s, n);
            fullPositive = FillTemplate(form, s, nz);
        }
        std::string fullNegative, wholeNegative;
        BuildCurrencyFormat(n, digitsAfterDecimal, symbol, decimalSymbol, negativePattern, fullNegative,
                            wholeNegative);
        fullFormat = fullPositive + ";" + fullNegative;
        wholeFormat = wholePositive + ";" + wholeNegative;
    } catch (...) {
        modError::ReportCurrent(Point("-003"), messages::kCurrencyFormaError, {});
    }
}

void BuildCurrencyFormat(const std::string& numberPart, std::int16_t digitsAfterDecimal, const std::string& symbol,
                         const std::string& decimalSymbol, std::int16_t negativePattern, std::string& fullNegative,
                         std::string& wholeNegative) {
    try {
        if (negativePattern < 0) return;
        const char* form = kNegativeTemplates[negativePattern > 15 ? 1 : negativePattern];
        const std::string s = FormatCharacterDelimiters(symbol);
        const std::string d = FormatCharacterDelimiters(decimalSymbol);
        wholeNegative = FillTemplate(form, s, numberPart);
        fullNegative = digitsAfterDecimal < 1
                           ? wholeNegative
                           : FillTemplate(form, s, numberPart + d + RepeatString("0", digitsAfterDecimal));
    } catch (...) {
        modError::ReportCurrent(Point("-004"), messages::kCurrencyFormatError, {});
    }
}

std::string FormatCharacterDelimiters(const std::string& text) {
    try {
        std::string out = text;
        for (const char* c : kFormatCharacters)
            if (out.find(c) != std::string::npos) out = orlan::Replace(out, c, std::string("\\") + c);
        return out;
    } catch (...) {
        modError::ReportCurrent(Point("-001"), messages::kCharacterDelimitersError, {});
        return {};
    }
}

std::string FormatCurrencyValue(double value, std::int16_t digitsAfterDecimal, std::int16_t,
                                const std::string& groupingSymbol, const std::string& symbol,
                                const std::string& decimalSymbol, const std::string& groupSizes,
                                std::int16_t positivePattern, std::int16_t negativePattern, bool showSymbol) {
    try {
        if (!std::isfinite(value)) orlan::Raise(orlan::err::Overflow);
        const int first = groupSizes.empty() ? 0 : DigitValue(groupSizes.front());
        const int further = groupSizes.empty() ? 0 : DigitValue(groupSizes.back());
        const int places = digitsAfterDecimal < 1 ? 0 : digitsAfterDecimal;
        // Rounded a half away from zero, as the report kit's pictures round.
        const double rounded = orlan::RoundHalfAwayFromZero(std::fabs(value), places);
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", places, rounded);
        std::string digits = orlan::Replace(buffer, ".", "");
        const std::string integerDigits = digits.substr(0, digits.size() - places);
        std::string number = GroupedDigits(integerDigits, first, further);
        if (places > 0) number += "%" + digits.substr(digits.size() - places);

        std::string form;
        if (value >= 0)
            form = positivePattern < 0 ? "$V" : kPositiveTemplates[positivePattern > 3 ? 1 : positivePattern];
        else if (negativePattern >= 0)
            form = kNegativeTemplates[negativePattern > 15 ? 1 : negativePattern];
        else
            return {};

        std::string text = orlan::Replace(form, "V", number);
        text = orlan::Replace(text, "$", showSymbol ? symbol : std::string());
        if (places > 0) text = orlan::Replace(text, "%", decimalSymbol);
        text = orlan::Replace(text, " ", groupingSymbol);
        return orlan::Replace(text, "_", " ");
    } catch (...) {
        modError::ReportCurrent(Point("-FCUR"), messages::kFormatCurrencyValueError, {});
        return {};
    }
}

std::string RepeatString(const std::string& text, std::int16_t count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

}  // namespace PrintLayouts::modCurrencyProcessing
