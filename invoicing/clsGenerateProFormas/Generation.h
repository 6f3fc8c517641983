#pragma once

// The state of one pro forma generator and the steps of a generation, shared
// by the files of this folder: the driver and its settings, the generate
// work-table builders, the grouping walk and its rates, the pro forma
// headers, items, project dates, summaries and revenue allocations.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "CachedFields.h"
#include "HeldRows.h"
#include "InvoiceGrouping.h"
#include "RowBatch.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/LinePages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace SalesDesk {
class clsReconcileQuotesOrders;
}

namespace BillingEngine::proforma {

inline constexpr const char* kNoCode = "~~~~~~~~";
inline constexpr const char* kMultiple = "Multiple";
inline constexpr const char* kDebtorInvoices = "Debtor Invoices";
// The status of an invoice made by a generation, until it is accepted.
inline constexpr const char* kInvoiceAwaitingReview = "15";
// A run's status once its generation has closed it for review.
inline constexpr const char* kRunUnderReview = "30";

// The twelve running totals of a group: company currency, then transaction currency.
struct GroupTotals {
    double tax = 0, nett = 0, gross = 0, discounted = 0, disc = 0, discIncludingTax = 0;
    double txcTax = 0, txcNett = 0, txcGross = 0, txcDiscounted = 0, txcDisc = 0, txcDiscIncludingTax = 0;
};

class Generation {
public:
    Generation();
    ~Generation();

    // ---- Driver and settings
    bool Generate(std::int32_t serviceDetailLevel, std::int32_t invoiceRunNumber);
    void ResetGenerationState();
    // False when a setting could not be read: reported, and nothing is generated.
    bool ReadGenerateSettings(bool runMode);
    void GetInvoiceRunOptions();
    void GetMainMenuOptions();
    // The options a run's row or the caller's selection gives the generation,
    // under the columns named there, in the table and row given.
    struct OptionColumns {
        const char* pricesIncludeTax;
        const char* grouping;
        const char* invoiceTemplate;
        const char* invoiceDate;
    };
    void ReadOptions(orlan::data::Recordset& row, const OptionColumns& columns, const std::string& table,
                     const std::string& rowName);
    // Deletes the logon's rows of the generate work tables; False when one could not be (each is still tried).
    bool ClearGenerateWorkFiles();
    void DisplayProgress(const std::string& text);
    // Writes what the walk gathered every batch of lines; commits and goes on
    // in a new transaction every few batches.
    void Checkpoint();
    void CloseRecordsets();
    bool IsAgreedChargeRun() const;
    bool IsCreditRun() const;

    // ---- Look-ups
    std::string ReadTaxCodeDescription(const std::string& taxCode);
    void ReadCustomer(const std::string& code);
    void ReadProject(const std::string& code);
    void ReadService(const std::string& code);
    void ReadEmployee(const std::string& code);
    void ReadQuote(const std::string& number);
    void ReadRequest(const std::string& number);
    void ReadCarrier(const std::string& code);
    std::string ReadGLCodeGroup(std::int32_t codeGroupID);
    void ReadCompanyParameters();
    void ReadInvoiceTemplate();
    void ReadQuoteItem(const std::string& quoteNumber, std::int32_t itemNumber, int kind);
    orlan::Variant ReadProductDescription(const std::string& productCode);
    orlan::Variant ReadPurchasedProductDescription(const std::string& purchaseProductCode);
    std::string GetDefaultInvoiceType(DefaultInvoiceType kind);
    orlan::Date GetSettlementDate(orlan::Date invoiceDate, const std::string& settlementCode);

