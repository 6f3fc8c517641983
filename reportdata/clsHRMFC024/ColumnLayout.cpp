/*
 * Turns the chosen measures into a column plan, and column numbers into list positions and
 * work-table field names. SetColumnKinds counts the measures, places them within a group and
 * repeats that group over the period columns, then labels the summary columns. ColumnPosition has
 * to be given the measure count of the same plan, or a column's kind and its period no longer
 * belong together. Nothing is kept here between calls: what carries over from an earlier run is in
 * the ColumnLayout the caller passes in.
 */
#include "ColumnLayout.h"

#include <fmt/core.h>

namespace AnalyticsBuilder::employeeutilisation {

namespace {

void AppendMeasureName(std::string& description, const char* name) {
    description += (description.empty() ? "" : ", ") + std::string(name);
}

// The measure at each group position (1 to 3), empty where none is placed.
std::array<std::string, 3> GroupPlacement(const MeasureChoice& c, int measures) {
    std::array<std::string, 3> at;
    switch (measures) {
    case 1:
        at[0] = c.budget ? "Bud" : c.forecast ? "F/cast" : "Act";
        break;
    case 2:
        if (c.variance) {
            // The variance needs two measures to compare: it is not shown.
            if (c.budget) at[0] = "Bud";
            else if (c.forecast) at[0] = "F/cast";
            // The actual keeps the second place even without a first, so actual with variance lays
            // only the even columns.
            if (c.actual) at[1] = "Act";
        } else if (c.budget) {
            at[0] = "Bud";
            at[1] = c.actual ? "Act" : "F/cast";
        } else {
            at[0] = "F/cast";
            at[1] = "Act";
        }
        break;
    case 3:
        if (c.variance) {
            // A count of 3 that includes the variance means exactly two other measures, so these
            // two tests settle both places: budget and forecast give Bud, F/cast, Var.
            at[0] = c.budget ? "Bud" : "F/cast";
            at[1] = c.actual ? "Act" : "F/cast";
            at[2] = "Var";
        } else {
            at = {"Bud", "F/cast", "Act"};
        }
        break;
    default:
        break;
    }
    return at;
}

}  // namespace

int CountMeasuresPerPeriod(const MeasureChoice& choice, bool countVariance, std::string& description) {
    description.clear();
    int count = 0;
    if (choice.budget) AppendMeasureName(description, "Budget"), ++count;
    if (choice.forecast) AppendMeasureName(description, "Forecast"), ++count;
    if (choice.actual) AppendMeasureName(description, "Actual"), ++count;
    if (countVariance && choice.variance) AppendMeasureName(description, "Variance"), ++count;
    return count;
}

void SetColumnKinds(const MeasureChoice& choice, bool byFinancialPeriod, bool includeYTD, ColumnLayout& layout) {
    layout.measuresPerPeriod = CountMeasuresPerPeriod(choice, true, layout.description);
    const int n = layout.measuresPerPeriod;
    if (n < 1 || n > 3) return;
    const std::array<std::string, 3> placed = GroupPlacement(choice, n);
    for (int p = 1; p <= n; ++p) {
        const std::string& kind = placed[p - 1];
        if (kind.empty()) continue;
        for (int column = p; column <= kPeriodColumns; column += n) layout.kinds[column - 1] = kind;
        std::string& toDate = layout.summaryKinds[p - 1];
        // To-date kinds take the first n summary columns and year-to-date kinds the next n. With n
        // = 2 the measure at p = 2 has summary columns 2 and 4; with n = 3 the highest index is 5,
        // the last one.
        std::string& yearToDate = layout.summaryKinds[n + p - 1];
        if (kind == "Bud") {
            toDate.clear();
            yearToDate.clear();
            continue;
        }
        if (byFinancialPeriod) toDate = kind + " PTD";
        if (includeYTD) yearToDate = kind + " YTD";
    }
}

int ColumnPosition(int column, int measuresPerPeriod) {
    // Integer division that rounds up: with three measures column 7 gives (7 + 2) / 3 = 3, and
    // columns 7 to 9 share that position.
    if (measuresPerPeriod >= 1 && measuresPerPeriod <= 3) return (column + measuresPerPeriod - 1) / measuresPerPeriod;
    // No measure placed: the first six columns stand on the first position, the rest on the second.
    return column <= 6 ? 1 : 2;
}

std::string PeriodField(const char* stem, int column) { return fmt::format("{}{:02d}", stem, column); }

SummaryFields SummaryFieldsOf(int summary) {
    const char* block = summary <= 3 ? "PTD" : "YTD";
    // Summary 5 gives 2 within the YTD block, so its fields end in 02; the first of each block has
    // no number.
    const int within = (summary - 1) % 3 + 1;
    const std::string suffix = within == 1 ? "" : fmt::format("{:02d}", within);
    const std::string stem = std::string("wkeuFinancialPeriod") + block;
    return {stem + "Utilisation" + suffix, stem + "Capacity" + suffix, stem + "UtilisationPercent" + suffix};
}

}  // namespace AnalyticsBuilder::employeeutilisation
