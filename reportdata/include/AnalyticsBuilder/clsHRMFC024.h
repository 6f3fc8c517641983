#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AnalyticsBuilder/EmployeeUtilisationFigures.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace orlan::data {
class Recordset;
}

namespace AnalyticsBuilder {
namespace utilisationwork {
struct EmployeeCriteria;
}

// The employee utilisation report: for every employee the logon's criteria
// select, one wkEmployeeUtilisation row with up to twelve period (or week)
// columns of budget, forecast, actual or variance utilisation, six
// period-to-date and year-to-date columns (by financial period), and the
// criteria text the layout reads its headings and options from. An employee
// whose figures are all 0 gets no row.
class clsHRMFC024 {
public:
    // Where the figures come from once initialised; by default the capacity service.
    using FiguresFactory =
        std::function<std::unique_ptr<EmployeeUtilisationFigures>(const OrlanShared::CallerContext&)>;

    clsHRMFC024();
    explicit clsHRMFC024(FiguresFactory figures);
    // Releases the figures and the component's statement executor.
    ~clsHRMFC024();
    clsHRMFC024(const clsHRMFC024&) = delete;
    clsHRMFC024& operator=(const clsHRMFC024&) = delete;

    // Opens (or takes over) the component connection, keeps the context,
    // creates the figures (on a connection of their own when the component
    // kept a data-source name) and deletes the logon's earlier rows.
    void pInitializeHRMFC024(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // 1 none, 2 by profit centre, 3 by the analysis code pReferenceAnalysisCodeIDIndex names.
    void pSubTotalOption(std::int16_t value);
    // 1 the employee; 2, 3, 4, 5 the budget, forecast, actual or variance figure.
    void pSortOption(std::int16_t value);
    void pSortOrder(std::int16_t value);
    // "PTD" or "YTD" sorts on a summary column, any other text on a period.
    void pFinancialPeriodSortOption(const std::string& value);
    // The sorted period (or week), counted from 0 among the report's.
    void pFinancialPeriodSortOptionIndex(std::int16_t value);
    void pManagementPeriodSortOption(const std::string& value);
    void pManagementPeriodSortOptionIndex(std::int16_t value);
    void pIncludeYTD(bool value);
    // The measures: each kept as the text "True" or "False".
    void pIncludeVariance(bool value);
    void poptBudget(bool value);
    void poptForecast(bool value);
    void poptActual(bool value);
    // 1 to 9: the employee analysis code of sub-total option 3.
    void pReferenceAnalysisCodeIDIndex(std::int16_t value);
    // True by financial period, False by week.
    void pReportingByFinancialPeriod(bool value);
    // Stops a running generation after the employee in hand; kept until set False.
    void pbooCancelProcessing(bool value);
    // Adds the rows. True when every selected employee was processed (or none
    // was selected); False when cancelled or when anything failed.
    bool pGenerateUtilisationWorkfile();

    // The last run's headings of the twelve period (or week) columns and the
    // six summary columns, the captions its rows get, known whether or not
    // it wrote a row; empty for a column that holds no figures (past the
    // range, no measure placed, or a summary not worked out).
    std::array<std::string, 18> ColumnHeadings() const;

private:
    // The figures of one row while it is built; no value is Null in the table.
    using Figure = std::optional<double>;
    struct RowFigures {
        std::array<Figure, 12> utilisation, capacity, actual, forecast, percent;
        std::array<Figure, 6> summaryUtilisation, summaryCapacity, summaryPercent;
    };
    struct EmployeeInHand;

    bool GenerateRows();
    void ResetRunState();
    void LoadReportPeriods(const utilisationwork::EmployeeCriteria& criteria);
    void LoadReportWeeks(const utilisationwork::EmployeeCriteria& criteria);
    int GetPeriodsInYear(const std::string& year);
    std::string GetPeriodShortText(const std::string& year, const std::string& period);
    bool GetWeekEndDays(orlan::Date weekEndDate, orlan::Date& first, orlan::Date& last);
    void SetColumnKinds();
    orlan::data::Statement GetEmployeeSelectionSQL(const utilisationwork::EmployeeCriteria& criteria);
    std::string GetEmployeeAnalysisCodeValue(orlan::data::Recordset& employee);
    void WriteEmployeeRow(orlan::data::Recordset& employee, orlan::data::Recordset& workRows);

    // ---- The period columns (one routine for the twelve).
    // The caption of period column 1 to 12, from its list position; none past the range.
    std::optional<std::string> PeriodColumnCaption(int column) const;
    void UpdateFinancialPeriod(int column, const std::string& employee, RowFigures& row);
    void UpdatePeriodFigures(int column, const std::string& employee, RowFigures& row);
    void UpdateWeekFigures(int column, const std::string& employee, RowFigures& row);
    void AccumulateSummaryColumns(const std::string& kind, double utilisation, double capacity, RowFigures& row);
    // ---- The summary columns, 1 to 6.
    void CalculateSummaryColumn(int summary, const std::string& employee, RowFigures& row);
    void ChooseSortColumnByCaption(const std::string& kind, const std::string& column);
    void ChooseWeekSortColumnByCaption(const std::string& kind, const std::string& column);
    std::string ReportCriteriaText() const;

    // ---- Look-ups, each reported and 0 on a failure of its own.
    double GetPeriodUtilisation(const std::string& employee, const std::string& year, const std::string& period);
    double GetForecastPeriodUtilisation(const std::string& employee, const std::string& year,
                                        const std::string& period);
    double GetWeekEndUtilisation(const std::string& employee, orlan::Date first, orlan::Date last);
    double GetForecastWeekEndUtilisation(const std::string& employee, orlan::Date first, orlan::Date last);
    double GetYTDUtilisation(const std::string& employee);
    double GetYTDForecastUtilisation(const std::string& employee);
    double GetYTDCapacity(const std::string& employee);
    double GetYTDForecastCapacity(const std::string& employee);
    template <typename Call>
    double LookUp(const char* step, const char* text, Call&& call);

    void ReportFailure(const char* step, const char* text);
    void ReportCondition(const char* step, const char* text, const std::string& description);
    void IncrementProgress();

    FiguresFactory mobjFiguresFactory;
    std::unique_ptr<EmployeeUtilisationFigures> mobjUtilisation;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    bool mbooWorkfileCleared = false;

    // Options.
    std::int16_t mintSubTotalOption = 0;
    std::int16_t mintSortOption = 0;
    std::int16_t mintSortOrder = 0;
    std::string mstrFinancialPeriodSortOption;
    std::int16_t mintFinancialPeriodSortOptionIndex = 0;
    std::string mstrManagementPeriodSortOption;
    std::int16_t mintManagementPeriodSortOptionIndex = 0;
    bool mbooIncludeYTD = false;
    std::string mstrIncludeVariance = "False";
    std::string mstroptBudget = "False";
    std::string mstroptForecast = "False";
    std::string mstroptActual = "False";
    std::int16_t mintReferenceAnalysisCodeIDIndex = 0;
    bool mbooReportingByFinancialPeriod = false;
    bool mbooCancelProcessing = false;

    // The column layout: each run lays its measures over the one before it,
    // and a column its measures do not reach keeps its kind.
    int mintMeasuresPerPeriod = 0;
    std::string mstrReportDescription;
    std::array<std::string, 12> mstrColumnKinds;
    std::array<std::string, 6> mstrSummaryKinds;

    // One run's state, emptied when the run starts.
    std::string mstrFromFinancialYear, mstrToFinancialYear, mstrToPeriod;
    std::array<std::string, 12> mstrPeriodKeys, mstrPeriodTexts;
    std::array<orlan::Date, 12> mdatWeekEndDates, mdatWeekFirstDays, mdatWeekLastDays;
    std::array<bool, 12> mbooWeekHasDays{};
    orlan::Date mdatReportStart, mdatReportEnd;
    std::array<std::string, 18> mstrColumnCaptions;
    std::string mstrSortColumn;
    int mintColumnPosition = 0;
    bool mbooActiveOnly = false;
    std::string mstrEmployeeCompanyFilter;
    // The statement in hand, shown with its values when it fails.
    orlan::data::Statement mStatement;
    bool mbooWeekLeftOut = false;
};

}  // namespace AnalyticsBuilder
