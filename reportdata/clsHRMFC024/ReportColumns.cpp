// The employee utilisation report's period columns, summary columns and sort column.
#include <array>
#include <optional>
#include <string>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "AnalyticsBuilder/messages.h"
#include "ColumnLayout.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace layout = employeeutilisation;
using orlan::Variant;

namespace {

// Used for totals and products, where a missing figure counts as nothing; the stored figure itself
// stays empty.
double FigureOrZero(const std::optional<double>& figure) { return figure.value_or(0); }

// A difference of stored figures: no value when the first has none, the second counted as 0 when it has none.
std::optional<double> FigureLessOrZero(const std::optional<double>& from, const std::optional<double>& less) {
    if (!from) return std::nullopt;
    return *from - less.value_or(0);
}

// A difference of stored figures: no value when either has none.
std::optional<double> FigureLess(const std::optional<double>& from, const std::optional<double>& less) {
    if (!from || !less) return std::nullopt;
    return *from - *less;
}

Variant UtilisationCompanyFilterOf(const std::string& filter) {
    // An empty filter is passed on as a missing argument, not as an empty text.
    return filter.empty() ? Variant::Missing() : Variant(filter);
}

// The measure word a sort option names; empty for any other option.
std::string SortMeasure(std::int16_t sortOption) {
    // The words are spelled like the column kinds, because they are compared with them directly.
    // Option 1 is dealt with in WriteEmployeeRow.
    switch (sortOption) {
    case 2: return "Bud";
    case 3: return "F/cast";
    case 4: return "Act";
    case 5: return "Var";
    default: return {};
    }
}

}  // namespace

// No value means that the column's position has no period or week; UpdateFinancialPeriod then
// skips the column altogether. The position depends on the measure count, so SetColumnKinds must
// have run. With three measures column 8 stands on position 3 and reads index 2.
std::optional<std::string> clsHRMFC024::PeriodColumnCaption(int column) const {
    const int at = layout::ColumnPosition(column, mintMeasuresPerPeriod) - 1;
    const std::string& kind = mstrColumnKinds[column - 1];
    if (mbooReportingByFinancialPeriod) {
        if (mstrPeriodKeys[at].empty()) return std::nullopt;
        return kind + " " + mstrPeriodTexts[at];
    }
    if (mdatWeekEndDates[at] == orlan::Date()) return std::nullopt;
    // A week is named by the day and month of its end date, as in "Act 14/03".
    return kind + " " + orlan::Format(mdatWeekEndDates[at], "dd/mm");
}

// Works from the lists and kinds alone, not from the captions collected while rows are written.
// Columns without a heading stay empty, so the index always matches the column: 0 to 11 for the
// period columns, 12 to 17 for the summaries.
std::array<std::string, 18> clsHRMFC024::ColumnHeadings() const {
    std::array<std::string, 18> headings;
    for (int column = 1; column <= layout::kPeriodColumns; ++column) {
        const auto caption = PeriodColumnCaption(column);
        // Without the kind test a column with no measure would still get a heading, made of a
        // space and the period.
        if (caption && !mstrColumnKinds[column - 1].empty()) headings[column - 1] = *caption;
    }
    // The summary columns are worked out by financial period only.
    if (mbooReportingByFinancialPeriod)
        for (int k = 0; k < layout::kSummaryColumns; ++k) headings[layout::kPeriodColumns + k] = mstrSummaryKinds[k];
    return headings;
}

void clsHRMFC024::UpdateFinancialPeriod(int column, const std::string& employee, RowFigures& row) {
    // Shared with the methods called from here: they take their period or week, and the sort
    // column test, from this member and not from a parameter.
    mintColumnPosition = layout::ColumnPosition(column, mintMeasuresPerPeriod);
    const auto caption = PeriodColumnCaption(column);
    // The column's figures keep no value and are written as Null, and its caption stays empty.
    if (!caption) return;
    // Set before the test for days, so a week without days still has its caption although it has
    // no figures.
    mstrColumnCaptions[column - 1] = *caption;
    if (mbooReportingByFinancialPeriod) {
        UpdatePeriodFigures(column, employee, row);
    } else {
        // A week the calendar holds no days for was reported when the weeks were listed.
        if (!mbooWeekHasDays[mintColumnPosition - 1]) return;
        UpdateWeekFigures(column, employee, row);
    }
}