    // ---- Generate work table
    bool BuildGenerateWorkfile();
    bool BuildWorkfileFromTimesheetRun();
    bool BuildWorkfileFromOrderItemRun();
    bool BuildWorkfileFromMainMenu();
    // The insert of the lines that meet `where` and take their customer the
    // variant's way; `weeksEmployeeAsked`: for a run the planner's figures
    // miss, the week's employee is asked of the set of employees rather than
    // joined (clsTimesheetsSelected/Sources.h, kWeekHasEmployee).
    orlan::data::Statement TimesheetInsert(int variant, const orlan::data::Statement& where,
                                           bool weeksEmployeeAsked = false) const;
    // The headers of the weeks from the first to the last of the lines that
    // meet `ofRun`, read now; empty when no line does.
    orlan::data::Statement RunHeaderWeeks(const orlan::data::Statement& ofRun);
    // The ways of finding a customer some project takes; a variant none takes
    // is skipped, its step of the progress bar still taken.
    std::set<int> VariantsInUse();
    bool SkippedVariant(const std::set<int>& inUse, int variant);
    orlan::data::Statement BuildMainMenuTimesheetWhere(orlan::data::Recordset& menu, int variant);
    bool CountGenerateWorkfileRecords();
    bool QuoteItemRevenueAllocationsExist(const std::string& quoteNumber, std::int32_t itemNumber);

    // ---- Walk and rates
    bool ProcessGenerateWorkfile();
    bool GetNextValidRecord();
    // The walk's next line, on the next page after a page's last.
    void NextLine();
    bool GetInvoiceGroupingKeyChange();
    void ResetInvoiceGroupingKeys();
    void SetInvoiceGroupingKeys();
    void AccumulateServicePeriod(const std::string& projectCode, const std::string& reference, std::int32_t workType,
                                 const std::string& workID, orlan::Date lineDate, orlan::Date serviceDateFrom,
                                 orlan::Date serviceDateTo, const std::string& itemType, bool revenueSplit);
    void GetChargeHoursAndRate();
    // Looks the rate up again when the line's pair of currencies differs from the last pair.
    void RefreshChargingCurrency();
    // True when the line is in a currency other than its project's and no rate was found for the invoice date.
    bool LacksExchangeRate();
    void GetAssociatedTableDetails();
    void LoadQuoteDetails();
    void LoadRequestDetails();
    // Sets the line's charge and rates; gathered for writing now, or by the next call.
    bool UpdateCustomerServicesWorkfile(orlan::Currency charge, orlan::Currency txcCharge, bool writeNow = true);
    // Keeps the item row being added, to be written with the walk's next batch.
    void GatherItemRow(orlan::data::Recordset& row);
    // Keeps the figures set on the work line, to be written with the walk's next batch.
    void GatherLineFigures(orlan::data::Recordset& line);
    // Writes the item rows and work-line figures gathered, after the answers
    // of those sent before; sendOn: sent on, answered by the next call. One
    // that cannot be written is told and fails the walk.
    void WriteGatheredRows(bool sendOn = false);
    void AddLineFigures(WriteBatch& batch);

    // ---- Headers
    bool CreateInvoiceGenerateHeader();
    bool UpdateInvoiceGenerateHeader();
    void AccumulateGroupTotals(orlan::data::Recordset& item);

    // ---- Items
    bool CreateTimesheetItemDetail();
    bool CreateOrderItemDetail();
    void ClearHandOverValues();

    // ---- Project dates and allocations
    void ProcessGenerateProjectDates(orlan::data::Recordset& item);
    bool SetServiceRevenueAllocationLevel(const std::string& itemKind, std::int32_t level,
                                          const orlan::Variant& service, const orlan::Variant& employeeNumber);
    void ProcessQuoteItemRevenueAllocations(const std::string& quoteNumber, std::int32_t quoteItemNumber,
                                            orlan::Date itemDate);
    // One item's or allocation line's money for the group's project dates.
    struct ProjectDatesContribution {
        orlan::Date itemDate;
        std::string projectCode, service, employeeNumber;
        orlan::Date periodFrom, periodTo;
        orlan::Currency tax, nett, gross, discount, txcTax, txcNett, txcGross, txcDiscount;
        std::string serviceDescription, employeeName;
        std::int32_t level = 0;
        std::int32_t glCodeGroupID = 0;
        std::string incomeCode, discountCode;
    };
    void UpdateGenerateProjectDates(ProjectDatesContribution c);
    // Writes what the group's lines added to its held project date rows; False when a row could not be written.
    bool FlushProjectDates();
    bool ProcessRevenueAllocations();
    void AddRevenueAllocations(orlan::data::Recordset& projectDates);

