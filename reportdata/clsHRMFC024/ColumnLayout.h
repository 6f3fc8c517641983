#pragma once

// The column layout of the employee utilisation report: which measure each of
// the twelve period columns shows, which list position (period or week) it
// shows, and what each of the six summary columns holds.

#include <array>
#include <string>

namespace AnalyticsBuilder::employeeutilisation {

inline constexpr int kPeriodColumns = 12;
inline constexpr int kSummaryColumns = 6;

// The measures chosen.
struct MeasureChoice {
    bool budget = false, forecast = false, actual = false, variance = false;
};

// The number of measures (the variance counted only when asked for) and
// their names joined by ", ": "Budget, Actual, Variance".
int CountMeasuresPerPeriod(const MeasureChoice& choice, bool countVariance, std::string& description);

struct ColumnLayout {
    int measuresPerPeriod = 0;
    std::string description;
    // "Bud", "F/cast", "Act", "Var" or empty, for columns 1 to 12.
    std::array<std::string, kPeriodColumns> kinds;
    // "F/cast PTD", "Act YTD", ... or empty, for summary columns 1 to 6.
    std::array<std::string, kSummaryColumns> summaryKinds;
};
// One, two or three measures side by side; with none or all four, no column
// shows a measure. Period-to-date kinds only by financial period, year-to-date
// kinds only when asked for; the budget has no summary columns.
ColumnLayout SetColumnKinds(const MeasureChoice& choice, bool byFinancialPeriod, bool includeYTD);

// The list position (1 to 12) period column 1 to 12 shows.
int ColumnPosition(int column, int measuresPerPeriod);

// A work-table column of a period column: "wkeuFinancialPeriodCapacity" and 3 give "...Capacity03".
std::string PeriodField(const char* stem, int column);
// The three fields of summary column 1 to 6.
struct SummaryFields {
    std::string utilisation, capacity, percent;
};
SummaryFields SummaryFieldsOf(int summary);

}  // namespace AnalyticsBuilder::employeeutilisation