void clsHRMFC024::UpdatePeriodFigures(int column, const std::string& employee, RowFigures& row) {
    const int i = column - 1;
    const std::string& key = mstrPeriodKeys[mintColumnPosition - 1];
    // The last two characters of the key are the period and the rest is the year: "202403" gives
    // "2024" and "03". An empty key would make size() - 2 wrap round; the caption test in
    // UpdateFinancialPeriod keeps empty keys out.
    const std::string year = key.substr(0, key.size() - 2);
    const std::string period = key.substr(key.size() - 2);
    const std::string& kind = mstrColumnKinds[i];
    const Variant filter = UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter);
    if (kind == "Bud") {
        // A budget brings only a percent. With the capacity at 0 its utilisation comes out as 0
        // too: a look-up of 75 is stored as 0.75, and 0.75 * 0 = 0.
        row.capacity[i] = 0.0;
        row.percent[i] = mobjUtilisation->BudgetPercentByPeriod(employee, year, period) / 100;
        row.utilisation[i] = FigureOrZero(row.percent[i]) * FigureOrZero(row.capacity[i]);
    } else if (kind == "F/cast" || kind == "Act") {
        const bool forecast = kind == "F/cast";
        // These look-ups report their own failure and give 0. The capacity calls below have no
        // such cover: an exception there ends the run.
        row.utilisation[i] = forecast ? GetForecastPeriodUtilisation(employee, year, period)
                                      : GetPeriodUtilisation(employee, year, period);
        // Both are filled through references by the one call below.
        double capacity = 0, worked = 0;
        if (forecast) mobjUtilisation->ForecastCapacityByPeriod(employee, year, period, capacity, worked, filter);
        else mobjUtilisation->ActualCapacityByPeriod(employee, year, period, capacity, worked, filter);
        // The capacity is shared by both kinds, while the worked figure goes to the forecast or
        // the actual field only; the other one stays without a value.
        row.capacity[i] = capacity;
        (forecast ? row.forecast : row.actual)[i] = worked;
        row.percent[i] = mobjUtilisation->UtilisationPercent(*row.utilisation[i], capacity);
        // Adds to a summary column only if one has this very kind, so nothing happens when the
        // layout holds no such column.
        AccumulateSummaryColumns(kind + " PTD", *row.utilisation[i], capacity, row);
    } else if (kind == "Var" && column % 3 == 0) {
        // The variance is the second measure of the group less the first: forecast 30 and actual
        // 34 give 4. It stands in every third column, so i - 2 is never below 0. If either figure
        // has no value, neither has the variance.
        row.utilisation[i] = FigureLess(row.utilisation[i - 1], row.utilisation[i - 2]);
        row.capacity[i] = FigureLess(row.capacity[i - 1], row.capacity[i - 2]);
        // The difference of the two percents, not a percent worked out from the differences above.
        row.percent[i] = FigureLess(row.percent[i - 1], row.percent[i - 2]);
        AccumulateSummaryColumns("Var PTD", FigureOrZero(row.utilisation[i]), FigureOrZero(row.capacity[i]), row);
    }
    // Only periods of the last financial year count towards the year to date: with 2024 as that
    // year, key 202311 adds nothing and 202402 does. When the report stays within one year,
    // CalculateSummaryColumn replaces the forecast and actual totals later.
    if (year == mstrToFinancialYear)
        AccumulateSummaryColumns(kind + " YTD", FigureOrZero(row.utilisation[i]), FigureOrZero(row.capacity[i]), row);
    // Whatever measure is sorted by, the sort field is the column's percent, not its hours.
    ChooseSortColumnByCaption(kind, layout::PeriodField("wkeuFinancialPeriodUtilisationPercent", column));
}

// Follows the same steps as UpdatePeriodFigures, but asks by the first and last day of the week
// and adds nothing to the year to date.
void clsHRMFC024::UpdateWeekFigures(int column, const std::string& employee, RowFigures& row) {
    const int i = column - 1;
    // The caller has made sure that the week has days, so both dates are filled.
    const orlan::Date first = mdatWeekFirstDays[mintColumnPosition - 1];
    const orlan::Date last = mdatWeekLastDays[mintColumnPosition - 1];
    const std::string& kind = mstrColumnKinds[i];
    const Variant filter = UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter);
    if (kind == "Bud") {
        row.capacity[i] = 0.0;
        // Divided by 100 as for a period, so budget percents are stored as fractions in both kinds
        // of report.
        row.percent[i] = mobjUtilisation->BudgetPercentByDate(employee, first, last) / 100;
        row.utilisation[i] = FigureOrZero(row.percent[i]) * FigureOrZero(row.capacity[i]);
    } else if (kind == "F/cast" || kind == "Act") {
        const bool forecast = kind == "F/cast";
        // A failed look-up has been reported by then and counts as 0, so the value read further
        // down is always there.
        row.utilisation[i] = forecast ? GetForecastWeekEndUtilisation(employee, first, last)
                                      : GetWeekEndUtilisation(employee, first, last);
        double capacity = 0, worked = 0;
        if (forecast) mobjUtilisation->ForecastCapacityByDate(employee, first, last, capacity, worked, filter);
        else mobjUtilisation->ActualCapacityByDate(employee, first, last, capacity, worked, filter);
        row.capacity[i] = capacity;
        (forecast ? row.forecast : row.actual)[i] = worked;
        row.percent[i] = mobjUtilisation->UtilisationPercent(*row.utilisation[i], capacity);
    } else if (kind == "Var" && column % 3 == 0) {
        // Relies on the two columns to the left being worked out already for this employee.
        row.utilisation[i] = FigureLess(row.utilisation[i - 1], row.utilisation[i - 2]);
        row.capacity[i] = FigureLess(row.capacity[i - 1], row.capacity[i - 2]);
        row.percent[i] = FigureLess(row.percent[i - 1], row.percent[i - 2]);
        AccumulateSummaryColumns("Var PTD", FigureOrZero(row.utilisation[i]), FigureOrZero(row.capacity[i]), row);
    }
    ChooseWeekSortColumnByCaption(kind, layout::PeriodField("wkeuFinancialPeriodUtilisationPercent", column));
}

