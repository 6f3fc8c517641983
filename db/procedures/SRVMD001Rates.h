#pragma once

// What the two service rate procedures share: the line they are asked
// about, where a rate is found (a quote's time-and-materials item, the
// standard rate tables, an employee's loaded cost rate), its conversion into
// the project and transaction currencies, and the answer text.
#include <optional>
#include <string>

#include "orlan/data/Procedures.h"
#include "orlan/value/Date.h"

namespace orlan::procedures::servicerates {

// The line a procedure is asked about.
struct RateLine {
    std::string systemUserID;
    long projectCompanyID = 0;
    std::string projectCurrency;
    std::string documentNumber;  // the quote, or the purchase order
    std::string employeeNumber;
    std::string serviceCode;
    long serviceItem = 0;
    Date serviceDate;
    double hours = 0;
};
RateLine ReadLine(data::ProcedureContext& call, const char* documentParameter);

// A rate in its own currency, with its tax code. The tax percentage is the
// source's when it names one, else that of the code in the project's company.
struct FoundRate {
    double rate = 0;
    std::string currency;
    std::string taxCode;
    std::optional<double> taxPercentage;
    Date effectiveDate;  // the zero date when the source has none
};

// The eight fields of the answer: hours, rate in the project currency, tax
// code and percentage, rate in the transaction currency, the exchange rate
// from the rate's currency into the transaction currency, the rate's
// effective date and that exchange rate's effective date.
struct RateAnswer {
    double hours = 0;
    double rate = 0;
    std::string taxCode;
    double taxPercentage = 0;
    double transactionRate = 0;
    double exchangeRate = 0;
    Date rateEffectiveDate;
    Date exchangeEffectiveDate;
};
std::string AnswerText(const RateAnswer& answer);

// The time-and-materials item of the quote that prices the line: one that
// names the employee, the service and the service item or stands for all of
// them (its "all" flag set, or the column left empty); a named match counts
// before an "all", the employee first, then the service, then the item.
// The item's rate, transaction-currency rate, tax code and percentage.
struct QuoteItemRate {
    double rate = 0;
    double transactionRate = 0;
    std::string taxCode;
    double taxPercentage = 0;
};
std::optional<QuoteItemRate> QuoteItemRateOf(data::Connection& db, const RateLine& line);

// The standard rate table a procedure reads, by its name and column prefix.
struct RateTable {
    const char* name;
    const char* prefix;
};
inline constexpr RateTable kChargeRates{"ServiceChargeRates", "svcr"};
inline constexpr RateTable kCostRates{"ServiceCostRates", "svco"};

// The most specific row of the service in effect on the service date: one
// for the project and the employee, then for the project, then for the
// employee, then for neither; among equals the latest effective date.
// projectCode: the project the line is known to be for, or empty.
std::optional<FoundRate> StandardRateOf(data::Connection& db, const RateTable& table, const RateLine& line,
                                        const std::string& projectCode);

// The employee's latest loaded hourly cost rate effective on the service date.
std::optional<FoundRate> LoadedCostRateOf(data::Connection& db, const RateLine& line);

// The answer for a rate found (or none: every rate 0), converted at the
// service date's "Daily" exchange rates; a rate that cannot be converted
// gives 0 and is reported under the error point.
RateAnswer AnswerFor(data::ProcedureContext& call, const RateLine& line, const std::optional<FoundRate>& found,
                     const std::string& transactionCurrency, const std::string& errorPoint, const std::string& what);

}  // namespace orlan::procedures::servicerates
