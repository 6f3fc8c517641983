// Exchange rates of the sample firm: one "Daily" rate a week (on the
// Monday) for each currency pair it trades in, both ways round, drifting
// gently about a usual level.
#include <cmath>

#include "FinanceSections.h"
#include "SampleRows.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

struct Pair {
    const char* foreign;
    double usualRate;  // foreign currency per unit of the home currency
};

const Pair kPairs[] = {{"NZD", 1.08}, {"USD", 0.66}, {"GBP", 0.52}, {"EUR", 0.61}};

}  // namespace

void AddExchangeRates(const SampleBuilder& builder, const CalendarSpan& span) {
    const Date last = span.LastDay();
    Date monday = span.FirstDay();
    while (Weekday(monday) != vbMonday) monday = Date(monday.Serial() + 1);
    int week = 0;
    for (; monday <= last; monday = Date(monday.Serial() + 7), ++week) {
        for (std::size_t pair = 0; pair < std::size(kPairs); ++pair) {
            const double rate = Round(kPairs[pair].usualRate * (1 + 0.03 * std::sin(week * 0.21 + pair)), 6);
            for (const auto& [base, foreign, value] :
                 {std::tuple{std::string(kSampleCurrencyCode), std::string(kPairs[pair].foreign), rate},
                  std::tuple{std::string(kPairs[pair].foreign), std::string(kSampleCurrencyCode), Round(1 / rate, 6)}})
                InsertRow(builder.connection, "CurrencyExchangeRates",
                          {"cuexBaseCurrencyCode", "cuexForeignCurrencyCode", "cuexCurrencyType", "cuexEffectiveDate",
                           "cuexExchangeRate"},
                          {base, foreign, "Daily", monday, value});
        }
    }
    builder.Report("exchange rates", week, week);
}

}  // namespace orlan::sample
