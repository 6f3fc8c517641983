#pragma once

#include <cstdint>
#include <string>

// A document currency's presentation: its values from CurrencyCodes, the two
// number pictures the report kit applies to its amounts, and one amount as text.
namespace PrintLayouts::modCurrencyProcessing {

struct CurrencyDetails {
    std::string name = "?";
    std::string abbreviatedName = "?";
    std::string symbol = "?";
    std::string decimalSymbol = ".";
    std::string groupingSymbol = ",";
    std::int16_t digitsAfterDecimal = 2;
    std::int16_t digitGrouping = 3;
    std::string groupSizes = "3";
    std::int16_t positivePattern = 0;
    std::int16_t negativePattern = 0;
};

// The defaults first, then the row's values; True when the row was read.
bool GetCurrencyDetails(const std::string& currencyCode, CurrencyDetails& details);

// The full (with decimals) and whole pictures; unchanged after a reported failure.
void GetCurrencyFormat(std::int16_t digitsAfterDecimal, std::int16_t digitGrouping, const std::string& groupingSymbol,
                       const std::string& symbol, const std::string& decimalSymbol, const std::string& currencyName,
                       const std::string& groupSizes, std::int16_t positivePattern, std::int16_t negativePattern,
                       std::string& fullFormat, std::string& wholeFormat);
inline void GetCurrencyFormat(const CurrencyDetails& d, std::string& fullFormat, std::string& wholeFormat) {
    GetCurrencyFormat(d.digitsAfterDecimal, d.digitGrouping, d.groupingSymbol, d.symbol, d.decimalSymbol, d.name,
                      d.groupSizes, d.positivePattern, d.negativePattern, fullFormat, wholeFormat);
}

// The negative sections of the two pictures for the number part.
void BuildCurrencyFormat(const std::string& numberPart, std::int16_t digitsAfterDecimal, const std::string& symbol,
                         const std::string& decimalSymbol, std::int16_t negativePattern, std::string& fullNegative,
                         std::string& wholeNegative);

// The text with every picture format character made literal.
std::string FormatCharacterDelimiters(const std::string& text);

// The amount as display text in the currency's style; a half rounds away from zero.
std::string FormatCurrencyValue(double value, std::int16_t digitsAfterDecimal, std::int16_t digitGrouping,
                                const std::string& groupingSymbol, const std::string& symbol,
                                const std::string& decimalSymbol, const std::string& groupSizes,
                                std::int16_t positivePattern, std::int16_t negativePattern, bool showSymbol);

std::string RepeatString(const std::string& text, std::int16_t count);

}  // namespace PrintLayouts::modCurrencyProcessing
