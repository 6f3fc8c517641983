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
// Lays one, two or three measures side by side over the layout of the
// report's earlier run: a column or summary column that no chosen measure
// reaches keeps its kind, so with none or all four every kind stays as it was
// (empty on a new report). Period-to-date kinds only by financial period,
// year-to-date kinds only when asked for; a budget empties its two summary
// columns. The measure count and their names are worked out afresh.
void SetColumnKinds(const MeasureChoice& choice, bool byFinancialPeriod, bool includeYTD, ColumnLayout& layout);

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
