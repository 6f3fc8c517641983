#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AnalyticsBuilder/OrderBillingsSource.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"

namespace CommonKit {
class clsProgressBar;
}
namespace SalesDesk {
class clsReconcileQuotesOrders;
}
namespace orlan::data {
class Recordset;
}

namespace AnalyticsBuilder {
namespace billingreport {
struct ReportCriteria;
class ProcedureCall;
}  // namespace billingreport

// The billing values report: four runs that fill the logon's rows of
// wkForecastBillings (one per quote or order, or per quote or order and
// project) over six report columns of financial periods or week end dates,
// with billing status letters and prior balances. The amounts are worked
// out by the report's stored procedures, one quote and column at a time;
// "Order Billings" has the order billings class fill the rows and completes
// them. A run answers True when the work tables hold the whole report; a
// step that failed is in the error log and makes its run answer False.
class clsCUSFC002 {
public:
    explicit clsCUSFC002(OrderBillingsFactory orderBillings = {});
    // Releases the two created objects, the progress bar and the component's statement executor.
    ~clsCUSFC002();
    clsCUSFC002(const clsCUSFC002&) = delete;
    clsCUSFC002& operator=(const clsCUSFC002&) = delete;

    // Takes the connection (or opens one), keeps the context and creates
    // SalesDesk's reconciliation and the order billings class on it.
    void pInitializeCUSFC002(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar);
    void pFromFinancialYear(const std::string& strFromFinancialYear) { mstrFromFinancialYear = strFromFinancialYear; }
    void pFromFinancialPeriod(const std::string& v) { mstrFromFinancialPeriod = v; }
    void pToFinancialYear(const std::string& v) { mstrToFinancialYear = v; }
    void pToFinancialPeriod(const std::string& v) { mstrToFinancialPeriod = v; }
    void pFromWeekendDate(orlan::Date v) { mdatFromWeekendDate = v; }
    void pToWeekendDate(orlan::Date v) { mdatToWeekendDate = v; }
    void pReportingByFinancialPeriod(bool v) { mbooReportingByFinancialPeriod = v; }
    void pIncludeTotalPrior(bool v) { mbooIncludeTotalPrior = v; }
    void pPricesIncludeTax(bool v) { mbooPricesIncludeTax = v; }
    void pIncludeBillingStatus(bool v) { mbooIncludeBillingStatus = v; }
    void pIncludeUnallocated(bool v) { mbooIncludeUnallocated = v; }
    void pReportAmountByProject(bool v) { mbooReportAmountByProject = v; }
    void pIncludeItemTypeServices(bool v) { mbooIncludeItemTypeServices = v; }
    void pIncludeItemTypeProducts(bool v) { mbooIncludeItemTypeProducts = v; }
    void pIncludeItemTypeSoftware(bool v) { mbooIncludeItemTypeSoftware = v; }
    void pIncludeItemTypeMisc(bool v) { mbooIncludeItemTypeMisc = v; }
    void pIncludeTimeMaterials(bool v) { mbooIncludeTimeMaterials = v; }
    void pAllQuotesOrders(bool v) { mbooAllQuotesOrders = v; }
    void pAllProjects(bool v) { mbooAllProjects = v; }
    // Keeps the flag, hands it to the order billings class and yields.
    void pbooCancelProcessing(bool booCancelProcessing);

    bool pGenerateWorkfileQuoteOrderBillingValues();
    bool pGenerateWorkfileOutstandingOrderBillings();
    bool pGenerateWorkfileOutstandingOrderBillingsProvisional();
    bool pGenerateWorkfileOrderBillings();

    // The report columns of the last run: "YYYYPP" keys, or week end dates
    // (the zero date past the range).
    const std::array<std::string, 6>& ReportPeriods() const { return mstrReportPeriods; }
    const std::array<orlan::Date, 6>& ReportWeekEndDates() const { return mdatReportWeekEndDates; }

private:
    // Lets the tests reach the steps one by one.
    friend struct clsCUSFC002Probe;
    using RecordsetPtr = std::shared_ptr<orlan::data::Recordset>;
    struct RunKind;