    // ---- Summaries
    bool CreateInvoiceSummary();
    bool UpdateGenerateItemSummaryTM(orlan::data::Recordset& header, orlan::data::Recordset& item,
                                     std::int32_t& lastLine);
    bool UpdateGenerateItemSummaryAC(orlan::data::Recordset& item, std::int32_t& lastLine);
    // Notes the summary line the item went into; the notes are written by WriteItemSummaryLinks.
    bool UpdateGenerateItemDetail(orlan::data::Recordset& item, std::int32_t summaryNumber);
    bool WriteItemSummaryLinks();
    // Writes the header's summary lines as its items left them, and lets them go; False when one could not be.
    bool FlushSummaryLines();
    // What the item's summary line is found by: the header's number and the
    // key columns of its level, each with the item's value (Null where it has
    // none); and the same as a key for the held lines. None without a current
    // header and item.
    struct SummaryLineKey {
        std::int32_t header = 0;
        std::vector<std::pair<std::string_view, orlan::Variant>> columns;
        std::string held;
    };
    std::optional<SummaryLineKey> ItemSummaryKey(orlan::data::Recordset& header, orlan::data::Recordset& item,
                                                 std::int32_t level) const;
    // The statement that finds the line.
    static orlan::data::Statement SummaryLineStatement(const SummaryLineKey& key);
    void SetItemSummaryLevelFields(orlan::data::Recordset& summary, std::int32_t level);
    void SetItemSummaryDescription(orlan::data::Recordset& summary, orlan::data::Recordset& item,
                                   std::int32_t level, std::int32_t printOption);