void clsHRMFC024::AccumulateSummaryColumns(const std::string& kind, double utilisation, double capacity,
                                           RowFigures& row) {
    // Goes through all six columns and compares the whole label, so "Act PTD" does not add to "Act
    // YTD".
    for (int k = 0; k < layout::kSummaryColumns; ++k) {
        if (mstrSummaryKinds[k] != kind) continue;
        // The first amount turns "no value" into a number. 8 of 40 and then 16 of 40 give a
        // utilisation of 24 and a capacity of 80; a column nothing is added to stays without a
        // value.
        row.summaryUtilisation[k] = FigureOrZero(row.summaryUtilisation[k]) + utilisation;
        row.summaryCapacity[k] = FigureOrZero(row.summaryCapacity[k]) + capacity;
    }
}

// Expects all twelve period columns to be done, and the summaries to be called in rising order. An
// empty kind matches no branch: it gets no figures, only an empty caption.
void clsHRMFC024::CalculateSummaryColumn(int summary, const std::string& employee, RowFigures& row) {
    const int k = summary - 1;
    const std::string& kind = mstrSummaryKinds[k];
    if (kind == "F/cast PTD" || kind == "Act PTD") {
        // The percent comes from the totals, so longer periods weigh more than they would in an
        // average of the period percents.
        row.summaryPercent[k] = mobjUtilisation->UtilisationPercent(FigureOrZero(row.summaryUtilisation[k]),
                                                                    FigureOrZero(row.summaryCapacity[k]));
    } else if (kind == "F/cast YTD" || kind == "Act YTD") {
        // Within one financial year the whole year to the last period counts,
        // not only the periods the report shows.
        if (mstrFromFinancialYear == mstrToFinancialYear && mbooIncludeYTD) {
            // Replaces the sums of the shown periods. Over two financial years this is skipped,
            // and the sums UpdatePeriodFigures collected for the last year stand.
            const bool forecast = kind == "F/cast YTD";
            row.summaryUtilisation[k] = forecast ? GetYTDForecastUtilisation(employee) : GetYTDUtilisation(employee);
            row.summaryCapacity[k] = forecast ? GetYTDForecastCapacity(employee) : GetYTDCapacity(employee);
        }
        row.summaryPercent[k] = mobjUtilisation->UtilisationPercent(FigureOrZero(row.summaryUtilisation[k]),
                                                                    FigureOrZero(row.summaryCapacity[k]));
    } else if (kind == "Var PTD" && summary == 3) {
        // Utilisation and capacity have been added up column by column, so only the percent is
        // missing. With a budget as the first measure summary 1 has no percent and counts as 0, so
        // the variance equals the percent of summary 2.
        row.summaryPercent[2] = FigureLessOrZero(row.summaryPercent[1], row.summaryPercent[0]);
    } else if (kind == "Var YTD" && summary == 6) {
        // All three are taken from summaries 4 and 5, because those may have been replaced by
        // whole-year figures that the variance added up so far would not match.
        row.summaryUtilisation[5] = FigureLessOrZero(row.summaryUtilisation[4], row.summaryUtilisation[3]);
        row.summaryCapacity[5] = FigureLessOrZero(row.summaryCapacity[4], row.summaryCapacity[3]);
        row.summaryPercent[5] = FigureLessOrZero(row.summaryPercent[4], row.summaryPercent[3]);
    }
    // The summary captions follow the twelve period captions, so summary 1 is at index 12.
    mstrColumnCaptions[12 + k] = kind;
    ChooseSortColumnByCaption(kind, layout::SummaryFieldsOf(summary).percent);
}