    // ---- Runs (BillingValuesReport.cpp)
    bool RunOwnSelection(const RunKind& run);
    bool RunOrderBillings();
    void PrepareRun(const char* title);
    void ReconcileTimeAndMaterials();
    void EndRun();

    // ---- Columns, clearing, progress and errors (ReportColumns.cpp)
    void InitializeReconcileQuotesOrders();
    void BuildReportColumns();
    void BuildReportPeriods();
    void BuildReportWeekEndDates();
    int GetPeriodsInYear(const std::string& strFinancialYear);
    void ClearWorkfiles();
    void ClearGenericReportMapping(const std::optional<std::string>& key = std::nullopt);
    bool ExecClearWorkfileForecastBillings();
    bool ExecClearWorkfileGenericReportMapping(const std::string& strKeyField1);
    bool ExecClearWorkfileProjectCode();
    using Statement = orlan::data::Statement;
    void InitialiseProgressFromSQL(const Statement& statement);
    void StartProgressPass(long records);
    void IncrementProgress();
    void DisplayProgress(const std::string& strMessage);
    CommonKit::clsProgressBar& ProgressBar();
    // Reports the error in flight under the step; marks the run as not whole.
    void ReportStepFailure(const char* step, const char* text, const Statement& detail);
    // Calls a procedure of the report; reports a failure under the step.
    bool ExecProcedure(const char* step, const char* name, const Statement& detail,
                       const std::function<void(billingreport::ProcedureCall&)>& fill, bool extraLineBreak = false,
                       const std::function<void(billingreport::ProcedureCall&)>& read = {});
    Statement LogonRows(const char* table, const char* prefix) const;

    // ---- Selection (Selection.cpp)
    Statement BuildOrderSelect();
    std::string BuildItemTypeAmountFilter();
    Statement RestrictQuoteOrderBillingValues(const Statement& strSelect);
    Statement RestrictOutstandingOrderBillings(const Statement& strSelect);
    Statement WorkfileSelect();
    // Lists each quote or order the logon's list lacks.
    void AddProjectCodes(const std::vector<std::string>& quoteNumbers);

    // ---- Report columns' amounts (ColumnAmounts.cpp)
    void GenerateBillingValuesByPeriod(bool booGetProvisionalAmounts);
    void GenerateBillingValuesByWeekEndDate(bool booGetProvisionalAmounts);
    void GenerateBillingValues(bool byWeek, bool provisional);
    void GenerateActualBillingAmountsByPeriod(bool booNegateActualAmount);
    void GenerateActualBillingAmountsByWeekEndDate(bool booNegateActualAmount);
    void GenerateUnallocatedActualBillingAmountsByPeriod(bool booNegateActualAmount);
    void GenerateUnallocatedActualBillingAmountsByWeekEndDate(bool booNegateActualAmount);
    void GenerateInvoicedAmounts(bool byWeek, bool unallocated, bool negate);
    Statement BuildInvoiceSelect(bool booUnallocated);
    // The project list of the columns: one column's, or all of theirs together.
    Statement BillingValuesStatement(const std::string& table, const std::vector<int>& columns);
    // The quote's every column in one procedure call; false, with nothing
    // entered, when that failed and the columns are to be entered one by one.
    // The procedures' item kind and tax flags, and the options of the rows they write.
    void AddItemKindFlags(billingreport::ProcedureCall& call) const;
    void AddRowOptions(billingreport::ProcedureCall& call) const;
    bool GenerateBillingValuesAllColumns(const std::string& table, bool byWeek, bool provisional);
    bool GenerateInvoicedAmountsAllColumns(bool byWeek, bool negate);
    // The columns in use, before the first empty one.
    int ColumnsInUse(bool byWeek) const;
    // The first and last day of each column in use, looked up once a run.
    const std::vector<std::pair<orlan::Date, orlan::Date>>& ColumnDays(bool byWeek);
    Statement InvoiceProjectsStatement(int pass, const Statement& invoiceCondition);

