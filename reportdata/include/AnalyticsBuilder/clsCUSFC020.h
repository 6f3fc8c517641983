#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"

namespace SalesDesk {
class clsReconcileQuotesOrders;
}
namespace orlan::data {
class Recordset;
}

namespace AnalyticsBuilder {
namespace orderreport {
struct OrderCriteria;
struct QuoteWork;
struct SourceAmount;
struct ReportPass;
struct QuoteLookups;
struct PriorProject;
}  // namespace orderreport

// The order value, order revenue and outstanding order revenue reports over
// six financial periods: one wkForecastBillings row per quote or order of
// the logon's criteria, and with amounts by project one
// wkGenericReportMapping row per quote or order and project. Quotes whose
// time-and-materials services are priced on actual time are brought up to
// date through SalesDesk first. Each quote's rows are written together.
class clsCUSFC020 {
public:
    clsCUSFC020();
    // Releases the reconciliation object and the component's statement executor.
    ~clsCUSFC020();
    clsCUSFC020(const clsCUSFC020&) = delete;
    clsCUSFC020& operator=(const clsCUSFC020&) = delete;

    // Opens (or takes over) the component connection, keeps the context and
    // creates SalesDesk's reconciliation on the same connection.
    void pInitializeCUSFC020(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // True: every quote or order the criteria allow; False: the criteria's QuoteNumber only.
    void pAllQuotesOrders(bool value);
    // True: every project; False: the criteria's FromProjectCode only (unless by project analysis).
    void pAllProjects(bool value);
    // Stops a running generation after the quote in hand; kept until set False.
    void pbooCancelProcessing(bool value);

    // Each answers False when cancelled or when it failed (reported), True otherwise.
    bool pGenerateWorkfileOrderValue(const std::string& strFromFinancialYear, const std::string& strToFinancialYear,
                                     const std::string& strFromFinancialPeriod,
                                     const std::string& strToFinancialPeriod, bool booPricesIncludeTax,
                                     bool booIncludeTotalPrior, bool booForOutstandingOrders = false);
    bool pGenerateWorkfileOrderRevenue(const std::string& strFromFinancialYear, const std::string& strToFinancialYear,
                                       const std::string& strFromFinancialPeriod,
                                       const std::string& strToFinancialPeriod, bool booIncludeTotalPrior,
                                       bool booForOutstandingOrders = false);
    // The order value less the revenue up to the end of each column's period.
    bool pGenerateWorkfileOSOrderRevenue(const std::string& strFromFinancialYear,
                                         const std::string& strToFinancialYear,
                                         const std::string& strFromFinancialPeriod,
                                         const std::string& strToFinancialPeriod);

    // The period key ("YYYYPP") of each report column of the last generation; empty past the range.
    const std::array<std::string, 6>& PeriodKeys() const { return mstrPeriodKeys; }

private:
    using RecordsetPtr = std::shared_ptr<orlan::data::Recordset>;

    bool GenerateOrderValue(const orderreport::ReportPass& pass);
    bool GenerateOrderRevenue(const orderreport::ReportPass& pass);
    // Reads the criteria row and works the period columns out; raises what fails.
    void LoadRange(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                   const std::string& toPeriod);
    // False (nothing written) when the cancel flag was set during the pass.
    bool ReconcileActualTimeQuotes(orlan::data::Recordset& orders, bool reconcile);
    // Adds the quote's revenue rows of those read; answers how many there were.
    long AddRevenueSources(orderreport::QuoteWork& work, const orderreport::ReportPass& pass,
                           const std::map<std::string, std::vector<orderreport::SourceAmount>>& revenue);
    // False (reported) when it failed.
    bool GenerateUnallocatedOrderRevenue(const orderreport::ReportPass& pass);
    void OpenRowCursors();
    void ReleaseRowCursors();

    // ---- Period columns and queries (OrderReportQueries.cpp)
    void LoadReportPeriods(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                           const std::string& toPeriod);
    using Statement = orlan::data::Statement;
    Statement BuildOrderSelectionSQL(bool vbooOrdersOnly);
    // The value rows of the quotes the condition on QuoteProjectPeriodValues.qppvQuoteNumber keeps.
    Statement BuildOrderPeriodValuesSQL(const Statement& quoteCondition, bool vbooInRangeOnly);
    // The revenue rows of the quotes the condition on ProjectPeriodOrderSales.QuoteNumber keeps.
    Statement BuildOrderPeriodRevenueSQL(const Statement& quoteCondition, bool vbooInRangeOnly);
    Statement ProjectConditions();
    int GetPeriodsInYear(const std::string& year);
    bool ClearWorkfiles();

    // ---- Row writers and look-ups (OrderReportRows.cpp)
    orderreport::QuoteWork StartQuote(const std::string& quoteNumber, orlan::data::Recordset* selectionRow,
                                      bool loadStoredRows);
    void AddSource(orderreport::QuoteWork& work, const orderreport::SourceAmount& source,
                   const orderreport::ReportPass& pass);
    void FinishQuote(orderreport::QuoteWork& work, bool hadSources, const orderreport::ReportPass& pass);
    void AddWorkfileRecord(orderreport::QuoteWork& work, const orderreport::ReportPass& pass);
    void UpdateWorkfileRecord(orderreport::QuoteWork& work, const orderreport::ReportPass& pass);
    std::size_t AddSubformWorkfileRecord(orderreport::QuoteWork& work, const std::string& projectCode,
                                         const std::string& projectTitle, const orderreport::ReportPass& pass);
    void UpdateSubformTotalPriorRecords(orderreport::QuoteWork& work, const orderreport::ReportPass& pass);
    double GetTotalPriorPeriodValue(const std::string& quoteNumber, bool pricesIncludeTax, bool byProject,
                                    const std::string& projectCode);
    double GetTotalPriorPeriodRevenue(const std::string& quoteNumber, bool byProject, const std::string& projectCode);
    double GetQuoteProjectPeriodValue(orlan::data::Recordset& valueRow, bool pricesIncludeTax);
    double GetQuoteOrderTotalValue(const std::string& quoteNumber, bool pricesIncludeTax);
    void WriteQuoteWork(orderreport::QuoteWork& work);

    // ---- Look-ups for every quote of the run (OrderReportLookups.cpp)
    // The condition that keeps a look-up to the quotes the run can select
    // (and to the rows of no quote).
    Statement LookupScope(const std::string& quoteColumn, bool withUnallocated, bool ordersOnly = false);
    // Every value row of the pass, by folded quote number, in the order read.
    std::map<std::string, std::vector<orderreport::SourceAmount>> ReadValueSources(const orderreport::ReportPass& pass);
    // The revenue rows of the pass the condition keeps, the same way; the
    // outstanding pass takes them off.
    std::map<std::string, std::vector<orderreport::SourceAmount>> ReadRevenueSources(const orderreport::ReportPass& pass,
                                                                                     const Statement& quoteCondition);
    orlan::Currency LookUpQuoteAmount(const std::string& quoteNumber, bool pricesIncludeTax);
    orlan::Currency LookUpPriorValue(const std::string& quoteNumber, bool pricesIncludeTax, bool byProject,
                                     const std::string& projectCode);
    orlan::Currency LookUpPriorRevenue(const std::string& quoteNumber, bool byProject, const std::string& projectCode);
    // The quote's projects with value (or revenue) rows before the range, by project code.
    const std::vector<orderreport::PriorProject>& LookUpPriorProjects(const std::string& quoteNumber, bool orderValue);
    // Runs mStatement and sums each row's amount by quote (and project).
    template <class Amount>
    std::map<std::string, orlan::Currency> ReadGroupedSums(bool byProject, const char* quoteColumn,
                                                           const char* projectColumn, Amount amount);

    void ReportFailure(const char* step, const char* text);
    void ReportCondition(const char* step, const char* text, const std::string& description);
    void DisplayProgressText(const char* text);
    void InitialiseProgress(long count);
    void IncrementProgress();

    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<SalesDesk::clsReconcileQuotesOrders> mobjReconcile;
    bool mbooAllQuotesOrders = false;
    bool mbooAllProjects = false;
    bool mbooCancelProcessing = false;
    std::unique_ptr<orderreport::OrderCriteria> mCriteria;
    // Emptied by each generation's range.
    std::unique_ptr<orderreport::QuoteLookups> mLookups;
    std::array<std::string, 6> mstrPeriodKeys;
    std::string mstrFromFinancialYear, mstrFromFinancialPeriod;
    long long mdblFromPeriodKey = 0;
    long long mdblToPeriodKey = 0;
    // The rows a quote is written to: one cursor per table, opened once per generation.
    RecordsetPtr mrstForecastBillingsRow;
    RecordsetPtr mrstMappingRow;
    // The statement in hand, shown with its values when it fails.
    Statement mStatement;
};

}  // namespace AnalyticsBuilder