// Called for period and summary columns alike. When the sort option is PTD or YTD, period columns
// cannot match, since their kinds have no such ending; otherwise the summary columns cannot match,
// since theirs do.
void clsHRMFC024::ChooseSortColumnByCaption(const std::string& kind, const std::string& column) {
    const std::string measure = SortMeasure(mintSortOption);
    if (measure.empty()) return;
    if (mstrFinancialPeriodSortOption != "PTD" && mstrFinancialPeriodSortOption != "YTD") {
        // The option index counts from 0 and positions from 1. With sort option 4, index 2 and
        // three measures, columns 7 to 9 stand on position 3; if column 8 is the "Act" one, its
        // percent field becomes the sort column.
        if (mintColumnPosition == mintFinancialPeriodSortOptionIndex + 1 && kind == measure) mstrSortColumn = column;
    } else if (kind == measure + " PTD" || kind == measure + " YTD") {
        mstrSortColumn = column;
    }
}

void clsHRMFC024::ChooseWeekSortColumnByCaption(const std::string& kind, const std::string& column) {
    const std::string measure = SortMeasure(mintSortOption);
    // Weeks have no to-date choice, so only the week's position and the measure decide.
    if (!measure.empty() && mintColumnPosition == mintManagementPeriodSortOptionIndex + 1 && kind == measure)
        mstrSortColumn = column;
}

// ---- Look-ups: a failure of the call itself is reported and gives 0.

template <typename Call>
double clsHRMFC024::LookUp(const char* step, const char* text, Call&& call) {
    // Passed to the call by reference and returned as the call leaves it, so 0 is the result if
    // nothing is written to it.
    double hours = 0;
    try {
        call(hours);
        return hours;
    } catch (...) {
        ReportFailure(step, text);
        // Gives 0 and not the variable, which the call may have changed before it failed. The run
        // goes on with the next figure, so one failing look-up costs one reported error and not
        // the whole report.
        return 0;
    }
}

double clsHRMFC024::GetPeriodUtilisation(const std::string& employee, const std::string& year,
                                         const std::string& period) {
    // The step number tells the look-ups apart in an error report, so each needs its own.
    return LookUp("-008", messages::kErrorGettingPeriodUtilisation, [&](double& hours) {
        mobjUtilisation->PeriodUtilisation(employee, year, period, hours,
                                           UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter));
    });
}

double clsHRMFC024::GetForecastPeriodUtilisation(const std::string& employee, const std::string& year,
                                                 const std::string& period) {
    return LookUp("-009", messages::kErrorGettingForecastPeriodUtilisation, [&](double& hours) {
        mobjUtilisation->ForecastPeriodUtilisation(employee, year, period, hours,
                                                   UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter));
    });
}

double clsHRMFC024::GetWeekEndUtilisation(const std::string& employee, orlan::Date first, orlan::Date last) {
    // The range runs from the first to the last day held for the week, not from its end date,
    // which serves only for the caption.
    return LookUp("-010", messages::kErrorGettingWeekUtilisation, [&](double& hours) {
        mobjUtilisation->WeekUtilisation(employee, first, last, hours,
                                         UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter));
    });
}

double clsHRMFC024::GetForecastWeekEndUtilisation(const std::string& employee, orlan::Date first, orlan::Date last) {
    return LookUp("-011", messages::kErrorGettingForecastWeekUtilisation, [&](double& hours) {
        mobjUtilisation->ForecastWeekUtilisation(employee, first, last, hours,
                                                 UtilisationCompanyFilterOf(mstrEmployeeCompanyFilter));
    });
}

// The year-to-date figures are the employee's in every company.
double clsHRMFC024::GetYTDUtilisation(const std::string& employee) {
    // Counts up to the last period of the report, so the first period chosen has no effect on the
    // figure.
    return LookUp("-016", messages::kErrorGettingYTDUtilisation, [&](double& hours) {
        mobjUtilisation->YTDUtilisation(employee, mstrToFinancialYear, mstrToPeriod, hours);
    });
}

double clsHRMFC024::GetYTDForecastUtilisation(const std::string& employee) {
    // Shows the same text as the actual look-up; only the step, -017 against -016, tells which of
    // the two failed.
    return LookUp("-017", messages::kErrorGettingYTDUtilisation, [&](double& hours) {
        mobjUtilisation->YTDForecastUtilisation(employee, mstrToFinancialYear, mstrToPeriod, hours);
    });
}

double clsHRMFC024::GetYTDCapacity(const std::string& employee) {
    return LookUp("-018", messages::kErrorGettingYTDCapacity, [&](double& hours) {
        mobjUtilisation->YTDCapacity(employee, mstrToFinancialYear, mstrToPeriod, hours);
    });
}

double clsHRMFC024::GetYTDForecastCapacity(const std::string& employee) {
    // Here too the text is shared with the actual capacity, and the step -019 marks the forecast.
    return LookUp("-019", messages::kErrorGettingYTDCapacity, [&](double& hours) {
        mobjUtilisation->YTDForecastCapacity(employee, mstrToFinancialYear, mstrToPeriod, hours);
    });
}

}  // namespace AnalyticsBuilder
