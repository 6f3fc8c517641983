#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace SalesDesk {
class clsReconcileQuotesOrders;
}
namespace orlan::data {
class Recordset;
}

namespace AnalyticsBuilder {
namespace orderreport {
struct OrderCriteria;
}

inline constexpr std::size_t kForecastActualColumns = 9;

// What the order revenue and order billings reports share: nine money columns
// of forecast ("F/cast"), actual ("Act") and variance ("Var") over financial
// periods or weeks, one wkGenericReportMapping row per quote or order and
// project written by the report's passes, and the roll-up of those rows into
// one wkForecastBillings row per quote or order. A report supplies its
// sources and the amount of a column.
class ForecastActualFrame {
public:
    virtual ~ForecastActualFrame();
    ForecastActualFrame(const ForecastActualFrame&) = delete;
    ForecastActualFrame& operator=(const ForecastActualFrame&) = delete;

    // The last run's column headings, period keys ("YYYYPP") and week end
    // dates by list position; empty (zero) past the range.
    const std::array<std::string, kForecastActualColumns>& ColumnCaptions() const { return mstrColumnCaptions; }
    const std::array<std::string, kForecastActualColumns>& PeriodKeys() const { return mstrPeriodKeys; }
    const std::array<orlan::Date, kForecastActualColumns>& WeekEndDates() const { return mdatWeekEndDates; }
    const std::string& ReportDescription() const { return mstrReportDescription; }
    // The heading of each column that holds figures, the caption its rows
    // get, known whether or not the run wrote a row; empty for a column that
    // holds none (past the range, or layout 2's ninth, which only names the
    // period after the fourth).
    std::array<std::string, kForecastActualColumns> ColumnHeadings() const;

    // The error steps and texts that differ between the two reports.
    struct ErrorPoints {
        const char* code;
        const char* generate;
        const char* generateText;
        const char* openOrAddRow;
        const char* addRow;
        const char* rollUp;
        const char* rollUpUnallocated;
        const char* periodsInYear;
        const char* periodText;
        const char* periodTextText;
        const char* clear;
        const char* reconcile;
    };
protected:
    explicit ForecastActualFrame(const ErrorPoints& points);

    // ---- Initialise and options
    void InitializeFrame(const OrlanShared::CallerContext& context);
    void SetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    void SetCancel(bool value);

    // ---- The run
    // Empty lists, kinds and captions; every run starts from them.
    void StartRun();
    // Deletes the logon's rows of both tables; False (reported) when either failed.
    bool ClearWorkfiles();
    // Opens the logon's criteria rows of the calling object; raises when the
    // [Main Menu] row is missing.
    void OpenCriteria();
    void CloseCriteria();
    // The from and to keys and the range's dates from the period texts.
    void SetPeriodRange(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                        const std::string& toPeriod);
    void LoadReportPeriods(const std::string& fromYear, const std::string& fromPeriod);
    void LoadReportWeeks(orlan::Date fromWeekEndDate, orlan::Date toWeekEndDate);
    // The description and the caption word of each column from the options.
    void SetColumnCaptions();
    // False (reported) when the executor or the statement failed.
    bool RollUpWorkfile();
    bool RollUpUnallocatedWorkfile();

    // Whether a column of the layout has the caption word.
    bool LayoutHas(const char* word) const;

    // ---- A pass over a selection of quote or order, project and title
    // Which figures a selection's pairs can have: a pair that no selection
    // of a side returned has none of that side in the range, so its columns
    // of that side are 0 without asking, once the side's pairs are known.
    enum class Side { Forecast, Actual };
    using Statement = orlan::data::Statement;
    struct PassSource {
        Statement statement;
        const char* step;
        const char* text;
        const char* caption = nullptr;  // shown before the selection is opened
        bool openOrAddRows = false;      // reach rows an earlier pass wrote
        bool refreshQuotes = false;      // bring time-and-materials actuals up to date, once per quote
        bool nullNumberIsUnallocated = false;
        bool nullProjectIsUnallocated = false;
        Side side = Side::Actual;
        std::set<std::string>* alsoRecordedIn = nullptr;  // a report's own pairs of the selection
    };
    // The key of a pair in a set of pairs.
    static std::string PairKey(const std::string& number, const std::string& projectCode);
    // True when every row was written or there was none; False after a
    // failure (reported) or a cancel.
    bool RunPass(const PassSource& source);
    // Records the pairs of a selection without writing rows; raises what fails.
    void CollectPairs(const PassSource& source);
    // The side's pairs are all recorded (every selection of it ran).
    void PairsKnown(Side side) { (side == Side::Forecast ? mbooForecastPairsKnown : mbooActualPairsKnown) = true; }
    bool ArePairsKnown(Side side) const { return side == Side::Forecast ? mbooForecastPairsKnown : mbooActualPairsKnown; }