    // ---- Billing status (BillingStatus.cpp)
    void UpdateBillingStatusByPeriod();
    void UpdateBillingStatusByWeekEndDate();
    void UpdateBillingStatus(bool byWeek);
    std::string GetBillingStatusIndicator(const std::string& strQuoteNumber, orlan::Date datStart, orlan::Date datEnd);
    bool HasProvisionalAmount(const std::string& strQuoteNumber, orlan::Date datStart, orlan::Date datEnd);
    std::optional<std::string> AgreedChargeTable(const std::string& quoteNumber);
    // An agreed-charge item of a quote as the status letters count it.
    struct AgreedChargeItem {
        orlan::Date revenueDateFrom;
        bool billed = false;
        bool provisional = false;  // it has a provisional amount
    };
    // The item a row of AgreedChargeStatement stands for.
    static AgreedChargeItem ItemOf(orlan::data::Recordset& read);
    // The quote's items of the chosen kinds and projects within the step's
    // column days, read once a step; nothing when the quote has no terms.
    const std::vector<AgreedChargeItem>* AgreedChargeItems(const std::string& quoteNumber);
    // The terms and items of every quote of the logon's rows, read at once
    // for the step; a failure is reported and each quote is read by itself.
    void ReadAgreedChargeItemsOfRows();
    void ReadAgreedChargeItemsOfRowsOrRaise();
    // The statement of the items of the quote, or of every quote of the logon's rows (quoteNumber empty).
    Statement AgreedChargeStatement(const std::string& table, const std::string& quoteNumber, orlan::Date start,
                                    orlan::Date end);

    // ---- Prior rows and balances (PriorBalances.cpp)
    void UpdateTotalPriorOrderProjects(bool booUnallocated);
    Statement BuildInvoiceProjectsSelect(bool booUnallocated);
    void UpdateTotalPriorBalances();
    void UpdateTotalPriorRunningBalances();
    void UpdatePriorBalances(bool running);
    bool ExecUpdateWorkfileTotalPriorBalances(const std::string& strQuoteNumber, orlan::Currency& rcurBalance);
    bool ExecUpdateWorkfileTotalPriorRunningBalances(const std::string& strQuoteNumber, orlan::Currency& rcurBalance);
    bool ExecPriorBalance(bool running, const std::string& quoteNumber, orlan::Currency& balance);
    void UpdateReportOptions();

    OrderBillingsFactory mOrderBillingsFactory;
    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<SalesDesk::clsReconcileQuotesOrders> mobjReconcileQuotesOrders;
    std::unique_ptr<OrderBillingsSource> mobjCUSFC025;

    std::string mstrFromFinancialYear, mstrFromFinancialPeriod, mstrToFinancialYear, mstrToFinancialPeriod;
    orlan::Date mdatFromWeekendDate, mdatToWeekendDate;
    bool mbooReportingByFinancialPeriod = false;
    bool mbooIncludeTotalPrior = false;
    bool mbooPricesIncludeTax = false;
    bool mbooIncludeBillingStatus = false;
    bool mbooIncludeUnallocated = false;
    bool mbooReportAmountByProject = false;
    bool mbooIncludeItemTypeServices = false;
    bool mbooIncludeItemTypeProducts = false;
    bool mbooIncludeItemTypeSoftware = false;
    bool mbooIncludeItemTypeMisc = false;
    bool mbooIncludeTimeMaterials = false;
    bool mbooAllQuotesOrders = false;
    bool mbooAllProjects = false;
    bool mbooCancelProcessing = false;

    std::unique_ptr<billingreport::ReportCriteria> mCriteria;  // the run's criteria row, read once
    RecordsetPtr mrstQuoteOrders;
    RecordsetPtr mrstInvoices;
    std::array<std::string, 6> mstrReportPeriods;
    std::array<orlan::Date, 6> mdatReportWeekEndDates;
    // The statement in hand, shown with its values when it fails.
    Statement mStatement;
    std::string mstrReportTitle;
    long mlngProgressCount = 0;
    orlan::Date mdatFromDate;
    bool mbooStepFailed = false;
    std::map<std::string, std::optional<std::string>> mAgreedChargeTables;  // within one status step
    std::map<std::string, std::optional<std::vector<AgreedChargeItem>>> mAgreedChargeItems;  // the same, by folded number
    std::pair<orlan::Date, orlan::Date> mStatusDays;  // the first and last day of the status step's columns
    std::vector<std::pair<orlan::Date, orlan::Date>> mColumnDays;          // of the run's columns, once looked up
};

}  // namespace AnalyticsBuilder