    // ---- Invoice creation: each pro forma becomes a numbered invoice, whole or not at all.
    bool CreateInvoices();
    bool CompleteInvoiceRun(bool& booHeadersFound);
    // Whether an invoice of the run awaits review; False after a reported failure to tell.
    // Whether invoices of the run await review, and whether the run was closed for review.
    bool InvoicesAwaitReview(bool& awaitingReview, bool& closedForReview);
    // The run's invoices that earlier generations left, and the lines they took: a generation that failed
    // between two invoices is finished by the next, and the run's figures count both.
    bool CountRunsInvoices();
    // Every step of one invoice, inside the transaction that makes it whole.
    bool CreateInvoice(std::int32_t sequenceNumber, std::int32_t glCodeGroupID, bool isACServiceRevenueSplit);
    bool CreateInvoiceHeader(std::int32_t intSequenceNumber, double& dblInvoiceNumber);
    std::int32_t GetBillerDetailsID();
    std::string GetOrderSettlementCode(const std::string& strQuoteNumber);
    bool CreateInvoiceItems(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    std::int16_t GetItemTypeFactor(const std::string& strInvoiceType);
    bool AddInvoiceGSTTotals(double dblInvoiceNumber, const std::string& strTaxCode, double dblTaxRate,
                             orlan::Currency curInvoiceAmount, orlan::Currency curTaxAmount,
                             orlan::Currency curTXCInvoiceAmount, orlan::Currency curTXCTaxAmount);
    // The work rows of each of the invoice's summary lines, by the line's number.
    bool ReadWorkRowsOfSummaryLines(std::int32_t intSequenceNumber,
                                    std::map<std::int32_t, std::vector<std::int32_t>>& workRowsOfLine);
    bool UpdateCustomerServiceReportItemNumbers(std::int32_t lngSummaryItemNumber,
                                                const std::vector<std::int32_t>& rows,
                                                std::int32_t intInvoiceItemNumber);
    // The invoice's work rows each with the item it goes on, marked on the
    // rows or, where the stamp's statement takes them, handed to the stamp.
    bool GiveWorkRowsTheirItems(std::int32_t intSequenceNumber,
                                const std::map<std::int32_t, std::vector<std::int32_t>>& workRowsOfLine,
                                const std::vector<std::pair<std::int32_t, std::int32_t>>& itemOfLine);
    bool CheckWorkRowsOfItems(std::size_t rowCount, std::int32_t firstRow, std::int32_t lastRow,
                              const std::string& itemsByRow);
    // Numbers by their row's number as the array text an integer-array
    // element reads (a PostgreSQL array indexed by the row's number), 0 where
    // a row has none.
    static std::string NumbersByRow(const std::map<std::int32_t, std::int32_t>& numberOfRow);
    // Whether rows numbered from first to last, this many of them, are few
    // enough apart for one array: one spanning far more numbers than it holds
    // (rows of other logons between them) is written as several.
    static bool FitsOneArray(std::int32_t first, std::int32_t last, std::size_t rows);
    bool CreateInvoiceRevenueAllocations(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    bool UpdateInvoiceGLCodes(double dblInvoiceNumber, std::int32_t intGLCodeGroupID, bool booIsACServiceRevenueSplit);
    bool UpdateTimesheetInvoiceNumbers(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    bool CreateOrderItemInvoiceHistory(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    // Locks (or, in a credit run, releases) the rate of every order item the
    // invoice bills, revaluing an item whose rate changes and marking its work row.
    bool UpdateOrderItemCurrencyLocks(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    // Each returns whether the item's rate changed.
    bool LockOrderItem(orlan::data::Recordset& item, orlan::data::Recordset& line);
    bool ReleaseOrderItemLock(orlan::data::Recordset& item, orlan::data::Recordset& line);
    void SetOrderItemRate(orlan::data::Recordset& item, double rate, const orlan::Variant& effectiveDate,
                          const orlan::Variant& asAt, bool pricesIncludeGST);
    void RevalueOrderItem(orlan::data::Recordset& item, double rate, bool pricesIncludeGST);
    // Has every quote and order whose items changed rate in the run reconciled again.
    bool ReconcileRevaluedQuotesOrders();
    bool CreateInvoiceUserDefinedTexts(double dblInvoiceNumber);
    bool GenerateInvoiceDeliveryOptions(std::int32_t intSequenceNumber, double dblInvoiceNumber);
    // Levels: 0 the order, 1 the service project, 2 the customer.
    bool FindDeliveryOptions(int level, const std::string& code, std::int16_t& method, std::int16_t& messageTemplate);
    bool CreateEmailRecipients(int level, const std::string& code, double dblInvoiceNumber);
    bool UpdateInvoiceHeaderDelivery(double dblInvoiceNumber, std::int16_t method, std::int16_t messageTemplate);
    // The invoice number as its rows store it, and the condition that finds an invoice's rows of the company.
    static std::string InvoiceNumberText(double invoiceNumber);
    static orlan::data::Statement InvoiceCondition(const std::string& numberColumn, double invoiceNumber,
                                                   const std::string& companyColumn);

    // Reports the error in flight under the class code and the step.
    void ReportFailure(const char* step, const char* text);
    // Reports a condition found (no error in flight) under the class code and the step.
    void ReportCondition(const char* step, const char* text, const std::string& description);

    // ---- The transaction the generation writes in
    bool mbooInTransaction = false;
    long mlngWritesSinceCommit = 0;

    // ---- Objects held
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<clsInvoiceRunControls> mobjInvoiceRunControls;
    // SalesDesk's reconciler, on a connection of its own.
    std::unique_ptr<SalesDesk::clsReconcileQuotesOrders> mobjReconcileQuotesOrders;
    std::string mstrCallingObjectID;
    // The statement built last, the detail of a failure's report.
    orlan::data::Statement mstatement;

    // ---- Driver's members
    bool mbooRunMode = false;
    std::int32_t mlngInvoiceRunNumber = 0;
    std::int32_t mlngServiceDetailLevel = 0;
    orlan::Date mdteDateTimeStarted;
    orlan::Date mdteDateTimeCompleted;
    std::int32_t mlngNoOfProFormaInvoiceRecords = 0;
    std::int32_t mlngNoOfTimesheetRecords = 0;

    // ---- Options and settings
    std::string mstrInvoiceRunType;
    bool mbooPricesIncludeTax = false;
    InvoiceGrouping mGenerateInvoiceOnNew = InvoiceGrouping::Unordered;
    std::int32_t mintInvoiceTemplateID = 0;
    orlan::Date mdteGenerateInvoiceDate;
    std::int32_t mlngOverrideBillerDetailsID = 0;
    bool mbooWholesaleCompany = false;
    bool mbooPriceIncludesGST = false;
    std::string mstrDefaultInvoiceType;
    std::string mstrDefaultCreditNoteType;
    std::string mstrTaxSystem;
    std::int16_t mintTaxSystem = 0;
    std::string mstrZeroRatedTaxCode;
    double mdblZeroRatedTaxRate = 0;
    std::string mstrDefaultGSTCode;
    double mdblDefaultGSTRate = 0;
    std::string mstrFinancialCalendarType;
    bool mbooGLCodesMandatory = false;
    // The company currency's digits, and the current quote currency's details.
    std::int16_t mintCompanyCurrencyDigits = 2;
    // What a generation tells of the look-up that failed at initialise (the company's, or the
    // reconciliation's settings: its error point, FailureWatch::StopText); empty when every one was read.
    std::string mstrCompanyLookUpFailure;
    std::string mstrCurrencyName, mstrCurrencyAbbreviatedName, mstrCurrencySymbol, mstrCurrencyDecimalSymbol,
        mstrCurrencyDigitGroupingSymbol;
    std::int16_t mintCurrencyDigitsAfterDecimal = 2;
    std::int16_t mintCurrencyDigitGrouping = 3;

    // ---- Look-up records and their keys: a record is read again only when the line's key differs
    orlan::data::RecordsetPtr mrstInvoiceTemplate, mrstCustomer, mrstProject, mrstService, mrstEmployee, mrstQuote,
        mrstRequest, mrstCarrier, mrstQuoteItem;
    std::string mstrCustomerCode, mstrProjectCode, mstrEmployeeNumber, mstrService, mstrCarrierCode,
        mstrCustomerQuoteNumber, mstrWorkID;

    // ---- The walk: its lines, and the page of them the line stands on
    OrlanShared::support::LinePages mLinePages;
    orlan::data::RecordsetPtr mrstWorkfile;
    // The item detail rows the walk adds: each row is made here, then kept in the batch.
    orlan::data::RecordsetPtr mrstItemRows;
    // The walk's line and item row fields, each found by name once a walk.
    CachedFields mWorkLineFields, mItemRowFields;
    // The item rows the summary folds, read for each item, and the summary lines and
    // project dates rows they fold into (rows of one shape, each held in its own recordset).
    mutable CachedFields mSummaryItemFields;
    CachedFields mSummaryLineFields, mProjectDatesFields;
    orlan::data::Field& LineField(const char* name) { return mWorkLineFields(*mrstWorkfile, name); }
    orlan::data::Field& ItemField(orlan::data::Recordset& row, const char* name) { return mItemRowFields(row, name); }
    std::unique_ptr<RowBatch> mItemBatch;
    // The walk's last rows sent on, until their answers are read.
    WriteBatch mSentRows;
    long mlngItemIdentityField = -1;
    // The figures of the work lines charged, each after the line's number.
    std::vector<std::vector<orlan::Variant>> mLineFigures;
    // Services and employees read in this generation, by code: the lines of a
    // run take turns among a few of each.
    std::map<std::string, orlan::data::RecordsetPtr> mServiceRecords, mEmployeeRecords;
    // Tax code descriptions read in this generation, by code.
    std::map<std::string, std::string> mTaxCodeDescriptions;
    std::int32_t mlngInvoiceSequenceNumber = 0;
    std::int32_t mlngInvoiceLines = 0;
    // The walk's grouping rule, and the grouping key of the current group.
    GroupingRule mGroupingRule;
    GroupingKey mGroupKey;
    GroupingKey CurrentLineGroupingKey();
    std::string mstrServiceProjectCode;
    orlan::Date mdteServicePeriodDateFrom, mdteServicePeriodDateTo;
    std::string mstrReference;
    std::string mstrRequestNumber;
    bool mbooIsACServiceRevenueSplit = false;
    GroupTotals mTotals;
    // Whether the current group's header row was added.
    bool mbooGroupHasHeader = false;

    // ---- Line fields and currency state
    double mdblHoursBilled = 0, mdblHourlyRate = 0, mdblTXCHourlyRate = 0;
    std::string mstrTaxCode;
    double mdblTaxRate = 0;  // a percentage
    double mdblOverrideRate = 0, mdblOverrideRateIncludingTax = 0, mdblDefaultBillableRate = 0,
           mdblDefaultBillableRateIncludingTax = 0;
    orlan::Currency mcurCharge, mcurTXCCharge;
    std::string mstrLastQuoteCurrencyCode, mstrLastProjectCurrencyCode;
    bool mbooCurrencyLookedUp = false;
    // The current line is in a currency other than its project's and no rate was found for the invoice date.
    bool mbooLineLacksExchangeRate = false;
    // A header or item of the walk failed: a run's invoices are not made from it.
    bool mbooWalkFailed = false;
    double mdblChargingCurrencyRate = 0;
    orlan::Date mdteChargingCurrencyEffectiveDate;
    orlan::Date mdteChargingCurrencyAsAtDateTime;

    // ---- Invoice creation
    orlan::data::RecordsetPtr mrstInvoiceGenerateHeader;
    std::string mstrInvoiceType;
    std::int32_t mlngNoOfInvoicesGenerated = 0;
    std::int32_t mlngRunsEarlierInvoices = 0;
    std::int32_t mlngRunsEarlierRecords = 0;

    // ---- Project dates
    std::int32_t mintRevenueAllocationLevelID = 0;
    // The current group's project date rows, as the walk wrote them.
    HeldRows mProjectDates{"wigpRowID"};
    // The financial year and period of each day, as the calendar gave them this run.
    std::map<double, std::pair<std::string, std::string>> mFinancialPeriods;
    // The calendar's periods as from and to days, read once a run: a day no
    // period covers is known to have none without asking again.
    std::optional<std::vector<std::pair<orlan::Date, orlan::Date>>> mCalendarPeriods;
    bool MayHaveFinancialPeriod(orlan::Date day);
    std::int32_t mlngProjectDatesSequenceNumber = 0;

    // ---- Summary: the line the last fold made or added to
    std::int32_t mlngSummarySequenceItemNumber = 0;
    // The current header's summary lines, as the pass wrote them.
    HeldRows mSummaryLines{"wigsSequenceItemNumber"};
    // The current header's items, each with the summary line it went into (0: none).
    std::map<std::int32_t, std::int32_t> mItemSummaryLinks;
    // An allocation of the pass could not be written.
    bool mbooAllocationsFailed = false;

    // ---- Creation: the items of the invoice being created by its work rows,
    // for the stamp to write onto their timesheet lines, as the array the
    // statements take ("{}": the work rows were marked).
    struct StampedItems {
        std::int32_t sequenceNumber = 0;
        std::string itemsByRow = "{}";
    } mStampedItems;
};

}  // namespace BillingEngine::proforma