    // ---- What a report supplies
    // The column of one period or week.
    struct ColumnPeriod {
        bool byWeek = false;
        std::string financialYear, financialPeriod;
        orlan::Date weekEndDate;
    };
    // The amount of an "F/cast" or "Act" column; no value leaves the column
    // (and a variance over it) Null.
    virtual std::optional<orlan::Currency> ForecastAmount(const std::string& number, const std::string& projectCode,
                                                          const ColumnPeriod& period) = 0;
    virtual std::optional<orlan::Currency> ActualAmount(const std::string& number, const std::string& projectCode,
                                                        const ColumnPeriod& period) = 0;
    virtual bool ReportingByWeek() const { return false; }

    // ---- Criteria conditions of the selections with their values; those of
    // the criteria begin " AND "
    Statement CompanyCondition(const char* column) const;
    // The joins of a quote to its customer, type and status.
    static std::string QuoteTables();
    // PROJECT left-joined on the column.
    std::string ProjectJoin(const std::string& codeColumn) const;
    Statement QuoteConditions();
    Statement ProjectConditions();
    // A failure of a selection builder, reported under the report's code.
    void ReportFailure(const char* step, const char* text);
    void DisplayProgressText(const char* text);

    // ---- Helpers of the sources
    Statement PeriodInRange(const std::string& yearColumn, const std::string& periodColumn) const;
    Statement DateInRange(const std::string& column) const;
    // The two sources a time-and-materials forecast unites, each of the
    // quotes the criteria (" AND ...") select: the orders' forecast time,
    // dated by the column, and the quotes' time-and-materials period values.
    Statement ForecastTimeSource(const std::string& dateColumn, const Statement& criteria) const;
    Statement QuoteTMValuesSource(const Statement& criteria) const;
    const orderreport::OrderCriteria& Criteria() const { return *mCriteria; }
    orlan::data::Recordset& MainMenu() const { return *mrstMainMenu; }
    orlan::data::Recordset* MainMenuExtended() const { return mrstMainMenuExtended.get(); }

    ErrorPoints mPoints;
    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<SalesDesk::clsReconcileQuotesOrders> mobjReconcileQuotesOrders;

    bool mbooAllQuotesOrders = false;
    bool mbooAllProjects = false;
    bool mbooOptForecast = false;
    bool mbooOptActual = false;
    bool mbooIncludeVariance = false;
    bool mbooIncludeProvisional = false;
    bool mbooIncludeUnallocatedOrder = false;
    bool mbooPricesIncludeTax = false;
    bool mbooCancelProcessing = false;

    std::int64_t mdblFromYearPeriod = 0;
    std::int64_t mdblToYearPeriod = 0;
    orlan::Date mdatReportStartDate;
    orlan::Date mdatReportEndDate;
    // The statement in hand, shown with its values when it fails.
    Statement mStatement;

private:
    using RecordsetPtr = std::shared_ptr<orlan::data::Recordset>;

    int GetPeriodsInYear(const std::string& year);
    std::string GetPeriodShortText(const std::string& year, const std::string& period);
    int BuildReportDescription();
    void OpenOrAddMappingRow(const std::string& number, const std::string& projectCode,
                             const std::string& projectTitle);
    void AddMappingRow(const std::string& number, const std::string& projectCode, const std::string& projectTitle);
    void CloseMappingRows();
    // The nine columns of the current mapping row, in order.
    void CalculateColumns(const std::string& number, const std::string& projectCode);
    // The period or week at a list position (0 to 8) and its caption text;
    // false past the range.
    bool ColumnPeriodAt(std::size_t position, ColumnPeriod& period, std::string& caption) const;
    // Whether column n (1 to 9) gets an amount or a variance by its caption word.
    bool ColumnHoldsFigures(std::size_t column) const;
    std::string BuildReportCriteria() const;
    void ReconcileTMActualCrossReference(const std::string& number);
    void ReportCondition(const char* step, const char* text, const std::string& description);

    void RecordPair(const PassSource& source, const std::string& number, const std::string& projectCode);
    bool MayHave(Side side, const std::string& number, const std::string& projectCode) const;
    // The number, project code and title of the source row in hand.
    void ReadSourceRow(orlan::data::Recordset& row, const PassSource& source, std::string& number,
                       std::string& projectCode, std::string& title) const;

    std::unique_ptr<orderreport::OrderCriteria> mCriteria;
    std::set<std::string> mForecastPairs, mActualPairs;
    bool mbooForecastPairsKnown = false, mbooActualPairsKnown = false;
    RecordsetPtr mrstMainMenu;
    RecordsetPtr mrstMainMenuExtended;
    RecordsetPtr mrstMappingRow;
    // The rows a pass adds, one recordset for the whole pass.
    RecordsetPtr mrstNewMappingRows;
    std::array<std::string, kForecastActualColumns> mstrPeriodKeys;
    std::array<std::string, kForecastActualColumns> mstrPeriodTexts;
    std::array<orlan::Date, kForecastActualColumns> mdatWeekEndDates;
    std::array<std::string, kForecastActualColumns> mstrColumnKinds;
    std::array<std::string, kForecastActualColumns> mstrColumnCaptions;
    int mintColumnLayout = 0;
    int mintColumnPosition = 0;
    std::string mstrReportDescription;
    std::string mstrReportCriteria;
};

}  // namespace AnalyticsBuilder
