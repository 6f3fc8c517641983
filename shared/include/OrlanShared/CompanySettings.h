#pragma once

#include <cstdint>
#include <string>

namespace OrlanShared {

// The company and its currency, as modCompanyProcessing::GetCompanyDetails
// last read them. Until then the decimals are 0 and the texts empty.
struct CompanySettings {
    std::string companyName;
    std::string companyAbbreviatedName;
    std::string currencyName;
    std::string currencyAbbreviatedName;
    std::string currencyCode;
    std::string currencySymbol;
    // The places to which the component rounds every money amount.
    std::int16_t currencyDecimals = 0;
    std::string currencyDecimalSymbol;
    std::int16_t currencyDigitGrouping = 0;
    std::string currencyDigitGroupSizes;
    std::string currencyDigitGroupingSymbol;
    std::int16_t currencyPositivePattern = 0;
    std::int16_t currencyNegativePattern = 0;
};

// The user locale's currency format, as modCompanyProcessing::GetLocaleCurrencySettings last read it.
struct LocaleCurrencySettings {
    std::string internationalCurrencySymbol;
    std::string localCurrencySymbol;
    std::string monetaryDecimalSeparator;
    std::string monetaryThousandsSeparator;
    std::string monetaryGrouping;
    std::int16_t currencyDecimals = 0;
    std::int16_t positiveCurrencyFormat = 0;
    std::int16_t negativeCurrencyFormat = 0;
};

}  // namespace OrlanShared
